#include "db/IntegrityCheck.h"
#include "db/ClaimTotals.h"
#include "db/Roles.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSqlQuery>

#include <functional>

namespace welfare {

namespace {

QString shown(const QVariant &v)
{
    QString t = v.toString();
    return t == NoKey() ? QString() : t;
}

void runningTotals(Database &db, QList<IntegrityFinding> &out)
{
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
    QHash<QString, long long> out;
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        const long long n = run(q.value(1).toString());
        const QString key = q.value(0).toString().toUpper();
        if (n >= 0 && n > out.value(key, -1))
            out.insert(key, n);
    }
    return out;
}

long long digitsAt(const QString &text, qsizetype from, qsizetype count)
{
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
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT u.ID, u.Username, r.rolname IS NULL FROM T_USER u LEFT JOIN pg_roles r "
        "ON r.rolname = welfare_user_role(u.Username::text) WHERE u.U_Status = 'A' AND coalesce(u.Username, '') <> '' "
        "AND (r.rolname IS NULL OR NOT r.rolcanlogin) ORDER BY u.ID"));
    while (q.next())
        out.append({QStringLiteral("users"), QStringLiteral("T_USER %1 (%2)").arg(q.value(0).toString(), q.value(1).toString()),
                    q.value(2).toBool() ? QStringLiteral("an active user without a login role")
                                        : QStringLiteral("an active user whose login role may not log in")});
}

} // namespace

QList<IntegrityFinding> CheckIntegrity(Database &db)
{
    QList<IntegrityFinding> out;
    const auto checkAll = [&] {
        runningTotals(db, out);
        counters(db, out);
        summariesAndVouchers(db, out);
        usersWithoutLogin(db, out);
    };
    // One snapshot for every check, so that work going on meanwhile does
    // not show as a difference; nothing is written, and clerks are not held
    // up. Rolled back on the way out.
    Transaction snapshot(db, Transaction::Mode::ReadSnapshot);
    checkAll();
    return out;
}

} // namespace welfare
