#include "claims/copay/CoPayForm.h"

#include <algorithm>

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

QVariant valueOf(const ClaimFormData &d, const char *name)
{
    const QVariantMap first = d.rows.value(0);
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString patientKind(bool inPatient) { return inPatient ? QStringLiteral("คนไข้ใน") : QStringLiteral("คนไข้นอก"); }

QString coPayHeading(const QString &payYear)
{
    return QStringLiteral("สรุปการเบิกค่ารักษาพยาบาลสำหรับ CO-Pay เฉพาะส่วนมหาวิทยาลัยร่วมจ่าย ปีงบประมาณ ") + payYear;
}

PageModel render(const ReportLayout &layout, const ClaimFormData &data, const QDateTime &now)
{
    ListRowSource rows(data.rows);
    RunOptions options;
    options.now = now;
    return runReport(layout, rows, options);
}

// Previews with the window's printer choices; the claim number names the
// PDF or print file.
void show(ReportLayout layout, const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    layout.setPrintSettings(std::move(settings));
    if (!data.rows.isEmpty())
        for (auto it = data.rows.first().cbegin(); it != data.rows.first().cend(); ++it)
            if (it.key().compare(QLatin1String("Berg_Doc_ID"), Qt::CaseInsensitive) == 0)
                layout.setDocumentName(it.value().toString());
    ListRowSource rows(data.rows);
    preview(layout, rows);
}

// Two lines of about equal length, broken at a space.
QStringList splitNearMiddle(const QString &text)
{
    const int middle = text.size() / 2;
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    if (best < 0)
        return {text};
    return {text.left(best), text.mid(best + 1)};
}

ClaimSummaryBlock notChargedBlock(double total)
{
    return {kNotCharged, FormatAmount(total), kNotCharged, FormatAmount(0)};
}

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
    if (data.reprint) {
        header.addLabel(QStringLiteral("QL_RePrint"), QStringLiteral("Re-Print"), {0, 0, 30, 7}, f14);
        header.addSysData(SysDataKind::DateTime, QStringLiteral("Date Print : "), {110, 0, 80, 7}, f14, Qt::AlignRight);
    }

    // The heading reads the claim's row: it is the top of the group header
    // (one claim per form, so it prints once, like a title).
    Band &title = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 75, QStringLiteral("GroupFooter"),
                                        QStringLiteral("GroupHeader"));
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

    // Column heads between two rules.
    title.addShape(ShapeKind::HorizontalLine, {0, 65, 190, 0.2});
    title.addShape(ShapeKind::HorizontalLine, {0, 74.5, 190, 0.2});
    title.addLabel(QStringLiteral("QRLabelH0"), QStringLiteral("ลำดับ"), {0, 66, 14, 7}, f16, Qt::AlignHCenter);
    title.addLabel(QStringLiteral("QRLabelH1"), QStringLiteral("ชื่อ-นามสกุล ผู้ป่วย"), {16, 66, 62, 7}, f16);
    title.addLabel(QStringLiteral("QRLabelH2"), QStringLiteral("สถานะ"), {80, 66, 30, 7}, f16);
    title.addLabel(QStringLiteral("QRLabelH3"), QStringLiteral("วันที่ในใบเสร็จ"), {112, 66, 38, 7}, f16);
    title.addLabel(QStringLiteral("QRLabelH4"), QStringLiteral("จำนวนเงิน"), {155, 66, 35, 7}, f16, Qt::AlignRight);

    Band &detail = layout.addBand(BandKind::Detail, 7, QStringLiteral("Detail"));
    // Rows sit a millimetre high in their band, as on the medical form, so
    // the descenders of a long name stay inside.
    detail.addField(QStringLiteral("Order_Doc"), {0, -1, 14, 7}, f14, Qt::AlignHCenter);
    detail.addExpression(QStringLiteral("adoquery1.EF_Surname+Adoquery1.EF_F_Name+'  ' +Adoquery1.EF_L_Name"),
                         {16, -1, 62, 7}, f14);
    detail.addField(QStringLiteral("Folk_name"), {80, -1, 30, 7}, f14);
    detail.addField(QStringLiteral("Date_Doc"), {112, -1, 38, 7}, f14);
    detail.addField(QStringLiteral("P_money"), {155, -1, 35, 7}, f14, Qt::AlignRight, QStringLiteral("#,###.00"));

    Band &footer = layout.addBand(BandKind::GroupFooter, 93, QStringLiteral("GroupFooter"));
    footer.addShape(ShapeKind::HorizontalLine, {0, 0, 190, 0.2});
    footer.addLabel(QStringLiteral("QRLabelSum"), QStringLiteral("รวมจำนวนเงิน"), {112, 1, 38, 8}, b16);
    footer.addExpression(QStringLiteral("SUM(Adoquery1.P_Money)"), {155, 1, 35, 8}, f14, Qt::AlignRight,
                         QStringLiteral("#,###.00"));
    footer.addShape(ShapeKind::Rectangle, {0, 11, 190, 80});
    // The heading with its year is wider than the box: two lines, broken
    // at the word nearest the middle.
    const QStringList heading = splitNearMiddle(data.yearLabel);
    footer.addLabel(QStringLiteral("QL_Year"), heading.value(0), {5, 13, 180, 8}, b16);
    footer.addLabel(QStringLiteral("QL_Year2"), heading.value(1), {5, 21, 180, 8}, b16);
    const QStringList lines{QStringLiteral("1. วงเงิน CO-Pay คงเหลือก่อนหักครั้งนี้"), QStringLiteral("2. หักเบิกครั้งนี้"),
                            QStringLiteral("3. วงเงิน CO-Pay คงเหลือหลังหักครั้งนี้"), QStringLiteral("4. จำนวนที่เกินวงเงิน")};
    const QStringList amounts{data.block.remainingBefore, data.block.thisClaim, data.block.remainingAfter,
                              data.block.excess};
    for (int i = 0; i < 4; ++i) {
        const double y = 31 + i * 9;
        footer.addLabel(QStringLiteral("QRLabelB%1").arg(i + 1), lines[i], {10, y, 95, 8}, f16);
        footer.addLabel(QStringLiteral("QL_B%1").arg(i + 1), amounts[i], {110, y, 40, 8}, f14, Qt::AlignRight);
        footer.addLabel(QStringLiteral("QRLabelBaht%1").arg(i + 1), QStringLiteral("บาท"), {153, y, 10, 8}, f16);
    }
    footer.addLabel(QStringLiteral("QRLabelSelf"), QStringLiteral("ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"), {10, 68, 120, 8}, b16);
    footer.addLabel(QStringLiteral("QRLabelProc"), QStringLiteral("วันที่ประมวลผล"), {10, 78, 28, 7}, f12);
    footer.addField(QStringLiteral("Date_Ent"), {40, 78, 22, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelTime"), QStringLiteral(": เวลา"), {64, 78, 12, 7}, f12);
    footer.addField(QStringLiteral("Time_Ent"), {78, 78, 18, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelN"), QStringLiteral("น."), {98, 78, 6, 7}, f12);

    layout.addBand(BandKind::PageFooter, 5, QStringLiteral("PageFooter"));
    return layout;
}

PageModel RenderCoPayForm(const ClaimFormData &data, const QDateTime &now)
{
    return render(CoPayFormLayout(data), data, now);
}

void PreviewCoPayForm(const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    show(CoPayFormLayout(data), data, std::move(settings));
}

// Over-limit --------------------------------------------------------------

ClaimFormData OverLimitFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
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
    d.title = type == QLatin1String("HPE")   ? QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาล(โรงพยาบาลบันทึก)")
            : type == QLatin1String("OVM") ? QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)")
                                           : QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาล");
    d.flexbenLine = false;
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    d.block = notChargedBlock(valueOf(d, "T_M_Berg").toDouble());
    return d;
}

// In-patient by the hospital ---------------------------------------------

ClaimFormData HospitalFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    ClaimFormData d = ClaimFormAfterSave(db, claimNo, v);
    d.title = QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)");
    d.yearLabel = QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล");
    return d;
}

// The title takes the wide part of the heading box; the claim number goes
// under its caption in the narrow part.
ReportLayout LongTitleFormLayout(const ClaimFormData &data)
{
    ReportLayout layout = ClaimFormLayout(data);
    Band *heading = layout.band(QStringLiteral("GroupHeader"));
    if (!heading)
        return layout;
    for (ReportItem &item : heading->items) {
        if (item.name == QLatin1String("QL_Title")) {
            item.rect = {2, 2, 150, 8};
            // The hospital's title is the longest; a point smaller keeps it
            // clear of the claim-number box.
            item.font.pointSize = std::min(item.font.pointSize, 15.0);
        }
        else if (item.name == QLatin1String("QRLabel_DocNo")) {
            item.rect = {155, 0, 34, 6.5};
            item.font.pointSize = 14; // two lines in the box's height
        } else if (item.kind == ItemKind::Field && item.column == QLatin1String("Berg_Doc_ID"))
            item.rect = {155, 7.2, 34.5, 4.5};
        else if (item.kind == ItemKind::Shape && item.shape == ShapeKind::VerticalLine && item.rect.top() < 1)
            item.rect.moveLeft(153);
    }
    return layout;
}

PageModel RenderLongTitleForm(const ClaimFormData &data, const QDateTime &now)
{
    return render(LongTitleFormLayout(data), data, now);
}

void PreviewLongTitleForm(const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    show(LongTitleFormLayout(data), data, std::move(settings));
}

} // namespace welfare
