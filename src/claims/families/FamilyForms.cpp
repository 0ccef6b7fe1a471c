/*
 * Builds the printed claim forms for the co-pay, over-limit and hospital-entered families. Each
 * family has a builder used just after saving, which takes the values the entry window already
 * holds. Over-limit and co-pay also have a reprint builder, which reads the same values back from
 * the stored claim rows. CoPayFormLayout turns a ClaimFormData into a report layout.
 * RenderCoPayForm runs that layout into pages, and PreviewCoPayForm shows it on screen.
 */
#include "claims/families/FamilyForms.h"

#include "common/Money.h"
#include "db/Database.h"
#include "report/BandSequencer.h"
#include "report/Preview.h"
#include "report/RowSource.h"

namespace welfare {

using namespace report;

namespace {

const QString kNotCharged = QStringLiteral("ไม่ตัดวงเงิน");
const QString kUnlimited = QStringLiteral("ไม่จำกัดวงเงิน");

// Only the first row is searched, and keys match without regard to case. With no rows, an invalid
// QVariant comes back, which reads as empty text or 0.
QVariant valueOf(const ClaimFormData &d, const char *name)
{
    const QVariantMap first = d.rows.value(0);
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Reprints pass true for any Health_In_Out_t other than "0", so an empty or missing value prints
// as in-patient.
QString patientKind(bool inPatient) { return inPatient ? QStringLiteral("คนไข้ใน") : QStringLiteral("คนไข้นอก"); }

QString coPayHeading(const QString &payYear)
{
    return QStringLiteral("สรุปการเบิกค่ารักษาพยาบาลสำหรับ CO-Pay เฉพาะส่วนมหาวิทยาลัยร่วมจ่าย ปีงบประมาณ ") + payYear;
}

// Nothing is taken from a credit limit, so the limit places show the not-charged text, the claim
// shows the total and the excess is 0.
ClaimSummaryBlock notChargedBlock(double total)
{
    return {kNotCharged, FormatAmount(total), kNotCharged, FormatAmount(0)};
}

// The compare is exact, so callers trim first. Any type other than "1", "2" or "3", including
// empty, shows "-".
QString creditTextForType(const QString &type)
{
    if (type == QLatin1String("1"))
        return QStringLiteral("200,000.00");
    if (type == QLatin1String("2"))
        return QStringLiteral("20,000.00");
    if (type == QLatin1String("3"))
        return kUnlimited;
    return QStringLiteral("-");
}

} // namespace

// Co-pay ----------------------------------------------------------------

ClaimFormData CoPayFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    // The after-save form takes the health type, patient kind, pay year and limit before the claim
    // from the entry values, not from the stored rows. The rows are still read for the claim's
    // lines.
    ClaimFormData d;
    d.rows = ClaimFormRows(db, claimNo);
    d.healthType = v.healthType;
    d.patientKind = patientKind(v.inPatient);
    d.payYear = v.payYear;
    d.yearLabel = coPayHeading(v.payYear);
    d.block = SummaryBlockFor(v.remainingBefore, v.total, false, true);
    return d;
}

ClaimFormData CoPayFormForReprint(Database &db, const QString &claimNo)
{
    ClaimFormData d;
    d.reprint = true;
    d.rows = ClaimFormRows(db, claimNo);
    // A reprint has only the stored claim to go on, so every value is read from the first returned
    // row. The remaining limit comes from Vong_M_Befor and the claim total from T_M_Berg.
    d.healthType = valueOf(d, "Emp_H_Type").toString().trimmed();
    d.patientKind = patientKind(valueOf(d, "Health_In_Out_t").toString().trimmed() != QLatin1String("0"));
    d.payYear = valueOf(d, "Pay_Year").toString();
    d.yearLabel = coPayHeading(d.payYear);
    d.block = SummaryBlockFor(valueOf(d, "Vong_M_Befor").toDouble(), valueOf(d, "T_M_Berg").toDouble(), false, false);
    return d;
}

ReportLayout CoPayFormLayout(const ClaimFormData &data)
{
    ReportLayout layout(QStringLiteral("QuickRep1"));
    layout.setDatasetName(QStringLiteral("Adoquery1"));
    const TextFont f16{QStringLiteral("AngsanaUPC"), 16};
    const TextFont b16{QStringLiteral("AngsanaUPC"), 16, true};
    const TextFont f14{QStringLiteral("AngsanaUPC"), 14};
    const TextFont f12{QStringLiteral("AngsanaUPC"), 12};
    const TextFont arialBold{QStringLiteral("Arial"), 10, true};

    Band &header = layout.addBand(BandKind::PageHeader, 8, QStringLiteral("PageHeader"));
    // The Re-Print mark and the print time appear only on reprints. The time comes from the run's
    // now value.
    if (data.reprint) {
        header.addLabel(QStringLiteral("QL_RePrint"), QStringLiteral("Re-Print"), {0, 0, 30, 7}, f14);
        header.addSysData(SysDataKind::DateTime, QStringLiteral("Date Print : "), {110, 0, 80, 7}, f14, Qt::AlignRight);
    }

    // The heading reads the claim's row: it is the top of the group header
    // (one claim per form, so it prints once, like a title).
    Band &title = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 60, QStringLiteral("GroupFooter"),
                                        QStringLiteral("GroupHeader"));
    // The form is one claim, so this group header prints once and acts as the page title.
    title.addShape(ShapeKind::Rectangle, {0, 0, 190, 12});
    title.addShape(ShapeKind::VerticalLine, {128, 0, 0.2, 12});
    title.addLabel(QStringLiteral("QL_Title"), QStringLiteral("ใบเบิกค่ารักษาแบบ CO-PAY พนักงานมหาวิทยาลัย(ส่วนงาน)"),
                   {3, 2, 123, 8}, b16);
    title.addLabel(QStringLiteral("QRLabel_DocNo"), QStringLiteral("เลขที่ใบเบิก"), {130, 2, 22, 8}, b16);
    title.addField(QStringLiteral("Berg_Doc_ID"), {153, 3.5, 36, 6}, arialBold);
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("ข้าพเจ้า"), {0, 14, 17, 8}, f16);
    title.addExpression(QStringLiteral("Adoquery1.Emp_Surname+Adoquery1.Emp_F_Name+'  ' + Adoquery1.Emp_L_Name"),
                        {20, 14, 54, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel2"), QStringLiteral("ตำแหน่ง"), {75, 14, 17, 8}, f16);
    title.addField(QStringLiteral("Emp_Position"), {96, 14, 42, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel3"), QStringLiteral("สังกัด"), {139, 14, 13, 8}, f16);
    title.addField(QStringLiteral("Fact_Name"), {155, 14, 35, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("รหัสประจำตัวพนักงาน"), {0, 22, 46, 8}, f16);
    title.addField(QStringLiteral("EMP_ID"), {52, 22, 40, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("รหัสประจำตัวประชาชน"), {94, 22, 48, 8}, f16);
    title.addField(QStringLiteral("Emp_SSN"), {149, 22, 41, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel6"), QStringLiteral("เลือกสวัสดิการรักษาพยาบาลแบบ"), {0, 30, 68, 8}, f16);
    title.addLabel(QStringLiteral("QL_H_Type"), data.healthType, {78, 30, 14, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel9"), QStringLiteral("ประเภทคนไข้"), {94, 30, 28, 8}, f16);
    title.addLabel(QStringLiteral("QL_In_Out"), data.patientKind, {124, 30, 36, 8}, f14);
    title.addLabel(QStringLiteral("QL_Scheme"),
                   QStringLiteral("เป็นสัดส่วนร้อยละ 50 ในวงเงินไม่เกิน 50,000 บาท/ปี (มหาวิทยาลัยจ่ายร่วมเป็นเงิน 25,000 บาท "
                                  "และ  บุคลากรร่วมจ่ายอีก 25,000 บาท)"),
                   {0, 39, 190, 8}, f14);

    // Column heads between two rules.
    title.addShape(ShapeKind::HorizontalLine, {0, 50, 190, 0.2});
    // The lower rule at 59.5 sits inside the band height of 60, so the column heads close just
    // above the first detail row.
    title.addShape(ShapeKind::HorizontalLine, {0, 59.5, 190, 0.2});
    title.addLabel(QStringLiteral("QRLabelH0"), QStringLiteral("ลำดับ"), {0, 51, 14, 7}, f16, Qt::AlignHCenter);
    title.addLabel(QStringLiteral("QRLabelH1"), QStringLiteral("ชื่อ-นามสกุล ผู้ป่วย"), {16, 51, 62, 7}, f16);
    title.addLabel(QStringLiteral("QRLabelH2"), QStringLiteral("สถานะ"), {80, 51, 30, 7}, f16);
    title.addLabel(QStringLiteral("QRLabelH3"), QStringLiteral("วันที่ในใบเสร็จ"), {112, 51, 38, 7}, f16);
    title.addLabel(QStringLiteral("QRLabelH4"), QStringLiteral("จำนวนเงิน"), {155, 51, 35, 7}, f16, Qt::AlignRight);

    Band &detail = layout.addBand(BandKind::Detail, 7, QStringLiteral("Detail"));
    detail.addField(QStringLiteral("Order_Doc"), {0, 0, 14, 7}, f14, Qt::AlignHCenter);
    detail.addExpression(QStringLiteral("adoquery1.EF_Surname+Adoquery1.EF_F_Name+'  ' +Adoquery1.EF_L_Name"),
                         {16, 0, 62, 7}, f14);
    detail.addField(QStringLiteral("Folk_name"), {80, 0, 30, 7}, f14);
    detail.addField(QStringLiteral("Date_Doc"), {112, 0, 38, 7}, f14);
    // P_money is formatted with two decimals and grouped thousands, matching the footer's SUM.
    detail.addField(QStringLiteral("P_money"), {155, 0, 35, 7}, f14, Qt::AlignRight, QStringLiteral("#,###.00"));

    Band &footer = layout.addBand(BandKind::GroupFooter, 82, QStringLiteral("GroupFooter"));
    footer.addShape(ShapeKind::HorizontalLine, {0, 0, 190, 0.2});
    footer.addLabel(QStringLiteral("QRLabelSum"), QStringLiteral("รวมจำนวนเงิน"), {112, 1, 38, 8}, b16);
    footer.addExpression(QStringLiteral("SUM(Adoquery1.P_Money)"), {155, 1, 35, 8}, f14, Qt::AlignRight,
                         QStringLiteral("#,###.00"));
    footer.addShape(ShapeKind::Rectangle, {5, 11, 180, 68});
    footer.addLabel(QStringLiteral("QL_Year"), data.yearLabel, {8, 13, 174, 8}, b16);
    const QStringList lines{QStringLiteral("1. วงเงิน CO-Pay คงเหลือก่อนหักครั้งนี้"), QStringLiteral("2. หักเบิกครั้งนี้"),
                            QStringLiteral("3. วงเงิน CO-Pay คงเหลือหลังหักครั้งนี้"), QStringLiteral("4. จำนวนที่เกินวงเงิน")};
    const QStringList amounts{data.block.remainingBefore, data.block.thisClaim, data.block.remainingAfter,
                              data.block.excess};
    // The four summary rows start at 22 and step by 9, giving 22, 31, 40 and 49. The last ends at
    // 57, just above the self-pay note at 59.
    for (int i = 0; i < 4; ++i) {
        const double y = 22 + i * 9;
        footer.addLabel(QStringLiteral("QRLabelB%1").arg(i + 1), lines[i], {25, y, 85, 8}, f16);
        footer.addLabel(QStringLiteral("QL_B%1").arg(i + 1), amounts[i], {110, y, 40, 8}, f14, Qt::AlignRight);
        footer.addLabel(QStringLiteral("QRLabelBaht%1").arg(i + 1), QStringLiteral("บาท"), {153, y, 10, 8}, f16);
    }
    footer.addLabel(QStringLiteral("QRLabelSelf"), QStringLiteral("ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"), {25, 59, 120, 8}, b16);
    footer.addLabel(QStringLiteral("QRLabelProc"), QStringLiteral("วันที่ประมวลผล"), {25, 69, 28, 7}, f12);
    footer.addField(QStringLiteral("Date_Ent"), {55, 69, 20, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelTime"), QStringLiteral(": เวลา"), {75, 69, 14, 7}, f12);
    footer.addField(QStringLiteral("Time_Ent"), {90, 69, 18, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelN"), QStringLiteral("น."), {109, 69, 6, 7}, f12);

    layout.addBand(BandKind::PageFooter, 5, QStringLiteral("PageFooter"));
    return layout;
}

PageModel RenderCoPayForm(const ClaimFormData &data, const QDateTime &now)
{
    ListRowSource rows(data.rows);
    RunOptions options;
    options.now = now;
    // The layout is rebuilt from data on each call. options.now fixes the time printed on
    // reprints, so the same input gives the same pages.
    return runReport(CoPayFormLayout(data), rows, options);
}

void PreviewCoPayForm(const ClaimFormData &data)
{
    ListRowSource rows(data.rows);
    preview(CoPayFormLayout(data), rows);
}

// Over-limit --------------------------------------------------------------

ClaimFormData OverLimitFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    // Starts from the general claim form and replaces the title, the heading and the limit block.
    // flexbenLine is turned off.
    ClaimFormData d = ClaimFormAfterSave(db, claimNo, v);
    d.title = QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)");
    d.flexbenLine = false;
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    d.block = notChargedBlock(v.total);
    return d;
}

ClaimFormData OverLimitFormForReprint(Database &db, const QString &claimNo)
{
    ClaimFormData d;
    d.reprint = true;
    d.rows = ClaimFormRows(db, claimNo);
    d.healthType = valueOf(d, "Emp_H_Type").toString().trimmed();
    d.creditText = creditTextForType(d.healthType);
    d.patientKind = patientKind(valueOf(d, "Health_In_Out_t").toString().trimmed() != QLatin1String("0"));
    d.payYear = valueOf(d, "Pay_Year").toString();
    const QString type = valueOf(d, "Berg_Type_Code").toString().trimmed().toUpper();
    // The type is trimmed and upper-cased first, so " ovm " picks the over-limit title. Any code
    // other than HPE or OVM gets the plain title.
    d.title = type == QLatin1String("HPE")   ? QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาล(โรงพยาบาลบันทึก)")
            : type == QLatin1String("OVM") ? QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)")
                                           : QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาล");
    d.flexbenLine = false;
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    // The block uses the stored claim total, just as the after-save form uses the entered total.
    d.block = notChargedBlock(valueOf(d, "T_M_Berg").toDouble());
    return d;
}

// In-patient by the hospital ---------------------------------------------

ClaimFormData HospitalFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    // Only the title and heading change. The limit block and other values stay as
    // ClaimFormAfterSave built them.
    ClaimFormData d = ClaimFormAfterSave(db, claimNo, v);
    d.title = QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)");
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    return d;
}

} // namespace welfare
