/*
 * Builds and undoes control summaries, which are groups of open ('FC') claims of one faculty sent
 * under one HQ number. SendSummary locks the chosen claims and their credit lines, takes the next
 * summary number of the budget year, writes a header in T_Sent_HQ_Detail and one T_Sent_HQ line
 * per claim, moves each claim to 'HQ' and raises the family's credit column. WithdrawSummary sets
 * the header to 'C', moves claims still at 'HQ' back to 'FC' and lowers the credit by each
 * returned claim's M_Can_Berg. Each attempt runs in one transaction under RetryOnConflict.
 */
#include "claims/medical/ControlSummaryService.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace welfare {

// Texts handed back to the user by the selection check and by the send attempt.
const char16_t kMsgNothingMarked[] = u"โปรดเลือกข้อมูลที่จะส่งด้วยครับ";
const char16_t kMsgBadSendTotal[] = u"จำนวนเงินที่ส่งไม่ถูกต้อง";
const char16_t kMsgConfirmSave[] = u"ยืนยันการบันทึกข้อมูล ";
const char16_t kMsgStaleClaims[] = u"มีการสรุปส่งข้อมูลไปมหาวิทยาลัย บางส่วนแล้ว กรุณาคลิก ปุ่มแสดงผลใหม่ ";
const char16_t kMsgNoSummaryCounter[] = u"ระบบเกิดผิดพลาด ไม่พบข้อมูลในตาราง เลขที่ใบส่ง HQ (T_Sent_HQ_Runno) ";
const char16_t kMsgSaved[] = u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว";

// Returned when a claim's credit line row in T_Year_Cur_Health cannot be locked or is not updated.
QString NoCreditLineMessage()
{
    return QStringLiteral("ระบบเกิดการผิดพลาด\nไม่พบข้อมูล ในตาราง T_Year_Cur_Health");
}

// Used when the summary counter of a budget year returns a run outside the accepted range.
QString SummaryNumbersExhaustedMessage(const QString &budYear)
{
    return QStringLiteral("เลขที่ควบคุมใบเบิกของปีงบประมาณ %1 ถูกใช้ครบ 999999 เลขแล้ว ไม่สามารถออกเลขที่ใหม่ได้ "
                          "กรุณาติดต่อผู้ดูแลระบบ")
        .arg(budYear);
}

// The medical family covers only 'FAE' claims entered from 'HRR'. It is filtered by patient kind
// and raises the medical credit column.
SummaryFamily SummaryFamily::medical()
{
    SummaryFamily f;
    f.sentDocType = QStringLiteral("FAE");
    f.bergTypeCodes = {QStringLiteral("FAE")};
    f.hrrOnly = true;
    f.byPatientKind = true;
    f.credit = CentralCredit::Medical;
    return f;
}

// Used when withdrawing, to find the credit column from the stored header type. The type is
// trimmed and upper-cased, so ' fae' gives Medical; any type other than FAE or COP gives None.
CentralCredit CreditOfSummaryType(const QString &sentDocType)
{
    const QString t = sentDocType.trimmed().toUpper();
    if (t == QLatin1String("FAE"))
        return CentralCredit::Medical;
    if (t == QLatin1String("COP"))
        return CentralCredit::Copay;
    return CentralCredit::None;
}

// COP and EDU have their own labels; every other type, unknown ones included, reads as medical.
QString SummaryTypeText(const QString &sentDocType)
{
    const QString t = sentDocType.trimmed().toUpper();
    if (t == QLatin1String("COP"))
        return QStringLiteral("CO-PAY");
    if (t == QLatin1String("EDU"))
        return QStringLiteral("ค่าเล่าเรียนบุตร");
    return QStringLiteral("ค่ารักษา");
}

// The run is zero-padded by ZeroPad to width 6. For example, budget year '2567', run 42 and
// faculty '05' give 'HQ2567/000042' followed by '05'.
QString SummaryNumber(const QString &budYear, long long run, const QString &factCode)
{
    return QStringLiteral("HQ") + budYear + QLatin1Char('/') + ZeroPad(run, 6) + factCode;
}

namespace {

// Names the T_Year_Cur_Health column to raise or lower. None, and any value without a case here,
// gives null, which means the summary touches no credit line.
const char *creditColumn(CentralCredit c)
{
    switch (c) {
    case CentralCredit::Medical: return "HQ_T_U_H";
    case CentralCredit::Copay: return "Hq_U_Copay";
    case CentralCredit::None: break;
    }
    return nullptr;
}

// Builds n comma-separated '?' marks for an IN list; n of zero gives an empty string.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Reads three consecutive columns starting at surname; the first two are joined directly and the
// third follows after a space.
QString fullName(const QSqlQuery &q, int surname)
{
    return q.value(surname).toString() + q.value(surname + 1).toString() + QLatin1Char(' ')
        + q.value(surname + 2).toString();
}

// Columns 0..8 of the claim lists, in SummaryClaim order.
const char *const kClaimColumns =
    "p.Berg_Doc_ID, p.Date_berg, p.M_Can_Berg, p.T_M_Berg, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, "
    "e.Emp_L_Name, p.HQ_ID, p.Pay_Year";

// Expects the kClaimColumns order. Column 5 starts the three name parts, so columns 6 and 7 are
// consumed by fullName and reading goes on at 8.
QList<SummaryClaim> readClaims(QSqlQuery &q)
{
    QList<SummaryClaim> out;
    while (q.next()) {
        SummaryClaim c;
        c.bergDocId = q.value(0).toString();
        c.dateBerg = q.value(1).toString();
        c.mCanBerg = q.value(2).toDouble();
        c.tMBerg = q.value(3).toDouble();
        c.empId = q.value(4).toString();
        c.name = fullName(q, 5);
        c.hqId = q.value(8).toString();
        c.payYear = q.value(9).toString();
        out << c;
    }
    return out;
}

// Compares dates as text. Day matches the whole value, Month takes 7 characters from position 4,
// and Year takes 4 characters from position 7. For example, '15/03/2567' gives '03/2567' for Month
// and '2567' for Year.
QString dateCondition(const QString &column, const SentDateFilter &when)
{
    switch (when.kind) {
    case SentDateFilter::Day: return column + QStringLiteral(" = ?");
    case SentDateFilter::Month: return QStringLiteral("substr(%1, 4, 7) = ?").arg(column);
    case SentDateFilter::Year: return QStringLiteral("substr(%1, 7, 4) = ?").arg(column);
    }
    return {};
}

// A claim row as read under lock. amount is T_M_Berg or M_Can_Berg, depending on the family's
// raiseByTotal.
struct LockedClaim {
    QString status;
    QString hqId;
    QString payYear;
    double amount = 0;
};

// The result of an attempt that stops early; summaryId stays empty.
SendResult refused(SendOutcome outcome, const QString &message)
{
    SendResult r;
    r.outcome = outcome;
    r.message = message;
    return r;
}

} // namespace

// Binds factCode and payYear first, then one value per type code for the IN list, then patientKind
// only for families filtered by patient kind. This follows the order in which the '?' marks appear
// in the SQL.
QList<SummaryClaim> ListOpenClaims(Database &db, const SummaryFamily &family, const QString &factCode,
                                   const QString &payYear, const QString &patientKind)
{
    QString sql = QStringLiteral("SELECT %1 FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                 "WHERE p.Berg_Doc_Status = 'FC' AND p.Fact_Code = ? AND p.Pay_Year = ? "
                                 "AND p.Berg_Type_Code IN (%2)")
                      .arg(QLatin1String(kClaimColumns), placeholders(family.bergTypeCodes.size()));
    QVariantList binds{factCode, payYear};
    for (const QString &code : family.bergTypeCodes)
        binds << code;
    if (family.hrrOnly)
        sql += QStringLiteral(" AND p.Ent_From = 'HRR'");
    if (family.byPatientKind) {
        sql += QStringLiteral(" AND p.Health_In_Out_t = ?");
        binds << patientKind;
    }
    sql += QStringLiteral(" ORDER BY p.Berg_Doc_ID");
    QSqlQuery q = db.exec(sql, binds);
    return readClaims(q);
}

// Checks a selection before asking to send it. There must be at least one marked row and a total
// that parses to a nonzero amount, so '0.00' or 'abc' gives the bad-total text. An empty result
// means no problem.
QString SelectionProblem(int markedRows, const QString &selectedTotal)
{
    if (markedRows <= 0)
        return QString::fromUtf16(kMsgNothingMarked);
    const auto total = ParseAmount(selectedTotal);
    if (!total || IsZeroAmount(*total))
        return QString::fromUtf16(kMsgBadSendTotal);
    return {};
}

namespace {
// Declared ahead so that the public wrappers below can hand them to RetryOnConflict.
SendResult sendSummaryOnce(Database &db, const SummaryFamily &family, const Session &session,
                           const QString &factCode, const QStringList &claimIds);
WithdrawResult withdrawSummaryOnce(Database &db, const QString &summaryId,
                                   const std::optional<QString> &onlyFactCode);
} // namespace

SendResult SendSummary(Database &db, const SummaryFamily &family, const Session &session,
                       const QString &factCode, const QStringList &claimIds)
{
    // Each retry reruns the whole attempt from the duplicate check, taking its locks and a summary
    // number anew.
    return RetryOnConflict(db, [&] { return sendSummaryOnce(db, family, session, factCode, claimIds); });
}

WithdrawResult WithdrawSummary(Database &db, const QString &summaryId, const std::optional<QString> &onlyFactCode)
{
    return RetryOnConflict(db, [&] { return withdrawSummaryOnce(db, summaryId, onlyFactCode); });
}

namespace {
SendResult sendSummaryOnce(Database &db, const SummaryFamily &family, const Session &session,
                           const QString &factCode, const QStringList &claimIds)
{
    // The grid's order is the summary's order; a claim listed twice is sent once.
    QStringList ordered;
    // Duplicates are found by upper-casing, and the first spelling is kept: ['a1', 'A1', 'b2']
    // sends 'a1' and 'b2'.
    QSet<QString> seen;
    for (const QString &id : claimIds)
        if (!seen.contains(id.toUpper())) {
            seen.insert(id.toUpper());
            ordered << id;
        }
    // An empty list returns before any transaction is opened.
    if (ordered.isEmpty())
        return refused(SendOutcome::StaleClaims, QString::fromUtf16(kMsgNothingMarked));

    const char *credit = creditColumn(family.credit);
    Transaction tx(db);

    // Claims are locked in key order so that two workstations sending
    // overlapping selections queue instead of deadlocking.
    QStringList lockOrder = ordered;
    std::sort(lockOrder.begin(), lockOrder.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QSqlQuery readClaim = db.prepare(
        QStringLiteral("SELECT Berg_Doc_Status, HQ_ID, Pay_Year, %1 FROM T_PAY_Health WHERE Berg_Doc_ID = ?")
            .arg(family.raiseByTotal ? QStringLiteral("T_M_Berg") : QStringLiteral("M_Can_Berg"))
        + db.forUpdate());
    std::map<QString, LockedClaim> claims;
    for (const QString &id : lockOrder) {
        Database::run(readClaim, {id});
        // A claim that has vanished or left 'FC' since it was listed stops the whole send before
        // anything is written.
        if (!readClaim.next())
            return refused(SendOutcome::StaleClaims, QString::fromUtf16(kMsgStaleClaims));
        LockedClaim c{readClaim.value(0).toString(), readClaim.value(1).toString(), readClaim.value(2).toString(),
                      readClaim.value(3).toDouble()};
        // Finishing the query releases it so the prepared statement can run again for the next id.
        readClaim.finish();
        if (c.status.compare(QLatin1String("FC"), Qt::CaseInsensitive) != 0)
            return refused(SendOutcome::StaleClaims, QString::fromUtf16(kMsgStaleClaims));
        // Keyed by the upper-cased id, the same key the write loop looks up.
        claims[id.toUpper()] = c;
    }

    if (credit) {
        // Collects each distinct pair of upper-cased HQ_ID and pay year once; the map keeps the
        // pairs sorted. Every line must lock, so a lock count below the number of keys refuses the
        // send.
        std::map<std::pair<QString, QString>, bool> lines;
        for (const auto &[id, c] : claims)
            lines[{c.hqId.toUpper(), c.payYear}] = true;
        QList<CreditLineKey> keys;
        for (const auto &[key, unused] : lines)
            keys.append({key.first, key.second});
        if (LockCreditLines(db, keys) != keys.size())
            return refused(SendOutcome::NoCreditLine, NoCreditLineMessage());
    }

    // The number is taken only after all locks are held. A run below 1 or above kLastSummaryRun is
    // refused as exhausted.
    const auto run = TakeNumber(db, Counter::Summary, {session.budYear, {}});
    if (!run)
        return refused(SendOutcome::NoCounter, QString::fromUtf16(kMsgNoSummaryCounter));
    if (*run > kLastSummaryRun || *run < 1)
        return refused(SendOutcome::NumberExhausted, SummaryNumbersExhaustedMessage(session.budYear));
    const QString number = SummaryNumber(session.budYear, *run, factCode);

    // The header starts active ('A'), with the session's date and the server clock's time.
    db.exec(QStringLiteral("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Date, Sent_Time, Sent_Doc_Status, "
                           "Sent_Doc_Type, Fact_Code, Sent_User) VALUES (?, ?, ?, 'A', ?, ?, ?)"),
            {number, session.curDate, TimeText(db.serverNow().time()), family.sentDocType, factCode,
             session.loginUserName});

    QSqlQuery insertLine =
        db.prepare(QStringLiteral("INSERT INTO T_Sent_HQ (Berg_Doc_ID, Sent_HQ_Doc_ID, Order_No) VALUES (?, ?, ?)"));
    QSqlQuery moveClaim = db.prepare(QStringLiteral(
        "UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ' WHERE Berg_Doc_ID = ? AND Berg_Doc_Status = 'FC'"));
    std::optional<QSqlQuery> raise;
    if (credit)
        raise = db.prepare(QStringLiteral("UPDATE T_Year_Cur_Health SET %1 = COALESCE(%1, 0) + ? "
                                          "WHERE HQ_ID = ? AND Pay_Year = ?")
                               .arg(QLatin1String(credit)));
    // Order_No counts from 1 in the grid's order, not in the lock order.
    int order = 0;
    for (const QString &id : ordered) {
        const LockedClaim &c = claims.at(id.toUpper());
        Database::run(insertLine, {id, number, ++order});
        Database::run(moveClaim, {id});
        // Moving a claim must change exactly one row; the 'FC' condition checks the status once
        // more.
        if (moveClaim.numRowsAffected() != 1)
            return refused(SendOutcome::StaleClaims, QString::fromUtf16(kMsgStaleClaims));
        if (credit) {
            Database::run(*raise, {c.amount, c.hqId, c.payYear});
            // A credit line that matched no row stops the send.
            if (raise->numRowsAffected() != 1)
                return refused(SendOutcome::NoCreditLine, NoCreditLineMessage());
        }
    }
    tx.commit();

    SendResult r;
    r.summaryId = number;
    r.message = QString::fromUtf16(kMsgSaved);
    return r;
}
} // namespace

// Lists headers of type FAE or HPE in any status for reprinting. when.text is bound to the part of
// Sent_Date chosen by the filter.
QList<SummaryHeader> ListSummariesForReprint(Database &db, const QString &factCode, const SentDateFilter &when)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Sent_HQ_Doc_ID, Sent_Date, Sent_Time, Sent_Doc_Status, "
                                         "Sent_Doc_Type, Fact_Code FROM T_Sent_HQ_Detail "
                                         "WHERE Fact_Code = ? AND Sent_Doc_Type IN ('FAE', 'HPE') AND ")
                              + dateCondition(QStringLiteral("Sent_Date"), when)
                              + QStringLiteral(" ORDER BY Sent_Date, Sent_HQ_Doc_ID"),
                          {factCode, when.text});
    QList<SummaryHeader> out;
    while (q.next()) {
        SummaryHeader h;
        h.id = q.value(0).toString();
        h.sentDate = q.value(1).toString();
        h.sentTime = q.value(2).toString();
        h.status = q.value(3).toString();
        h.docType = q.value(4).toString();
        h.factCode = q.value(5).toString();
        out << h;
    }
    return out;
}

// Lists only active summaries, each with the sum of M_Can_Berg over its claims. The inner joins
// drop any line whose claim or faculty row is missing. The faculty filter is added only when one
// is given.
QList<SummaryHeader> ListActiveSummaries(Database &db, const SentDateFilter &when,
                                         const std::optional<QString> &factCode)
{
    QString sql = QStringLiteral(
                      "SELECT d.Sent_HQ_Doc_ID, d.Fact_Code, d.Sent_Doc_Type, d.Sent_Doc_Status, d.Sent_Time, "
                      "d.Sent_Date, SUM(p.M_Can_Berg) AS Sum_M, f.Fact_Name "
                      "FROM T_Sent_HQ s JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                      "JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                      "JOIN T_Fact f ON f.Fact_Code = d.Fact_Code "
                      "WHERE d.Sent_Doc_Status = 'A' AND ")
        + dateCondition(QStringLiteral("d.Sent_Date"), when);
    QVariantList binds{when.text};
    if (factCode) {
        sql += QStringLiteral(" AND d.Fact_Code = ?");
        binds << *factCode;
    }
    sql += QStringLiteral(" GROUP BY d.Sent_HQ_Doc_ID, d.Fact_Code, d.Sent_Doc_Type, d.Sent_Doc_Status, "
                          "d.Sent_Time, d.Sent_Date, f.Fact_Name ORDER BY d.Sent_HQ_Doc_ID");
    QSqlQuery q = db.exec(sql, binds);
    QList<SummaryHeader> out;
    while (q.next()) {
        SummaryHeader h;
        h.id = q.value(0).toString();
        h.factCode = q.value(1).toString();
        h.docType = q.value(2).toString();
        h.status = q.value(3).toString();
        h.sentTime = q.value(4).toString();
        h.sentDate = q.value(5).toString();
        h.sumM = q.value(6).toDouble();
        h.factName = q.value(7).toString();
        out << h;
    }
    return out;
}

// The LEFT JOINs keep lines whose claim or employee row is missing, with those fields empty. Lines
// come in claim-number order, not by Order_No.
QList<SummaryClaim> SummaryClaims(Database &db, const QString &summaryId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM T_Sent_HQ s "
                                         "LEFT JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                                         "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                         "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                         "WHERE d.Sent_HQ_Doc_ID = ? ORDER BY s.Berg_Doc_ID")
                              .arg(QLatin1String(kClaimColumns)),
                          {summaryId});
    return readClaims(q);
}

QString WithdrawQuestion(const QString &summaryId)
{
    return QStringLiteral("ยืนยันการยกเลิกเลขที่ใบควบคุมใบเบิก : ") + summaryId;
}

QString WithdrawDoneMessage(const QString &summaryId)
{
    return QStringLiteral("ทำการยกเลิกเลขที่ใบควบคุมใบเบิก\n เลขที่ : ") + summaryId
        + QStringLiteral("\nเรียบร้อยแล้ว");
}

namespace {
// Locks the header first. A missing header, another faculty's header when onlyFactCode is given, a
// status other than 'A', or an update that does not touch exactly one row all return NotActive
// before the commit.
WithdrawResult withdrawSummaryOnce(Database &db, const QString &summaryId, const std::optional<QString> &onlyFactCode)
{
    WithdrawResult r;
    Transaction tx(db);
    QSqlQuery head = db.exec(QStringLiteral("SELECT Sent_Doc_Status, Sent_Doc_Type, Fact_Code FROM T_Sent_HQ_Detail "
                                            "WHERE Sent_HQ_Doc_ID = ?")
                                 + db.forUpdate(),
                             {summaryId});
    const bool found = head.next();
    const QString status = found ? head.value(0).toString() : QString();
    const QString type = found ? head.value(1).toString() : QString();
    const QString fact = found ? head.value(2).toString() : QString();
    head.finish();
    const bool ours = !onlyFactCode || fact.compare(*onlyFactCode, Qt::CaseInsensitive) == 0;
    if (!found || !ours || status.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0
        || db.change(QStringLiteral("UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'C' "
                                    "WHERE Sent_HQ_Doc_ID = ? AND Sent_Doc_Status = 'A'"),
                     {summaryId})
            != 1) {
        r.outcome = WithdrawOutcome::NotActive;
        r.message = QStringLiteral("ไม่พบข้อมูลที่ต้องการ");
        return r;
    }

    // Only claims still at 'HQ' go back, and only they give their amount
    // back, so no credit line is lowered twice for one claim.
    const char *credit = creditColumn(CreditOfSummaryType(type));
    QSqlQuery claims = db.exec(QStringLiteral("SELECT s.Berg_Doc_ID, p.HQ_ID, p.Pay_Year, p.M_Can_Berg "
                                              "FROM T_Sent_HQ s JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                              "WHERE s.Sent_HQ_Doc_ID = ? ORDER BY s.Berg_Doc_ID"),
                               {summaryId});
    struct Line { QString id, hqId, payYear; double amount; };
    QList<Line> lines;
    while (claims.next())
        lines << Line{claims.value(0).toString(), claims.value(1).toString(), claims.value(2).toString(),
                      claims.value(3).toDouble()};
    claims.finish();
    if (credit) {
        QList<CreditLineKey> keys;
        for (const Line &l : lines)
            keys.append({l.hqId, l.payYear});
        // Locks the credit lines before the claim updates. The lock count is not checked here,
        // because a missing line is simply left untouched.
        LockCreditLines(db, keys);
    }

    QSqlQuery back = db.prepare(QStringLiteral(
        "UPDATE T_PAY_Health SET Berg_Doc_Status = 'FC' WHERE Berg_Doc_ID = ? AND Berg_Doc_Status = 'HQ'"));
    std::optional<QSqlQuery> lower;
    if (credit)
        lower = db.prepare(QStringLiteral("UPDATE T_Year_Cur_Health SET %1 = COALESCE(%1, 0) - ? "
                                          "WHERE HQ_ID = ? AND Pay_Year = ?")
                               .arg(QLatin1String(credit)));
    for (const Line &l : lines) {
        Database::run(back, {l.id});
        // A claim no longer at 'HQ', for example one cancelled since, is left alone and not
        // counted.
        if (back.numRowsAffected() != 1)
            continue;
        ++r.claimsReturned;
        if (credit)
            Database::run(*lower, {l.amount, l.hqId, l.payYear}); // a missing line has nothing to give back
    }
    tx.commit();
    r.message = WithdrawDoneMessage(summaryId);
    return r;
}
} // namespace

} // namespace welfare
