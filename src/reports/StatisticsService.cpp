/*
 * Builds the statistics data sets from SQL and turns them into grid rows and chart tallies. The
 * claim statements read the grouped T_Claim_Month_Total rows, filtered by claim status and entry
 * year through statusCondition and totalsWhere. readRows maps each result row to a CategoryRow,
 * turning the NoKey() text of a month or faculty key into an empty string. MonthRows,
 * MonthFacultyRows, MonthTallies and FacultyTallies then fold those rows into CategoryTally
 * values; the month functions expect rows already ordered by month, and by faculty within a month,
 * as the statements return them. The remaining functions query health-right counts, sent summaries
 * and their claims directly into plain rows or structs.
 */
#include "reports/StatisticsService.h"
#include "common/Money.h"
#include "common/Utility.h"
#include "db/ClaimTotals.h"
#include "db/Database.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

namespace welfare {

namespace {

// The claim status choice over the running totals; a total of claims
// without a status passes only "ทั้งหมด", as a missing status fails every
// comparison.
QString statusCondition(const Database &db, ClaimStatusChoice status)
{
    // Each case gives either nothing or a clause starting with " AND ", which is appended to the
    // "1 = 1" base in totalsWhere. Normal excludes 'NO' and also the value NoKeySql(db) yields.
    switch (status) {
    case ClaimStatusChoice::All: return {};
    case ClaimStatusChoice::Normal:
        return QStringLiteral(" AND t.Berg_Doc_Status <> 'NO' AND t.Berg_Doc_Status <> ") + NoKeySql(db);
    case ClaimStatusChoice::Cancelled: return QStringLiteral(" AND t.Berg_Doc_Status = 'NO'");
    case ClaimStatusChoice::Faculty: return QStringLiteral(" AND t.Berg_Doc_Status = 'FC'");
    case ClaimStatusChoice::Hq: return QStringLiteral(" AND t.Berg_Doc_Status = 'HQ'");
    }
    // Reached only for a value outside the five named choices, which then filters nothing, as All
    // does.
    return {};
}

// The year condition compares the stored year part, the very text the
// entry-year condition on Date_Ent compares.
QString totalsWhere(const Database &db, const ClaimStatsCriteria &c, QVariantList &binds)
{
    // Starting from "1 = 1" lets each later condition begin with " AND ", whether or not a status
    // clause came first.
    QString where = QStringLiteral("1 = 1") + statusCondition(db, c.status);
    if (!c.year.isEmpty()) {
        where += QStringLiteral(" AND t.Ent_Year = ?");
        // The year is the only placeholder here, so binds holds just this value and stays in step
        // with the statement.
        binds << c.year;
    }
    return where;
}

// A key part the claims did not have comes back empty.
QString keyText(const QVariant &v)
{
    // The comparison is exact text, so only a value that equals NoKey() is blanked; every other
    // value, an empty one included, passes through unchanged.
    const QString s = v.toString();
    return s == NoKey() ? QString() : s;
}

// Columns are read by position with a running index, so each statement's SELECT order must match:
// month, then (with withFaculty) faculty code and name, then category code, count and amount. The
// query is taken by value and drained, and an empty result gives an empty list.
QList<CategoryRow> readRows(QSqlQuery q, bool withFaculty)
{
    QList<CategoryRow> out;
    while (q.next()) {
        CategoryRow r;
        int i = 0;
        r.month = keyText(q.value(i++));
        if (withFaculty) {
            r.factCode = keyText(q.value(i++));
            r.factName = q.value(i++).toString();
        }
        // The category code is not passed through keyText. A NULL code from the LEFT JOIN becomes
        // an empty string through toString.
        r.otherCode = q.value(i++).toString();
        r.count = q.value(i++).toLongLong();
        r.amount = q.value(i++).toDouble();
        out.append(r);
    }
    return out;
}

// The leading cells come first and the tally's own texts follow, so the row width is the leading
// count plus the number of texts CategoryTally::texts returns.
QStringList tallyRow(const QStringList &leading, const CategoryTally &t)
{
    return leading + t.texts();
}

} // namespace

// Both read the running totals (see db/ClaimTotals.h): a few rows per
// month, faculty, kind and status, whatever the number of claims. A key
// counts while it still has claims; amounts are kept in whole satang.
QString ClaimsByMonthStatement(const Database &db, const ClaimStatsCriteria &criteria, QVariantList &binds)
{
    // The inner query groups the totals by month and kind and drops any group whose claim count
    // sums to zero. The outer LEFT JOIN keeps a kind that has no TR_Heal_Type row, with a NULL
    // code. Dividing by 100.0 turns satang into baht as a real number; for example, 1234550 gives
    // 12345.5.
    return QStringLiteral("SELECT g.M_Heal, h.Health_Other_Code, g.NO_Per, g.Sum_Money FROM "
                          "(SELECT t.Ent_Month AS M_Heal, t.Health_In_Out_t AS Kind, SUM(t.HQ_Count) AS NO_Per, "
                          "SUM(t.Amount_Satang) / 100.0 AS Sum_Money FROM T_Claim_Month_Total t WHERE %1 "
                          "GROUP BY t.Ent_Month, t.Health_In_Out_t HAVING SUM(t.Claim_Count) > 0) g "
                          "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = g.Kind "
                          "ORDER BY g.M_Heal, h.Health_Other_Code")
        .arg(totalsWhere(db, criteria, binds));
}

QString ClaimsByMonthAndFacultyStatement(const Database &db, const ClaimStatsCriteria &criteria, QVariantList &binds)
{
    // Same shape as ClaimsByMonthStatement, with Fact_code added to the grouping and a LEFT JOIN
    // to T_Fact for the name. Ordering by month and then code gives the adjacent runs that
    // MonthFacultyRows uses to close each faculty and month.
    return QStringLiteral("SELECT g.M_Heal, g.Fact_code, f.Fact_Name, h.Health_Other_Code, g.NO_Per, "
                                 "g.Sum_Money FROM "
                                 "(SELECT t.Ent_Month AS M_Heal, t.Fact_code AS Fact_code, t.Health_In_Out_t AS Kind, "
                                 "SUM(t.Claim_Count) AS NO_Per, SUM(t.Amount_Satang) / 100.0 AS Sum_Money "
                                 "FROM T_Claim_Month_Total t WHERE %1 "
                                 "GROUP BY t.Ent_Month, t.Fact_code, t.Health_In_Out_t HAVING SUM(t.Claim_Count) > 0) g "
                                 "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = g.Kind "
                                 "LEFT JOIN T_Fact f ON f.Fact_Code = g.Fact_code ORDER BY g.M_Heal, g.Fact_code")
        .arg(totalsWhere(db, criteria, binds));
}

QList<CategoryRow> ClaimsByMonth(Database &db, const ClaimStatsCriteria &criteria)
{
    QVariantList binds;
    // The statement builder fills binds, so it must run before exec receives that list.
    const QString sql = ClaimsByMonthStatement(db, criteria, binds);
    return readRows(db.exec(sql, binds), false);
}

QList<CategoryRow> ClaimsByMonthAndFaculty(Database &db, const ClaimStatsCriteria &criteria)
{
    QVariantList binds;
    const QString sql = ClaimsByMonthAndFacultyStatement(db, criteria, binds);
    return readRows(db.exec(sql, binds), true);
}

QList<CategoryRow> SentSummariesByMonth(Database &db, const QString &year)
{
    QVariantList binds;
    QString where = QStringLiteral("d.Sent_Doc_Status IN ('A', 'P')");
    if (!year.isEmpty()) {
        where += QStringLiteral(" AND ") + DateCondition(QStringLiteral("d.Sent_Date"), DatePart::Year);
        binds << year;
    }
    // For a "dd/mm/yyyy" Sent_Date, substr(…, 4, 7) is the "mm/yyyy" part; for example,
    // "05/10/2566" gives "10/2566". The joins give one row per claim, so COUNT(DISTINCT) counts
    // each summary once per month and category, while SUM adds the M_Can_Berg of every claim.
    return readRows(db.exec(QStringLiteral("SELECT substr(d.Sent_Date, 4, 7) AS M_Y, h.Health_Other_Code, "
                                           "COUNT(DISTINCT s.Sent_HQ_Doc_ID) AS NO_Per, SUM(p.M_Can_Berg) AS Sum_Money "
                                           "FROM T_Sent_HQ s JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                                           "JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                           "LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                                           "WHERE %1 GROUP BY h.Health_Other_Code, substr(d.Sent_Date, 4, 7) "
                                           "ORDER BY substr(d.Sent_Date, 4, 7), h.Health_Other_Code")
                                .arg(where),
                            binds),
                    false);
}

// A new pair starts whenever a row's month differs from the previous row's, so the rows must
// arrive grouped by month, as the statements' ORDER BY gives them.
QList<QPair<QString, CategoryTally>> MonthTallies(const QList<CategoryRow> &rows)
{
    QList<QPair<QString, CategoryTally>> out;
    for (const CategoryRow &r : rows) {
        if (out.isEmpty() || out.last().first != r.month)
            out.append({r.month, CategoryTally{}});
        out.last().second.add(r.otherCode, r.count, r.amount);
    }
    return out;
}

// The QMap is keyed by faculty code, so input order does not matter and the output is sorted by
// code text. Rows with an empty code collect under the empty key, which sorts first.
QList<QPair<QString, CategoryTally>> FacultyTallies(const QList<CategoryRow> &rows)
{
    QMap<QString, CategoryTally> byCode;
    for (const CategoryRow &r : rows)
        byCode[r.factCode].add(r.otherCode, r.count, r.amount);
    QList<QPair<QString, CategoryTally>> out;
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

// Months are numbered from 1 in tally order. The grand total adds up every month's tally, and it
// is appended only when asked for and only if at least one month exists.
QList<QStringList> MonthRows(const QList<CategoryRow> &rows, bool grandTotal)
{
    QList<QStringList> out;
    CategoryTally all;
    int n = 0;
    for (const auto &[month, tally] : MonthTallies(rows)) {
        out << tallyRow({QString::number(++n), month}, tally);
        all.add(tally);
    }
    if (grandTotal && !out.isEmpty()) {
        // Twelve empty cells, matching the data rows: two leading cells plus the ten tally texts.
        out << QStringList(12);
        out << tallyRow({QString(), QStringLiteral("รวมทั้งสิ้น")}, all);
    }
    return out;
}

// Walks the ordered rows once, adding each to the running faculty tally. When the next row has
// another faculty or month, or there is no next row, the faculty row is written and its tally
// folded into the month and grand totals. When the month ends, its subtotal follows and numbering
// restarts. Example: rows (01, A), (01, A), (01, B), (02, A) give 1 A, 2 B, a subtotal, then 1 A
// and the final subtotal.
QList<QStringList> MonthFacultyRows(const QList<CategoryRow> &rows)
{
    QList<QStringList> out;
    CategoryTally all, month, faculty;
    int n = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CategoryRow &r = rows[i];
        faculty.add(r.otherCode, r.count, r.amount);
        const bool last = i + 1 == rows.size();
        // The last row always ends its month, and the short-circuit keeps rows[i + 1] from being
        // read past the end.
        const bool monthEnds = last || rows[i + 1].month != r.month;
        if (monthEnds || rows[i + 1].factCode != r.factCode) {
            out << tallyRow({QString::number(++n), r.month, r.factCode, r.factName}, faculty);
            month.add(faculty);
            all.add(faculty);
            faculty = {};
        }
        if (monthEnds) {
            out << tallyRow({QString(), QString(), last ? QStringLiteral("รวม") : QStringLiteral("รวม "), QString()},
                            month);
            month = {};
            n = 0;
        }
    }
    if (!out.isEmpty()) {
        // Fourteen empty cells, matching these rows: four leading cells plus the ten tally texts.
        out << QStringList(14);
        out << tallyRow({QString(), QString(), QStringLiteral("รวมทั้งสิ้น"), QString()}, all);
    }
    return out;
}

QList<QStringList> HealthTypeChoiceRows(Database &db)
{
    // Counted from the faculty and type index before the names join (a
    // faculty code has one name), so the staff rows are never read.
    QSqlQuery q = db.exec(QStringLiteral("SELECT g.Fact_code, f.Fact_Name, g.Emp_H_Type, g.C_Emp_H_Type FROM "
                                         "(SELECT e.Fact_code AS Fact_code, e.Emp_H_Type AS Emp_H_Type, "
                                         "COUNT(e.Emp_H_Type) AS C_Emp_H_Type FROM T_Emp_Gov_Histry e "
                                         "GROUP BY e.Fact_code, e.Emp_H_Type) g "
                                         "LEFT JOIN T_Fact f ON f.Fact_Code = g.Fact_code "
                                         "ORDER BY g.Fact_code, g.Emp_H_Type"));
    // The query returns one row per faculty and type, ordered by faculty. Consecutive rows with
    // one code are merged into a single grid row, which flush writes when the code changes and
    // once more after the loop.
    QList<QStringList> out;
    QString code, name;
    qint64 type1 = 0, type2 = 0, all = 0;
    bool open = false;
    // The running number is out.size() + 1, so numbering follows the rows already written. With no
    // faculty open, as on an empty result, flush writes nothing and only resets the counts.
    const auto flush = [&] {
        if (open)
            out << QStringList{QString::number(out.size() + 1), code, name, QString::number(type1),
                               QString::number(type2), QString::number(all)};
        type1 = type2 = all = 0;
    };
    while (q.next()) {
        const QString c = q.value(0).toString();
        // Testing !open makes the first row start a faculty even when its code is empty and so
        // equals the initial code.
        if (!open || c != code) {
            flush();
            code = c;
            name = q.value(1).toString();
            open = true;
        }
        const QString type = q.value(2).toString();
        const qint64 n = q.value(3).toLongLong();
        // Every type other than "1" (type "3", no limit, included) is the
        // second choice, so the two choices add up to the total.
        if (type == QLatin1String("1"))
            type1 += n;
        else
            type2 += n;
        all += n;
    }
    flush();
    return out;
}

QList<SentSummaryLine> SentSummaries(Database &db, const DateCriterion &sent,
                                     const std::optional<QString> &factCode)
{
    // This base condition is followed first by AddDateCondition and then by the faculty clause,
    // both sharing where and binds, so any values the date condition binds come before the faculty
    // code.
    QString where = QStringLiteral("s.Sent_HQ_Doc_ID IS NOT NULL");
    QVariantList binds;
    AddDateCondition(where, binds, QStringLiteral("d.Sent_Date"), sent);
    if (factCode) {
        // A code typed in lower case finds the summaries, as codes do everywhere.
        where += QStringLiteral(" AND upper(substr(s.Sent_HQ_Doc_ID, 14, 2)) = upper(?)");
        binds << *factCode;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.Sent_HQ_Doc_ID, d.Sent_Date, d.Sent_Doc_Status, SUM(p.T_M_Berg) "
                                         "FROM T_Sent_HQ s LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                         "LEFT JOIN T_Sent_HQ_Detail d ON d.Sent_HQ_Doc_ID = s.Sent_HQ_Doc_ID "
                                         "WHERE %1 GROUP BY d.Sent_Date, d.Sent_Doc_Status, s.Sent_HQ_Doc_ID "
                                         "ORDER BY d.Sent_Date, d.Sent_Doc_Status, s.Sent_HQ_Doc_ID")
                              .arg(where),
                          binds);
    QList<SentSummaryLine> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
    return out;
}

QList<SentClaimLine> SentSummaryClaims(Database &db, const QString &summaryId)
{
    // Ordered by the stored Order_No, then by claim number. The LEFT JOINs keep a listed claim
    // whose payment or employee row is missing, with those fields empty.
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.Berg_Doc_ID, p.Date_berg, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, "
                                         "e.Emp_L_Name, p.T_M_Berg FROM T_Sent_HQ s "
                                         "LEFT JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID "
                                         "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                         "WHERE s.Sent_HQ_Doc_ID = ? ORDER BY s.Order_No, s.Berg_Doc_ID"),
                          {summaryId});
    QList<SentClaimLine> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString() + q.value(4).toString() + QLatin1Char(' ') + q.value(5).toString(),
                    q.value(6).toDouble()});
    return out;
}

// Reads fixed positions of "dd/mm/yyyy". The day goes through toInt, so "05" prints as 5; the
// month number goes to ThaiMonthName; the four year characters are kept as they are. Example:
// "05/10/2566" gives day 5, month 10 and year 2566. A shorter text gives 0 or empty parts, with no
// error.
QString DataAsOfLine(const QString &curDate)
{
    return QStringLiteral("ข้อมูล ณ วันที่ ") + QString::number(curDate.left(2).toInt()) + QLatin1Char(' ')
           + ThaiMonthName(curDate.mid(3, 2).toInt()) + QStringLiteral(" พ.ศ.") + curDate.mid(6, 4);
}

} // namespace welfare
