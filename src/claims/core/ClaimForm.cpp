#include "claims/core/ClaimForm.h"

#include "common/Money.h"
#include "db/Database.h"
#include "report/BandSequencer.h"
#include "report/Preview.h"
#include "report/RowSource.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace welfare {

using namespace report;

namespace {

const QString kUnlimited = QStringLiteral("ไม่จำกัดวงเงิน");

QString patientKindText(bool inPatient)
{
    return inPatient ? QStringLiteral("คนไข้ใน") : QStringLiteral("คนไข้นอก");
}

// The excess as the claim was stored: its total less its claimable part
// (an unlimited line still stops at its ceiling). Nothing when no claim.
std::optional<QString> storedExcess(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    double total = 0, claimable = 0;
    bool haveTotal = false, haveClaimable = false;
    for (auto it = rows.first().cbegin(); it != rows.first().cend(); ++it) {
        if (it.key().compare(QLatin1String("T_M_Berg"), Qt::CaseInsensitive) == 0)
            total = it.value().toDouble(&haveTotal);
        else if (it.key().compare(QLatin1String("M_Can_Berg"), Qt::CaseInsensitive) == 0)
            claimable = it.value().toDouble(&haveClaimable);
    }
    if (!haveTotal || !haveClaimable)
        return std::nullopt;
    return FormatAmount(ToSatang(total) > ToSatang(claimable) ? total - claimable : 0);
}

QString yearLabel(const QString &payYear)
{
    return QStringLiteral("สรุปการเบิกค่ารักษาพยาบาล ปีงบประมาณ ") + payYear;
}

} // namespace

ClaimSummaryBlock SummaryBlockFor(double b, double t, bool unlimited, bool entryWindow)
{
    ClaimSummaryBlock s;
    s.remainingBefore = FormatAmount(b);
    s.thisClaim = FormatAmount(t);
    if (ToSatang(b) > ToSatang(t)) {
        s.remainingAfter = FormatAmount(b - t);
        s.excess = FormatAmount(0);
    } else {
        s.remainingAfter = FormatAmount(0);
        s.excess = FormatAmount(t - b);
    }
    if (unlimited) {
        s.remainingBefore = kUnlimited;
        s.remainingAfter = kUnlimited;
        if (entryWindow)
            s.excess = FormatAmount(0);
    }
    return s;
}

QList<QVariantMap> ClaimFormRows(Database &db, const QString &claimNo)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT p.Berg_Doc_ID, p.HQ_ID, p.Pay_Year, p.Date_berg, p.T_M_Berg, p.Date_Ent, p.Time_Ent, "
        "p.Vong_M_Befor, p.M_Can_Berg, p.Berg_Doc_Status, p.Health_In_Out_t, p.Fact_Code, p.Berg_Type_Code, "
        "e.EMP_ID, e.Emp_SSN, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, e.Emp_Position, e.Emp_H_Type, "
        "e.Fact_Name, r.Order_Doc, r.Emp_Folk, r.Date_Doc, r.P_money, r.Hospital_Name, r.EF_Surname, "
        "r.EF_F_Name, r.EF_L_Name, r.EF_Birthday, k.Folk_name "
        "FROM T_PAY_Health p "
        "LEFT JOIN (SELECT g.*, f.Fact_Name FROM T_Emp_Gov_Histry g JOIN T_Fact f ON f.Fact_Code = g.Fact_code) e "
        "ON e.HQ_ID = p.HQ_ID "
        "LEFT JOIN T_Reciept r ON r.Berg_Doc_ID = p.Berg_Doc_ID "
        "LEFT JOIN Tr_Folk k ON k.Emp_Folk = r.Emp_Folk "
        "WHERE p.Berg_Doc_ID = ? ORDER BY r.Order_Doc"),
        {claimNo});
    QList<QVariantMap> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), rec.value(i));
        rows << m;
    }
    return rows;
}

ClaimFormData ClaimFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &v)
{
    ClaimFormData d;
    d.rows = ClaimFormRows(db, claimNo);
    const bool unlimited = v.healthType.trimmed() == QLatin1String("3");
    d.healthType = v.healthType;
    d.creditText = unlimited ? kUnlimited : v.creditText;
    d.flexbenText = FormatAmount(v.flexben);
    d.patientKind = patientKindText(v.inPatient);
    d.payYear = v.payYear;
    d.block = SummaryBlockFor(v.remainingBefore, v.total, unlimited, true);
    if (const auto excess = storedExcess(d.rows))
        d.block.excess = *excess;
    return d;
}

ClaimFormData ClaimFormForReprint(Database &db, const QString &claimNo)
{
    ClaimFormData d;
    d.reprint = true;
    d.rows = ClaimFormRows(db, claimNo);
    const QVariantMap first = d.rows.value(0);
    auto value = [&](const char *name) {
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    d.healthType = value("Emp_H_Type").toString().trimmed();
    if (d.healthType == QLatin1String("1"))
        d.creditText = QStringLiteral("200,000.00");
    else if (d.healthType == QLatin1String("2"))
        d.creditText = QStringLiteral("20,000.00");
    else if (d.healthType == QLatin1String("3"))
        d.creditText = kUnlimited;
    else
        d.creditText = QStringLiteral("-"); // a type that sizes no credit line
    d.payYear = value("Pay_Year").toString();
    const QVariant flex = db.scalar(QStringLiteral("SELECT M_Flexben FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?"),
                                    {value("HQ_ID").toString(), d.payYear});
    d.flexbenText = FormatAmount(flex.toDouble());
    d.patientKind = patientKindText(value("Health_In_Out_t").toString().trimmed() != QLatin1String("0"));
    if (value("Berg_Type_Code").toString().compare(QLatin1String("HPE"), Qt::CaseInsensitive) == 0)
        d.title = QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)");
    d.block = SummaryBlockFor(value("Vong_M_Befor").toDouble(), value("T_M_Berg").toDouble(),
                              d.healthType == QLatin1String("3"), false);
    if (const auto excess = storedExcess(d.rows))
        d.block.excess = *excess;
    return d;
}

ReportLayout ClaimFormLayout(const ClaimFormData &data)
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

    // The heading reads the claim's row, and the engine hands a row only to
    // group and detail bands: the heading is the top of the group header
    // (one claim per form, so it prints once, like a title).
    Band &title = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 66, QStringLiteral("GroupFooter"),
                                        QStringLiteral("GroupHeader"));
    title.addShape(ShapeKind::Rectangle, {0, 0, 190, 12});
    title.addShape(ShapeKind::VerticalLine, {120, 0, 0.2, 12});
    title.addLabel(QStringLiteral("QL_Title"), QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)"),
                   {3, 2, 115, 8}, b16);
    title.addLabel(QStringLiteral("QRLabel_DocNo"), QStringLiteral("เลขที่ใบเบิก"), {123, 2, 26, 8}, b16);
    title.addField(QStringLiteral("Berg_Doc_ID"), {151, 3.5, 38, 6}, arialBold);
    // The substituted Thai face is wide: the longest name, position and
    // faculty each get a line's room of their own.
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("ข้าพเจ้า"), {0, 14, 17, 8}, f16);
    title.addExpression(QStringLiteral("Adoquery1.Emp_Surname+Adoquery1.Emp_F_Name+'  ' + Adoquery1.Emp_L_Name"),
                        {20, 14, 66, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel2"), QStringLiteral("ตำแหน่ง"), {90, 14, 20, 8}, f16);
    title.addField(QStringLiteral("Emp_Position"), {112, 14, 78, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel3"), QStringLiteral("สังกัด"), {0, 22, 13, 8}, f16);
    title.addField(QStringLiteral("Fact_Name"), {20, 22, 70, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("รหัสประจำตัวพนักงาน"), {90, 22, 51, 8}, f16);
    title.addField(QStringLiteral("EMP_ID"), {144, 22, 46, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("รหัสประจำตัวประชาชน"), {0, 30, 53, 8}, f16);
    title.addField(QStringLiteral("Emp_SSN"), {57, 30, 41, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel6"), QStringLiteral("เลือกสวัสดิการรักษาพยาบาลแบบ"), {0, 38, 76, 8}, f16);
    title.addLabel(QStringLiteral("QL_H_Type"), data.healthType, {79, 38, 10, 8}, f14);
    title.addLabel(QStringLiteral("QRLabel7"), QStringLiteral("สิทธิในการเบิกวงเงิน"), {90, 38, 47, 8}, f16);
    title.addLabel(QStringLiteral("QL_Vong"), data.creditText, {139, 38, 36, 8}, f14, Qt::AlignRight);
    title.addLabel(QStringLiteral("QRLabel8"), QStringLiteral("บาท"), {178, 38, 10, 8}, f16);
    title.addLabel(QStringLiteral("QRLabel9"), QStringLiteral("ประเภทคนไข้"), {0, 46, 28, 8}, f16);
    title.addLabel(QStringLiteral("QL_In_Out"), data.patientKind, {32, 46, 36, 8}, f14);
    if (data.flexbenLine) {
        title.addLabel(QStringLiteral("QRLabel10"), QStringLiteral("Flexible Benefit"), {90, 46, 44, 8}, f16);
        title.addLabel(QStringLiteral("QL_Flexben"), data.flexbenText, {139, 46, 36, 8}, f14, Qt::AlignRight);
        title.addLabel(QStringLiteral("QRLabel11"), QStringLiteral("บาท"), {178, 46, 10, 8}, f16);
    }

    // Column heads between two rules.
    Band &group = title;
    group.addShape(ShapeKind::HorizontalLine, {0, 56, 190, 0.2});
    group.addShape(ShapeKind::HorizontalLine, {0, 65.5, 190, 0.2});
    group.addLabel(QStringLiteral("QRLabelH0"), QStringLiteral("ลำดับ"), {0, 57, 14, 7}, f16, Qt::AlignHCenter);
    group.addLabel(QStringLiteral("QRLabelH1"), QStringLiteral("ชื่อ-นามสกุล"), {16, 57, 60, 7}, f16);
    group.addLabel(QStringLiteral("QRLabelH2"), QStringLiteral("สถานะ"), {80, 57, 30, 7}, f16);
    group.addLabel(QStringLiteral("QRLabelH3"), QStringLiteral("วันที่ในใบเสร็จรับเงิน"), {112, 57, 38, 7}, f16);
    group.addLabel(QStringLiteral("QRLabelH4"), QStringLiteral("จำนวนเงิน"), {155, 57, 35, 7}, f16, Qt::AlignRight);

    // Rows sit a millimetre high in their band: the face leaves room above
    // for stacked marks, and the descenders then stay inside.
    Band &detail = layout.addBand(BandKind::Detail, 7, QStringLiteral("Detail"));
    detail.addField(QStringLiteral("Order_Doc"), {0, -1, 14, 7}, f14, Qt::AlignHCenter);
    detail.addExpression(QStringLiteral("adoquery1.EF_Surname+Adoquery1.EF_F_Name+'  ' +Adoquery1.EF_L_Name"),
                         {16, -1, 64, 7}, f14);
    detail.addField(QStringLiteral("Folk_name"), {82, -1, 28, 7}, f14);
    detail.addField(QStringLiteral("Date_Doc"), {112, -1, 38, 7}, f14);
    detail.addField(QStringLiteral("P_money"), {155, -1, 35, 7}, f14, Qt::AlignRight, QStringLiteral("#,###.00"));

    Band &footer = layout.addBand(BandKind::GroupFooter, 82, QStringLiteral("GroupFooter"));
    footer.addShape(ShapeKind::HorizontalLine, {0, 0, 190, 0.2});
    footer.addLabel(QStringLiteral("QRLabelSum"), QStringLiteral("รวมจำนวนเงิน"), {112, 1, 38, 8}, b16);
    footer.addExpression(QStringLiteral("SUM(Adoquery1.P_Money)"), {155, 1, 35, 8}, f14, Qt::AlignRight,
                         QStringLiteral("#,###.00"));
    footer.addShape(ShapeKind::Rectangle, {20, 11, 150, 68});
    footer.addLabel(QStringLiteral("QL_Year"), data.yearLabel.isEmpty() ? yearLabel(data.payYear) : data.yearLabel, {25, 13, 140, 8}, b16);
    const QStringList lines{QStringLiteral("1. วงเงินคงเหลือก่อนหักครั้งนี้"), QStringLiteral("2. หักเบิกครั้งนี้"),
                            QStringLiteral("3. วงเงินคงเหลือหลังหักครั้งนี้"), QStringLiteral("4. จำนวนที่เกินวงเงิน")};
    const QStringList amounts{data.block.remainingBefore, data.block.thisClaim, data.block.remainingAfter,
                              data.block.excess};
    for (int i = 0; i < 4; ++i) {
        const double y = 22 + i * 9;
        footer.addLabel(QStringLiteral("QRLabelB%1").arg(i + 1), lines[i], {30, y, 70, 8}, f16);
        footer.addLabel(QStringLiteral("QL_B%1").arg(i + 1), amounts[i], {100, y, 45, 8}, f14, Qt::AlignRight);
        footer.addLabel(QStringLiteral("QRLabelBaht%1").arg(i + 1), QStringLiteral("บาท"), {148, y, 10, 8}, f16);
    }
    footer.addLabel(QStringLiteral("QRLabelProc"), QStringLiteral("วันที่ประมวลผล"), {30, 59, 28, 7}, f12);
    footer.addField(QStringLiteral("Date_Ent"), {59, 59, 22, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelTime"), QStringLiteral(":  เวลา"), {83, 59, 14, 7}, f12);
    footer.addField(QStringLiteral("Time_Ent"), {97, 59, 18, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelN"), QStringLiteral("น."), {115, 59, 6, 7}, f12);
    footer.addLabel(QStringLiteral("QRLabelSelf"), QStringLiteral("ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"), {30, 68, 120, 8}, b16);

    layout.addBand(BandKind::PageFooter, 5, QStringLiteral("PageFooter"));
    if (!data.title.isEmpty())
        layout.setCaption(QStringLiteral("QL_Title"), data.title);
    return layout;
}

namespace {

// The heading is part of the claim's group, so a form with no claim (a
// reprint with nothing listed) runs on one empty row: the blank form with
// its captions prints, as a layout that prints when empty does.
QList<QVariantMap> formRows(const ClaimFormData &data)
{
    return data.rows.isEmpty() ? QList<QVariantMap>{QVariantMap()} : data.rows;
}

} // namespace

PageModel RenderClaimForm(const ClaimFormData &data, const QDateTime &now)
{
    const ReportLayout layout = ClaimFormLayout(data);
    ListRowSource rows(formRows(data));
    RunOptions options;
    options.now = now;
    return runReport(layout, rows, options);
}

void PreviewClaimForm(const ClaimFormData &data, std::shared_ptr<PrintSettings> settings)
{
    ReportLayout layout = ClaimFormLayout(data);
    layout.setPrintSettings(std::move(settings));
    // Column names come back in the engine's own case.
    if (!data.rows.isEmpty())
        for (auto it = data.rows.first().cbegin(); it != data.rows.first().cend(); ++it)
            if (it.key().compare(QLatin1String("Berg_Doc_ID"), Qt::CaseInsensitive) == 0)
                layout.setDocumentName(it.value().toString());
    ListRowSource rows(formRows(data));
    preview(layout, rows);
}

QList<ReprintListing> ListClaimsForReprint(Database &db, const QString &factCode, ReprintPeriod period,
                                           const QString &value, const QStringList &typeCodes)
{
    QStringList marks;
    QVariantList binds{factCode};
    for (const QString &code : typeCodes) {
        marks << QStringLiteral("?");
        binds << code;
    }
    binds << value;
    QString criterion;
    switch (period) {
    case ReprintPeriod::Day: criterion = QStringLiteral("p.Date_Ent = ?"); break;
    case ReprintPeriod::Month: criterion = QStringLiteral("SUBSTR(p.Date_Ent, 4, 7) = ?"); break;
    case ReprintPeriod::Year: criterion = QStringLiteral("SUBSTR(p.Date_Ent, 7, 4) = ?"); break;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.Berg_Doc_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, "
                                         "p.M_Can_Berg, p.Date_Ent FROM T_PAY_Health p "
                                         "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                         "WHERE p.Fact_Code = ? AND p.Berg_Type_Code IN (")
                              + marks.join(QStringLiteral(", ")) + QStringLiteral(") AND p.Berg_Doc_Status <> 'NO' AND ")
                              + criterion + QStringLiteral(" ORDER BY p.Date_Ent, p.Berg_Doc_ID"),
                          binds);
    QList<ReprintListing> out;
    while (q.next())
        out << ReprintListing{q.value(0).toString(), q.value(1).toString(),
                              q.value(2).toString() + q.value(3).toString() + QStringLiteral("  ") + q.value(4).toString(),
                              q.value(5).toDouble(), q.value(6).toString()};
    return out;
}

} // namespace welfare
