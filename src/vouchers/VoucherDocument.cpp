/*
 * Builds the payment voucher as one detail band as tall as the printable page, then fills and
 * previews it. A Builder places the heading, the payment table with signature boxes beside it, and
 * the accounting table at fixed millimetre positions. Items that take run-time values are named
 * labels that FillVoucher sets through setCaption. Fixed texts get sequential QRLabelN names in
 * creation order, so the first heading label is QRLabel1. The account codes of kAccounts are set
 * once when the layout is built. RenderVoucher and PreviewVoucher run the filled layout over the
 * single row print.header.
 */
#include "vouchers/VoucherDocument.h"

#include "common/Money.h"
#include "common/Utility.h"
#include "report/PagePainter.h"
#include "report/Preview.h"
#include "report/RowSource.h"
#include "vouchers/VoucherService.h"

namespace welfare {

using namespace report;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }

const QString kFace = QStringLiteral("AngsanaUPC");
const TextFont f11{kFace, 11};
const TextFont f12{kFace, 12};
const TextFont b12{kFace, 12, true};
const TextFont b14{kFace, 14, true};

// Band coordinates (mm) of the printable page, 190 wide.
constexpr double kWidth = 190;
constexpr double kTableRight = 145;   // payment table; signature boxes beside it
constexpr double kAmountLeft = 116;   // vertical rule before the amount column
constexpr double kRow = 6.5;

// The kind links an entry to the payment-table line with the same kind and to the names
// QL_<kind>_Debit and QL_<kind>_Credit.
struct AccountRow {
    const char *kind;
    const char16_t *account;   // digits as printed, blank-separated
    const char16_t *description;
};

// Each entry becomes two accounting rows: its own account, then kDepositAccount. The seven entries
// give fourteen rows, QRL_Acc01 to QRL_Acc14, and fourteen blank cells, QR1 to QR14.
const AccountRow kAccounts[] = {
    {"E", u"5 1 5 1 5 0 3 0 0", u"ค่าเล่าเรียนบุตร"},
    {"0", u"5 1 5 1 6 0 3 0 1", u"ค่ารักษาพยาบาลคนไข้นอก"},
    {"1", u"5 1 5 1 6 0 3 0 2", u"ค่ารักษาพยาบาลคนไข้ใน"},
    {"M", u"5 1 5 1 8 0 0 0 0", u"เงินช่วยพิเศษกรณีพนักงานมหาวิทยาลัยถึงแก่กรรม"},
    {"N", u"5 1 5 1 7 0 0 0 0", u"เงินสงเคราะห์กรณีพนักงานมหาวิทยาลัยถึงแก่กรรม"},
    {"S", u"5 1 6 4 1 0 2 0 0", u"เงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน"},
    {"D", u"- - - - - - - - -", u"เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ "},
};
const char16_t kDepositAccount[] = u"1 1 1 0 2 0 0 0 0";

class Builder {
public:
    // The builder keeps a reference to the band, so it must not outlive it.
    explicit Builder(Band &band) : band_(band) {}

    ReportItem &label(const QString &caption, double x, double y, const TextFont &font = f12,
                      Qt::Alignment align = Qt::AlignLeft, double w = 60, double h = kRow)
    {
        // Unnamed labels are numbered in creation order within this builder, giving QRLabel1,
        // QRLabel2 and so on. Only one builder is made per layout.
        return band_.addLabel(QStringLiteral("QRLabel%1").arg(++n_), caption, {x, y, w, h}, font, align);
    }
    ReportItem &named(const QString &name, double x, double y, double w, const TextFont &font = f12,
                      Qt::Alignment align = Qt::AlignLeft, double h = kRow)
    {
        return band_.addLabel(name, QString(), {x, y, w, h}, font, align);
    }
    void box(double x, double y, double w, double h) { band_.addShape(ShapeKind::Rectangle, {x, y, w, h}, PenStyle::Solid, Fill::None); }
    void hline(double x1, double x2, double y, PenStyle pen = PenStyle::Solid)
    {
        // A horizontal rule is a shape 1 mm tall centred on y.
        band_.addShape(ShapeKind::HorizontalLine, {x1, y - 0.5, x2 - x1, 1}, pen);
    }
    // A vertical rule is a shape 1 mm wide centred on x.
    void vline(double x, double y1, double y2) { band_.addShape(ShapeKind::VerticalLine, {x - 0.5, y1, 1, y2 - y1}); }

private:
    Band &band_;
    int n_ = 0;
};

void heading(Builder &b)
{
    // A millimetre in: the first letter's tail reaches left of its box.
    b.label(t(u"rovaิdedaัdudevuzี"), 1, 0, b14);
    b.label(t(u"ใบสำคัญจ่ายเงินกองทุนสวัสดิการพนักงานมหาวิทยาลัย"), 1, 7, b14);
    const char16_t *boxes[] = {u"เลขที่หน่วยงานย่อย", u"เลขที่กองคลัง", u"วัน/เดือน/ปี"};
    for (int i = 0; i < 3; ++i) {
        // Each label is right-aligned in 128 to 156 mm, just left of its 33 mm box at 157 mm. The
        // rows are 7 mm apart.
        b.label(t(boxes[i]), 128, i * 7.0, f12, Qt::AlignRight, 28);
        b.box(157, i * 7.0 + 0.5, 33, 6.5);
    }

    b.label(t(u"ชื่อหน่วยงาน"), 0, 23);
    b.named(QStringLiteral("QL_FactName"), 24, 23, 72);
    b.hline(23, 96, 29.5);
    b.label(t(u"รหัส"), 98, 23);
    b.named(QStringLiteral("QL_Fact_Code"), 106, 23, 18);
    b.hline(105, 125, 29.5);

    b.label(t(u"บัญชีเงินทุน"), 0, 31);
    b.label(t(u"กองทุนสวัสดิการพนักงานมหาวิทยาลัย"), 24, 31, b12);
    b.hline(23, 96, 37.5);
    b.label(t(u"รหัส"), 98, 31);
    b.label(QStringLiteral("312010205"), 106, 31, b12);
    b.hline(105, 125, 37.5);

    // Filled in by the finance division.
    b.box(130, 22, 60, 19);
    b.label(t(u"สำหรับกองคลังกรอก"), 130, 22, b12, Qt::AlignHCenter, 60);
    b.label(t(u"เลขที่จ่าย(PV)"), 132, 28, b12);
    b.hline(130, 190, 34.5);
    b.label(t(u"วันที่"), 132, 34.5, b12);

    b.label(t(u"ข้าพเจ้าขอเบิกเงินสวัสดิการพนักงานมหาวิทยาลัย ตามใบสำคัญเบิกค่าใช้จ่าย เลขที่ .............................."),
            0, 43);
    b.hline(0, kWidth, 55, PenStyle::Dot);
}

// Returns the y below the payment table.
double paymentTable(Builder &b)
{
    // The table starts at 58 mm, below the dotted rule at 55 mm.
    const double top = 58;
    b.label(t(u"รายการ"), 0, top, b12, Qt::AlignHCenter, kAmountLeft);
    b.label(t(u"จำนวนเงิน"), kAmountLeft, top, b12, Qt::AlignHCenter, kTableRight - kAmountLeft);
    double y = top + kRow;
    b.hline(0, kTableRight, y);

    // A line with no kind is a subheading. It gets no count or sum fields.
    struct Line { const char16_t *text; const char *kind; };
    const Line lines[] = {
        {u"จ่ายค่าเล่าเรียนบุตร                  (972)", "E"},
        {u"จ่ายค่ารักษาพยาบาลคนใข้นอก  (973)", "0"},
        {u"จ่ายค่ารักษาพยาบาลคนใข้ใน    (974)", "1"},
        {u"จ่ายสวัสดิการอื่น", nullptr},
        {u"- เงินช่วยพิเศษกรณีพนักงานมหาวิทยาลัยถึงแก่กรรม", "M"},
        {u"- เงินสงเคราะห์กรณีพนักงานมหาวิทยาลัยถึงแก่กรรม", "N"},
        {u"- เงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน", "S"},
        {u"- เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ ", "D"},
    };
    bool first = true;
    // Dotted rules go between lines only, because the first line already sits under the header's
    // solid rule.
    for (const Line &l : lines) {
        if (!first)
            b.hline(0, kTableRight, y, PenStyle::Dot);
        first = false;
        // Lines that begin with '-' are indented to 5 mm, the others to 2 mm.
        b.label(t(l.text), l.text[0] == u'-' ? 5 : 2, y);
        if (l.kind) {
            const QString k = QLatin1String(l.kind);
            // The count sits in 99 to 108 mm, followed by "ราย". The sum fills 117 to 143 mm, that
            // is 145 − 116 − 3 = 26 mm wide.
            b.named(QStringLiteral("QL_Count_") + k, 99, y, 9, f12, Qt::AlignRight);
            b.label(t(u"ราย"), 108.8, y);
            b.named(QStringLiteral("QL_Sum_") + k, kAmountLeft + 1, y, kTableRight - kAmountLeft - 3, f12,
                    Qt::AlignRight);
        }
        y += kRow;
    }
    // Total between solid rules: the amount, then the amount in words on a
    // line of its own, since a total in the millions reads wider than the
    // description column.
    b.hline(0, kTableRight, y);
    b.label(t(u"รวมเงิน"), 90, y, b12, Qt::AlignRight, 24);
    b.named(QStringLiteral("QLSum_M"), kAmountLeft + 1, y, kTableRight - kAmountLeft - 3, b12, Qt::AlignRight);
    y += kRow;
    // The amount column's rule runs from the header through the total row only. With eight lines,
    // y is 58 + 6.5 + 8 × 6.5 + 6.5 = 123 mm here.
    b.vline(kAmountLeft, top, y);
    b.hline(0, kTableRight, y, PenStyle::Dot);
    b.label(t(u"ตัวอักษร "), 2, y);
    b.named(QStringLiteral("QL_SumM_Text"), 17.5, y, 125);
    y += kRow;
    b.hline(0, kTableRight, y);

    // The payee (up to a hundred characters) on two dotted lines, wrapped
    // inside the table and clear of the signature boxes beside it.
    b.label(t(u"จ่ายให้"), 2, y + 1, b12);
    // The payee box runs from 16 to 142 mm. With wrapping on and autosizing off, two 5.5 mm lines
    // fit on the two dotted rules.
    auto &payee = b.named(QStringLiteral("QRL_Pay_For_Per"), 16, y + 1, kTableRight - 19, f11);
    payee.wrap = true;
    payee.lineHeight = 5.5;
    payee.autoSize = false;
    b.hline(15, kTableRight - 2, y + 6.5, PenStyle::Dot);
    b.hline(15, kTableRight - 2, y + 12, PenStyle::Dot);
    // 13 mm clears both payee lines and the dotted rule at y + 12.
    y += 13;
    b.label(t(u"จ่ายโดย"), 2, y, b12);
    b.box(17, y + 1.5, 4, 4);
    b.label(t(u"เงินสด"), 22, y);
    b.box(34, y + 1.5, 4, 4);
    b.label(t(u"เช็ค. ธนาคารไทยพาณิชย์ "), 39, y);
    b.label(t(u"เลขที่ ...................................."), 82, y);
    y += kRow;
    b.label(t(u"จำนวนเงิน"), 39, y);
    b.hline(55, 115, y + 6, PenStyle::Dot);
    b.label(t(u"บาท"), 117, y);
    y += kRow;
    // One box encloses the whole table, from the header down to the last row.
    b.box(0, top, kTableRight, y - top);

    // Signatures beside the table.
    const char16_t *signers[] = {u"ผู้ขอเบิก", u"ผู้อนุมัติจ่าย", u"ผู้รับเงิน", u"ผู้จ่ายเงิน"};
    // The four signature boxes split the table's height equally. A table from 58 to 155.5 mm gives
    // each box 97.5 / 4 = 24.375 mm.
    const double boxHeight = (y - top) / 4;
    for (int i = 0; i < 4; ++i) {
        const double by = top + i * boxHeight;
        // Each box starts 2 mm right of the table and runs from 147 mm to the 190 mm page edge.
        b.box(kTableRight + 2, by, kWidth - kTableRight - 2, boxHeight);
        b.label(t(signers[i]), kTableRight + 4, by + 0.5);
        b.hline(kTableRight + 6, kWidth - 3, by + boxHeight - 8, PenStyle::Dot);
        b.label(t(u"วันที่........................"), kTableRight + 4, by + boxHeight - 7.5);
    }
    // The accounting section starts 1 mm below the returned y, at 156.5 mm with the heights traced
    // above.
    return y;
}

void accounting(Builder &b, double top)
{
    b.label(t(u"คำอธิบายรายการโดยสรุป  [...........เบิกเงินสวัสดิการค่ารักษาพยาบาลและค่าเล่าเรียนบุตร............]"),
            2, top + 1);
    // Nine one-digit boxes, each as wide as a digit and the blank after it,
    // so that a blank-separated code falls one digit per box.
    const double cell = textWidthMm(f11, QStringLiteral("0 "));
    // The box width comes from the measured width of f11, so changing that font moves every code
    // box and the description column.
    const double digit = textWidthMm(f11, QStringLiteral("0"));
    const double codeLeft = 2;
    const double codeRight = codeLeft + 9 * cell;
    const double descLeft = codeRight + 2;
    // The debit column runs from 120 to 155 mm and the credit column from 155 mm to the page edge.
    const double debitLeft = 120, creditLeft = 155;

    double y = top + 7;
    const double headTop = y;
    b.hline(0, kWidth, y);
    b.label(t(u"รหัสบัญชี"), codeLeft, y, b12, Qt::AlignHCenter, codeRight - codeLeft);
    b.label(t(u"เดบิต"), debitLeft, y, b12, Qt::AlignHCenter, creditLeft - debitLeft);
    b.label(t(u"เครดิต"), creditLeft, y, b12, Qt::AlignHCenter, kWidth - creditLeft);
    y += kRow;
    b.hline(0, kWidth, y);

    const double rowH = 5.25;
    // Texts sit 0.6 mm high in their rows: the comma of an amount reaches
    // below the digits and would otherwise touch the dotted separator.
    const double lift = 0.6;
    // q numbers the blank amount cells QR1 to QR14, and acc numbers the code labels. Both follow
    // row order.
    int q = 0;
    int acc = 0;
    double dashRowTop = y;   // the row whose code is dashes, not digits
    for (const AccountRow &a : kAccounts) {
        const QString k = QLatin1String(a.kind);
        // Half 0 is the entry's own account, with its kind's debit and a blank credit. Half 1 is
        // the deposit account, with a blank debit and its kind's credit.
        for (int half = 0; half < 2; ++half) {
            const QString accName = QStringLiteral("QRL_Acc%1").arg(++acc, 2, 10, QLatin1Char('0'));
            // Only the first row of the dashed entry is recorded. Its deposit row has digits and
            // gets boxes as usual.
            if (half == 0 && a.account[0] == u'-')
                dashRowTop = y;
            // The code label is shifted by half the gap between a cell and a digit, so each
            // printed digit sits centred in its box.
            b.named(accName, codeLeft + (cell - digit) / 2, y - lift, 9 * cell, f11, Qt::AlignLeft, rowH);
            b.label(half == 0 ? t(a.description) : t(u"เงินฝากที่กองคลัง"), descLeft, y - lift, f11, Qt::AlignLeft, 60,
                    rowH);
            const QString debit = half == 0 ? QStringLiteral("QL_%1_Debit").arg(k) : QStringLiteral("QR%1").arg(++q);
            const QString credit = half == 0 ? QStringLiteral("QR%1").arg(++q) : QStringLiteral("QL_%1_Credit").arg(k);
            b.named(debit, debitLeft, y - lift, creditLeft - debitLeft - 2, f11, Qt::AlignRight, rowH);
            b.named(credit, creditLeft, y - lift, kWidth - creditLeft - 2, f11, Qt::AlignRight, rowH);
            y += rowH;
        }
        // A dotted rule closes each pair of rows.
        b.hline(0, kWidth, y, PenStyle::Dot);
    }
    b.hline(0, kWidth, y);
    b.label(t(u"รวมเงิน"), descLeft, y, b12);
    b.named(QStringLiteral("QL_Sum_Debit"), debitLeft, y, creditLeft - debitLeft - 2, b12, Qt::AlignRight);
    b.named(QStringLiteral("QL_Sum_Credit"), creditLeft, y, kWidth - creditLeft - 2, b12, Qt::AlignRight);
    y += kRow;
    // One box per digit; a dash is narrower than a digit, so the row of
    // dashes has no boxes to fall out of step with.
    for (int i = 1; i < 9; ++i) {
        b.vline(codeLeft + i * cell, headTop + kRow, dashRowTop);
        b.vline(codeLeft + i * cell, dashRowTop + rowH, y - kRow);
    }
    // The code column's rule stops above the total row, while the debit and credit rules run
    // through it.
    b.vline(codeRight, headTop, y - kRow);
    b.vline(debitLeft, headTop, y);
    b.vline(creditLeft, headTop, y);
    b.box(0, top, kWidth, y - top);

    b.hline(10, 80, y + 6, PenStyle::Dot);
    b.hline(115, 185, y + 6, PenStyle::Dot);
    b.label(t(u"ผู้ตรวจสอบการบันทึกบัญชี"), 45, y + 6.5, f12, Qt::AlignHCenter, 0);
    b.label(t(u"ผู้บันทึกข้อมูล"), 150, y + 6.5, f12, Qt::AlignHCenter, 0);

    // The shaded number boxes at the foot of the page.
    const double foot = 265;
    auto &pvr = b.named(QStringLiteral("QL_I_PVR"), 0, foot, 95, b14, Qt::AlignHCenter, 11);
    pvr.autoSize = false;
    pvr.background = Fill::Silver;
    auto &pv = b.label(t(u"ใบสำคัญจ่าย (PV)"), 95, foot, b14, Qt::AlignHCenter, 95, 11);
    pv.autoSize = false;
    pv.background = Fill::Silver;
    // The outlines are drawn after the shaded labels so that they frame them.
    b.box(0, foot, 95, 11);
    b.box(95, foot, 95, 11);
}

} // namespace

ReportLayout BuildVoucherLayout()
{
    ReportLayout layout(QStringLiteral("QuickRep2"));
    // The band is as tall as the printable area, so the one header row makes exactly one page.
    Band &band = layout.addBand(BandKind::Detail, layout.printableMm().height(), QStringLiteral("Detail"));
    Builder b(band);
    heading(b);
    const double below = paymentTable(b);
    accounting(b, below + 1);
    // The account codes, one digit per box.
    int acc = 0;
    for (const AccountRow &a : kAccounts) {
        // The numbering must match accounting(): for each entry, an odd number for its own code
        // and the next even number for the deposit code.
        layout.setCaption(QStringLiteral("QRL_Acc%1").arg(++acc, 2, 10, QLatin1Char('0')), t(a.account));
        layout.setCaption(QStringLiteral("QRL_Acc%1").arg(++acc, 2, 10, QLatin1Char('0')), t(kDepositAccount));
    }
    return layout;
}

void FillVoucher(ReportLayout &layout, const VoucherPrint &print, const QString &payee)
{
    // The fourteen blank cells of the accounting pairs are set to empty text before the figures
    // are filled in.
    for (int q = 1; q <= 14; ++q)
        layout.setCaption(QStringLiteral("QR%1").arg(q), QString());
    for (const QString &k : VoucherKinds()) {
        const VoucherKindFigure f = print.kinds.value(k);
        layout.setCaption(QStringLiteral("QL_Count_") + k, QString::number(f.count));
        layout.setCaption(QStringLiteral("QL_Sum_") + k, FormatAmount(f.amount));
        // The accounting rows copy the payment table's amounts.
        const QString amount = layout.caption(QStringLiteral("QL_Sum_") + k);
        layout.setCaption(QStringLiteral("QL_%1_Debit").arg(k), amount);
        layout.setCaption(QStringLiteral("QL_%1_Credit").arg(k), amount);
    }
    layout.setCaption(QStringLiteral("QLSum_M"), FormatAmount(print.total));
    // The amount in words is wrapped in square brackets.
    layout.setCaption(QStringLiteral("QL_SumM_Text"), QStringLiteral("[ ") + BahtText(print.total) + QStringLiteral(" ]"));
    layout.setCaption(QStringLiteral("QL_Sum_Debit"), FormatAmount(print.total));
    layout.setCaption(QStringLiteral("QL_Sum_Credit"), FormatAmount(print.total));
    layout.setCaption(QStringLiteral("QL_I_PVR"), print.pvrNo);
    layout.setCaption(QStringLiteral("QL_FactName"), print.factName);
    layout.setCaption(QStringLiteral("QL_Fact_Code"), print.factCode);
    layout.setCaption(QStringLiteral("QRL_Pay_For_Per"), payee);
    // QRLabel1 is the first label the heading creates. It is replaced only when an institution is
    // given, and otherwise keeps its built-in text.
    if (!print.institution.isEmpty())
        layout.setCaption(QStringLiteral("QRLabel1"), print.institution);   // the heading
}

PageModel RenderVoucher(const ReportLayout &layout, const VoucherPrint &print)
{
    // The single row supplies print.header to the report run.
    ListRowSource rows(QList<QVariantMap>{print.header});
    return runReport(layout, rows);
}

void PreviewVoucher(const ReportLayout &layout, const VoucherPrint &print)
{
    ListRowSource rows(QList<QVariantMap>{print.header});
    // The name is set on a copy, so the window's own layout is left unchanged.
    ReportLayout named = layout;   // shares the window's printer settings
    named.setDocumentName(print.pvrNo);
    preview(named, rows);
}

} // namespace welfare
