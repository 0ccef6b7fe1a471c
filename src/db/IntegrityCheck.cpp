/*
 * Compares the data against the rules it should keep and returns each disagreement as a finding:
 * the check, the place and an explanation. CheckIntegrity runs every check inside one read-only
 * snapshot transaction, in a fixed order, and each check appends to the shared list. The checks
 * cover running totals against a fresh recount, document counters against numbers already issued,
 * summary and voucher statuses, users without logins, money sums and credit lines, the PostgreSQL
 * guard, and the audit and invariant triggers. Checks that depend on installed server roles add
 * nothing on SQLite or when no role prefix is installed.
 */
#include "db/IntegrityCheck.h"
#include "common/HealthRights.h"
#include "db/AuditTrail.h"
#include "db/ClaimTotals.h"
#include "db/Invariants.h"
#include "db/Keys.h"
#include "db/Roles.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <functional>

namespace welfare {

namespace {

// A key column that holds the NoKey() marker prints as empty, so a total kept without that key
// shows a blank in the message.
QString shown(const QVariant &v)
{
    QString t = v.toString();
    return t == NoKey() ? QString() : t;
}

void runningTotals(Database &db, QList<IntegrityFinding> &out)
{
    // Joins a fresh recount f (CountedClaimTotals) with the stored T_Claim_Month_Total s on these
    // five columns. The FULL OUTER JOIN with COALESCE to 0 reports a key found on one side only as
    // well as one whose figures differ. COALESCE(f.k, s.k) takes each key from whichever side has
    // it.
    const QStringList key{"Ent_Month", "Ent_Year", "Fact_code", "Health_In_Out_t", "Berg_Doc_Status"};
    QStringList on, keys;
    for (const QString &k : key) {
        on << QStringLiteral("s.%1 = f.%1").arg(k);
        keys << QStringLiteral("COALESCE(f.%1, s.%1)").arg(k);
    }
    QSqlQuery q = db.exec(QStringLiteral("WITH f AS (%1) SELECT %2, COALESCE(f.Claim_Count, 0), COALESCE(s.Claim_Count, 0), "
                                         "COALESCE(f.Amount_Satang, 0), COALESCE(s.Amount_Satang, 0), "
                                         "COALESCE(f.HQ_Count, 0), COALESCE(s.HQ_Count, 0) "
                                         "FROM f FULL OUTER JOIN T_Claim_Month_Total s ON %3 "
                                         "WHERE COALESCE(f.Claim_Count, 0) <> COALESCE(s.Claim_Count, 0) "
                                         "OR COALESCE(f.Amount_Satang, 0) <> COALESCE(s.Amount_Satang, 0) "
                                         "OR COALESCE(f.HQ_Count, 0) <> COALESCE(s.HQ_Count, 0) ORDER BY 2, 1, 3, 4, 5")
                              .arg(CountedClaimTotals(db), keys.join(QStringLiteral(", ")),
                                   on.join(QStringLiteral(" AND "))));
    // Columns 0 to 4 are the keys. Columns 5, 7 and 9 are the recount's claims, satang and HQ
    // counts; 6, 8 and 10 are the stored ones. The message gives the recount first.
    while (q.next())
        out.append({QStringLiteral("running totals"),
                    // The month key is "mm/yyyy" already; the year key repeats its year.
                    QStringLiteral("month %1, faculty %2, kind %3, status %4")
                        .arg(shown(q.value(0)).isEmpty() ? shown(q.value(1)) : shown(q.value(0)), shown(q.value(2)),
                             shown(q.value(3)), shown(q.value(4))),
                    QStringLiteral("claims %1 / %2 satang / %3 with an employee, the totals hold %4 / %5 / %6 "
                                   "(welfare-admin recount-totals counts them again)")
                        .arg(q.value(5).toLongLong())
                        .arg(q.value(7).toLongLong())
                        .arg(q.value(9).toLongLong())
                        .arg(q.value(6).toLongLong())
                        .arg(q.value(8).toLongLong())
                        .arg(q.value(10).toLongLong())});
}

// The highest run number issued under each key, read from the numbers
// themselves: `sql` gives (key, highest number text), and `run` takes the
// run number out of a number (or -1 when the number is of another shape).
QHash<QString, long long> highestIssued(Database &db, const QString &sql, const std::function<long long(const QString &)> &run)
{
    // For each key, only the largest run number that run could read is kept.
    QHash<QString, long long> out;
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        // MAX over text in the query is lexical, which matches numeric order only while the digit
        // field has a fixed width, as each counter's SQL requires.
        const long long n = run(q.value(1).toString());
        // Keys are upper-cased here and for the held counters, so the two sides match regardless
        // of case.
        const QString key = q.value(0).toString().toUpper();
        if (n >= 0 && n > out.value(key, -1))
            out.insert(key, n);
    }
    return out;
}

// A negative count reads to the end of the text. Only ASCII digits are accepted, because
// QChar::isDigit also accepts other scripts' digits. For example, digitsAt("HQ1234/000123", 7, 6)
// reads "000123" and gives 123, while digitsAt("HQ1234/12", 7, 6) gives -1 because the slice is
// too short.
long long digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    // A part shorter than count, or an empty one, means the number has another shape, so it gives
    // -1.
    const QString part = count < 0 ? text.mid(from) : text.mid(from, count);
    if (part.isEmpty() || (count >= 0 && part.size() != count))
        return -1;
    for (const QChar c : part)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return -1;
    return part.toLongLong();
}

// Every counter must hold a number above every one it has handed out.
void counters(Database &db, QList<IntegrityFinding> &out)
{
    struct Counter {
        const char *name, *table, *keySql;
        QString issuedSql;
        std::function<long long(const QString &)> run;
        long long largest;   // numbers above it are not written whole
    };
    const Counter all[] = {
        // Claim numbers: faculty, budget year, "/", seven digits.
        {"claim numbers", "T_Berg_Runno", "Fact_Code || Berg_Year",
         QStringLiteral("SELECT substr(Berg_Doc_ID, 1, length(Berg_Doc_ID) - 8), MAX(Berg_Doc_ID) FROM T_PAY_Health "
                        "WHERE length(Berg_Doc_ID) > 12 AND substr(Berg_Doc_ID, length(Berg_Doc_ID) - 7, 1) = '/' "
                        "GROUP BY 1"),
         [](const QString &n) { return digitsAt(n, n.size() - 7, 7); }, 9999999},
        // Control-summary numbers: "HQ", year, "/", six digits, faculty.
        {"control-summary numbers", "T_Sent_HQ_RunNo", "Sent_Year",
         QStringLiteral("SELECT substr(Sent_HQ_Doc_ID, 3, 4), MAX(Sent_HQ_Doc_ID) FROM T_Sent_HQ_Detail "
                        "WHERE substr(Sent_HQ_Doc_ID, 1, 2) = 'HQ' AND substr(Sent_HQ_Doc_ID, 7, 1) = '/' GROUP BY 1"),
         [](const QString &n) { return digitsAt(n, 7, 6); }, 999999},
        // Voucher numbers: "PVR", year, "/", five digits, faculty.
        {"voucher numbers", "T_PVR_Runno", "Sent_Year",
         QStringLiteral("SELECT substr(PVR_NO, 4, 4), MAX(PVR_NO) FROM T_PV "
                        "WHERE substr(PVR_NO, 1, 3) = 'PVR' AND substr(PVR_NO, 8, 1) = '/' GROUP BY 1"),
         [](const QString &n) { return digitsAt(n, 8, 5); }, 99999},
        // Employee keys: "HQ", year, "/", six digits.
        {"employee keys", "T_Emp_RunNo", "Emp_Year",
         QStringLiteral("SELECT substr(HQ_ID, 3, 4), MAX(HQ_ID) FROM T_Emp_Gov_Histry "
                        "WHERE length(HQ_ID) = 13 AND substr(HQ_ID, 1, 2) = 'HQ' AND substr(HQ_ID, 7, 1) = '/' "
                        "GROUP BY 1"),
         [](const QString &n) { return digitsAt(n, 7, 6); }, 999999},
    };
    for (const Counter &c : all) {
        const QHash<QString, long long> issued = highestIssued(db, c.issuedSql, c.run);
        QHash<QString, long long> held;
        // keySql is written so that the counter's key matches the key taken from the numbers, such
        // as Fact_Code || Berg_Year against the claim prefix.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, Run_No FROM %2").arg(QLatin1String(c.keySql), QLatin1String(c.table)));
        while (q.next())
            held.insert(q.value(0).toString().toUpper(), q.value(1).toLongLong());
        QStringList keys = issued.keys();
        keys.sort();
        for (const QString &k : keys) {
            const long long top = issued.value(k);
            const auto h = held.constFind(k);
            if (h == held.cend())
                continue;   // the first number of a new year seeds its row
            // The number printed keeps only its last digits: a counter past
            // them cannot be compared.
            if (*h > c.largest)
                continue;
            // A counter must hold a number above every one already issued: with 42 issued, a held
            // 42 or 41 is reported and a held 43 is not.
            if (*h <= top)
                out.append({QLatin1String(c.name), QStringLiteral("%1 %2").arg(QLatin1String(c.table), k),
                            QStringLiteral("the counter holds %1 but %2 was already issued: the next number would be "
                                           "handed out twice")
                                .arg(*h)
                                .arg(top)});
        }
    }
}

void summariesAndVouchers(Database &db, QList<IntegrityFinding> &out)
{
    // Each query returns three columns: an identifier, a second identifier, and a detail that
    // fills %3. The place is "first / second", or just the second when the first is empty, as in
    // the last rule, which selects ''.
    const struct { const char *check, *sql, *what; } rules[] = {
        {"control summaries",
         "SELECT h.Sent_HQ_Doc_ID, p.Berg_Doc_ID, p.Berg_Doc_Status FROM T_Sent_HQ_Detail h "
         "JOIN T_Sent_HQ l ON l.Sent_HQ_Doc_ID = h.Sent_HQ_Doc_ID JOIN T_PAY_Health p ON p.Berg_Doc_ID = l.Berg_Doc_ID "
         "WHERE h.Sent_Doc_Status IN ('A', 'P') AND (p.Berg_Doc_Status IS NULL OR p.Berg_Doc_Status <> 'HQ') "
         "ORDER BY 1, 2",
         "the summary is live but its claim is at \"%3\", not \"HQ\""},
        {"control summaries",
         "SELECT MIN(h.Sent_HQ_Doc_ID), p.Berg_Doc_ID, COUNT(h.Sent_HQ_Doc_ID) FROM T_PAY_Health p "
         "LEFT JOIN T_Sent_HQ l ON l.Berg_Doc_ID = p.Berg_Doc_ID "
         "LEFT JOIN T_Sent_HQ_Detail h ON h.Sent_HQ_Doc_ID = l.Sent_HQ_Doc_ID AND h.Sent_Doc_Status IN ('A', 'P') "
         "WHERE p.Berg_Doc_Status = 'HQ' GROUP BY p.Berg_Doc_ID HAVING COUNT(h.Sent_HQ_Doc_ID) <> 1 ORDER BY 2",
         "the claim is at \"HQ\" in %3 live summaries, not one"},
        {"vouchers",
         "SELECT MIN(v.PVR_NO), d.Sent_HQ_Doc_ID, COUNT(*) FROM T_PV_Detail d JOIN T_PV v ON v.PVR_NO = d.PVR_NO "
         "WHERE v.Sent_Doc_Status = 'A' GROUP BY d.Sent_HQ_Doc_ID HAVING COUNT(*) > 1 ORDER BY 2",
         "the summary is in %3 valid vouchers"},
        {"vouchers",
         "SELECT v.PVR_NO, h.Sent_HQ_Doc_ID, h.Sent_Doc_Status FROM T_PV v JOIN T_PV_Detail d ON d.PVR_NO = v.PVR_NO "
         "JOIN T_Sent_HQ_Detail h ON h.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID "
         "WHERE v.Sent_Doc_Status = 'A' AND (h.Sent_Doc_Status IS NULL OR h.Sent_Doc_Status <> 'P') ORDER BY 1, 2",
         "the voucher is valid but its summary is at \"%3\", not \"P\""},
        {"vouchers",
         "SELECT '', h.Sent_HQ_Doc_ID, '' FROM T_Sent_HQ_Detail h WHERE h.Sent_Doc_Status = 'P' AND NOT EXISTS "
         "(SELECT 1 FROM T_PV_Detail d JOIN T_PV v ON v.PVR_NO = d.PVR_NO "
         "WHERE d.Sent_HQ_Doc_ID = h.Sent_HQ_Doc_ID AND v.Sent_Doc_Status = 'A') ORDER BY 2",
         "the summary is at \"P\" but in no valid voucher"},
    };
    for (const auto &r : rules) {
        QSqlQuery q = db.exec(QLatin1String(r.sql));
        while (q.next()) {
            const QString first = q.value(0).toString();
            out.append({QLatin1String(r.check),
                        first.isEmpty() ? q.value(1).toString() : first + QStringLiteral(" / ") + q.value(1).toString(),
                        QString::fromUtf8(r.what).arg(first, q.value(1).toString(), q.value(2).toString())});
        }
    }
}

void usersWithoutLogin(Database &db, QList<IntegrityFinding> &out)
{
    if (!db.isPostgres() || InstalledRolePrefix(db).isEmpty())
        return;
    // r.rolname is NULL when no role carries the name welfare_user_role gives. In that case the
    // third column is true and the message says the role is missing; otherwise the role exists but
    // cannot log in.
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT u.ID, u.Username, r.rolname IS NULL FROM T_USER u LEFT JOIN pg_roles r "
        "ON r.rolname = welfare_user_role(u.Username::text) WHERE u.U_Status = 'A' AND coalesce(u.Username, '') <> '' "
        "AND (r.rolname IS NULL OR NOT r.rolcanlogin) ORDER BY u.ID"));
    while (q.next())
        out.append({QStringLiteral("users"), QStringLiteral("T_USER %1 (%2)").arg(q.value(0).toString(), q.value(1).toString()),
                    q.value(2).toBool() ? QStringLiteral("an active user without a login role")
                                        : QStringLiteral("an active user whose login role may not log in")});
}

// The trail's and the invariants' triggers: each there and enabled on its
// table. The owner may switch them off or drop them (no user's login may);
// one left off is found here, one switched off and on again only in the
// server's statement log (pgaudit).
void guardTriggers(Database &db, QList<IntegrityFinding> &out)
{
    // (table, trigger), both in lower case → the state the engine keeps
    // (PostgreSQL: 'O' and 'A' fire, 'D' disabled, 'R' on replicas only).
    QHash<QString, QChar> found;
    // SQLite has no disabled state for triggers, so each one found is recorded as 'O', which
    // counts as firing.
    QSqlQuery q = db.exec(db.isPostgres()
                              ? QStringLiteral("SELECT c.relname, t.tgname, t.tgenabled FROM pg_trigger t "
                                               "JOIN pg_class c ON c.oid = t.tgrelid "
                                               "WHERE NOT t.tgisinternal AND pg_table_is_visible(c.oid)")
                              : QStringLiteral("SELECT tbl_name, name, 'O' FROM sqlite_master WHERE type = 'trigger'"));
    while (q.next())
        found.insert(q.value(0).toString().toLower() + QLatin1Char('/') + q.value(1).toString().toLower(),
                     q.value(2).toString().front());
    const struct {
        const char *check;
        QList<std::pair<QString, QString>> triggers;
        const char *missed;   // what goes unguarded
    } kinds[] = {
        {"audit trail", KeepsAuditTrail(db) ? AuditTriggers(db) : QList<std::pair<QString, QString>>{},
         "changes to the table leave no audit row"},
        {"invariants", InvariantTriggers(db), "what it refuses at commit is let through"},
    };
    for (const auto &kind : kinds) {
        // A table none of whose triggers is there is named once.
        QHash<QString, int> perTable, missingPerTable;
        for (const auto &[trigger, table] : kind.triggers) {
            ++perTable[table];
            if (!found.contains(table.toLower() + QLatin1Char('/') + trigger.toLower()))
                ++missingPerTable[table];
        }
        QSet<QString> named;
        for (const auto &[trigger, table] : kind.triggers) {
            const auto state = found.constFind(table.toLower() + QLatin1Char('/') + trigger.toLower());
            if (state == found.cend()) {
                // A table is reported whole only when it expects more than one trigger and all of
                // them are missing. For example, 3 expected and 3 missing give one finding for the
                // table; 3 expected and 1 missing give one finding naming that trigger. A table
                // that expects a single trigger always gets the per-trigger message.
                if (missingPerTable.value(table) == perTable.value(table) && perTable.value(table) > 1) {
                    if (!named.contains(table))
                        out.append({QLatin1String(kind.check), table,
                                    QStringLiteral("the table has none of its %1 triggers: %2")
                                        .arg(QLatin1String(kind.check), QLatin1String(kind.missed))});
                    // named keeps the table's other missing triggers from repeating the same
                    // finding.
                    named.insert(table);
                } else {
                    out.append({QLatin1String(kind.check), QStringLiteral("%1 %2").arg(table, trigger),
                                QStringLiteral("the trigger is missing: %1").arg(QLatin1String(kind.missed))});
                }
            } else if (*state != QLatin1Char('O') && *state != QLatin1Char('A')) {
                out.append({QLatin1String(kind.check), QStringLiteral("%1 %2").arg(table, trigger),
                            QStringLiteral("the trigger is disabled%1: %2 (ALTER TABLE %3 ENABLE TRIGGER %4, as "
                                           "the owner, puts it back)")
                                .arg(*state == QLatin1Char('R') ? QStringLiteral(" (it fires on replicas only)")
                                                                : QString(),
                                     QLatin1String(kind.missed), table, trigger)});
            }
        }
    }
}

// The money the server guards, looked at whole: vouchers against their
// claims, claims against their credit lines, limits against the health
// right, and (on a shared database) the guard itself.
void money(Database &db, QList<IntegrityFinding> &out)
{
    // Amounts are in baht, and differences up to 0.00501 pass. A rounding difference of half a
    // satang is let through, while a gap of one satang (0.01) is reported.
    const QString tolerance = QStringLiteral("0.00501");
    // g sums each voucher's claims per upper-cased Health_Other_Code of their health type. w
    // unfolds T_PV's four count and money column pairs into rows with the codes 'E', '1', '0' and
    // 'O'. Since w is the left side, claims whose code is none of these four are never compared.
    QSqlQuery v = db.exec(QStringLiteral(
        "WITH g AS (SELECT v.PVR_NO, upper(h.Health_Other_Code) AS code, COUNT(*) AS n, SUM(p.M_Can_Berg) AS m "
        "FROM T_PV_Detail v JOIN T_Sent_HQ s ON s.Sent_HQ_Doc_ID = v.Sent_HQ_Doc_ID "
        "JOIN T_PAY_Health p ON p.Berg_Doc_ID = s.Berg_Doc_ID LEFT JOIN TR_Heal_Type h "
        "ON h.Health_In_Out_t = p.Health_In_Out_t GROUP BY v.PVR_NO, upper(h.Health_Other_Code)), "
        "w AS (SELECT PVR_NO, 'E' AS code, EDU_Count AS n, EDU_Money AS m FROM T_PV UNION ALL "
        "SELECT PVR_NO, '1', He_In_Count, He_In_Money FROM T_PV UNION ALL "
        "SELECT PVR_NO, '0', He_Out_Count, He_Out_Money FROM T_PV UNION ALL "
        "SELECT PVR_NO, 'O', Oth_Count, Oth_Money FROM T_PV) "
        "SELECT w.PVR_NO, w.code, COALESCE(w.n, 0), COALESCE(w.m, 0), COALESCE(g.n, 0), COALESCE(g.m, 0) FROM w "
        "LEFT JOIN g ON g.PVR_NO = w.PVR_NO AND g.code = w.code WHERE COALESCE(w.n, 0) <> COALESCE(g.n, 0) "
        "OR abs(COALESCE(w.m, 0) - COALESCE(g.m, 0)) > %1 ORDER BY 1, 2").arg(tolerance));
    while (v.next())
        out.append({QStringLiteral("vouchers"), QStringLiteral("%1 group %2").arg(v.value(0).toString(), v.value(1).toString()),
                    QStringLiteral("the voucher holds %1 claims of %2 baht, its summaries' claims are %3 of %4 baht")
                        .arg(v.value(2).toLongLong())
                        .arg(v.value(3).toDouble(), 0, 'f', 2)
                        .arg(v.value(4).toLongLong())
                        .arg(v.value(5).toDouble(), 0, 'f', 2)});
    // Claims of the three types at status FC or HQ that charge more than the tolerance need a
    // credit line in T_Year_Cur_Health for the same employee and pay year.
    QSqlQuery c = db.exec(QStringLiteral(
        "SELECT p.Berg_Doc_ID, p.HQ_ID, p.Pay_Year, p.M_Can_Berg FROM T_PAY_Health p WHERE upper(p.Berg_Type_Code) IN "
        "('FAE', 'HPE', 'COP') AND upper(p.Berg_Doc_Status) IN ('FC', 'HQ') AND COALESCE(p.M_Can_Berg, 0) > %1 "
        "AND NOT EXISTS (SELECT 1 FROM T_Year_Cur_Health y WHERE y.HQ_ID = p.HQ_ID AND y.Pay_Year = p.Pay_Year) "
        "ORDER BY 1").arg(tolerance));
    while (c.next())
        out.append({QStringLiteral("claims"), c.value(0).toString(),
                    QStringLiteral("the claim charges %1 baht to the credit line %2 %3, which does not exist")
                        .arg(c.value(3).toDouble(), 0, 'f', 2)
                        .arg(c.value(1).toString(), c.value(2).toString())});
    // The health limits of a line against the employee's right (co-pay
    // limits of old lines were often left at 0 and are not compared).
    QStringList health;
    // Each entry of kHealthRightLimits becomes "WHEN 'type' THEN limit", with the limit printed
    // without decimals. A right not in the table gives NULL and is filtered out by r.health IS NOT
    // NULL.
    for (const HealthRightLimits &r : kHealthRightLimits)
        health << QStringLiteral("WHEN '%1' THEN %2").arg(QLatin1String(r.type)).arg(r.health, 0, 'f', 0);
    QSqlQuery l = db.exec(QStringLiteral(
        "SELECT y.HQ_ID, y.Pay_Year, trim(e.Emp_H_Type), COALESCE(y.Fact_T_H_Money, 0), 0, "
        "r.health FROM T_Year_Cur_Health y JOIN T_Emp_Gov_Histry e ON e.HQ_ID = y.HQ_ID "
        "JOIN (SELECT HQ_ID, CASE trim(Emp_H_Type) %1 END AS health "
        "FROM T_Emp_Gov_Histry) r ON r.HQ_ID = y.HQ_ID WHERE r.health IS NOT NULL "
        "AND (abs(COALESCE(y.Fact_T_H_Money, 0) - r.health) > %3 OR abs(COALESCE(y.HQ_T_H_Money, 0) - r.health) > %3) "
        "ORDER BY 1, 2").arg(health.join(u' '), tolerance));
    while (l.next())
        out.append({QStringLiteral("credit limits"), QStringLiteral("%1 %2").arg(l.value(0).toString(), l.value(1).toString()),
                    QStringLiteral("the line's health limit is %1, the employee's health right %2 gives %3")
                        .arg(l.value(3).toDouble(), 0, 'f', 2)
                        .arg(l.value(2).toString())
                        .arg(l.value(5).toDouble(), 0, 'f', 2)});
}

void guard(Database &db, QList<IntegrityFinding> &out)
{
    if (!db.isPostgres() || InstalledRolePrefix(db).isEmpty())
        return;
    // Keys made NOT VALID let old rows through; they are listed until mended.
    for (const ForeignKey &k : ForeignKeys()) {
        // to_regclass gives NULL for an unknown table, so a missing table and a missing constraint
        // both read as NULL and are reported as a missing key.
        const QVariant valid = db.scalar(QStringLiteral("SELECT convalidated FROM pg_constraint WHERE conname = ? "
                                                        "AND conrelid = to_regclass(?)"),
                                         {QLatin1String(k.name), QLatin1String(k.table)});
        if (valid.isNull())
            out.append({QStringLiteral("keys"), QLatin1String(k.name), QStringLiteral("the foreign key is missing")});
        // Only keys that exist but are NOT VALID go on to the row count; validated keys need
        // nothing more.
        if (valid.isNull() || valid.toBool())
            continue;
        const BrokenKey broken = RowsBreaking(db, k);
        if (broken.count > 0)
            out.append({QStringLiteral("keys"), QStringLiteral("%1.%2").arg(QLatin1String(k.table), QLatin1String(k.column)),
                        QStringLiteral("%1 rows name a %2 that is not in %3 (%4%5); mend them, then ALTER TABLE %6 "
                                       "VALIDATE CONSTRAINT %7")
                            .arg(broken.count)
                            .arg(QLatin1String(k.column), QLatin1String(k.references), broken.rows.join(QStringLiteral(", ")),
                                 broken.count > broken.rows.size() ? QStringLiteral(", …") : QString(),
                                 QLatin1String(k.table), QLatin1String(k.name))});
    }
    // A definer function with no proconfig unnests to nothing, so NOT EXISTS is true and it is
    // reported along with those whose search_path does not end in pg_temp.
    QSqlQuery f = db.exec(QStringLiteral(
        "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE n.nspname = 'public' AND p.prosecdef AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c "
        "WHERE c LIKE 'search_path=%' AND c LIKE '%pg_temp') ORDER BY 1"));
    while (f.next())
        out.append({QStringLiteral("definer functions"), f.value(0).toString(),
                    QStringLiteral("runs as its owner without SET search_path = public, pg_temp")});
    // 'public' here is the PUBLIC pseudo-role, so each true column is a right every role on the
    // server holds.
    QSqlQuery pub = db.exec(QStringLiteral(
        "SELECT has_database_privilege('public', current_database(), 'CONNECT'), "
        "has_database_privilege('public', current_database(), 'TEMP'), "
        "has_schema_privilege('public', 'public', 'CREATE')"));
    if (pub.next()) {
        const char *what[] = {"CONNECT on the database", "TEMP on the database", "CREATE on schema public"};
        for (int i = 0; i < 3; ++i)
            if (pub.value(i).toBool())
                out.append({QStringLiteral("rights"), QStringLiteral("PUBLIC"),
                            QStringLiteral("every role on the server holds %1").arg(QLatin1String(what[i]))});
    }
    // Each active user's login role is in exactly the groups of their level
    // and faculty (a faculty user also in the faculty's own group).
    const QString prefix = InstalledRolePrefix(db);
    // DISTINCT ON keeps the lowest ID for each case-insensitive user name. The first bound value
    // excludes groups starting with the faculty group name, and the second admits groups starting
    // with prefix + "g_". Both sides are sorted arrays with NULLs dropped, so only the set of
    // groups is compared. The inner JOIN with held skips users without a login role, which
    // usersWithoutLogin reports.
    QSqlQuery u = db.exec(QStringLiteral(
        "WITH users AS (SELECT DISTINCT ON (lower(Username::text)) Username::text AS name, section, Fact_Code::text AS fact "
        "FROM T_USER WHERE U_Status = 'A' AND coalesce(Username, '') <> '' ORDER BY lower(Username::text), ID), "
        "held AS (SELECT u.name, array_agg(g.rolname::text ORDER BY g.rolname) FILTER (WHERE g.rolname IS NOT NULL "
        "AND NOT starts_with(g.rolname, ?)) AS groups FROM users u JOIN pg_roles r ON r.rolname = "
        "welfare_user_role(u.name) LEFT JOIN pg_auth_members m ON m.member = r.oid LEFT JOIN pg_roles g "
        "ON g.oid = m.roleid AND starts_with(g.rolname, ?) GROUP BY u.name) "
        "SELECT u.name, u.section, array_to_string(COALESCE(h.groups, ARRAY[]::text[]), ', '), "
        "array_to_string(ARRAY(SELECT x FROM unnest(welfare_groups_of(COALESCE(u.section, 0), u.fact)) x "
        "WHERE x IS NOT NULL ORDER BY x), ', ') FROM users u JOIN held h ON h.name = u.name "
        "WHERE COALESCE(h.groups, ARRAY[]::text[]) <> ARRAY(SELECT x FROM unnest(welfare_groups_of(COALESCE(u.section, "
        "0), u.fact)) x WHERE x IS NOT NULL ORDER BY x) ORDER BY 1"),
        {GroupRoleName(prefix, QStringLiteral("f_")), prefix + QStringLiteral("g_")});
    while (u.next())
        out.append({QStringLiteral("users"), u.value(0).toString(),
                    QStringLiteral("level %1 gives the groups %2, the login role is in %3")
                        .arg(u.value(1).toString(), u.value(3).toString(), u.value(2).toString())});
}

} // namespace

QList<IntegrityFinding> CheckIntegrity(Database &db)
{
    QList<IntegrityFinding> out;
    // Findings appear in the list in this order of checks.
    const auto checkAll = [&] {
        runningTotals(db, out);
        counters(db, out);
        summariesAndVouchers(db, out);
        usersWithoutLogin(db, out);
        money(db, out);
        guard(db, out);
        guardTriggers(db, out);
    };
    // One snapshot for every check, so that work going on meanwhile does
    // not show as a difference; nothing is written, and clerks are not held
    // up. Rolled back on the way out.
    Transaction snapshot(db, Transaction::Mode::ReadSnapshot);
    checkAll();
    return out;
}

} // namespace welfare
