/*
 * Turns status and type codes into display texts and builds the two registers. ListClaimRegister
 * and ListSummaryRegister build a WHERE clause from their criteria, adding each "?" together with
 * its bind value in the same order. Each runs one read query and copies every row into a line
 * struct by column position. ClaimRegisterRows and SummaryRegisterRows turn those lines into grid
 * rows in the order of kClaimRegisterHeaders and kSummaryRegisterHeaders, passing status and type
 * codes through the text functions. SummaryReprintTitle is a separate single-value lookup.
 */
#include "reports/RegisterService.h"
#include "common/Money.h"
#include "db/Database.h"

namespace welfare {

QString ClaimStatusText(const QString &bergDocStatus)
{
    // Codes are trimmed and upper-cased first, so " hq" matches HQ; any other code, including an
    // empty one, gives an empty string.
    const QString s = bergDocStatus.trimmed().toUpper();
    if (s == QLatin1String("HQ"))
        return QStringLiteral("มหาวิทยาลัย");
    if (s == QLatin1String("FC"))
        return QStringLiteral("คณะ");
    if (s == QLatin1String("NO"))
        return QStringLiteral("ยกเลิก");
    return {};
}

QString ClaimTypeText(const QString &bergTypeCode)
{
    // Unlike the status texts, an unknown or empty code is never left blank: anything but COP or
    // OVM, after trimming and upper-casing, shows as Normal.
    const QString s = bergTypeCode.trimmed().toUpper();
    if (s == QLatin1String("COP"))
        return QStringLiteral("CO-PAY");
    if (s == QLatin1String("OVM"))
        return QStringLiteral("OVER MONEY");
    return QStringLiteral("Normal");
}

QString SummaryStatusText(const QString &sentDocStatus)
{
    // Only P and C have texts, so A, the other status the summary register filters on, shows an
    // empty string.
    const QString s = sentDocStatus.trimmed().toUpper();
    if (s == QLatin1String("P"))
        return QStringLiteral("ทำใบสำคัญจ่ายแล้ว");
    if (s == QLatin1String("C"))
        return QStringLiteral("ยกเลิก");
    return {};
}

const QStringList kClaimRegisterHeaders = {
    QStringLiteral("No"),        QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("รหัสประจำตัวพนักงาน"),
    QStringLiteral("คำนำหน้า"),   QStringLiteral("ชื่อ"),         QStringLiteral("นามสกุล"),
    QStringLiteral("วันที่เบิก"),   QStringLiteral("จำนวนเงินที่เบิก"), QStringLiteral("สถานะใบเบิก"),
    QStringLiteral("ประเภทใบเบิก"), QStringLiteral("วันที่บันทึกข้อมูล"), QStringLiteral("Co-Pay/Normal/Over Money")};
// One width per header, twelve each; the window hands both lists to its grid together, so they
// have to keep the same length and order.
const QList<int> kClaimRegisterWidths = {50, 110, 90, 70, 80, 80, 100, 90, 90, 90, 100, 100};

QList<ClaimRegisterLine> ListClaimRegister(Database &db, const ClaimRegisterCriteria &c)
{
    // Only claims that already have a claim number are listed; every later condition is appended
    // to this base with AND.
    QString where = QStringLiteral(" WHERE p.Berg_Doc_ID IS NOT NULL");
    QVariantList binds;
    // The "?" placeholders are positional, so conditions have to be appended in the same order as
    // their bind values: claim date, faculty, entry date, kind.
    AddDateCondition(where, binds, QStringLiteral("p.Date_berg"), c.claimDate);
    if (c.factCode) {
        where += QStringLiteral(" AND p.Fact_Code = ?");
        binds << *c.factCode;
    }
    // All adds no condition; Normal keeps every status except NO, so HQ, FC and any other code all
    // count as normal.
    if (c.status == ClaimRegisterCriteria::Status::Normal)
        where += QStringLiteral(" AND p.Berg_Doc_Status <> 'NO'");
    else if (c.status == ClaimRegisterCriteria::Status::Cancelled)
        where += QStringLiteral(" AND p.Berg_Doc_Status = 'NO'");
    AddDateCondition(where, binds, QStringLiteral("p.Date_Ent"), c.entryDate);
    if (c.kind) {
        where += QStringLiteral(" AND p.Health_In_Out_t = ?");
        binds << *c.kind;
    }
    if (c.type == ClaimRegisterCriteria::Type::CoPay)
        where += QStringLiteral(" AND p.Berg_Type_Code = 'COP'");
    else if (c.type == ClaimRegisterCriteria::Type::OverMoney)
        where += QStringLiteral(" AND p.Berg_Type_Code = 'OVM'");

    // Date_Ent is text laid out day, month, year, so sorting by characters 7–10, then 4–5, then
    // 1–2 orders by year, month and day, with entry time and claim number breaking ties. The LEFT
    // JOIN keeps claims whose kind has no description and leaves their healthDesc empty.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT p.Berg_Doc_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, p.Date_berg, "
                       "p.M_Can_Berg, p.Berg_Doc_Status, h.Health_Desc, p.Date_Ent, p.Berg_Type_Code "
                       "FROM T_PAY_Health p JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                       "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t")
            + where
            + QStringLiteral(" ORDER BY substr(p.Date_Ent, 7, 4), substr(p.Date_Ent, 4, 2), "
                             "substr(p.Date_Ent, 1, 2), p.Time_Ent, p.Berg_Doc_ID"),
        binds);
    QList<ClaimRegisterLine> out;
    while (q.next()) {
        ClaimRegisterLine l;
        // Values are read by position, so this order must match the SELECT list.
        l.bergDocId = q.value(0).toString();
        l.empId = q.value(1).toString();
        l.surname = q.value(2).toString();
        l.firstName = q.value(3).toString();
        l.lastName = q.value(4).toString();
        l.dateBerg = q.value(5).toString();
        l.amount = q.value(6).toDouble();
        l.status = q.value(7).toString();
        l.healthDesc = q.value(8).toString();
        l.dateEnt = q.value(9).toString();
        l.typeCode = q.value(10).toString();
        out.append(std::move(l));
    }
    return out;
}

QList<QStringList> ClaimRegisterRows(const QList<ClaimRegisterLine> &lines)
{
    QList<QStringList> rows;
    // With no claims there is no total line either, and the caller gets an empty list.
    if (lines.isEmpty())
        return rows;
    rows.reserve(lines.size() + 1);
    double total = 0;
    int n = 0;
    for (const ClaimRegisterLine &l : lines) {
        total += l.amount;
        // ++n numbers the claims from 1; the total line after them carries no number.
        rows.append({QString::number(++n), l.bergDocId, l.empId, l.surname, l.firstName, l.lastName,
                     QLatin1Char('\'') + l.dateBerg, FormatAmount(l.amount), ClaimStatusText(l.status),
                     l.healthDesc, QLatin1Char('\'') + l.dateEnt, ClaimTypeText(l.typeCode)});
    }
    // Twelve empty cells, one per header; the label goes in column 6 and the sum in column 7,
    // under the amounts. For amounts 100 and 250.5 the total is 350.5, formatted like each line.
    QStringList totalRow(12);
    totalRow[6] = QStringLiteral("รวมจำนวนเงินห");
    totalRow[7] = FormatAmount(total);
    rows.append(totalRow);
    return rows;
}

const QStringList kSummaryRegisterHeaders = {
    QStringLiteral("No"),      QStringLiteral("เลขที่ควบคุมใบเบิก"), QStringLiteral("รหัสคณะ"),
    QStringLiteral("ชื่อคณะ"),  QStringLiteral("ประเภท"),          QStringLiteral("จำนวนเงิน"),
    QStringLiteral("วันทีส่งข้อมูล"), QStringLiteral("สถานะ"),      QStringLiteral("คำอธิบายสถานะ")};
const QList<int> kSummaryRegisterWidths = {50, 110, 50, 130, 80, 80, 80, 80, 80};

QList<SummaryRegisterLine> ListSummaryRegister(Database &db, const SummaryRegisterCriteria &c)
{
    QString where = QStringLiteral(" WHERE d.Sent_HQ_Doc_ID IS NOT NULL");
    QVariantList binds;
    // Same positional binding as the claim register: sent date, faculty, then kind.
    AddDateCondition(where, binds, QStringLiteral("d.Sent_Date"), c.sentDate);
    if (c.factCode) {
        where += QStringLiteral(" AND d.Fact_Code = ?");
        binds << *c.factCode;
    }
    using S = SummaryRegisterCriteria::Status;
    switch (c.status) {
    case S::All: break;
    case S::Active: where += QStringLiteral(" AND d.Sent_Doc_Status = 'A'"); break;
    case S::Cancelled: where += QStringLiteral(" AND d.Sent_Doc_Status = 'C'"); break;
    case S::Paid: where += QStringLiteral(" AND d.Sent_Doc_Status = 'P'"); break;
    case S::ActiveOrPaid: where += QStringLiteral(" AND d.Sent_Doc_Status IN ('A', 'P')"); break;
    }
    // The kind filters individual claims before grouping, so a summary with claims of several
    // kinds gives one line per matching kind.
    if (c.kind) {
        where += QStringLiteral(" AND p.Health_In_Out_t = ?");
        binds << *c.kind;
    }
    // The same nine columns are used in SELECT and in GROUP BY, so SUM adds up M_Can_Berg per
    // summary detail and patient kind. Sum_M is therefore value 9 below.
    const QString columns = QStringLiteral("d.Sent_HQ_Doc_ID, d.Fact_Code, d.Sent_Doc_Type, d.Sent_Doc_Status, "
                                           "d.Sent_Time, d.Sent_Date, f.Fact_Name, p.Health_In_Out_t, h.Health_Desc");
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, SUM(p.M_Can_Berg) AS Sum_M FROM T_Sent_HQ s "
                                         "JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                                         "JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                         "JOIN T_Fact f ON f.Fact_Code = d.Fact_Code "
                                         "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t")
                                  .arg(columns)
                              + where
                              + QStringLiteral(" GROUP BY %1 ORDER BY d.Sent_HQ_Doc_ID, p.Health_In_Out_t").arg(columns),
                          binds);
    QList<SummaryRegisterLine> out;
    while (q.next()) {
        SummaryRegisterLine l;
        l.summaryId = q.value(0).toString();
        l.factCode = q.value(1).toString();
        l.docType = q.value(2).toString();
        l.status = q.value(3).toString();
        l.sentTime = q.value(4).toString();
        l.sentDate = q.value(5).toString();
        l.factName = q.value(6).toString();
        l.kind = q.value(7).toString();
        l.healthDesc = q.value(8).toString();
        l.amount = q.value(9).toDouble();
        out.append(std::move(l));
    }
    return out;
}

QList<QStringList> SummaryRegisterRows(const QList<SummaryRegisterLine> &lines)
{
    QList<QStringList> rows;
    // No total line is appended here, unlike the claim register; callers take the sum from
    // SummaryRegisterTotal. An empty list gives no rows.
    int n = 0;
    for (const SummaryRegisterLine &l : lines)
        rows.append({QString::number(++n), l.summaryId, l.factCode, l.factName, l.healthDesc, FormatAmount(l.amount),
                     QLatin1Char('\'') + l.sentDate, l.status, SummaryStatusText(l.status)});
    return rows;
}

double SummaryRegisterTotal(const QList<SummaryRegisterLine> &lines)
{
    double total = 0;
    for (const SummaryRegisterLine &l : lines)
        total += l.amount;
    return total;
}

QString SummaryReprintTitle(Database &db, const QString &summaryId)
{
    // Only the summary's first claim by claim number is used, so a summary whose claims are of
    // different kinds still gets a single title.
    const QVariant desc = db.scalar(QStringLiteral("SELECT h.Health_Desc FROM T_Sent_HQ s "
                                                   "JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                                   "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                                                   "WHERE s.Sent_HQ_Doc_ID = ? ORDER BY s.Berg_Doc_ID LIMIT 1"),
                                    {summaryId});
    return QStringLiteral("สรุปใบเบิก -") + desc.toString();
}

} // namespace welfare
