/*
 * Builds a ReportLayout from a JSON document. loadLayout reads a file and hands its bytes to
 * layoutFromJson, which reads page set-up from the root object and then adds each band and its
 * items in document order. Every enumerated setting goes through pick, which matches names without
 * regard to case and falls back to a default when the key is absent or null. Parse errors, bad
 * values and failures from the layout's own validate all leave as a LayoutError whose text starts
 * with the origin, so a message names the file at fault.
 */
#include "report/LayoutFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace welfare::report {

namespace {

// Joins origin and reason with a colon, e.g. "a.json: rect must be [x, y, width, height]"; every
// error path in this file ends here.
[[noreturn]] void fail(const QString& origin, const QString& why)
{
    throw LayoutError(QStringLiteral("%1: %2").arg(origin, why).toStdString());
}

// Matches a JSON string to an enum by name, ignoring case, so "PageHeader" and "pageheader" both
// give the same value as "pageHeader". An absent or null value gives the fallback. Any other value
// that names no choice fails with that value quoted; a number or boolean reads as an empty string
// and fails the same way.
template <typename E>
E pick(const QString& origin, const QJsonValue& value, const char* what,
       std::initializer_list<std::pair<const char*, E>> choices, E fallback)
{
    if (value.isUndefined() || value.isNull())
        return fallback;
    const QString text = value.toString();
    for (const auto& [name, e] : choices)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return e;
    fail(origin, QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), text));
}

// Anything but a four-element array fails, a missing rect included, so every item must give one;
// an element that is not a number reads as 0.
QRectF rectOf(const QString& origin, const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        fail(origin, QStringLiteral("rect must be [x, y, width, height]"));
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

// Face and size keep the TextFont defaults when missing or not of the right JSON type; the three
// style flags default to false.
TextFont fontOf(const QJsonObject& o)
{
    TextFont f;
    f.family = o.value(u"face").toString(f.family);
    f.pointSize = o.value(u"size").toDouble(f.pointSize);
    f.bold = o.value(u"bold").toBool();
    f.italic = o.value(u"italic").toBool();
    f.underline = o.value(u"underline").toBool();
    return f;
}

} // namespace

ReportLayout layoutFromJson(const QByteArray& json, const QString& origin)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // error.offset is the byte position in the input where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        fail(origin, QStringLiteral("not valid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    // A valid document whose top level is an array gives an empty object here, so every setting
    // takes its default.
    const QJsonObject root = doc.object();
    ReportLayout layout(root.value(u"name").toString(QStringLiteral("QuickRep1")));
    if (root.contains(u"dataset"))
        layout.setDatasetName(root.value(u"dataset").toString());
    // An absent printIfEmpty means true.
    layout.setPrintIfEmpty(root.value(u"printIfEmpty").toBool(true));
    if (root.contains(u"paper")) {
        const QJsonArray p = root.value(u"paper").toArray();
        // Missing or non-numeric entries take the A4 portrait size: "paper": [148] gives 148 by
        // 297 mm.
        layout.setPaperMm(QSizeF(p.at(0).toDouble(210), p.at(1).toDouble(297)));
    }
    if (root.contains(u"margins")) {
        const QJsonArray m = root.value(u"margins").toArray();
        // Each missing margin is 10 mm; the array is read as left, top, right, bottom.
        layout.setMarginsMm(QMarginsF(m.at(0).toDouble(10), m.at(1).toDouble(10),
                                      m.at(2).toDouble(10), m.at(3).toDouble(10)));
    }
    const Qt::Alignment left = Qt::AlignLeft;
    for (const QJsonValue& bv : root.value(u"bands").toArray()) {
        const QJsonObject b = bv.toObject();
        // A missing kind reads as Detail here but is refused on the next check, so only a band
        // with an explicit kind is added.
        const BandKind kind = pick<BandKind>(origin, b.value(u"kind"), "band kind",
            {{"pageHeader", BandKind::PageHeader}, {"title", BandKind::Title},
             {"columnHeader", BandKind::ColumnHeader}, {"groupHeader", BandKind::GroupHeader},
             {"detail", BandKind::Detail}, {"groupFooter", BandKind::GroupFooter},
             {"summary", BandKind::Summary}, {"pageFooter", BandKind::PageFooter}},
            BandKind::Detail);
        if (!b.contains(u"kind"))
            fail(origin, QStringLiteral("a band has no kind"));
        // Bands are added in file order; a missing height reads as 0.
        Band& band = layout.addBand(kind, b.value(u"height").toDouble(), b.value(u"name").toString());
        band.frameTop = b.value(u"frameTop").toBool();
        band.frameBottom = b.value(u"frameBottom").toBool();
        band.linkBand = b.value(u"link").toString();
        band.groupExpression = b.value(u"expression").toString();
        band.footerBand = b.value(u"footer").toString();
        for (const QJsonValue& iv : b.value(u"items").toArray()) {
            const QJsonObject o = iv.toObject();
            const ItemKind ik = pick<ItemKind>(origin, o.value(u"type"), "item type",
                {{"label", ItemKind::Label}, {"field", ItemKind::Field},
                 {"expression", ItemKind::Expression}, {"sysdata", ItemKind::SysData},
                 {"shape", ItemKind::Shape}},
                ItemKind::Label);
            // The item is put in the band first and filled in place.
            ReportItem& item = band.items.emplace_back();
            item.kind = ik;
            item.name = o.value(u"name").toString();
            item.rect = rectOf(origin, o.value(u"rect"));
            item.font = fontOf(o.value(u"font").toObject());
            // Only the horizontal alignment is read; a missing align is left.
            item.alignment = pick<Qt::Alignment>(origin, o.value(u"align"), "alignment",
                {{"left", left}, {"right", Qt::AlignRight}, {"center", Qt::AlignHCenter},
                 {"centre", Qt::AlignHCenter}},
                left);
            // autoSize defaults to true for every item type except shape.
            item.autoSize = o.value(u"autoSize").toBool(ik != ItemKind::Shape);
            item.shrinkToFit = o.value(u"shrinkToFit").toBool(false);
            item.wrap = o.value(u"wrap").toBool(false);
            item.lineHeight = o.value(u"lineHeight").toDouble(0);
            // A text's background defaults to none, while a shape's fill below defaults to white.
            item.background = pick<Fill>(origin, o.value(u"background"), "background",
                {{"white", Fill::White}, {"silver", Fill::Silver}, {"none", Fill::None}}, Fill::None);
            // Every item reads every key whatever its type; keys that do not apply to it keep
            // their defaults.
            item.caption = o.value(u"caption").toString();
            item.column = o.value(u"column").toString();
            item.expression = o.value(u"expression").toString();
            item.mask = o.value(u"mask").toString();
            item.sysData = pick<SysDataKind>(origin, o.value(u"data"), "system data",
                {{"dateTime", SysDataKind::DateTime}, {"pageNumber", SysDataKind::PageNumber}},
                SysDataKind::PageNumber);
            item.prefix = o.value(u"prefix").toString();
            item.shape = pick<ShapeKind>(origin, o.value(u"shape"), "shape",
                {{"rectangle", ShapeKind::Rectangle}, {"horizontalLine", ShapeKind::HorizontalLine},
                 {"verticalLine", ShapeKind::VerticalLine}},
                ShapeKind::Rectangle);
            item.pen = pick<PenStyle>(origin, o.value(u"pen"), "pen",
                {{"solid", PenStyle::Solid}, {"dot", PenStyle::Dot}}, PenStyle::Solid);
            item.fill = pick<Fill>(origin, o.value(u"fill"), "fill",
                {{"white", Fill::White}, {"silver", Fill::Silver}, {"none", Fill::None}}, Fill::White);
            // Only a field must name a column; the band name in the message locates it.
            if (ik == ItemKind::Field && item.column.isEmpty())
                fail(origin, QStringLiteral("a field in band %1 names no column").arg(band.name));
        }
    }
    try {
        layout.validate();
    } catch (const LayoutError& e) {
        // The validation message is thrown again with the origin in front.
        fail(origin, QString::fromStdString(e.what()));
    }
    return layout;
}

ReportLayout loadLayout(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened fails with its path and the system's reason.
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    return layoutFromJson(file.readAll(), path);
}

} // namespace welfare::report
