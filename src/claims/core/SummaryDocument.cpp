/*
 * Builds the banded report layout of a control summary and runs it over the summary's rows, either
 * into pages or into a preview. A SummaryDocumentStyle chooses the titles, the id column header,
 * the patient separator, the certification lines, and whether amounts come from the claim totals
 * or the claimable amounts. ControlSummaryRows fetches one row per claim patient; the layout
 * groups them by claim number, printing the claim line once and its patients beneath it. Both
 * entry points share the query and the heading, and their style-less overloads use the standard
 * style.
 */
#include "claims/core/SummaryDocument.h"

#include "db/Database.h"
#include "db/Institution.h"
#include "report/Expression.h"
#include "report/Preview.h"
#include "report/RowSource.h"

namespace welfare {

using namespace report;

QString StandardSummaryTitle(bool inPatient)
{
    return inPatient ? QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนักงานมหาวิทยาลัย(ส่วนงาน)-คนไข้ใน")
                     : QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนักงานมหาวิทยาลัย(ส่วนงาน)-คนไข้นอก");
}

// The reprint titles differ from StandardSummaryTitle only by a space before the final dash.
QString StandardSummaryReprintTitle(bool inPatient)
{
    return inPatient ? QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนักงานมหาวิทยาลัย(ส่วนงาน) -คนไข้ใน")
                     : QStringLiteral("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนักงานมหาวิทยาลัย(ส่วนงาน) -คนไข้นอก");
}

namespace {

// The first certification point, shared by the standard and the totals certifications.
const char16_t kCertRight[] = u"1. ผู้เบิกมีสิทธิเบิกได้ตามข้อบังคับฯ /ประกาศและระเบียบที่กำหนด";

QStringList standardCertification()
{
    return {QStringLiteral("ข้าพเจ้าได้ตรวจสอบใบเบิกเงินสวัสดิการค่ารักษาพยาบาลข้างต้นแล้ว ขอรับรองว่า"),
            QString::fromUtf16(kCertRight),
            // At the smallest size the engine prints, the second point takes two lines.
            QStringLiteral("2. พนักงานมหาวิทยาลัยแต่ละราย มีวงเงินกองทุนสวัสดิการ ฯ คงเหลือเพียงพอที่จะเบิกสวัสดิการ ค่ารักษาพยาบาล"),
            QStringLiteral("ข้างต้นได้")};
}

} // namespace

// The standard style leaves totals unset here and gives four certification lines, the second point
// broken across two labels.
SummaryDocumentStyle StandardSummaryDocument()
{
    SummaryDocumentStyle s;
    s.titleOut = StandardSummaryTitle(false);
    s.titleIn = StandardSummaryTitle(true);
    s.reprintTitleOut = StandardSummaryReprintTitle(false);
    s.reprintTitleIn = StandardSummaryReprintTitle(true);
    s.idHeader = QStringLiteral("รหัสประจำตัวพนง.");
    s.folkSeparator = QStringLiteral("-");
    s.certification = standardCertification();
    return s;
}

// One title serves out-patient, in-patient and reprint alike. totals switches the claim, patient
// and summary amounts to T_M_Berg and M_Berg. The certification is only the given head and point
// 1.
SummaryDocumentStyle TotalsSummaryDocument(const QString &title, const QString &certificationHead)
{
    SummaryDocumentStyle s;
    s.titleOut = s.titleIn = s.reprintTitleOut = s.reprintTitleIn = title;
    s.idHeader = QStringLiteral("รหัสประจำตัว");
    s.totals = true;
    s.folkSeparator = QStringLiteral(" - ");
    s.certification = {certificationHead, QString::fromUtf16(kCertRight)};
    return s;
}

ReportLayout ControlSummaryLayout(const SummaryDocumentStyle &style)
{
    // Band rectangles are {x, y, width, height} in millimetres, as the half-millimetre offsets
    // below show; fonts are a face, a point size and an optional bold flag.
    ReportLayout layout(QStringLiteral("QuickRep2"));
    const TextFont f14{QStringLiteral("AngsanaUPC"), 14};
    const TextFont f12{QStringLiteral("AngsanaUPC"), 12};
    const TextFont f11{QStringLiteral("AngsanaUPC"), 11};
    const TextFont f13{QStringLiteral("AngsanaUPC"), 13};
    const TextFont bold11{QStringLiteral("AngsanaUPC"), 11, true};
    const TextFont bold16{QStringLiteral("AngsanaUPC"), 16, true};
    const TextFont bold20{QStringLiteral("AngsanaUPC"), 20, true};

    layout.addBand(BandKind::PageHeader, 8, QStringLiteral("PageHeader"))
        .addSysData(SysDataKind::PageNumber, QStringLiteral("หน้า  "), {150, 0, 40, 7}, f14, Qt::AlignRight);

    Band &title = layout.addBand(BandKind::Title, 30, QStringLiteral("Title"));
    // This caption is always replaced by InstitutionName in headedLayout before the layout is run.
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("rovaิdedaัdudevuzี"), {35, 0, 120, 9}, bold20,
                   Qt::AlignHCenter);
    title.addLabel(QStringLiteral("QL_Title"), style.titleOut, {5, 10, 180, 8}, bold16, Qt::AlignHCenter);
    // QL_Fact and QL_Doc start empty, and QL_Title's titleOut is overwritten too:
    // SetSummaryHeading sets all three on every layout that goes through headedLayout.
    title.addLabel(QStringLiteral("QL_Fact"), QString(), {0, 20, 95, 8}, bold16);
    title.addLabel(QStringLiteral("QL_Doc"), QString(), {95, 20, 95, 8}, bold16, Qt::AlignRight);

    Band &columns = layout.addBand(BandKind::ColumnHeader, 9, QStringLiteral("ColumnHeader"));
    columns.frameTop = columns.frameBottom = true;
    // A null head marks the column whose header is style.idHeader, the EMP_ID column at x 73. The
    // labels are numbered QRLabelH1 to QRLabelH6 in array order.
    struct Col { const char16_t *head; double x, w; Qt::Alignment a; };
    const Col cols[] = {
        {u"ลำดับ", 0, 9, Qt::AlignHCenter},         {u"เลขที่ใบเบิก", 10, 36, Qt::AlignLeft},
        {u"วันที่เบิก", 47, 25, Qt::AlignLeft},        {nullptr, 73, 28, Qt::AlignLeft},
        {u"ชื่อ-นามสกุล", 104, 54, Qt::AlignLeft},    {u"จำนวนเงินที่เบิก", 160, 30, Qt::AlignRight},
    };
    int n = 0;
    for (const Col &c : cols)
        columns.addLabel(QStringLiteral("QRLabelH%1").arg(++n), c.head ? QString::fromUtf16(c.head) : style.idHeader,
                         {c.x, 1, c.w, 7}, bold11, c.a);

    // The faces the layout names are narrow; the substitutes are wider, so
    // the columns leave room for the widest claim number and name.
    // Rows sit half a millimetre high in their band: the face leaves room
    // above for stacked marks, and the descenders then stay inside.
    Band &group = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 7, {}, QStringLiteral("GroupClaim"));
    group.addField(QStringLiteral("Order_No"), {0, -0.5, 9, 7}, f13, Qt::AlignHCenter);
    group.addField(QStringLiteral("Berg_Doc_ID"), {10, -0.5, 36, 7}, f13);
    group.addField(QStringLiteral("Date_berg"), {47, -0.5, 25, 7}, f13);
    group.addField(QStringLiteral("EMP_ID"), {73, -0.5, 28, 7}, f13);
    group.addExpression(QStringLiteral("Adoquery1.Emp_Surname +Adoquery1.Emp_F_Name+'  '+ Adoquery1.Emp_L_Name"),
                        {104, -0.5, 54, 7}, f13);
    // The claim line prints the claim total under the totals style and otherwise the claim's
    // claimable amount.
    group.addField(style.totals ? QStringLiteral("T_M_Berg") : QStringLiteral("M_Can_Berg"), {160, -0.5, 30, 7}, f13,
                   Qt::AlignRight, report::kMoneyMask);

    // Patients sit indented under the claim, their amounts left of the
    // claim's so the claim total stays readable; the relation and name
    // start under the claim date, where the longest name still ends
    // before the amount.
    const QString amount = style.totals ? QStringLiteral("M_Berg") : QStringLiteral("HM_Can_Berg");
    // %1 is the style's separator; with the standard "-" a row reads Folk_name-title first name,
    // two spaces, last name.
    const QString folk = QStringLiteral("Adoquery1.Folk_name+'%1'+  Adoquery1.EF_Surname +Adoquery1.EF_F_Name+'  '+ "
                                        "Adoquery1.EF_L_Name")
                             .arg(style.folkSeparator);
    // Neither style builder in this file sets kindFirst. Its 12 mm detail band holds two 6 mm
    // lines, the welfare kind at -0.8 and the patient at 5.2.
    if (style.kindFirst) {
        // The kind of welfare leads, on a line of its own: the longest kind
        // and a long name do not fit one line beside the amount.
        Band &detail = layout.addBand(BandKind::Detail, 12, QStringLiteral("Detail"));
        detail.addField(QStringLiteral("Health_Desc"), {20, -0.8, 115, 6}, f12);
        detail.addExpression(folk, {30, 5.2, 105, 6}, f12);
        detail.addField(amount, {137, 5.2, 20, 6}, f12, Qt::AlignRight, report::kMoneyMask);
    } else {
        Band &detail = layout.addBand(BandKind::Detail, 6, QStringLiteral("Detail"));
        detail.addExpression(folk, {47, -0.8, 84, 6}, f12);
        detail.addField(amount, {133, -0.8, 24, 6}, f12, Qt::AlignRight, report::kMoneyMask);
    }

    Band &summary = layout.addBand(BandKind::Summary, 82, QStringLiteral("Summary"));
    summary.linkBand = QStringLiteral("Detail");
    summary.addShape(ShapeKind::HorizontalLine, {0, 0.5, 190, 0.3});
    summary.addLabel(QStringLiteral("QRLabelSum"), QStringLiteral("รวมทั้งสิ้น"), {125, 2, 30, 7}, bold16);
    // The grand total sums the same per-patient column the detail lines print, so it matches their
    // sum rather than the claim lines.
    summary.addExpression(style.totals ? QStringLiteral("SUM(adoquery1.M_BERG)") : QStringLiteral("SUM(adoquery1.HM_Can_Berg)"), {155, 2, 35, 7}, bold16, Qt::AlignRight,
                          report::kMoneyMask);
    summary.addShape(ShapeKind::HorizontalLine, {155, 10, 35, 0.3});
    summary.addShape(ShapeKind::HorizontalLine, {155, 11, 35, 0.3});
    summary.addShape(ShapeKind::Rectangle, {0, 15, 190, 64}, PenStyle::Solid, Fill::White);
    const QStringList &cert = style.certification;
    // Line i sits at 17 + 6.5i mm. The first line and any line starting with a digit start at 3
    // mm, and others are indented to 7 mm. In the standard certification the fourth line, which
    // continues point 2, starts at 7 mm.
    for (int i = 0; i < cert.size(); ++i)
        summary.addLabel(QStringLiteral("QRLabelC%1").arg(i + 1), cert[i], {i > 0 && !cert[i].front().isDigit() ? 7.0 : 3.0, 17.0 + i * 6.5, 186, 7},
                         f11);
    const QStringList sign{
        QStringLiteral("ลงชื่อผู้เบิก ....................................................... "),
        QStringLiteral("(.........................................................)"),
        QStringLiteral("ตำแหน่ง........................................................"),
        QStringLiteral("วันที่ ............../.............../............................."),
    };
    // Signature lines sit at 41, 50, 59 and 68 mm. The last ends at 75 mm, inside the box that
    // spans 15 to 79 mm. Only the bracketed name line is centred.
    for (int i = 0; i < sign.size(); ++i)
        summary.addLabel(QStringLiteral("QRLabelS%1").arg(i + 1), sign[i], {95, 41.0 + i * 9, 90, 7}, f12,
                         i == 1 ? Qt::AlignHCenter : Qt::AlignLeft);

    layout.addBand(BandKind::PageFooter, 8, QStringLiteral("PageFooter"))
        .addSysData(SysDataKind::DateTime, QStringLiteral("วันที่พิมพ์  "), {0, 1, 90, 7}, f12);
    return layout;
}

void SetSummaryHeading(ReportLayout &layout, const QString &title, const QString &factName, const QString &factCode,
                       const QString &summaryId)
{
    layout.setCaption(QStringLiteral("QL_Title"), title);
    layout.setCaption(QStringLiteral("QL_Fact"), factName + QLatin1Char('(') + factCode + QLatin1Char(')'));
    layout.setCaption(QStringLiteral("QL_Doc"), QStringLiteral("เลขที่ควบคุมใบเบิก : ") + summaryId);
}

// Returns one row per patient of each claim in the summary, ordered by claim and then by patient
// code. The summary id is bound as a parameter.
QList<QSqlRecord> ControlSummaryRows(Database &db, const QString &summaryId)
{
    // The WHERE on d.Sent_HQ_Doc_ID drops any row without a matching T_Sent_HQ_Detail row,
    // although that join is a LEFT JOIN.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT s.Order_No, s.Berg_Doc_ID, s.Sent_HQ_Doc_ID, d.Sent_Date, d.Sent_Time, d.Sent_Doc_Status, "
            "d.Sent_Doc_Type, d.Fact_Code, p.Date_berg, p.HQ_ID, p.Pay_Year, p.T_M_Berg, p.M_Can_Berg, "
            "p.Berg_Type_Code, p.Health_In_Out_t, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, "
            "hd.Emp_Folk, hd.M_Berg, hd.HM_Can_Berg, f.Folk_name, ht.Health_Desc, "
            "ef.EF_Surname, ef.EF_F_Name, ef.EF_L_Name "
            "FROM T_Sent_HQ s "
            "LEFT JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
            "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
            "LEFT JOIN T_Pay_Health_Detail hd ON hd.Berg_Doc_ID = p.Berg_Doc_ID "
            "LEFT JOIN TR_Heal_Type ht ON ht.Health_In_Out_t = hd.Health_In_Out_t "
            "LEFT JOIN T_Emp_Folk ef ON ef.HQ_ID = hd.HQ_ID AND ef.Emp_Folk = hd.Emp_Folk "
            "LEFT JOIN Tr_Folk f ON f.Emp_Folk = hd.Emp_Folk "
            "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
            "WHERE d.Sent_HQ_Doc_ID = ? ORDER BY s.Berg_Doc_ID, hd.Emp_Folk"),
        {summaryId});
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    return rows;
}

// Only the first row decides. No rows, a blank kind or "0" all count as out-patient.
bool RowsAreInPatient(const QList<QSqlRecord> &rows)
{
    if (rows.isEmpty())
        return false;
    const QString kind = rows.first().value(QStringLiteral("Health_In_Out_t")).toString().trimmed();
    return !kind.isEmpty() && kind != QLatin1String("0");
}

namespace {

// Puts the institution name in QRLabel1 and sets the heading. An empty title picks the style's
// reprint title, in-patient or out-patient according to the rows.
ReportLayout headedLayout(Database &db, const SummaryDocumentStyle &style, const QList<QSqlRecord> &rows,
                          const QString &summaryId, const QString &factCode, const QString &title)
{
    ReportLayout layout = ControlSummaryLayout(style);
    layout.setCaption(QStringLiteral("QRLabel1"), InstitutionName(db));
    SetSummaryHeading(layout, title.isEmpty() ? style.reprintTitle(RowsAreInPatient(rows)) : title,
                      FacultyName(db, factCode), factCode, summaryId);
    return layout;
}

} // namespace

// Uses the standard style.
PageModel ControlSummaryPages(Database &db, const QString &summaryId, const QString &factCode, const QString &title,
                              const RunOptions &options)
{
    return ControlSummaryPages(db, StandardSummaryDocument(), summaryId, factCode, title, options);
}

PageModel ControlSummaryPages(Database &db, const SummaryDocumentStyle &style, const QString &summaryId,
                              const QString &factCode, const QString &title, const RunOptions &options)
{
    // Rows are fetched once and used both to choose the heading and as the report's data.
    const QList<QSqlRecord> rows = ControlSummaryRows(db, summaryId);
    const ReportLayout layout = headedLayout(db, style, rows, summaryId, factCode, title);
    ListRowSource source(rows);
    return runReport(layout, source, options);
}

// Uses the standard style.
void PreviewControlSummary(Database &db, const QString &summaryId, const QString &factCode, const QString &title,
                           std::shared_ptr<PrintSettings> settings)
{
    PreviewControlSummary(db, StandardSummaryDocument(), summaryId, factCode, title, std::move(settings));
}

void PreviewControlSummary(Database &db, const SummaryDocumentStyle &style, const QString &summaryId,
                           const QString &factCode, const QString &title, std::shared_ptr<PrintSettings> settings)
{
    const QList<QSqlRecord> rows = ControlSummaryRows(db, summaryId);
    ReportLayout layout = headedLayout(db, style, rows, summaryId, factCode, title);
    // The preview takes over the print settings and names its document after the summary id.
    layout.setPrintSettings(std::move(settings));
    layout.setDocumentName(summaryId);
    ListRowSource source(rows);
    report::preview(layout, source);
}

} // namespace welfare
