// welfare-admin check: the program's own work leaves nothing to report; a
// row written behind its back, that breaks what the rows must agree on, is
// found and named by its keys.
#include "TestDatabase.h"
#include "PaidClaimFixture.h"
#include "db/Counters.h"
#include "db/IntegrityCheck.h"
#include "db/Roles.h"
#include "vouchers/VoucherService.h"

#include <QtTest>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

using Work = test::PaidClaimWork;

// Runs the shared paid-claim fixture once on a fresh test database. The keys it returns (sent
// claim, open claim, control summary, voucher number) are what the placeholders in the
// hand-written rows below are replaced with.
Work doWork(TestDatabase &t) { return test::DoPaidClaimWork(t); }

// Turns each integrity finding into "check: keys" so a test can compare the whole report as a
// string list. An empty list means no check found anything.
QStringList checks(Database &db)
{
    QStringList out;
    for (const IntegrityFinding &f : CheckIntegrity(db))
        out << f.check + ": " + f.keys;
    return out;
}

} // namespace

class TestIntegrity : public QObject {
    Q_OBJECT
private slots:
    void programWorkAgrees()
    {
        TestDatabase t;
        const Work w = doWork(t);
        // All four keys must be present first. Otherwise an empty report could mean nothing was
        // written, rather than that everything agrees.
        QVERIFY(!w.sentClaim.isEmpty() && !w.openClaim.isEmpty() && !w.summaryId.isEmpty() && !w.voucherNo.isEmpty());
        QCOMPARE(checks(t.db()), QStringList());
    }

    // Each row written behind the program's back, and what the check says.
    void rowsWrittenByHandAreFound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("found");
        // Each row pairs SQL with the one finding it must cause. The placeholders :sent, :open,
        // :summary and :voucher in both columns are replaced with the fixture's keys before use.
        // The counter rows set a run number back (for example Run_No 2 for faculty 12) so the
        // counter lags behind numbers already issued.
        QTest::newRow("running total") << "UPDATE T_Claim_Month_Total SET Claim_Count = Claim_Count + 1"
                                       << "running totals: month 10/2566, faculty 12, kind 0, status FC";
        QTest::newRow("claim counter behind") << "UPDATE T_Berg_Runno SET Run_No = 2 WHERE Fact_Code = '12'"
                                              << "claim numbers: T_Berg_Runno 122567";
        QTest::newRow("summary counter behind") << "UPDATE T_Sent_HQ_RunNo SET Run_No = 1"
                                                << "control-summary numbers: T_Sent_HQ_RunNo 2567";
        QTest::newRow("voucher counter behind") << "UPDATE T_PVR_Runno SET Run_No = 1"
                                                << "voucher numbers: T_PVR_Runno 2567";
        QTest::newRow("sent claim reopened") << "UPDATE T_PAY_Health SET Berg_Doc_Status = 'FC' WHERE Berg_Doc_ID = ':sent'"
                                             << "control summaries: :summary / :sent";
        QTest::newRow("open claim marked sent") << "UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ' WHERE Berg_Doc_ID = ':open'"
                                                << "control summaries: :open";
        QTest::newRow("summary in two vouchers")
            << "INSERT INTO T_PV (PVR_NO, Sent_Doc_Status, Fact_Code) VALUES ('PVR2567/0000912', 'A', '12'); "
               "INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID, Order_No) VALUES ('PVR2567/0000912', ':summary', 1)"
            << "vouchers: :voucher / :summary";
        QTest::newRow("paid summary back to sent") << "UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'A'"
                                                   << "vouchers: :voucher / :summary";
        QTest::newRow("voucher cancelled, summary still paid") << "UPDATE T_PV SET Sent_Doc_Status = 'C'"
                                                               << "vouchers: :summary";
    }
    void rowsWrittenByHandAreFound()
    {
        QFETCH(QString, sql);
        QFETCH(QString, found);
        TestDatabase t;
        const Work w = doWork(t);
        const auto fill = [&](QString s) {
            return s.replace(":sent", w.sentClaim).replace(":open", w.openClaim).replace(":summary", w.summaryId)
                .replace(":voucher", w.voucherNo);
        };
        // The statements are written through the owner's connection, past the service layer, so
        // they can break what the program keeps in agreement. Splitting on "; " runs the
        // two-statement row in order: the voucher header first, then its detail.
        for (const QString &statement : fill(sql).split("; "))
            test::OwnerOf(t.db()).exec(statement);
        const QStringList got = checks(t.db());
        // Only containment is checked, because one hand-written row may break more than one
        // agreement. The full report is printed when the expected finding is missing.
        QVERIFY2(got.contains(fill(found)), qPrintable(got.join('\n')));
    }

    // On a shared database an active user must have a login that works.
    void activeUserWithoutLoginIsFound()
    {
        // Only the Postgres engine gives each user a login role, so other engines skip this test.
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("login roles are the shared database's");
        TestDatabase t;
        Database &owner = t.owner();
        owner.exec("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code) "
                   "VALUES (7, 'nida', 'x', 'A', 3, '12')");
        // The newly inserted active user must pass first, so that the later finding comes from the
        // role change alone.
        QCOMPARE(checks(owner), QStringList());
        // NOLOGIN leaves the T_USER row active without a working login. The finding names the row
        // by its ID and username.
        owner.exec(QStringLiteral("ALTER ROLE \"%1\" NOLOGIN").arg(UserRoleName(InstalledRolePrefix(owner), "nida")));
        QCOMPARE(checks(owner), QStringList{"users: T_USER 7 (nida)"});
    }
};

WELFARE_DB_TEST_MAIN(TestIntegrity)
#include "tst_integrity.moc"
