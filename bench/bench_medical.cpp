// Timings of the medical claim cycle on a large database: employee search
// by first-name prefix, claim save, and the reprint list of one month. Runs
// on SQLite, then on PostgreSQL when PGHOST is set.
//
//   bench_medical [claims]     (default 300000 claims over 100,000 employees)
#include "TestDatabase.h"

#include "claims/core/ClaimForm.h"
#include "claims/core/MedicalClaimService.h"
#include "common/Utility.h"
#include "db/DemoData.h"
#include "db/Transaction.h"
#include "ui/EmployeeSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace welfare;

namespace {

constexpr int kEmployees = 100000;

void note(const char *what, double ms, int runs)
{
    std::printf("  %-44s %10.2f ms total %9.3f ms each (%d runs)\n", what, ms, ms / runs, runs);
    std::fflush(stdout);
}

// The plan of a statement; the sample values are constants of this program,
// written in place because PostgreSQL cannot prepare EXPLAIN with parameters.
void explain(Database &db, QString sql, const QStringList &values)
{
    for (const QString &v : values)
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v + QLatin1Char('\''));
    QSqlQuery q = db.exec((db.isPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
    while (q.next())
        std::printf("      plan: %s\n", qPrintable(q.value(db.isPostgres() ? 0 : 3).toString()));
}

int runBench(int claims)
{
    test::TestDatabase t(QDateTime(QDate(2023, 10, 5), QTime(9, 30)));
    Database &db = t.db();
    std::printf("engine %s\n", qPrintable(test::EngineName()));
    QElapsedTimer timer;
    timer.start();
    GenerateEmployees(db, kEmployees, 7);
    note("generate 100,000 employees", timer.elapsed(), 1);

    // Claims spread over the faculties and the twelve months of 2566.
    QList<std::pair<QString, QString>> staff; // HQ_ID, Fact_code
    QSqlQuery all = db.exec(QStringLiteral("SELECT HQ_ID, Fact_code FROM T_Emp_Gov_Histry"));
    while (all.next())
        staff << std::make_pair(all.value(0).toString(), all.value(1).toString());
    std::mt19937 rng(11);
    timer.restart();
    {
        Transaction tx(db);
        QSqlQuery ins = db.prepare(QStringLiteral(
            "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Time_Ent, "
            "Vong_M_Befor, M_Can_Berg, Berg_Doc_Status, User_Type, Ent_From, Health_In_Out_t, Fact_Code, "
            "Berg_Type_Code, Ent_User) VALUES (?, ?, '2566', ?, ?, ?, '10:00:00', 20000, ?, ?, 'U', 'HRR', '0', ?, "
            "'FAE', 'bench')"));
        for (int i = 1; i <= claims; ++i) {
            const auto &e = staff[rng() % staff.size()];
            const QString date = QStringLiteral("%1/%2/%3")
                                     .arg(ZeroPad(rng() % 28 + 1, 2), ZeroPad(rng() % 12 + 1, 2))
                                     .arg(rng() % 4 == 0 ? 2565 : 2566);
            const double amount = 100 + rng() % 5000;
            const char *status = (rng() % 10 == 0) ? "NO" : (rng() % 3 == 0 ? "HQ" : "FC");
            Database::run(ins, {QStringLiteral("X%1/%2").arg(e.second, ZeroPad(i, 7)), e.first, date, amount, date,
                                amount, QLatin1String(status), e.second});
        }
        tx.commit();
    }
    note("generate claims", timer.elapsed(), 1);
    std::printf("  claims: %d\n", claims);

    // Employee search by first-name prefix within a faculty, as the entry window does.
    const QStringList prefixes{QStringLiteral("สม"), QStringLiteral("กา"), QStringLiteral("ปร"), QStringLiteral("วิ"),
                               QStringLiteral("ส"), QStringLiteral("น")};
    int found = 0;
    const int searches = 60;
    timer.restart();
    for (int i = 0; i < searches; ++i) {
        EmployeeSearchQuery q;
        q.firstName = prefixes[i % prefixes.size()];
        q.factCode = QStringLiteral("12");
        found += SearchEmployees(db, q).size();
    }
    note("employee search, first-name prefix, faculty", timer.elapsed(), searches);
    std::printf("      (%d rows found on average)\n", found / searches);

    // Claim saves against fresh and existing credit lines.
    Session s;
    s.curDate = QStringLiteral("05/10/2566");
    s.budYear = QStringLiteral("2567");
    s.loginUserType = QStringLiteral("U");
    s.loginUserName = QStringLiteral("bench");
    const int saves = 300;
    timer.restart();
    for (int i = 0; i < saves; ++i) {
        const auto &e = staff[rng() % staff.size()];
        MedicalClaimDraft d;
        d.factCode = e.second;
        d.employee.hqId = e.first;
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
        const SavedClaim c = SaveMedicalClaim(db, s, d);
        if (!c.saved())
            std::printf("      refused: %s\n", qPrintable(c.message));
    }
    note("claim save (3 receipts, 2 patients)", timer.elapsed(), saves);

    // The reprint list of one month for one faculty.
    const int lists = 30;
    int listed = 0;
    timer.restart();
    for (int i = 0; i < lists; ++i)
        listed += ListClaimsForReprint(db, QStringLiteral("12"), ReprintPeriod::Month,
                                       QStringLiteral("%1/2566").arg(ZeroPad(i % 12 + 1, 2)))
                      .size();
    note("reprint list of one month, one faculty", timer.elapsed(), lists);
    std::printf("      (%d claims listed on average)\n", listed / lists);
    explain(db,
            QStringLiteral("SELECT p.Berg_Doc_ID FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                           "WHERE p.Fact_Code = ? AND p.Berg_Type_Code IN ('FAE', 'HPE') AND p.Berg_Doc_Status <> 'NO' "
                           "AND SUBSTR(p.Date_Ent, 4, 7) = ? ORDER BY p.Date_Ent, p.Berg_Doc_ID"),
            {QStringLiteral("12"), QStringLiteral("03/2566")});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int claims = argc > 1 ? std::max(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 300000;
    return test::RunForEachEngine(argc, argv, [claims](int, char **) { return runBench(claims); });
}
