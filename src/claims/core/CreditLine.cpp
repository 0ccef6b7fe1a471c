/*
 * Sizes, reads and updates one employee's yearly medical credit line in T_Year_Cur_Health, and
 * does the charge arithmetic on amounts held as doubles. Both sides of every limit test go through
 * ToSatang first, so amounts that differ only by floating error past the satang count as equal.
 * Claim writers first take the row with lockCreating, or read it with lock, inside their
 * transaction. They then pass its figures to ComputeCharge and write the result back with setUsed.
 * A cancellation goes through giveBack, which works without a prior read.
 */
#include "claims/core/CreditLine.h"

#include "common/HealthRights.h"
#include "common/Money.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace welfare {

const char16_t kBadHealthTypeMessage[] =
    u"ประเภทสิทธิค่ารักษาพยาบาลของพนักงานไม่ถูกต้อง (ต้องเป็น 1, 2 หรือ 3)\r"
    u"ให้แจ้งฝ่ายการเจ้าหน้าที่คณะ แก้ไขข้อมูลก่อนเบิก";
const char16_t kExhaustedMessage[] = u"วงเงินมีค่าเป็น 0 บาทแล้ว ไม่สามารถเบิกได้อีก";

std::optional<HealthRight> HealthRightOf(const QString &type)
{
    // Trimmed so that a padded type such as "1 " still matches its table entry.
    const QString t = type.trimmed();
    for (const HealthRightLimits &r : kHealthRightLimits)
        if (t == QLatin1String(r.type))
            // The entry panel shows no figure for the right without a limit.
            return HealthRight{t, r.health, r.copay,
                               t == QLatin1String("3") ? QStringLiteral("0") : FormatAmount(r.health).chopped(3)};
    return std::nullopt;
}

bool CreditLineRow::exhausted() const
{
    // Flexible benefit counts against the line together with the used amount. For example, limit
    // 1000.00, used 950.00 and flexben 50.00 reach the line and report exhausted.
    return ToSatang(used + flexben) >= ToSatang(limit);
}

Charge ComputeCharge(const CreditLineRow &line, double total)
{
    Charge c;
    c.remainingBefore = line.remaining();
    // The remaining credit as the entry panel shows it, to the satang.
    const double rounded = static_cast<double>(ToSatang(c.remainingBefore)) / 100.0;
    // The flexible benefit is taken off the ceiling, not added to the used amount. For example,
    // limit 1000, used 900, flexben 50, total 80: 980 > 950, so claimable is 50, excess 30 and
    // newUsed 950. With a total of 40, 940 stays within, so the whole 40 is claimable and newUsed
    // is 940.
    if (ToSatang(line.used + total) > ToSatang(line.limit - line.flexben)) {
        c.claimable = rounded;
        // The excess comes from the unrounded total, so claimable plus excess always equals the
        // total.
        c.excess = total - rounded;
        // Beyond the line the used amount is set to the ceiling itself, which leaves nothing
        // remaining.
        c.newUsed = line.limit - line.flexben;
    } else {
        c.claimable = total;
        c.excess = 0;
        c.newUsed = line.used + total;
    }
    return c;
}

namespace CreditLine {

namespace {
// Expects columns 0, 1 and 2 to be the limit, the used amount and the flexible benefit. Every
// SELECT and RETURNING list here must keep that order.
CreditLineRow rowFrom(QSqlQuery &q, const QString &hqId, const QString &payYear)
{
    CreditLineRow r;
    r.hqId = hqId;
    r.payYear = payYear;
    r.limit = q.value(0).toDouble();
    r.used = q.value(1).toDouble();
    r.flexben = q.value(2).toDouble();
    return r;
}
} // namespace

std::optional<CreditLineRow> read(Database &db, const QString &hqId, const QString &payYear, bool lock)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(Fact_T_H_Money, 0), COALESCE(Fact_T_U_H, 0), "
                                         "COALESCE(M_Flexben, 0) FROM T_Year_Cur_Health "
                                         "WHERE HQ_ID = ? AND Pay_Year = ?")
                              + (lock ? db.forUpdate() : QString()),
                          {hqId, payYear});
    // No row for this employee and year gives nothing rather than a zero line.
    if (!q.next())
        return std::nullopt;
    return rowFrom(q, hqId, payYear);
}

CreditLineRow lockCreating(Database &db, const QString &hqId, const QString &payYear, const HealthRight &right)
{
    // The unique key on (HQ_ID, Pay_Year) lets two first claims of the year
    // race here: one inserts, the other finds the row the first committed
    // and locks it by the empty update. On the shared database the server
    // sets a new line's limits from the employee's health right itself (a
    // claim writer may name only the line's keys); the embedded file takes
    // them from the program.
    const QString returning = QStringLiteral(" RETURNING COALESCE(Fact_T_H_Money, 0), COALESCE(Fact_T_U_H, 0), "
                                             "COALESCE(M_Flexben, 0)");
    // Only the non-Postgres branch uses `right`; its used columns start at 0.
    QSqlQuery q = db.isPostgres()
        ? db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year) VALUES (?, ?) "
                                 "ON CONFLICT (HQ_ID, Pay_Year) DO UPDATE SET Fact_T_U_H = T_Year_Cur_Health.Fact_T_U_H")
                      + returning,
                  {hqId, payYear})
        : db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, "
                                 "HQ_T_H_Money, HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay) "
                                 "VALUES (?, ?, ?, 0, ?, 0, ?, 0, ?, 0) ON CONFLICT (HQ_ID, Pay_Year) "
                                 "DO UPDATE SET Pay_Year = T_Year_Cur_Health.Pay_Year")
                      + returning,
                  {hqId, payYear, right.health, right.health, right.copay, right.copay});
    // With either statement's conflict clause, RETURNING should always give the row, so an empty
    // result is treated as a database error rather than a missing line.
    if (!q.next())
        throw DbError(QStringLiteral("credit line %1/%2 missing after insert").arg(hqId, payYear));
    return rowFrom(q, hqId, payYear);
}

const char kSetUsedSql[] = "UPDATE T_Year_Cur_Health SET Fact_T_U_H = ? WHERE HQ_ID = ? AND Pay_Year = ?";

void setUsed(Database &db, const QString &hqId, const QString &payYear, double used)
{
    // Anything other than exactly one changed row throws, so the caller's transaction can be
    // rolled back.
    if (db.change(QLatin1String(kSetUsedSql), {used, hqId, payYear}) != 1)
        throw DbError(QStringLiteral("credit line %1/%2 not updated").arg(hqId, payYear));
}

int giveBack(Database &db, const QString &hqId, const QString &payYear, double amount)
{
    // The subtraction happens in the statement itself, so the current used amount need not be read
    // or locked first. Nothing here stops the result from going below zero.
    return db.change(QStringLiteral("UPDATE T_Year_Cur_Health SET Fact_T_U_H = Fact_T_U_H - ? "
                                    "WHERE HQ_ID = ? AND Pay_Year = ?"),
                     {amount, hqId, payYear});
}

std::optional<YearCredits> readYear(Database &db, const QString &hqId, const QString &payYear, bool lock)
{
    // Columns 0 to 2 are in the same order as in read; the co-pay columns follow as 3 and 4.
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(Fact_T_H_Money, 0), COALESCE(Fact_T_U_H, 0), "
                                         "COALESCE(M_Flexben, 0), COALESCE(Fact_T_Copay, 0), COALESCE(Fact_U_Copay, 0) "
                                         "FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?")
                              + (lock ? db.forUpdate() : QString()),
                          {hqId, payYear});
    if (!q.next())
        return std::nullopt;
    YearCredits l;
    l.health.hqId = hqId;
    l.health.payYear = payYear;
    l.health.limit = q.value(0).toDouble();
    l.health.used = q.value(1).toDouble();
    l.health.flexben = q.value(2).toDouble();
    l.copayGranted = q.value(3).toDouble();
    l.copayUsed = q.value(4).toDouble();
    return l;
}

} // namespace CreditLine
} // namespace welfare
