// Timings of the statistics by welfare category on a large database: claims
// per month of one entry year and of every year, the same per month and
// faculty, and sent summaries per month, with the plans the engine chose
// and the machine's load average (the timings are only as quiet as it).
// Runs on SQLite, then on PostgreSQL when PGHOST is set.
//
//   bench_statistics [claims]     (default 1,000,000 claims over 100,000 employees;
//                                  a tenth as many employees as claims)
#include "BenchArgs.h"
#include "TestDatabase.h"
#include "common/Utility.h"
#include "db/BulkLoad.h"
#include "db/ClaimTotals.h"
#include "db/DemoData.h"
#include "db/Transaction.h"
#include "reports/StatisticsService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <cstdio>
#include <random>

using namespace welfare;

namespace {

// main takes the employee count from the claim count, and RunForEachEngine calls runBench once for
// each engine. runBench fills a fresh test database with employees, then claims, sent summaries
// and the links between them in one transaction. It then times each statistics query over several
// runs and prints the plan of each claims query. Timing and plan printing both walk the cases
// table, so the same criteria are both measured and explained. The random draws use fixed seeds.
int g_employees = 100000;   // a tenth of the claims, 1,000 at least, 100,000 at most
// Drawn uniformly by rng() % 9; "0" fills three of the nine slots, so about a third of claims get
// it.
const char *const kKinds[] = {"0", "0", "0", "1", "E", "M", "N", "S", "Z"};

void note(const char *what, double ms, int runs)
{
    // Prints the total over all runs and the average of one run.
    std::printf("  %-52s %10.2f ms total %9.3f ms each (%d runs)\n", what, ms, ms / runs, runs);
    std::fflush(stdout);
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QStringLiteral("unknown");
}

template <class F>
void timeIt(const char *what, int runs, F &&f)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype rows = 0;
    for (int i = 0; i < runs; ++i)
        rows += f();
    note(what, timer.elapsed(), runs);
    std::printf("      (%lld grouped rows each)\n", static_cast<long long>(rows / runs));
}

int runBench(int claims)
{
    test::TestDatabase t(QDateTime(QDate(2023, 10, 5), QTime(9, 30)));
    Database &db = t.owner();   // generate and bulk loads are the owner's
    std::printf("engine %s, load average %s\n", qPrintable(test::EngineName()), qPrintable(loadAverage()));
    QElapsedTimer timer;
    timer.start();
    GenerateEmployees(db, g_employees, 7);
    note(qPrintable(QStringLiteral("generate %1 employees").arg(g_employees)), timer.elapsed(), 1);
    QList<std::pair<QString, QString>> staff;
    // Every employee's HQ_ID and faculty code are loaded once, so each claim can pick one without
    // a query.
    QSqlQuery all = db.exec(QStringLiteral("SELECT HQ_ID, Fact_code FROM T_Emp_Gov_Histry"));
    while (all.next())
        staff << std::make_pair(all.value(0).toString(), all.value(1).toString());
    std::mt19937 rng(13);
    timer.restart();
    {
        // Claims entered over four years, every kind, a tenth cancelled;
        // one summary per 20 claims. The running totals are counted once at
        // the end, as every bulk load does.
        Transaction tx(db);
        DeferredIndexes indexes(db, {QStringLiteral("T_PAY_Health"), QStringLiteral("T_Sent_HQ"),
                                     QStringLiteral("T_Sent_HQ_Detail")});
        DeferredClaimTotals totals(db);
        const QStringList claimColumns{"Berg_Doc_ID", "HQ_ID",     "Pay_Year",        "Date_berg",
                                       "T_M_Berg",    "Date_Ent",  "Time_Ent",        "M_Can_Berg",
                                       "Berg_Doc_Status", "Health_In_Out_t", "Fact_Code", "Berg_Type_Code",
                                       "Ent_User"};
        QList<QVariantList> claimRows, sentRows, summaryRows;
        // Inserts the pending claims, then the summaries, then the links, and empties all three
        // batches. It runs every 20,000 claims and once after the loop.
        const auto flush = [&] {
            db.bulkInsert(QStringLiteral("T_PAY_Health"), claimColumns, claimRows);
            db.bulkInsert(QStringLiteral("T_Sent_HQ_Detail"),
                          {"Sent_HQ_Doc_ID", "Sent_Date", "Sent_Time", "Sent_Doc_Status", "Sent_Doc_Type", "Fact_Code",
                           "Sent_User"},
                          summaryRows);
            db.bulkInsert(QStringLiteral("T_Sent_HQ"), {"Berg_Doc_ID", "Sent_HQ_Doc_ID", "Order_No"}, sentRows);
            claimRows.clear();
            sentRows.clear();
            summaryRows.clear();
        };
        QString summaryId;
        for (int i = 1; i <= claims; ++i) {
            const auto &e = staff[rng() % staff.size()];
            // Entry years run from 2563 to 2566; the stored Pay_Year is the year plus one.
            const int year = 2563 + int(rng() % 4);
            const QString date = QStringLiteral("%1/%2/%3")
                                     .arg(ZeroPad(rng() % 28 + 1, 2), ZeroPad(rng() % 12 + 1, 2))
                                     .arg(year);
            const double amount = 100 + rng() % 5000;
            // NO is one draw in ten; of the rest, one in three is HQ and the others FC, so about
            // 30% of claims are HQ (9/10 * 1/3).
            const char *status = (rng() % 10 == 0) ? "NO" : (rng() % 3 == 0 ? "HQ" : "FC");
            // The X prefix marks generated claims; ChargeLoadedClaims below selects them with LIKE
            // 'X%'.
            const QString id = QStringLiteral("X%1/%2").arg(e.second, ZeroPad(i, 7));
            claimRows << QVariantList{id, e.first, QString::number(year + 1), date, amount, date,
                                      QStringLiteral("10:00:00"), amount, QLatin1String(status),
                                      QLatin1String(kKinds[rng() % 9]), e.second, QStringLiteral("FAE"),
                                      QStringLiteral("bench")};
            if (QLatin1String(status) == QLatin1String("HQ")) {
                // A new summary starts only when the HQ claim's index has i % 20 == 1, or when
                // there is none yet. Other HQ claims join the current summary, so one summary can
                // cover HQ claims from many indices.
                if (i % 20 == 1 || summaryId.isEmpty()) {
                    summaryId = QStringLiteral("HQ%1/%2%3").arg(year + 1).arg(ZeroPad(i, 6)).arg(e.second);
                    summaryRows << QVariantList{summaryId, date, QStringLiteral("08:00:00"),
                                                QLatin1String(rng() % 2 ? "A" : "P"), QStringLiteral("FAE"), e.second,
                                                QStringLiteral("bench")};
                }
                // The claim's loop index serves as its Order_No.
                sentRows << QVariantList{id, summaryId, i};
            }
            // Flushing every 20,000 claims bounds the rows held in memory.
            if (claimRows.size() == 20000)
                flush();
        }
        flush();
        // Indexes are rebuilt before ChargeLoadedClaims, so its lookups can use them.
        indexes.rebuild();
        ChargeLoadedClaims(db, QStringLiteral("p.Berg_Doc_ID LIKE 'X%'"));
        note("generate claims and summaries", timer.elapsed(), 1);
        timer.restart();
        // The running totals are finished inside the transaction, before the commit.
        totals.finish();
        tx.commit();
    }
    note("count the running totals of every claim", timer.elapsed(), 1);
    std::printf("  claims: %d\n", claims);
    // Statistics gathered, and on PostgreSQL the pages marked all-visible as
    // autovacuum leaves a settled table, so index-only scans are possible.
    db.exec(db.isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));

    const int runs = bench::Runs(3);
    struct Case {
        const char *what;
        bool perFaculty;
        ClaimStatsCriteria criteria;
    };
    const Case cases[] = {
        {"claims by month, entry year 2566, normal", false, {ClaimStatusChoice::Normal, QStringLiteral("2566")}},
        {"claims by month, every year, every status", false, {ClaimStatusChoice::All, QString()}},
        {"claims by month, every year, normal", false, {ClaimStatusChoice::Normal, QString()}},
        {"claims by month and faculty, entry year 2566, normal", true,
         {ClaimStatusChoice::Normal, QStringLiteral("2566")}},
        {"claims by month and faculty, every year, every status", true, {ClaimStatusChoice::All, QString()}},
        {"claims by month and faculty, every year, normal", true, {ClaimStatusChoice::Normal, QString()}},
    };
    for (const Case &c : cases)
        timeIt(c.what, runs, [&] {
            return (c.perFaculty ? ClaimsByMonthAndFaculty(db, c.criteria) : ClaimsByMonth(db, c.criteria)).size();
        });
    timeIt("sent summaries by month, year 2566", runs, [&] { return SentSummariesByMonth(db, QStringLiteral("2566")).size(); });
    timeIt("health-right choice per faculty", runs, [&] { return HealthTypeChoiceRows(db).size(); });

    // The plans the engine chose, with the year written in.
    const QString explain = db.isPostgres() ? QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ")
                                            : QStringLiteral("EXPLAIN QUERY PLAN ");
    for (const Case &c : cases) {
        QVariantList binds;
        // Each ? is replaced in order by its bound value in single quotes, so EXPLAIN receives one
        // plain statement with the year written in.
        QString sql = c.perFaculty ? ClaimsByMonthAndFacultyStatement(db, c.criteria, binds)
                                   : ClaimsByMonthStatement(db, c.criteria, binds);
        for (const QVariant &b : binds)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + b.toString() + QLatin1Char('\''));
        std::printf("  plan of \"%s\":\n", c.what);
        QSqlQuery q = db.exec(explain + sql);
        while (q.next())
            std::printf("      %s\n", qPrintable(q.value(db.isPostgres() ? 0 : 3).toString()));
    }
    std::printf("  load average: %s\n", qPrintable(loadAverage()));
    return 0;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_statistics [claims]\n"
    "  The statistics by welfare category, with their plans.\n"
    "  claims  claims generated over four years (default 1000000), for a tenth\n"
    "          as many employees (1000 at least, 100000 at most)\n"
    "  SQLite always; PostgreSQL too when PGHOST is set.\n";
} // namespace

int main(int argc, char **argv)
{
    if (const int help = welfare::bench::HandleHelp(argc, argv, kUsage); help >= 0)
        return help;
    QApplication app(argc, argv);
    const int claims = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // One employee per ten claims, kept between 1,000 and 100,000: 50,000 claims gives 5,000
    // employees, and 5,000 claims gives 1,000.
    g_employees = std::clamp(claims / 10, 1000, 100000);
    return test::RunForEachEngine(argc, argv, [claims](int, char **) { return runBench(claims); });
}
