#include "users/UserLetter.h"

#include "report/BandSequencer.h"
#include "report/PagePainter.h"
#include "report/Preview.h"
#include "report/RowSource.h"
#include "users/UserService.h"


namespace welfare {

using namespace report;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }

const QString kFace = QStringLiteral("AngsanaUPC");
const TextFont f14{kFace, 14};
const TextFont b14{kFace, 14, true};
const TextFont f16{kFace, 16};
const TextFont b16{kFace, 16, true};
const TextFont b18{kFace, 18, true};
const TextFont title18{kFace, 18, true, false, true};
const TextFont arial16{QStringLiteral("Arial"), 16};

// Band coordinates (mm) of the printable page, 190 wide and 277 high.
constexpr double kWidth = 190;
constexpr double kHeadHeight = 90;      // the letterhead's box: the top third
constexpr double kBodyTop = 100;        // the letter's box: the rest
constexpr double kBodyLeft = 8;         // texts inside the letter's box
constexpr double kBodyRight = kWidth - 8;

// Line pitch of a font size: the face's line spacing with a little air.
double pitch(const TextFont &f) { return f.pointSize * 0.6; }

class Builder {
public:
    explicit Builder(Band &band) : band_(band) {}

    ReportItem &label(const QString &caption, double x, double y, const TextFont &font,
                      Qt::Alignment align = Qt::AlignLeft, double w = 60)
    {
        return band_.addLabel(QStringLiteral("QRLabel%1").arg(++n_), caption, {x, y, w, pitch(font)}, font, align);
    }
    // A name of any length in its own size, on as many of `lines` lines as
    // it needs inside its box.
    ReportItem &name(const QString &source, double x, double y, const TextFont &font, double w)
    {
        ReportItem &item = band_.addExpression(source, {x, y, w, pitch(font)}, font, Qt::AlignLeft);
        item.wrap = true;
        item.lineHeight = pitch(font);
        return item;
    }
    // The user's other texts (faculty, user name, password) come in any
    // length: each keeps to its box, in a smaller size when it must.
    ReportItem &expression(const QString &source, double x, double y, const TextFont &font,
                           Qt::Alignment align = Qt::AlignLeft, double w = 60)
    {
        ReportItem &item = band_.addExpression(source, {x, y, w, pitch(font)}, font, align);
        item.shrinkToFit = true;
        return item;
    }
    ReportItem &field(const QString &column, double x, double y, const TextFont &font, double w = 60)
    {
        ReportItem &item = band_.addField(column, {x, y, w, pitch(font)}, font);
        item.shrinkToFit = true;
        return item;
    }
    void box(double x, double y, double w, double h)
    {
        band_.addShape(ShapeKind::Rectangle, {x, y, w, h}, PenStyle::Solid, Fill::None);
    }
    void hline(double x1, double x2, double y) { band_.addShape(ShapeKind::HorizontalLine, {x1, y - 0.5, x2 - x1, 1}); }

    // Writes a paragraph from `y` and returns the y below it. `tail`, in
    // its own font, continues the last line when it fits there.
    double paragraph(const QString &text, double y, const TextFont &font, const QString &tail = {},
                     const TextFont &tailFont = {})
    {
        const double width = kBodyRight - kBodyLeft;
        const QStringList lines = wrapTextMm(font, text, width);
        for (const QString &line : lines) {
            label(line, kBodyLeft, y, font, Qt::AlignLeft, width);
            y += pitch(font);
        }
        if (tail.isEmpty())
            return y;
        // A hair's gap keeps the two runs' ink apart.
        const double end = kBodyLeft + (lines.isEmpty() ? 0 : textWidthMm(font, lines.last()) + 0.8);
        if (!lines.isEmpty() && end + textWidthMm(tailFont, tail) <= kBodyRight) {
            label(tail, end, y - pitch(font), tailFont, Qt::AlignLeft, kBodyRight - end);
            return y;
        }
        label(tail, kBodyLeft, y, tailFont, Qt::AlignLeft, width);
        return y + pitch(tailFont);
    }

private:
    Band &band_;
    int n_ = 0;
};

void letterhead(Builder &b, const QString &institution)
{
    b.box(0, 0, kWidth, kHeadHeight);
    b.label(t(u"กองคลัง"), 6, 4, b16);
    b.label(t(u"สำนักงานอธิการบดี ม.ธาราวดี"), 6, 4 + pitch(b16), b16);
    b.expression(QStringLiteral("'ลำดับ  '  + Adoquery1.ID"), 120, 4, b14, Qt::AlignRight, 64);
    b.label(t(u"ระบบสวัสดิการพนักงานส่วนงาน"), 0, 26, title18, Qt::AlignHCenter, kWidth);

    // The address, placed where a window envelope shows it. A first and last
    // name of the longest the boxes take need two lines here.
    const double x = 62;
    double y = 38;
    b.label(t(u"เรียน"), x, y, f16);
    y += pitch(f16);
    const double indent = x + 12;
    b.name(QStringLiteral("'คุณ'  + Adoquery1.U_F_Name+ '  ' +  Adoquery1.U_L_Name"), indent, y, f16,
           kWidth - indent - 4);
    y += 2 * pitch(f16);
    b.field(QStringLiteral("Fact_Name"), indent, y, f16, kWidth - indent - 4);
    y += pitch(f16);
    b.label(institution, indent, y, f16, Qt::AlignLeft, kWidth - indent - 4);

    // Fold mark at the paper's left edge, between the two boxes.
    b.hline(0, 6, (kHeadHeight + kBodyTop) / 2);
}

void body(Builder &b, const QString &institution)
{
    b.box(0, kBodyTop, kWidth, 277 - kBodyTop);
    auto &date = b.label(QString(), kBodyRight - 70, kBodyTop + 4, f14, Qt::AlignRight, 70);
    date.name = QStringLiteral("QRL_Date");
    double y = kBodyTop + 4 + pitch(f14) * 1.5;
    b.label(t(u"เรื่อง ขอเปิดรหัสส่งงาน"), kBodyLeft, y, f14);
    y += pitch(f14) * 1.5;
    b.name(QStringLiteral("'เรียน  คุณ'  +  Adoquery1.U_F_Name+ '  ' +  Adoquery1.U_L_Name"), kBodyLeft, y, f14,
           kBodyRight - kBodyLeft);
    y += pitch(f14) * 2.5;
    y = b.paragraph(QStringLiteral("               กองคลัง  ") + institution
                        + QStringLiteral("  ได้พิจารณาอนุมัติการขอเปิดรหัสส่งงานของท่าน  เพื่อใช้"),
                    y, f14, t(u"ระบบสวัสดิการพนักงานส่วนงาน"), b14);
    b.label(t(u"โดยบันทึกลงฐานข้อมูล ดังนี้"), kBodyLeft, y, f14);
    y += pitch(f14) * 1.5;

    // The user name and password, in a box of their own, each value on a
    // line of its own under its label: a password set by the administrator
    // prints as a sentence wider than the room beside the label.
    const double boxLeft = 14, boxRight = kWidth - 14, boxTop = y;
    const double labelLeft = boxLeft + 6, valueLeft = boxLeft + 24, valueWidth = boxRight - valueLeft - 4;
    y += 3;
    b.label(t(u"รหัสผู้ใช้ (User Name) สำหรับเข้าระบบ คือ"), labelLeft, y, f16);
    y += pitch(f16);
    b.field(QStringLiteral("Username"), valueLeft, y, arial16, valueWidth);
    y += pitch(arial16) + 1;
    b.label(t(u"รหัสผ่าน (Password) คือ"), labelLeft, y, f16);
    y += pitch(f16);
    b.field(QStringLiteral("Password"), valueLeft, y, arial16, valueWidth);
    y += pitch(arial16) + 2;
    b.expression(QStringLiteral(" Adoquery1.Section_Name"), boxLeft, y, b18, Qt::AlignHCenter, boxRight - boxLeft);
    y += pitch(b18) + 2;
    b.box(boxLeft, boxTop, boxRight - boxLeft, y - boxTop);
    y += 6;

    y = b.paragraph(QStringLiteral("                   อนึ่งโปรดอย่าให้รหัสผู้ใช้และรหัสผ่านแก่ผู้อื่น "
                                   "เนื่องจากหากเกิดความเสียหาย อันเนื่องมาจากรหัสส่งงานของท่าน "
                                   "เจ้าของรหัสต้องรับผิดชอบ"),
                    y, f14);
    y += pitch(f14) * 0.5;
    b.label(QStringLiteral("               จึงเรียนมาเพื่อทราบ"), kBodyLeft, y, f14);
    b.label(t(u"กองคลัง สนง.อธิการบดี"), kBodyRight - 60, 277 - 6 - pitch(f14), f14, Qt::AlignRight, 60);
}

} // namespace

ReportLayout BuildUserLetterLayout(const QString &institution)
{
    ReportLayout layout(QStringLiteral("QuickRep2"));
    Band &band = layout.addBand(BandKind::Detail, layout.printableMm().height(), QStringLiteral("Detail"));
    Builder b(band);
    letterhead(b, institution);
    body(b, institution);
    layout.validate();
    return layout;
}

void SetLetterDate(ReportLayout &layout, const QString &curDate)
{
    layout.setCaption(QStringLiteral("QRL_Date"), LetterDateText(curDate));
}

namespace {
QList<QVariantMap> letterRows(const QList<UserRow> &users)
{
    QList<QVariantMap> rows;
    rows.reserve(users.size());
    for (const UserRow &u : users)
        rows << LetterRow(u);
    return rows;
}
} // namespace

PageModel RenderUserLetters(const ReportLayout &layout, const QList<UserRow> &users)
{
    ListRowSource rows(letterRows(users));
    return runReport(layout, rows);
}

void PreviewUserLetters(const ReportLayout &layout, const QList<UserRow> &users)
{
    ListRowSource rows(letterRows(users));
    preview(layout, rows);
}

} // namespace welfare
