/*
 * Builds and checks report layouts: band helpers append items of each kind, the layout appends
 * bands with unique names, bands and labels are found by name without regard to case, and
 * validate() checks the whole layout. Items and bands live in std::deque, whose emplace_back
 * leaves earlier elements in place, so the references the helpers return stay valid as more are
 * added. fileNameFor turns a document name into one fit for a file.
 */
#include "report/ReportLayout.h"

#include "report/Expression.h"

#include <QSet>

namespace welfare::report {

namespace {

// Common start of every add* helper: appends a default item and sets the fields all kinds share;
// callers then fill in their kind's own fields.
ReportItem& addItem(Band& band, ItemKind kind, const QRectF& rect, const TextFont& font,
                    Qt::Alignment alignment)
{
    ReportItem& item = band.items.emplace_back();
    item.kind = kind;
    item.rect = rect;
    item.font = font;
    item.alignment = alignment;
    return item;
}

} // namespace

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader: return QStringLiteral("PageHeader");
    case BandKind::Title: return QStringLiteral("Title");
    case BandKind::ColumnHeader: return QStringLiteral("ColumnHeader");
    case BandKind::GroupHeader: return QStringLiteral("GroupHeader");
    case BandKind::Detail: return QStringLiteral("Detail");
    case BandKind::GroupFooter: return QStringLiteral("GroupFooter");
    case BandKind::Summary: return QStringLiteral("Summary");
    case BandKind::PageFooter: return QStringLiteral("PageFooter");
    }
    // Reached only for a value outside the enumeration, which gives an empty name.
    return {};
}

ReportItem& Band::addLabel(const QString& name, const QString& caption, const QRectF& rect,
                           const TextFont& font, Qt::Alignment alignment)
{
    ReportItem& item = addItem(*this, ItemKind::Label, rect, font, alignment);
    item.name = name;
    item.caption = caption;
    return item;
}

ReportItem& Band::addField(const QString& column, const QRectF& rect, const TextFont& font,
                           Qt::Alignment alignment, const QString& mask)
{
    ReportItem& item = addItem(*this, ItemKind::Field, rect, font, alignment);
    item.column = column;
    item.mask = mask;
    return item;
}

ReportItem& Band::addExpression(const QString& expression, const QRectF& rect,
                                const TextFont& font, Qt::Alignment alignment, const QString& mask)
{
    ReportItem& item = addItem(*this, ItemKind::Expression, rect, font, alignment);
    item.expression = expression;
    item.mask = mask;
    return item;
}

ReportItem& Band::addSysData(SysDataKind what, const QString& prefix, const QRectF& rect,
                             const TextFont& font, Qt::Alignment alignment)
{
    ReportItem& item = addItem(*this, ItemKind::SysData, rect, font, alignment);
    item.sysData = what;
    item.prefix = prefix;
    return item;
}

ReportItem& Band::addShape(ShapeKind shape, const QRectF& rect, PenStyle pen, Fill fill)
{
    // Shapes carry no text, so an empty font and left alignment are passed, and autoSize is off so
    // the box keeps the size given.
    ReportItem& item = addItem(*this, ItemKind::Shape, rect, {}, Qt::AlignLeft);
    item.autoSize = false;
    item.shape = shape;
    item.pen = pen;
    item.fill = fill;
    return item;
}

ReportLayout::ReportLayout(QString name) : name_(std::move(name)) {}

QRectF ReportLayout::printableMm() const
{
    // The paper rectangle at the origin less the margins: A4 with 10 mm all round gives a 190 ×
    // 277 mm area starting at 10,10.
    return QRectF(QPointF(0, 0), paper_).marginsRemoved(margins_);
}

QString ReportLayout::uniqueBandName(BandKind kind) const
{
    // Tries Detail1, Detail2 and so on, returning the first not taken; the test goes through
    // band(), so Detail1 and detail1 count as the same name.
    for (int n = 1;; ++n) {
        const QString candidate = bandKindName(kind) + QString::number(n);
        if (!band(candidate))
            return candidate;
    }
}

Band& ReportLayout::addBand(BandKind kind, double heightMm, const QString& name)
{
    // Only an explicit name can clash; an empty one is replaced by a generated unique name.
    if (!name.isEmpty() && band(name))
        throw LayoutError(QStringLiteral("band \"%1\" already exists").arg(name).toStdString());
    Band& b = bands_.emplace_back();
    b.kind = kind;
    b.height = heightMm;
    b.name = name.isEmpty() ? uniqueBandName(kind) : name;
    return b;
}

Band& ReportLayout::addGroupHeader(const QString& expression, double heightMm,
                                   const QString& footerBand, const QString& name)
{
    // Built on addBand, so the same name rules and errors apply; the footer name is only stored
    // here and is checked in validate.
    Band& b = addBand(BandKind::GroupHeader, heightMm, name);
    b.groupExpression = expression;
    b.footerBand = footerBand;
    return b;
}

Band* ReportLayout::band(const QString& name)
{
    // Linear search in insertion order; the first match wins, case ignored.
    for (Band& b : bands_)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const Band* ReportLayout::band(const QString& name) const
{
    // Reuses the non-const search, which changes nothing.
    return const_cast<ReportLayout*>(this)->band(name);
}

// Searches every band in order and returns a writable pointer even from a const layout, so
// setCaption can change the caption; validate rejects duplicate label names, so in a validated
// layout at most one label matches.
ReportItem* ReportLayout::label(const QString& name) const
{
    for (const Band& b : bands_)
        for (const ReportItem& item : b.items)
            if (item.kind == ItemKind::Label && item.name.compare(name, Qt::CaseInsensitive) == 0)
                return const_cast<ReportItem*>(&item);
    return nullptr;
}

void ReportLayout::setCaption(const QString& labelName, const QString& text)
{
    // Labels are found across all bands, so a caption can be set without knowing its band.
    ReportItem* item = label(labelName);
    if (!item)
        throw LayoutError(QStringLiteral("layout %1 has no label \"%2\"").arg(name_, labelName).toStdString());
    item->caption = text;
}

QString ReportLayout::caption(const QString& labelName) const
{
    const ReportItem* item = label(labelName);
    if (!item)
        throw LayoutError(QStringLiteral("layout %1 has no label \"%2\"").arg(name_, labelName).toStdString());
    return item->caption;
}

void ReportLayout::validate() const
{
    // Each failure throws with the layout's name in front, so checking stops at the first problem.
    const auto fail = [&](const QString& why) {
        throw LayoutError(QStringLiteral("layout %1: %2").arg(name_, why).toStdString());
    };
    QSet<QString> labels;
    for (const Band& b : bands_) {
        if (b.height < 0)
            fail(QStringLiteral("band %1 has a negative height").arg(b.name));
        // A link must name an existing band; case is ignored as in band().
        if (!b.linkBand.isEmpty() && !band(b.linkBand))
            fail(QStringLiteral("band %1 links to unknown band %2").arg(b.name, b.linkBand));
        if (b.kind == BandKind::GroupHeader) {
            // The parse result is discarded; the call is made only for its check of the expression
            // against the data set name.
            Expression::parse(b.groupExpression, dataset_);
            if (!b.footerBand.isEmpty()) {
                const Band* footer = band(b.footerBand);
                // A named footer must exist and be a GroupFooter band; an empty name means the
                // group has no footer.
                if (!footer || footer->kind != BandKind::GroupFooter)
                    fail(QStringLiteral("group %1 names %2, which is no group footer").arg(b.name, b.footerBand));
            }
        }
        for (const ReportItem& item : b.items) {
            if (item.kind == ItemKind::Expression)
                Expression::parse(item.expression, dataset_);
            if (item.kind == ItemKind::Label && !item.name.isEmpty()) {
                // Names are compared in lower case to match the case-insensitive lookups, so Total
                // and TOTAL clash. Unnamed labels are not checked.
                const QString key = item.name.toLower();
                if (labels.contains(key))
                    fail(QStringLiteral("label name %1 used twice").arg(item.name));
                labels.insert(key);
            }
        }
    }
    // A cycle of links would make the needed height endless.
    for (const Band& b : bands_) {
        const Band* at = &b;
        // Follows each band's chain of links, all of which resolve after the checks above. More
        // steps than there are bands means a band came round again: with A linked to B, B to A and
        // two bands, the walk reaches step 3 and fails.
        for (qsizetype steps = 0; at && !at->linkBand.isEmpty(); ++steps) {
            if (steps > qsizetype(bands_.size()))
                fail(QStringLiteral("band links of %1 form a cycle").arg(b.name));
            at = band(at->linkBand);
        }
    }
}

QString fileNameFor(const QString& documentName)
{
    // Trims, then turns each path separator, reserved character or control character into a dash:
    // 112570/0000001 becomes 112570-0000001, and a blank name becomes report.
    QString name = documentName.trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|' || c.category() == QChar::Other_Control)
            c = u'-';
    return name.isEmpty() ? QStringLiteral("report") : name;
}

} // namespace welfare::report
