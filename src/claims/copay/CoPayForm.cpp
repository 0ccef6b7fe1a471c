/*
 * Builds the co-pay claim form either right after saving, from the entry window's values, or for a
 * reprint, from the stored claim row. Both paths fill a ClaimFormData with rows, health type,
 * patient kind, year heading and summary block. CoPayFormLayout turns that data into report bands,
 * and RenderCoPayForm or PreviewCoPayForm feed the layout and the same rows to the report engine.
 * The layout is rebuilt on every render or preview.
 */
#include "claims/copay/CoPayForm.h"

#include "common/Money.h"
#include "db/Database.h"
#include "report/BandSequencer.h"
#include "report/Preview.h"
#include "report/RowSource.h"

namespace welfare {

using namespace report;

namespace {

QString coPayHeading(const QString &payYear)
{
    return QStringLiteral("สรุปการเบิกค่ารักษาพยาบาลสำหรับ CO-Pay เฉพาะส่วนมหาวิทยาลัยร่วมจ่าย ปีงบประมาณ ") + payYear;
}

// Two lines of about equal length, broken at a space.
QStringList splitNearMiddle(const QString &text)
{
    // Picks the space closest to the middle; on a tie the first one found wins because the test is
    // strict. Example: "ab cd efgh" has middle 5 and spaces at 2 and 5, giving "ab cd" and "efgh".
    // Text without a space stays one line.
    const int middle = text.size() / 2;
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    if (best < 0)
        return {text};
    return {text.left(best), text.mid(best + 1)};
}

} // namespace

// The remaining-before and total amounts come from the just-saved values rather than from the
// stored row.
ClaimFormData CoPayFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    ClaimFormData d;
    d.rows = ClaimFormRows(db, claimNo);
    d.healthType = v.healthType;
    d.patientKind = PatientKindText(v.inPatient);
    d.payYear = v.payYear;
    d.yearLabel = coPayHeading(v.payYear);
    d.block = SummaryBlockFor(v.remainingBefore, v.total, false, true);
    return d;
}

// Every value is read back from the stored claim row, so the reprint matches what was saved.
ClaimFormData CoPayFormForReprint(Database &db, const QString &claimNo)
{
    ClaimFormData d;
    d.reprint = true;
    d.rows = ClaimFormRows(db, claimNo);
    d.healthType = ClaimFormValue(d, "Emp_H_Type").toString().trimmed();
    // Only a stored "0" means out-patient; any other value, empty included, is shown as
    // in-patient.
    d.patientKind = PatientKindText(ClaimFormValue(d, "Health_In_Out_t").toString().trimmed() != QLatin1String("0"));
    d.payYear = ClaimFormValue(d, "Pay_Year").toString();
    d.yearLabel = coPayHeading(d.payYear);
    // The summary block is rebuilt from the stored remaining-before (Vong_M_Befor) and claim total
    // (T_M_Berg).
    d.block = SummaryBlockFor(ClaimFormValue(d, "Vong_M_Befor").toDouble(), ClaimFormValue(d, "T_M_Berg").toDouble(), false, false);
    return d;
}

ReportLayout CoPayFormLayout(const ClaimFormData &data)
{
    ReportLayout layout = NewClaimFormLayout(data.reprint);
    const ClaimFormFonts fonts;
    const TextFont &f16 = fonts.f16, &b16 = fonts.b16, &f14 = fonts.f14, &f12 = fonts.f12, &arialBold = fonts.arialBold;

    // The heading reads the claim's row: it is the top of the group header
    // (one claim per form, so it prints once, like a title).
    Band &title = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 75, QStringLiteral("GroupFooter"),
                                        QStringLiteral("GroupHeader"));
    // The outer box spans the full width of 190; the vertical line at 146 closes off the
    // claim-number box on the right.
    title.addShape(ShapeKind::Rectangle, {0, 0, 190, 16});
    title.addShape(ShapeKind::VerticalLine, {146, 0, 0.2, 16});
    title.addLabel(QStringLiteral("QL_Title"), QStringLiteral("ใบเบิกค่ารักษาแบบ CO-PAY พนักงานมหาวิทยาลัย(ส่วนงาน)"),
                   {2, 4, 143, 8}, b16);
    title.addLabel(QStringLiteral("QRLabel_DocNo"), QStringLiteral("เลขที่ใบเบิก"), {148, 0.5, 40, 7}, b16);
    title.addField(QStringLiteral("Berg_Doc_ID"), {148, 8.5, 41, 6}, arialBold);
    // Long names, positions and faculty names each get most of a half line.
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("ข้าพเจ้า"), {0, 18, 18, 8}, f16);
    title.addExpression(QStringLiteral("Adoquery1.Emp_Surname+Adoquery1.Emp_F_Name+'  ' + Adoquery1.Emp_L_Name"),
                        {19, 18, 89, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel2"), QStringLiteral("ตำแหน่ง"), {109, 18, 20, 8}, f16);
    title.addField(QStringLiteral("Emp_Position"), {130, 18, 60, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel3"), QStringLiteral("สังกัด"), {0, 26, 14, 8}, f16);
    title.addField(QStringLiteral("Fact_Name"), {15, 26, 93, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("รหัสประจำตัวพนักงาน"), {109, 26, 51, 8}, f16);
    title.addField(QStringLiteral("EMP_ID"), {161, 26, 29, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("รหัสประจำตัวประชาชน"), {0, 34, 53, 8}, f16);
    title.addField(QStringLiteral("Emp_SSN"), {54, 34, 54, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel6"), QStringLiteral("เลือกสวัสดิการรักษาพยาบาลแบบ"), {109, 34, 76, 8}, f16);
    title.addLabel(QStringLiteral("QL_H_Type"), data.healthType, {186, 34, 4, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel9"), QStringLiteral("ประเภทคนไข้"), {0, 42, 31, 8}, f16);
    title.addLabel(QStringLiteral("QL_In_Out"), data.patientKind, {32, 42, 40, 8}, f14);
    // The scheme sentence is longer than the page is wide: two lines.
    title.addLabel(QStringLiteral("QL_Scheme"), QStringLiteral("เป็นสัดส่วนร้อยละ 50 ในวงเงินไม่เกิน 50,000 บาท/ปี"),
                   {0, 50, 190, 7}, f14);
    title.addLabel(QStringLiteral("QL_Scheme2"),
                   QStringLiteral("(มหาวิทยาลัยจ่ายร่วมเป็นเงิน 25,000 บาท และ  บุคลากรร่วมจ่ายอีก 25,000 บาท)"),
                   {0, 57, 190, 7}, f14);

    // The receipt column header sits under the title fields, inside the same group header.
    AddReceiptColumns(layout, title, {65, QStringLiteral("ชื่อ-นามสกุล ผู้ป่วย"), 62, 62,
                                      QStringLiteral("วันที่ในใบเสร็จ")});

    // The footer is 93 high; its box runs from 11 to 91, so the total line above it stays outside.
    Band &footer = AddClaimTotalFooter(layout, 93);
    footer.addShape(ShapeKind::Rectangle, {0, 11, 190, 80});
    // The heading with its year is wider than the box: two lines, broken
    // at the word nearest the middle.
    const QStringList heading = splitNearMiddle(data.yearLabel);
    // When the heading has no space, value(1) returns an empty string and the second line prints
    // blank.
    footer.addLabel(QStringLiteral("QL_Year"), heading.value(0), {5, 13, 180, 8}, b16);
    footer.addLabel(QStringLiteral("QL_Year2"), heading.value(1), {5, 21, 180, 8}, b16);
    // The four lines are remaining before, this deduction, remaining after and the amount above
    // the line, filled from data.block.
    AddSummaryBlockLines(footer,
                         {QStringLiteral("1. วงเงิน CO-Pay คงเหลือก่อนหักครั้งนี้"), QStringLiteral("2. หักเบิกครั้งนี้"),
                          QStringLiteral("3. วงเงิน CO-Pay คงเหลือหลังหักครั้งนี้"), QStringLiteral("4. จำนวนที่เกินวงเงิน")},
                         data.block, {31, 10, 95, 110, 40, 153});
    // Fixed text that reminds the reader the excess is paid by the patient, placed below the four
    // block lines.
    footer.addLabel(QStringLiteral("QRLabelSelf"), QStringLiteral("ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"), {10, 68, 120, 8}, b16);
    footer.addLabel(QStringLiteral("QRLabelProc"), QStringLiteral("วันที่ประมวลผล"), {10, 78, 28, 7}, f12);
    footer.addField(QStringLiteral("Date_Ent"), {40, 78, 22, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelTime"), QStringLiteral(": เวลา"), {64, 78, 12, 7}, f12);
    footer.addField(QStringLiteral("Time_Ent"), {78, 78, 18, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelN"), QStringLiteral("น."), {98, 78, 6, 7}, f12);

    // An empty page footer band of height 5 ends the layout.
    layout.addBand(BandKind::PageFooter, 5, QStringLiteral("PageFooter"));
    return layout;
}

PageModel RenderCoPayForm(const ClaimFormData &data, const QDateTime &now)
{
    return RenderFormRows(CoPayFormLayout(data), data.rows, now);
}

void PreviewCoPayForm(const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    PreviewFormRows(CoPayFormLayout(data), data.rows, std::move(settings));
}

} // namespace welfare
