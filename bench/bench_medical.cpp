// The medical claim cycle on a large database: employee search, claim save
// (one and eight clerks, next to pgbench's TPC-B on the same server) and the
// monthly reprint list, with the plans of the search and the list. Runs on
// SQLite, then on PostgreSQL when PGHOST is set. Every figure is the median
// of at least three runs and prints its ratio to its baseline or goal.
//
//   bench_medical [employees] [claims] [audit]   defaults 100000 and 300000;
//                                                "audit": only what the audit trail costs a save
#include "BenchArgs.h"
#include "TestDatabase.h"
#include "AuditSwitch.h"

#include "claims/core/ClaimForm.h"
#include "claims/core/ClaimChecks.h"
#include "claims/medical/MedicalClaimService.h"
#include "common/Utility.h"
#include "db/AuditTrail.h"
#include "db/BulkLoad.h"
#include "db/ClaimTotals.h"
#include "db/DemoData.h"
#include "db/Invariants.h"
#include "db/Roles.h"
#include "db/Transaction.h"
#include "ui/EmployeeSearch.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

using namespace welfare;

namespace {

int g_employees = 100000;
int g_claims = 300000;
bool g_auditOnly = false;   // "audit" as the third argument: only the trail's cost
const QString kFaculty = QStringLiteral("12");
// Saves per measured run: one clerk's, and each of eight clerks'.
const int kOneClerkSaves = bench::Smoke() ? 20 : 300;
const int kEachOfEightSaves = bench::Smoke() ? 5 : 60;

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QString load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

void line(const QString &what, const QString &figure, const QString &ratio)
{
    std::printf("  %-58s %18s   %s\n", qPrintable(what), qPrintable(figure), qPrintable(ratio));
    std::fflush(stdout);
}

QString ms(double v) { return QString::number(v, 'f', 2) + QStringLiteral(" ms"); }

// The plan of a statement as it runs with bound values: on PostgreSQL a
// prepared statement explained with EXPLAIN ANALYZE EXECUTE; the sample
// values are constants of this program.
void plan(Database &db, const char *title, QString sql, const QStringList &values)
{
    std::printf("  plan, %s:\n", title);
    QSqlQuery q;
    if (db.isPostgres()) {
        int n = 0;
        for (qsizetype at = sql.indexOf(u'?'); at >= 0; at = sql.indexOf(u'?', at))
            sql.replace(at, 1, QStringLiteral("$%1").arg(++n));
        db.exec(QStringLiteral("PREPARE bench_plan AS ") + sql);
        QStringList literal;
        for (const QString &v : values)
            literal << (QRegularExpression(QStringLiteral("^[0-9]+$")).match(v).hasMatch() ? v : u'\'' + v + u'\'');
        q = db.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) EXECUTE bench_plan(%1)").arg(literal.join(u',')));
    } else {
        QVariantList binds;
        for (const QString &v : values)
            binds << v;
        q = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds);
    }
    while (q.next())
        std::printf("      %s\n", qPrintable(q.value(q.record().count() - 1).toString()));
    if (db.isPostgres())
        db.exec(QStringLiteral("DEALLOCATE bench_plan"));
}

void loadClaims(Database &db, std::mt19937 &rng)
{
    // The faculty of every generated employee, by number.
    std::vector<QString> factOf(size_t(g_employees) + 1);
    QSqlQuery all = db.exec(QStringLiteral("SELECT HQ_ID, Fact_code FROM T_Emp_Gov_Histry WHERE HQ_ID LIKE 'HQ2500/%'"));
    while (all.next()) {
        const int n = all.value(0).toString().mid(7).toInt();
        if (n > 0 && n <= g_employees)
            factOf[size_t(n)] = all.value(1).toString();
    }
    const QStringList columns{"Berg_Doc_ID", "HQ_ID", "Pay_Year", "Date_berg", "T_M_Berg", "Date_Ent", "Time_Ent",
                              "Vong_M_Befor", "M_Can_Berg", "Berg_Doc_Status", "User_Type", "Ent_From",
                              "Health_In_Out_t", "Fact_Code", "Berg_Type_Code", "Ent_User"};
    Transaction tx(db);
    DeferredIndexes deferred(db, {QStringLiteral("T_PAY_Health")});
    DeferredClaimTotals totals(db);
    QList<QVariantList> rows;
    for (int i = 1; i <= g_claims; ++i) {
        const int n = int(rng() % unsigned(g_employees)) + 1;
        // Five budget years of claims, every day of every month.
        const int year = 2562 + int(rng() % 5);
        const QString date = QStringLiteral("%1/%2/%3").arg(ZeroPad(rng() % 28 + 1, 2), ZeroPad(rng() % 12 + 1, 2)).arg(year);
        const double amount = 100 + rng() % 5000;
        const char *status = (rng() % 10 == 0) ? "NO" : (rng() % 3 == 0 ? "HQ" : "FC");
        rows << QVariantList{QStringLiteral("X%1/%2").arg(factOf[size_t(n)], ZeroPad(i, 7)),
                             QStringLiteral("HQ2500/%1").arg(ZeroPad(n, 7)), QString::number(year + 1), date, amount,
                             date, QStringLiteral("10:00:00"), 20000.0, amount, QLatin1String(status),
                             QStringLiteral("U"), QStringLiteral("HRR"), QStringLiteral("0"), factOf[size_t(n)],
                             QStringLiteral("FAE"), QStringLiteral("bench")};
        if (rows.size() == 20000 || i == g_claims) {
            db.bulkInsert(QStringLiteral("T_PAY_Health"), columns, rows);
            rows.clear();
        }
    }
    deferred.rebuild();
    ChargeLoadedClaims(db, QStringLiteral("p.Berg_Doc_ID LIKE 'X%'"));
    totals.finish();
    tx.commit();
}

void analyze(Database &db) { db.exec(db.isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE")); }

// ---- Claim saves ---------------------------------------------------------

Session saveSession()
{
    Session s;
    s.curDate = QStringLiteral("05/10/2566");
    s.budYear = QStringLiteral("2567");
    s.loginUserType = QStringLiteral("U");
    s.loginUserName = QStringLiteral("bench");
    return s;
}

ClaimDraft draft(const QString &hqId, const QString &fact, int i)
{
    ClaimDraft d;
    d.factCode = fact;
    d.employee.hqId = hqId;
    d.employee.healthType = QString::number(i % 3 + 1);
    d.payYear = QStringLiteral("2567");
    d.claimDate = QDate(2023, 10, 5);
    for (int r = 0; r < 3; ++r) {
        Receipt rec;
        rec.folk = r == 2 ? 0 : r;
        rec.date = QDate(2023, 10, 2);
        rec.amount = 350.25 * (r + 1);
        rec.amountText = QString::number(rec.amount);
        rec.hospital = QStringLiteral("ศิริราช");
        d.receipts.add(rec);
    }
    return d;
}

std::atomic<int> g_cursor[8];
// Saves refused or failed over the whole run: a bench whose saves fail
// measures nothing, so it ends with a failure status.
std::atomic<int> g_refusals{0};

// Saves per second of `clients` connections saving `each` claims at once,
// client k drawing employees from staff[k % staff.size()].
using Opener = std::function<std::unique_ptr<Database>()>;

double saveRate(const Opener &open, const QList<QStringList> &staff, const QStringList &facts, int clients, int each)
{
    std::atomic<int> refused{0};
    static std::atomic<bool> told{false};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    QElapsedTimer timer;
    for (int k = 0; k < clients; ++k)
        threads.emplace_back([&, k] {
            auto db = open();
            db->setClock(MakeFixedClock(QDateTime(QDate(2023, 10, 5), QTime(9, 30))));
            const int which = k % int(staff.size());
            const QStringList &ids = staff[which];
            const QString fact = facts[k % facts.size()];
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < each; ++i) {
                try {
                    // Each claim for the next employee of the faculty, so that
                    // no credit line runs dry however many claims are saved.
                    const QString &hqId = ids[g_cursor[which]++ % int(ids.size())];
                    const SavedClaim c = SaveMedicalClaim(*db, saveSession(), draft(hqId, fact, i));
                    if (!c.saved()) {
                        ++refused;
                        if (!told.exchange(true))
                            std::printf("      first refusal: %s\n", qPrintable(c.message));
                    }
                } catch (const std::exception &e) {
                    ++refused;
                    if (!told.exchange(true))
                        std::printf("      first failure: %s\n", e.what());
                }
            }
        });
    while (ready < clients)
        std::this_thread::yield();
    timer.start();
    go = true;
    for (auto &t : threads)
        t.join();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (refused) {
        std::printf("      (%d saves refused or failed)\n", int(refused));
        g_refusals += refused;
    }
    return (clients * each - refused) / seconds;
}

// pgbench's TPC-B on the same server, in a database of its own. The machine
// is shared, so each save figure is measured right after a pgbench run of
// its own and compared with that run.
class PgBench {
public:
    explicit PgBench(bool on) : m_on(on)
    {
        if (!m_on)
            return;
        QProcess::execute(QStringLiteral("createdb"), {m_name});
        QProcess init;
        init.start(QStringLiteral("pgbench"), {QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-s"), QString::fromLatin1(bench::Smoke() ? "1" : "8"), m_name});
        init.waitForFinished(-1);
    }
    ~PgBench()
    {
        if (m_on)
            QProcess::execute(QStringLiteral("dropdb"), {m_name});
    }
    bool on() const { return m_on; }
    // Transactions per second of `clients` clients for three seconds.
    double tps(int clients) const
    {
        if (!m_on)
            return 0;
        QProcess p;
        p.start(QStringLiteral("pgbench"), {QStringLiteral("-n"), QStringLiteral("-c"), QString::number(clients),
                                            QStringLiteral("-j"), QString::number(std::min(clients, 2)),
                                            QStringLiteral("-T"), QString::fromLatin1(bench::Smoke() ? "1" : "3"), m_name});
        p.waitForFinished(-1);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const auto m = QRegularExpression(QStringLiteral("tps = ([0-9.]+) \\(without initial")).match(out);
        if (!m.hasMatch()) {
            std::printf("      pgbench failed: %s\n", qPrintable(QString::fromUtf8(p.readAllStandardError()).left(300)));
            return 0;
        }
        return m.captured(1).toDouble();
    }

private:
    bool m_on;
    QString m_name = QStringLiteral("bench_pgbench_%1").arg(QCoreApplication::applicationPid());
};

struct Rate {
    double saves = 0, baseline = 0, ratio = 0; // medians; ratio of each run to its own pgbench run
};
struct SaveFigures {
    Rate one, eightOneFaculty, eightFaculties;
    double oneAsUser = 0;   // 1 clerk through a faculty clerk's own login role (PostgreSQL)
    double eightAsUser = 0; // 8 clerks of that faculty at once, each through the same login role
};

struct Clerks {
    QStringList facts;
    QList<QStringList> staff;
};

// Employees of eight faculties, 1,000 of each.
Clerks clerks(Database &db)
{
    QStringList facts;
    QList<QStringList> staff;
    QSqlQuery f = db.exec(QStringLiteral("SELECT Fact_code FROM T_Emp_Gov_Histry GROUP BY Fact_code "
                                         "ORDER BY COUNT(*) DESC, Fact_code"));
    while (f.next() && facts.size() < 8)
        facts << f.value(0).toString();
    for (const QString &fact : facts) {
        QStringList ids;
        QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID FROM T_Emp_Gov_Histry WHERE Fact_code = ? ORDER BY HQ_ID LIMIT 1000"),
                              {fact});
        while (q.next())
            ids << q.value(0).toString();
        staff << ids;
    }
    return {facts, staff};
}

// Every measured run starts with room on the credit lines it charges: a
// run that met more exhausted lines than another would count refusals as
// lost saves, and two runs compared would not do the same work.
void freshCredit(Database &db)
{
    db.exec(QStringLiteral("UPDATE T_Year_Cur_Health SET Fact_T_U_H = 0 WHERE Pay_Year = '2567' AND Fact_T_U_H > 0"));
}

// A faculty clerk (level 3) logging in with a role of their own, as on a
// shared server; on SQLite, `otherwise`.
Opener clerkLogin(Database &db, const QString &prefix, const QString &fact, const Opener &otherwise)
{
    if (!db.isPostgres())
        return otherwise;
    const QString name = prefix + fact.toLower();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USER WHERE Username = ?"), {name}).toInt() == 0)
        AddUser(db, NewUser{name, QStringLiteral("bench-pw"), fact, 3, {}, {}, {}, {}, {}});
    return [&db, name] {
        UserLoginFailure failure = UserLoginFailure::None;
        auto own = OpenUserConnection(db.settings(), name, QStringLiteral("bench-pw"), &failure);
        if (!own)
            throw DbError(QStringLiteral("the bench clerk cannot log in"));
        return own;
    };
}

SaveFigures measureSaves(Database &db, const QString &url, const PgBench &pg)
{
    const auto [facts, staff] = clerks(db);
    const Opener asOwner = [&] { return Database::open(url); };
    const Opener asUser = clerkLogin(db, QStringLiteral("bench_clerk_"), facts[0], asOwner);
    QList<double> v[3], base[3], ratio[3], user, user8;
    const auto measure = [&](int k, double saves) {
        v[k] << saves;
        if (!base[k].isEmpty() && base[k].last() > 0)
            ratio[k] << saves / base[k].last();
    };
    for (int run = 0; run < bench::Runs(3); ++run) {
        base[0] << pg.tps(1);
        // The owner's and the login role's runs take turns going first, so
        // that neither always meets the other's leftovers (dead rows, a
        // checkpoint).
        const auto asOwnerOne = [&] {
            freshCredit(db);
            measure(0, saveRate(asOwner, {staff[0]}, {facts[0]}, 1, kOneClerkSaves));
        };
        const auto asUserOne = [&] {
            if (!db.isPostgres())
                return;
            freshCredit(db);
            user << saveRate(asUser, {staff[0]}, {facts[0]}, 1, kOneClerkSaves);
        };
        if (run % 2 == 0) {
            asOwnerOne();
            asUserOne();
        } else {
            asUserOne();
            asOwnerOne();
        }
        base[1] << pg.tps(8);
        freshCredit(db);
        measure(1, saveRate(asOwner, {staff[0]}, {facts[0]}, 8, kEachOfEightSaves));
        if (db.isPostgres()) {   // the faculty's policies under a race for its counter
            freshCredit(db);
            user8 << saveRate(asUser, {staff[0]}, {facts[0]}, 8, kEachOfEightSaves);
        }
        base[2] << pg.tps(8);
        freshCredit(db);
        measure(2, saveRate(asOwner, staff, facts, 8, kEachOfEightSaves));
    }
    SaveFigures out;
    Rate *rates[] = {&out.one, &out.eightOneFaculty, &out.eightFaculties};
    for (int k = 0; k < 3; ++k)
        *rates[k] = {median(v[k]), median(base[k]), median(ratio[k])};
    out.oneAsUser = user.isEmpty() ? 0 : median(user);
    out.eightAsUser = user8.isEmpty() ? 0 : median(user8);
    return out;
}

void printSaves(const char *when, const SaveFigures &s, bool postgres, const SaveFigures *empty)
{
    const auto ratio = [&](const Rate &r, const char *what) {
        return postgres ? QStringLiteral("%1 x pgbench %2 (%3 tps)").arg(r.ratio, 0, 'f', 2).arg(QLatin1String(what)).arg(r.baseline, 0, 'f', 0)
                        : QString();
    };
    const auto vsEmpty = [&](double v, double e) {
        return empty && v > 0 ? QStringLiteral("; empty/this %1").arg(e / v, 0, 'f', 2) : QString();
    };
    line(QStringLiteral("claim save, 1 clerk (%1)").arg(QLatin1String(when)),
         QString::number(s.one.saves, 'f', 0) + QStringLiteral(" saves/s"),
         ratio(s.one, "-c 1") + vsEmpty(s.one.saves, empty ? empty->one.saves : 0));
    line(QStringLiteral("claim save, 8 clerks of one faculty (%1)").arg(QLatin1String(when)),
         QString::number(s.eightOneFaculty.saves, 'f', 0) + QStringLiteral(" saves/s"),
         ratio(s.eightOneFaculty, "-c 8") + QStringLiteral("; %1 x 1 clerk").arg(s.eightOneFaculty.saves / s.one.saves, 0, 'f', 2));
    line(QStringLiteral("claim save, 8 clerks of 8 faculties (%1)").arg(QLatin1String(when)),
         QString::number(s.eightFaculties.saves, 'f', 0) + QStringLiteral(" saves/s"),
         ratio(s.eightFaculties, "-c 8") + QStringLiteral("; %1 x 1 clerk").arg(s.eightFaculties.saves / s.one.saves, 0, 'f', 2));
    if (s.oneAsUser > 0)
        line(QStringLiteral("claim save, 1 clerk through their own login role (%1)").arg(QLatin1String(when)),
             QString::number(s.oneAsUser, 'f', 0) + QStringLiteral(" saves/s"),
             QStringLiteral("%1 x the same as the schema's owner; goal at least 0.9").arg(s.oneAsUser / s.one.saves, 0, 'f', 2));
    if (s.eightAsUser > 0)
        line(QStringLiteral("claim save, 8 clerks of one faculty through their own login role (%1)").arg(QLatin1String(when)),
             QString::number(s.eightAsUser, 'f', 0) + QStringLiteral(" saves/s"),
             QStringLiteral("%1 x the same as the schema's owner").arg(s.eightAsUser / s.eightOneFaculty.saves, 0, 'f', 2));
}

// One claim inserted and committed, `n` times, timed per insert in
// microseconds. On PostgreSQL the loop runs in a procedure on the server, so
// the figure holds no client round trips: only what the server does.
double insertMicros(Database &db, int n)
{
    static int seq = 0;
    QElapsedTimer t;
    t.start();
    if (db.isPostgres()) {
        db.exec(QStringLiteral("CALL bench_insert_claims(%1, %2)").arg(seq).arg(n));
    } else {
        QSqlQuery q = db.prepare(QStringLiteral(
            "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Date_Ent, M_Can_Berg, Berg_Doc_Status, Health_In_Out_t, "
            "Fact_Code) VALUES (?, ?, '05/10/2566', 100, 'FC', '0', '12')"));
        for (int i = seq; i < seq + n; ++i) {
            Transaction tx(db);
            Database::run(q, {QStringLiteral("B%1").arg(i), QStringLiteral("HQ2500/%1").arg(ZeroPad(i % g_employees + 1, 7))});
            tx.commit();
        }
    }
    seq += n;
    return t.nsecsElapsed() / 1e3 / n;
}

// What the statistics' running totals cost: a claim insert on its own and
// whole saves of 1 clerk and of 8 clerks of one faculty, with the totals'
// triggers and without, taking turns (on the database before the claims are
// loaded, so that counting the totals again in between costs nothing).
void measureTotalsCost(Database &db, const QString &url)
{
    if (db.isPostgres())
        db.exec(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE bench_insert_claims(first int, n int) LANGUAGE plpgsql AS $$ BEGIN "
            "FOR i IN first .. first + n - 1 LOOP "
            "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Date_Ent, M_Can_Berg, Berg_Doc_Status, Health_In_Out_t, "
            "Fact_Code) VALUES ('B' || i, 'HQ2500/' || lpad((i % %1 + 1)::text, 7, '0'), '05/10/2566', 100, 'FC', "
            "'0', '12'); COMMIT; END LOOP; END $$")
                    .arg(g_employees));
    const auto [facts, staff] = clerks(db);
    QList<double> on[3], off[3];
    const auto measure = [&](QList<double> *into) {
        into[0] << insertMicros(db, bench::Smoke() ? 50 : 5000);
        const Opener asOwner = [&] { return Database::open(url); };
        into[1] << saveRate(asOwner, {staff[0]}, {facts[0]}, 1, kOneClerkSaves);
        into[2] << saveRate(asOwner, {staff[0]}, {facts[0]}, 8, kEachOfEightSaves);
    };
    for (int run = 0; run < bench::Runs(3); ++run) {
        measure(on);
        {
            Transaction tx(db);
            DeferredClaimTotals setAside(db);   // never counted: the triggers stay off
            tx.commit();
        }
        measure(off);
        Transaction tx(db);
        CreateClaimTotals(db);   // back, and counted again
        tx.commit();
    }
    line(QStringLiteral("claim insert and commit alone: with running totals / without"),
         QStringLiteral("%1 / %2 us").arg(median(on[0]), 0, 'f', 0).arg(median(off[0]), 0, 'f', 0),
         QStringLiteral("+%1 us each%2").arg(median(on[0]) - median(off[0]), 0, 'f', 0)
             .arg(db.isPostgres() ? QStringLiteral(" (server only: a procedure's loop)") : QString()));
    const char *what[] = {"claim save, 1 clerk: with running totals / without",
                          "claim save, 8 clerks of one faculty: with running totals / without"};
    for (int k = 0; k < 2; ++k)
        line(QLatin1String(what[k]),
             QStringLiteral("%1 / %2 saves/s").arg(median(on[k + 1]), 0, 'f', 0).arg(median(off[k + 1]), 0, 'f', 0),
             QStringLiteral("%1 x").arg(median(on[k + 1]) / median(off[k + 1]), 0, 'f', 2));
}

// What the audit trail costs a claim save: 1 clerk and 8 clerks of one
// faculty, as the owner and (PostgreSQL) through a faculty clerk's own login,
// with the trail and without, taking turns. The 8 clerks share the chain's
// tail at every commit. The chain is verified at the end.
void measureAuditCost(Database &db, const QString &url)
{
    const auto [facts, staff] = clerks(db);
    const Opener asOwner = [&] { return Database::open(url); };
    const Opener asUser = clerkLogin(db, QStringLiteral("bench_audit_"), facts[0], asOwner);
    QList<double> on[4], off[4];
    const auto measure = [&](QList<double> *into) {
        freshCredit(db);
        into[0] << saveRate(asOwner, {staff[0]}, {facts[0]}, 1, kOneClerkSaves);
        freshCredit(db);
        into[1] << saveRate(asOwner, {staff[0]}, {facts[0]}, 8, kEachOfEightSaves);
        if (!db.isPostgres())
            return;
        freshCredit(db);
        into[2] << saveRate(asUser, {staff[0]}, {facts[0]}, 1, kOneClerkSaves);
        freshCredit(db);
        into[3] << saveRate(asUser, {staff[0]}, {facts[0]}, 8, kEachOfEightSaves);
    };
    for (int run = 0; run < bench::Runs(3); ++run) {
        // Which goes first changes from run to run.
        bench::SetAuditTrail(db, run % 2 == 0);
        measure(run % 2 == 0 ? on : off);
        bench::SetAuditTrail(db, run % 2 != 0);
        measure(run % 2 == 0 ? off : on);
    }
    bench::SetAuditTrail(db, true);
    const char *what[] = {"claim save, 1 clerk: with the audit trail / without",
                          "claim save, 8 clerks of one faculty: with the audit trail / without",
                          "claim save, 1 clerk, own login: with the audit trail / without",
                          "claim save, 8 clerks of one faculty, own login: with the audit trail / without"};
    for (int k = 0; k < 4; ++k)
        if (!on[k].isEmpty())
            line(QLatin1String(what[k]),
                 QStringLiteral("%1 / %2 saves/s").arg(median(on[k]), 0, 'f', 0).arg(median(off[k]), 0, 'f', 0),
                 QStringLiteral("%1 x; goal at least 0.85").arg(median(on[k]) / median(off[k]), 0, 'f', 2));
    QElapsedTimer t;
    t.start();
    const AuditVerifyResult verified = VerifyAuditTrail(db);
    line(QStringLiteral("audit-verify after the races: %1 transactions, %2 rows").arg(verified.links).arg(verified.rows),
         ms(t.elapsed()), verified.ok() ? QStringLiteral("the chain holds") : verified.firstBroken);
}

// ---- Search ----------------------------------------------------------------

EmployeeSearchQuery nameQuery(const QString &prefix)
{
    EmployeeSearchQuery q;
    q.firstName = prefix;
    q.factCode = kFaculty;
    return q;
}

void measureSearch(Database &db, std::mt19937 &rng)
{
    // Prefixes as clerks type them: the first three letters of the names of
    // employees picked at random, so common names come up more often.
    QStringList prefixes;
    for (int i = 0; prefixes.size() < 20 && i < 200; ++i) {
        const QString from = QStringLiteral("HQ2500/%1").arg(ZeroPad(int(rng() % unsigned(g_employees)) + 1, 7));
        const QString name = db.scalar(QStringLiteral("SELECT Emp_F_Name FROM T_Emp_Gov_Histry WHERE Fact_code = ? "
                                                      "AND HQ_ID >= ? ORDER BY HQ_ID LIMIT 1"),
                                       {kFaculty, from})
                                 .toString();
        if (name.size() >= 3)
            prefixes << name.left(3);
    }
    QList<double> firstPage, whole, found;
    for (int run = 0; run < bench::Runs(3); ++run)
        for (const QString &p : prefixes) {
            QElapsedTimer t;
            t.start();
            const int n = CountEmployees(db, nameQuery(p));
            SearchEmployees(db, nameQuery(p), 0, 100);
            firstPage << t.nsecsElapsed() / 1e6;
            t.restart();
            SearchEmployees(db, nameQuery(p));
            whole << t.nsecsElapsed() / 1e6;
            found << n;
        }
    const double goal = g_employees >= 1000000 ? 10.0 : 5.0;
    line(QStringLiteral("search, 3-letter first-name prefix, one faculty (count + first 100)"),
         ms(median(firstPage)),
         QStringLiteral("%1 x the %2 ms goal; %3 found (median of %4 prefixes x 3)")
             .arg(median(firstPage) / goal, 0, 'f', 2).arg(goal).arg(median(found)).arg(prefixes.size()));
    line(QStringLiteral("search, same, every row read at once"), ms(median(whole)),
         QStringLiteral("%1 x count + first 100").arg(median(whole) / std::max(0.001, median(firstPage)), 0, 'f', 2));

    // One letter through the window's search block: the count and the first
    // screen of rows in the grid.
    ScriptedPrompt prompt;
    Session s = saveSession();
    s.userFactCode = kFaculty;
    s.entryMode = QStringLiteral("FC");
    EmployeeSearchBlock block(EmployeeSearchConfig{}, s, db);
    block.resize(1280, 700);
    block.show();
    auto *box = block.findChild<QLineEdit *>(QStringLiteral("edtEmp_F_Name"));
    for (const QString &letter : {QStringLiteral("ส"), QStringLiteral("ก"), QStringLiteral("เ")}) {
        box->setText(letter);
        QList<double> times;
        for (int run = 0; run < bench::Runs(3); ++run) {
            QElapsedTimer t;
            t.start();
            block.search();
            QCoreApplication::processEvents();
            times << t.nsecsElapsed() / 1e6;
        }
        line(QStringLiteral("search block, first name \"%1\", one faculty: first screen").arg(letter), ms(median(times)),
             QStringLiteral("%1 x the 100 ms goal; %2 found, grid of %3 rows")
                 .arg(median(times) / 100, 0, 'f', 2).arg(block.grid()->dataRowCount()).arg(block.grid()->rowCount()));
    }
    EmployeeSearchQuery sample = nameQuery(prefixes.value(0, QStringLiteral("สมช")));
    plan(db, "search count",
         QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE 1 = 1 AND Fact_code = ? AND Emp_Status = 'A' AND ")
             + db.prefixMatch(QStringLiteral("Emp_F_Name")) + QStringLiteral(" AND Emp_L_Name IS NOT NULL"),
         {kFaculty, sample.firstName + u'%'});
    plan(db, "search page",
         QStringLiteral("SELECT Emp_SSN, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, HQ_ID, Emp_Position, "
                        "Fact_code FROM T_Emp_Gov_Histry WHERE HQ_ID IN (SELECT HQ_ID FROM T_Emp_Gov_Histry WHERE 1 = 1 "
                        "AND Fact_code = ? AND Emp_Status = 'A' AND ")
             + db.prefixMatch(QStringLiteral("Emp_F_Name")) + QStringLiteral(" AND Emp_L_Name IS NOT NULL ORDER BY ")
             + db.thaiOrder(QStringLiteral("Emp_F_Name")) + QStringLiteral(", HQ_ID LIMIT ? OFFSET ?) ORDER BY ")
             + db.thaiOrder(QStringLiteral("Emp_F_Name")) + QStringLiteral(", HQ_ID"),
         {kFaculty, QStringLiteral("ส%"), QStringLiteral("100"), QStringLiteral("0")});
}

// ---- Monthly reprint list ----------------------------------------------------

void measureMonthlyList(Database &db)
{
    QList<double> times, listed;
    for (int run = 0; run < bench::Runs(3); ++run)
        for (int m = 1; m <= 12; ++m) {
            QElapsedTimer t;
            t.start();
            listed << ListClaimsForReprint(db, kFaculty, ReprintPeriod::Month, QStringLiteral("%1/2565").arg(ZeroPad(m, 2))).size();
            times << t.nsecsElapsed() / 1e6;
        }
    line(QStringLiteral("reprint list of one month, one faculty"), ms(median(times)),
         QStringLiteral("%1 x the 20 ms goal; %2 claims listed (median of 12 months x 3)")
             .arg(median(times) / 20, 0, 'f', 2).arg(median(listed)));
    plan(db, "monthly reprint list",
         QStringLiteral("SELECT p.Berg_Doc_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, p.M_Can_Berg, "
                        "p.Date_Ent FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                        "WHERE p.Fact_Code = ? AND p.Berg_Type_Code IN ('FAE', 'HPE') AND p.Berg_Doc_Status <> 'NO' "
                        "AND SUBSTR(p.Date_Ent, 4, 7) = ? ORDER BY p.Date_Ent, p.Berg_Doc_ID"),
         {kFaculty, QStringLiteral("03/2565")});
}

int runBench()
{
    test::TestDatabase t(QDateTime(QDate(2023, 10, 5), QTime(9, 30)));
    // Loads and plans are the owner's; the saves run both ways.
    Database &db = t.owner();
    // The cost of the commit-time checks: the same run without them.
    const bool without = qEnvironmentVariableIsSet("BENCH_WITHOUT_INVARIANTS");
    if (without)
        DropInvariants(db);
    std::printf("engine %s: %d employees, %d claims%s; load average %s\n", qPrintable(test::EngineName()), g_employees,
                g_claims, without ? " (without the commit-time checks)" : "", qPrintable(load()));
    // The server's page cache decides whether a million claims still fit.
    if (db.isPostgres())
        std::printf("  server shared_buffers %s\n", qPrintable(db.scalar(QStringLiteral("SHOW shared_buffers")).toString()));
    std::mt19937 rng(11);
    QElapsedTimer timer;
    timer.start();
    GenerateEmployees(db, g_employees, 7);
    line(QStringLiteral("welfare-admin generate: %1 employees").arg(g_employees), ms(timer.elapsed()),
         QStringLiteral("%1 x the 60 s goal per 1,000,000").arg(timer.elapsed() / 60000.0 * 1e6 / g_employees, 0, 'f', 2));
    analyze(db);

    if (g_auditOnly) {
        measureAuditCost(db, t.url());
        return g_refusals ? 3 : 0;
    }
    const PgBench pg(db.isPostgres());
    const SaveFigures empty = measureSaves(db, t.url(), pg);
    printSaves("no claims stored", empty, db.isPostgres(), nullptr);
    measureTotalsCost(db, t.url());

    timer.restart();
    loadClaims(db, rng);
    analyze(db);
    line(QStringLiteral("load %1 claims (bulk) and ANALYZE").arg(g_claims), ms(timer.elapsed()), {});
    const SaveFigures full = measureSaves(db, t.url(), pg);
    printSaves("claims stored", full, db.isPostgres(), &empty);
    if (db.isPostgres())
        line(QStringLiteral("claim save, 1 clerk: pgbench ratio with claims / without"),
             QString::number(full.one.ratio / empty.one.ratio, 'f', 2), QStringLiteral("goal: at least 1/1.2 = 0.83"));

    measureSearch(db, rng);
    measureMonthlyList(db);
    std::printf("  load average at the end %s\n", qPrintable(load()));
    return g_refusals ? 3 : 0;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_medical [employees] [claims] [audit]\n"
    "  The medical claim cycle on a large database: generate, claim saves by 1 and 8\n"
    "  clerks next to pgbench's TPC-B, employee search and the monthly reprint list.\n"
    "  employees  staff generated (default 100000, at least 1000)\n"
    "  claims     claims loaded before the second round of saves (default 300000)\n"
    "  audit      only what the audit trail costs a save\n"
    "  SQLite always; PostgreSQL too when PGHOST is set (e.g. inside pg_virtualenv).\n";
} // namespace

int main(int argc, char **argv)
{
    if (const int help = welfare::bench::HandleHelp(argc, argv, kUsage); help >= 0)
        return help;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        g_employees = std::max(1000, QString::fromLocal8Bit(argv[1]).toInt());
    if (argc > 2)
        g_claims = std::max(1000, QString::fromLocal8Bit(argv[2]).toInt());
    g_auditOnly = argc > 3 && qstrcmp(argv[3], "audit") == 0;
    char *none[] = {argv[0], nullptr};
    return test::RunForEachEngine(1, none, [](int, char **) { return runBench(); });
}
