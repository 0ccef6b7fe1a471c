/*
 * Sends a faculty's open claims to headquarters under a control summary number, and takes such
 * summaries back. ListOpenClaims offers claims still at status 'FC'. SendSummaryLines does the
 * following in one transaction: it rechecks those claims, locks and raises the central credit
 * lines, moves the claims to 'HQ', takes a run from the summary counter, and writes the header and
 * its lines. WithdrawSummary turns an active header to 'C', returns its 'HQ' claims to 'FC', and
 * lowers the credit lines by what the send raised. Both lock credit lines in (HQ_ID, Pay_Year)
 * order and run again through RetryOnConflict; the other functions list summaries and their claims
 * and build the messages and numbers.
 */
#include "claims/core/ControlSummaryService.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/ReportCriteria.h"
#include "common/Utility.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <set>

namespace welfare {

// raisedByTotal compares type codes with this one, ignoring case and surrounding spaces; such
// claims moved their credit line by T_M_Berg rather than M_Can_Berg.
const char kClaimTypeChargedAtTotal[] = "HPE";

const char16_t kMsgNothingMarked[] = u"โปรดเลือกข้อมูลที่จะส่งด้วยครับ";
const char16_t kMsgBadSendTotal[] = u"จำนวนเงินที่ส่งไม่ถูกต้อง";
const char16_t kMsgConfirmSave[] = u"ยืนยันการบันทึกข้อมูล ";
const char16_t kMsgStaleClaims[] = u"มีการสรุปส่งข้อมูลไปมหาวิทยาลัย บางส่วนแล้ว กรุณาคลิก ปุ่มแสดงผลใหม่ ";
const char16_t kMsgNoSummaryCounter[] = u"ระบบเกิดผิดพลาด ไม่พบข้อมูลในตาราง เลขที่ใบส่ง HQ (T_Sent_HQ_Runno) ";
const char16_t kMsgSaved[] = u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว";

QString NoCreditLineMessage()
{
    return QStringLiteral("ระบบเกิดการผิดพลาด\rไม่พบข้อมูล ในตาราง T_Year_Cur_Health");
}

QString SummaryNumbersExhaustedMessage(const QString &budYear)
{
    return QStringLiteral("เลขที่ควบคุมใบเบิกของปีงบประมาณ %1 ถูกใช้ครบ 999999 เลขแล้ว ไม่สามารถออกเลขที่ใหม่ได้ "
                          "กรุณาติดต่อผู้ดูแลระบบ")
        .arg(budYear);
}

// A family summarising one claim type: it takes every open claim of the faculty whatever its entry
// source, patient kind or pay year, and it lists and raises by the claim total.
SummaryFamily SummaryFamilyOfTotals(const QString &claimType)
{
    SummaryFamily f;
    f.sentDocType = claimType;
    f.bergTypeCodes = {claimType};
    f.hrrOnly = false;
    f.byPatientKind = false;
    f.byPayYear = false;
    f.amountIsTotal = true;
    return f;
}

// The listed amount is the same column SendSummaryLines raises credit lines by: T_M_Berg for a
// total family, M_Can_Berg otherwise.
double ListedAmount(const SummaryFamily &family, const SummaryClaim &claim)
{
    return family.amountIsTotal ? claim.tMBerg : claim.mCanBerg;
}

CentralCredit CreditOfSummaryType(const QString &sentDocType)
{
    // Codes are trimmed and upper-cased first, so " fae " still maps to the health line; every
    // type other than FAE and COP touches no credit line.
    const QString t = sentDocType.trimmed().toUpper();
    if (t == QLatin1String("FAE"))
        return CentralCredit::Health;
    if (t == QLatin1String("COP"))
        return CentralCredit::Copay;
    return CentralCredit::None;
}

QString SummaryTypeText(const QString &sentDocType)
{
    const QString t = sentDocType.trimmed().toUpper();
    if (t == QLatin1String("COP"))
        return QStringLiteral("CO-PAY");
    if (t == QLatin1String("EDU"))
        return QStringLiteral("ค่าเล่าเรียนบุตร");
    return QStringLiteral("ค่ารักษา");
}

// The run is padded to six places after "HQ", the budget year and "/", and the faculty code closes
// the number; for example, run 42 gives "000042" in the middle.
QString SummaryNumber(const QString &budYear, long long run, const QString &factCode)
{
    return QStringLiteral("HQ") + budYear + QLatin1Char('/') + ZeroPad(run, 6) + factCode;
}

namespace {

// Returns nullptr for None, which both send and withdraw take to mean that no credit line is
// locked or changed.
const char *creditColumn(CentralCredit c)
{
    switch (c) {
    case CentralCredit::Health: return "HQ_T_U_H";
    case CentralCredit::Copay: return "Hq_U_Copay";
    case CentralCredit::None: break;
    }
    return nullptr;
}

// Builds n "?" marks joined by commas for an IN list; an n of zero gives an empty string.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Binding values to one statement costs time growing with the square of
// their number in the SQL driver layer (6,000 values take half a second,
// 500 a millisecond), so a long list is sent in statements of at most this
// many values each.
constexpr qsizetype kBindsPerStatement = 500;

// Calls fn on consecutive slices of `all`, each holding as many rows as fit kBindsPerStatement at
// valuesPerRow binds per row. One value per row gives slices of 500, and three give slices of 166.
// A slice holds at least one row, and an empty list makes no call at all.
template <typename T, typename F>
void forChunks(const QList<T> &all, int valuesPerRow, F &&fn)
{
    const qsizetype rows = std::max<qsizetype>(1, kBindsPerStatement / valuesPerRow);
    for (qsizetype i = 0; i < all.size(); i += rows)
        fn(all.mid(i, rows));
}

QVariantList bindsOf(const QStringList &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const QString &v : values)
        out << v;
    return out;
}

// A credit line: employee and charged year.
using LineKey = std::pair<QString, QString>;

// Locks the credit-line rows of the given employees and years in one
// statement, in (HQ_ID, Pay_Year) order, the order every transaction that
// changes several credit lines takes them in. Returns the lines found, each
// with its key as stored (the keys asked for are upper-cased).
std::map<LineKey, LineKey> lockCreditLines(Database &db, const std::set<LineKey> &lines)
{
    std::map<LineKey, LineKey> found;
    QStringList hqIds, years;
    // `lines` is a sorted std::set, so one employee's pairs are adjacent, and comparing with the
    // last id is enough to keep each employee once; the years are gathered without duplicates.
    for (const auto &[hq, year] : lines) {
        if (hqIds.isEmpty() || hqIds.last() != hq)
            hqIds << hq;
        if (!years.contains(year))
            years << year;
    }
    // The employees come sorted, so statement after statement keeps the order.
    forChunks(hqIds, 1, [&](const QStringList &part) {
        // Every chunk asks for all the gathered years. The found map is keyed with the employee
        // upper-cased, the form send and withdraw build their keys in, while the stored spelling
        // is kept to address the row in the update.
        QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID, Pay_Year FROM T_Year_Cur_Health WHERE HQ_ID IN (%1) "
                                             "AND Pay_Year IN (%2) ORDER BY HQ_ID, Pay_Year")
                                      .arg(placeholders(part.size()), placeholders(years.size()))
                                  + db.forUpdate(),
                              bindsOf(part + years));
        while (q.next()) {
            const LineKey stored{q.value(0).toString(), q.value(1).toString()};
            found[{stored.first.toUpper(), stored.second}] = stored;
        }
    });
    return found;
}

// Adds the amounts to `column` of the credit lines, given by their stored
// keys, in one statement per few hundred lines; returns the number changed.
int addToCreditLines(Database &db, const char *column, const QList<std::pair<LineKey, double>> &amounts,
                     double sign)
{
    int changed = 0;
    forChunks(amounts, 3, [&](const QList<std::pair<LineKey, double>> &part) {
        QStringList rows;
        QVariantList binds;
        for (const auto &[key, amount] : part) {
            rows << QStringLiteral("(?, ?, CAST(? AS DOUBLE PRECISION))");
            binds << key.first << key.second << sign * amount;
        }
        // Adds a derived VALUES table whose default columns column1..column3 carry key and amount.
        // COALESCE counts an empty credit column as zero, and the sign turns the same call into a
        // lowering for withdraw.
        changed += db.change(QStringLiteral("UPDATE T_Year_Cur_Health SET %1 = COALESCE(%1, 0) + v.column3 "
                                            "FROM (VALUES %2) AS v WHERE T_Year_Cur_Health.HQ_ID = v.column1 "
                                            "AND T_Year_Cur_Health.Pay_Year = v.column2")
                                 .arg(QLatin1String(column), rows.join(QStringLiteral(", "))),
                             binds);
    });
    // SendSummaryLines compares this count with the number of lines it meant to raise.
    return changed;
}

// The amounts of the lines found, under their stored keys.
QList<std::pair<LineKey, double>> storedAmounts(const std::map<LineKey, double> &amounts,
                                                const std::map<LineKey, LineKey> &found)
{
    // Lines missing from `found` are dropped here, so their amounts are never written anywhere.
    QList<std::pair<LineKey, double>> out;
    for (const auto &[key, amount] : amounts) {
        const auto it = found.find(key);
        if (it != found.end())
            out.append({it->second, amount});
    }
    return out;
}

// Which of a summary's claims raised their credit line by the total: the
// in-patient claims a hospital enters ('HPE'), whose family sends the total
// to the central health line. Every other charged claim raised it by its
// claimable part. Stored summaries were sent so, whichever program sent them.
bool raisedByTotal(const QString &bergTypeCode)
{
    return bergTypeCode.trimmed().compare(QLatin1String(kClaimTypeChargedAtTotal), Qt::CaseInsensitive) == 0;
}

// Joins column `surname` and the next column with no gap, then a space and the column after that.
QString fullName(const QSqlQuery &q, int surname)
{
    return q.value(surname).toString() + q.value(surname + 1).toString() + QLatin1Char(' ')
        + q.value(surname + 2).toString();
}

// Columns 0..8 of the claim lists, in SummaryClaim order.
const char *const kClaimColumns =
    "p.Berg_Doc_ID, p.Date_berg, p.M_Can_Berg, p.T_M_Berg, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, "
    "e.Emp_L_Name, p.HQ_ID, p.Pay_Year";

// Reads rows in kClaimColumns order. A claim with no employee row under the LEFT JOIN gets an
// empty EMP_ID and name.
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

// DateCondition gives the SQL test for one date part, and both callers bind when.text for its
// value, placed where the condition sits in their statement.
QString dateCondition(const QString &column, const SentDateFilter &when)
{
    switch (when.kind) {
    case SentDateFilter::Day: return DateCondition(column, DatePart::Day);
    case SentDateFilter::Month: return DateCondition(column, DatePart::Month);
    case SentDateFilter::Year: return DateCondition(column, DatePart::Year);
    }
    return {};
}

SendResult refused(SendOutcome outcome, const QString &message)
{
    SendResult r;
    r.outcome = outcome;
    r.message = message;
    return r;
}

} // namespace

QList<SummaryClaim> ListOpenClaims(Database &db, const SummaryFamily &family, const QString &factCode,
                                   const QString &payYear, const QString &patientKind)
{
    // The claim's own faculty decides, not the employee's current one: after
    // a transfer the entering faculty still sends its claims.
    QString sql = QStringLiteral("SELECT %1 FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                 "WHERE p.Berg_Doc_Status = 'FC' AND p.Fact_Code = ? "
                                 "AND p.Berg_Type_Code IN (%2)")
                      .arg(QLatin1String(kClaimColumns), placeholders(family.bergTypeCodes.size()));
    // The binds follow placeholder order: the faculty, the family's type codes, then the pay year
    // and patient kind, each only when its condition is appended.
    QVariantList binds{factCode};
    for (const QString &code : family.bergTypeCodes)
        binds << code;
    if (family.byPayYear) {
        sql += QStringLiteral(" AND p.Pay_Year = ?");
        binds << payYear;
    }
    // hrrOnly keeps only claims whose Ent_From is 'HRR'; it adds a fixed condition and no bind.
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

// Returns the message to show when no rows are marked or the total does not parse or is zero; an
// empty result means the selection may be sent.
QString SelectionProblem(int markedRows, const QString &selectedTotal)
{
    if (markedRows <= 0)
        return QString::fromUtf16(kMsgNothingMarked);
    const auto total = ParseAmount(selectedTotal);
    if (!total || IsZeroAmount(*total))
        return QString::fromUtf16(kMsgBadSendTotal);
    return {};
}

SendResult SendSummary(Database &db, const SummaryFamily &family, const Session &session,
                       const QString &factCode, const QStringList &claimIds)
{
    // Order numbers run from 1 in the order the ids were given, so the summary keeps the order the
    // claims were chosen in.
    QList<SendLine> lines;
    int order = 0;
    for (const QString &id : claimIds)
        lines << SendLine{id, ++order};
    return SendSummaryLines(db, family, session, factCode, lines);
}

static SendResult sendSummaryLinesOnce(Database &db, const SummaryFamily &family, const Session &session,
                                       const QString &factCode, const QList<SendLine> &wanted)
{
    // A claim listed twice is sent once, at its first place.
    QList<SendLine> lines;
    QStringList ids;
    QSet<QString> seen;
    // Duplicates are found by upper-casing, but the first spelling and its order number are kept
    // for the stored line.
    for (const SendLine &l : wanted)
        if (!seen.contains(l.claimId.toUpper())) {
            seen.insert(l.claimId.toUpper());
            lines << l;
            ids << l.claimId;
        }
    // Only an empty `wanted` list reaches this point, and it is refused with the nothing-marked
    // message.
    if (lines.isEmpty())
        return refused(SendOutcome::StaleClaims, QString::fromUtf16(kMsgNothingMarked));
    const QString stale = QString::fromUtf16(kMsgStaleClaims);
    const char *credit = creditColumn(family.credit);
    Transaction tx(db);

    // The claims as they are now: every one must still be open and of the
    // family; the amounts the credit lines rise by are read here.
    std::map<LineKey, double> raise;
    qsizetype open = 0;
    // Each chunk reads current status, type and amount, and skips rows no longer at 'FC' or
    // outside the family. So `open` must equal the number of distinct ids, or the send is refused
    // before anything changes. A claim that another workstation sent, cancelled or removed
    // meanwhile therefore stops the whole send.
    forChunks(ids, 1, [&](const QStringList &part) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT Berg_Doc_Status, Berg_Type_Code, HQ_ID, Pay_Year, %1 "
                                             "FROM T_PAY_Health WHERE Berg_Doc_ID IN (%2)")
                                  .arg(family.amountIsTotal ? QStringLiteral("T_M_Berg") : QStringLiteral("M_Can_Berg"),
                                       placeholders(part.size())),
                              bindsOf(part));
        while (q.next()) {
            if (q.value(0).toString().compare(QLatin1String("FC"), Qt::CaseInsensitive) != 0
                || !family.bergTypeCodes.contains(q.value(1).toString().trimmed(), Qt::CaseInsensitive))
                continue;
            ++open;
            // Amounts add up per credit line: for one employee and pay year, claims of 1,000 and
            // 500 give a single raise of 1,500.
            raise[{q.value(2).toString().toUpper(), q.value(3).toString()}] += q.value(4).toDouble();
        }
    });
    if (open != ids.size())
        return refused(SendOutcome::StaleClaims, stale);

    // Credit lines first (one statement, in key order), then the claims.
    std::map<LineKey, LineKey> lineKeys;
    // Every line to be raised must already exist; one missing line refuses the send before any
    // claim moves.
    if (credit) {
        std::set<LineKey> wantedLines;
        for (const auto &[key, amount] : raise)
            wantedLines.insert(key);
        lineKeys = lockCreditLines(db, wantedLines);
        for (const LineKey &key : wantedLines)
            if (!lineKeys.count(key))
                return refused(SendOutcome::NoCreditLine, NoCreditLineMessage());
    }

    // One conditional move of every claim: another workstation that sent or
    // cancelled one of them since it was read leaves fewer rows changed. The
    // claims go in key order, so two sends of overlapping selections queue
    // instead of deadlocking.
    QStringList keyOrder = ids;
    std::sort(keyOrder.begin(), keyOrder.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    int moved = 0;
    forChunks(keyOrder, 1, [&](const QStringList &part) {
        moved += db.change(QStringLiteral("UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ' "
                                          "WHERE Berg_Doc_Status = 'FC' AND Berg_Doc_ID IN (%1)")
                               .arg(placeholders(part.size())),
                           bindsOf(part));
    });
    // Fewer moved rows than distinct ids means a claim left 'FC' after the read above, and the
    // send is refused.
    if (moved != ids.size())
        return refused(SendOutcome::StaleClaims, stale);

    // Each distinct line in `raise` must be updated exactly once; a shorter count refuses the
    // send.
    if (credit && addToCreditLines(db, credit, storedAmounts(raise, lineKeys), 1.0) != static_cast<int>(raise.size()))
        return refused(SendOutcome::NoCreditLine, NoCreditLineMessage());

    // The shared counter last, held for the shortest time.
    const auto run = TakeNumber(db, Counter::Summary, {session.budYear, {}});
    if (!run)
        return refused(SendOutcome::NoCounter, QString::fromUtf16(kMsgNoSummaryCounter));
    // A run outside 1..kLastSummaryRun cannot be written as a summary number, so the send is
    // refused with the exhausted message.
    if (*run > kLastSummaryRun || *run < 1)
        return refused(SendOutcome::NumberExhausted, SummaryNumbersExhaustedMessage(session.budYear));
    const QString number = SummaryNumber(session.budYear, *run, factCode);

    // The header starts active ('A'), stamped with the session date and the server's time. It
    // carries the family's document type, which withdraw later maps back to a credit column.
    db.exec(QStringLiteral("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Date, Sent_Time, Sent_Doc_Status, "
                           "Sent_Doc_Type, Fact_Code, Sent_User) VALUES (?, ?, ?, 'A', ?, ?, ?)"),
            {number, session.curDate, TimeText(db.serverNow().time()), family.sentDocType, factCode,
             session.loginUserName});
    // Writes one T_Sent_HQ row per distinct claim with its order number: three binds per row, so
    // at most 166 rows per statement.
    forChunks(lines, 3, [&](const QList<SendLine> &part) {
        QStringList rows;
        QVariantList binds;
        for (const SendLine &l : part) {
            rows << QStringLiteral("(?, ?, ?)");
            binds << l.claimId << number << l.orderNo;
        }
        db.exec(QStringLiteral("INSERT INTO T_Sent_HQ (Berg_Doc_ID, Sent_HQ_Doc_ID, Order_No) VALUES %1")
                    .arg(rows.join(QStringLiteral(", "))),
                binds);
    });
    // Only here is the work committed; every earlier return leaves the transaction uncommitted.
    tx.commit();

    SendResult r;
    r.summaryId = number;
    r.message = QString::fromUtf16(kMsgSaved);
    return r;
}

// Binds follow the statement: faculty, the types, then the date text. Summaries of every status
// are listed, ordered by sent date and then by number.
QList<SummaryHeader> ListSummariesForReprint(Database &db, const QString &factCode, const SentDateFilter &when,
                                             const QStringList &types)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Sent_HQ_Doc_ID, Sent_Date, Sent_Time, Sent_Doc_Status, "
                                         "Sent_Doc_Type, Fact_Code FROM T_Sent_HQ_Detail "
                                         "WHERE Fact_Code = ? AND Sent_Doc_Type IN (%1) AND ")
                                  .arg(placeholders(types.size()))
                              + dateCondition(QStringLiteral("Sent_Date"), when)
                              + QStringLiteral(" ORDER BY Sent_Date, Sent_HQ_Doc_ID"),
                          QVariantList{factCode} + bindsOf(types) + QVariantList{when.text});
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

QList<SummaryHeader> ListActiveSummaries(Database &db, const SentDateFilter &when,
                                         const std::optional<QString> &factCode)
{
    // Only active ('A') summaries are listed, each with the sum of its claims' M_Can_Berg. The
    // inner joins leave out a summary with no claim rows or with a faculty missing from T_Fact.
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

QList<SummaryClaim> SummaryClaims(Database &db, const QString &summaryId)
{
    // The WHERE on d.Sent_HQ_Doc_ID drops lines whose header row is missing, despite the LEFT
    // JOIN; claims come in Berg_Doc_ID order.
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
    return QStringLiteral("ทำการยกเลิกเลขที่ใบควบคุมใบเบิก\r เลขที่ : ") + summaryId
        + QStringLiteral("\rเรียบร้อยแล้ว");
}

// Reads the header first and finishes that query before running other statements. A missing
// header, another faculty's header when onlyFactCode is given, or a status other than 'A' all give
// NotActive with nothing changed.
static WithdrawResult withdrawSummaryOnce(Database &db, const QString &summaryId,
                                          const std::optional<QString> &onlyFactCode)
{
    WithdrawResult notActive;
    notActive.outcome = WithdrawOutcome::NotActive;
    notActive.message = QStringLiteral("ไม่พบข้อมูลที่ต้องการ");

    Transaction tx(db);
    QSqlQuery head = db.exec(QStringLiteral("SELECT Sent_Doc_Status, Sent_Doc_Type, Fact_Code FROM T_Sent_HQ_Detail "
                                            "WHERE Sent_HQ_Doc_ID = ?"),
                             {summaryId});
    const bool found = head.next();
    const QString status = found ? head.value(0).toString() : QString();
    const QString type = found ? head.value(1).toString() : QString();
    const QString fact = found ? head.value(2).toString() : QString();
    head.finish();
    // With no onlyFactCode, any faculty's summary may be withdrawn; the faculty comparison ignores
    // case.
    const bool ours = !onlyFactCode || fact.compare(*onlyFactCode, Qt::CaseInsensitive) == 0;
    if (!found || !ours || status.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
        return notActive;

    // Only claims still at 'HQ' go back, and only they give back what their
    // send raised, so no credit line is lowered twice for one claim.
    const char *credit = creditColumn(CreditOfSummaryType(type));
    std::map<LineKey, double> lower;
    int sent = 0;
    // `sent` counts the summary's claims still at 'HQ'. Each claim's give-back amount follows its
    // own type code through raisedByTotal, not the summary type, so an 'HPE' claim lowers its line
    // by T_M_Berg.
    QSqlQuery claims = db.exec(QStringLiteral("SELECT p.HQ_ID, p.Pay_Year, p.Berg_Type_Code, p.M_Can_Berg, p.T_M_Berg "
                                              "FROM T_Sent_HQ s JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                              "WHERE s.Sent_HQ_Doc_ID = ? AND p.Berg_Doc_Status = 'HQ'"),
                               {summaryId});
    while (claims.next()) {
        ++sent;
        const double amount = raisedByTotal(claims.value(2).toString()) ? claims.value(4).toDouble()
                                                                         : claims.value(3).toDouble();
        lower[{claims.value(0).toString().toUpper(), claims.value(1).toString()}] += amount;
    }
    claims.finish();

    std::map<LineKey, LineKey> lineKeys;
    // Lines are locked in the same (HQ_ID, Pay_Year) order a send takes them in; a line that is
    // not found is simply left out.
    if (credit) {
        std::set<LineKey> wantedLines;
        for (const auto &[key, amount] : lower)
            wantedLines.insert(key);
        lineKeys = lockCreditLines(db, wantedLines);
    }

    QVariantList headBinds{summaryId};
    QString onlyFact;
    if (onlyFactCode) {
        onlyFact = QStringLiteral(" AND Fact_Code = ?");
        headBinds << *onlyFactCode;
    }
    // The header turns from 'A' to 'C' only while it is still active and, when given, of that
    // faculty. Any count other than one means another withdraw got there first.
    if (db.change(QStringLiteral("UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'C' "
                                 "WHERE Sent_HQ_Doc_ID = ? AND Sent_Doc_Status = 'A'")
                      + onlyFact,
                  headBinds)
        != 1)
        return notActive;

    const int back = db.change(QStringLiteral("UPDATE T_PAY_Health SET Berg_Doc_Status = 'FC' "
                                              "WHERE Berg_Doc_Status = 'HQ' AND Berg_Doc_ID IN "
                                              "(SELECT Berg_Doc_ID FROM T_Sent_HQ WHERE Sent_HQ_Doc_ID = ?)"),
                               {summaryId});
    if (back != sent)
        return notActive; // its claims changed under us: leave everything as it was

    if (credit) // a missing credit line has nothing to give back
        addToCreditLines(db, credit, storedAmounts(lower, lineKeys), -1.0);
    tx.commit();

    WithdrawResult r;
    r.claimsReturned = back;
    r.message = WithdrawDoneMessage(summaryId);
    return r;
}

// A deadlock or serialization failure the server still reports runs the
// whole transaction again.
SendResult SendSummaryLines(Database &db, const SummaryFamily &family, const Session &session,
                            const QString &factCode, const QList<SendLine> &wanted)
{
    // Each attempt runs sendSummaryLinesOnce from the start with its own Transaction, so a retry
    // rereads every claim and credit line.
    return RetryOnConflict(db, [&] { return sendSummaryLinesOnce(db, family, session, factCode, wanted); });
}

WithdrawResult WithdrawSummary(Database &db, const QString &summaryId, const std::optional<QString> &onlyFactCode)
{
    // Each attempt rereads the header and its claims, so a retry acts on whatever another
    // workstation has committed since.
    return RetryOnConflict(db, [&] { return withdrawSummaryOnce(db, summaryId, onlyFactCode); });
}

} // namespace welfare
