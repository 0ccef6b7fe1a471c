// Withdrawals and sends of control summaries at once, on credit lines they
// share: every one lands, and every credit line ends exact.
#include "tst_summary_fixture.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/education/EducationClaimService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/overlimit/OverLimitClaimService.h"

#include <QApplication>
#include <QAtomicInt>
#include <QThread>
#include <QtTest>

using namespace welfare;
using welfare::test::SummaryFixture;
using welfare::test::TestDatabase;

class TestSummaryRace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    // Four employees (credit lines). Each round sends four summaries whose
    // claims, in claim-number order, walk the lines backwards, then races
    // their four withdrawals against two sends of open claims walking the
    // same lines forwards.
    void withdrawalsAndSendsOnSharedLines()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        const QStringList employees{"HQ2560/000001", "HQ2560/000002", "HQ2560/000003", "HQ2560/000004"};
        // Each credit line starts with nothing used, and e.right(4) gives EMP IDs 0001 to 0004.
        for (const QString &e : employees)
            f.employee(e, e.right(4), "สมชาย", "12", 0, 0);
        // The family is built by hand: sent type FAE, claims of type FAE, and the credit rule
        // CreditOfSummaryType gives for FAE.
        SummaryFamily family;
        family.sentDocType = "FAE";
        family.bergTypeCodes = {"FAE"};
        family.credit = CreditOfSummaryType("FAE");

        int claimNo = 0;
        // Adds an open claim of 100 on the given line under the next claim number, so each new
        // claim gets a higher number than the one before.
        const auto newClaim = [&](const QString &hqId) {
            const QString id = QStringLiteral("122567/%1").arg(++claimNo, 7, 10, QLatin1Char('0'));
            f.claim(id, hqId, {{"0", 100}}, "12", "0", "FAE");
            return id;
        };
        const int rounds = 4;
        double expectedSent = 0;   // HQ_T_U_H of each line at the end
        for (int round = 0; round < rounds; ++round) {
            QStringList toWithdraw;
            for (int s = 0; s < 4; ++s) {
                QStringList ids;
                // Employees 4, 3, 2, 1 get ascending claim numbers, so in claim-number order this
                // summary touches the lines backwards.
                for (int e = 3; e >= 0; --e)
                    ids << newClaim(employees[e]);
                // Each of these four sends raises every line by 100, so before the race each line
                // stands at expectedSent + 400.
                const SendResult sent = SendSummary(t.db(), family, SummaryFixture::session(), "12", ids);
                QVERIFY(sent.ok());
                toWithdraw << sent.summaryId;
            }
            QList<QStringList> toSend(2);
            // The two sends to race each hold one new claim per line for employees 1 to 4,
            // touching the lines forwards.
            for (int s = 0; s < 2; ++s)
                for (int e = 0; e < 4; ++e)
                    toSend[s] << newClaim(employees[e]);

            QAtomicInt failures;
            QList<QThread *> workers;
            // Four withdrawals and two sends run at once, each on its own connection. summary and
            // ids are copied into the lambdas; the rest is shared by reference.
            for (const QString &summary : toWithdraw)
                workers << QThread::create([&, summary] {
                    try {
                        auto db = t.connect();
                        // A refused withdrawal or send counts as a failure just like an exception:
                        // here every operation must land, with no retry.
                        if (!WithdrawSummary(*db, summary).ok())
                            failures.fetchAndAddRelaxed(1);
                    } catch (const std::exception &e) {
                        qWarning() << "withdrawal:" << e.what();
                        failures.fetchAndAddRelaxed(1);
                    }
                });
            for (const QStringList &ids : toSend)
                workers << QThread::create([&, ids] {
                    try {
                        auto db = t.connect();
                        if (!SendSummary(*db, family, SummaryFixture::session(), "12", ids).ok())
                            failures.fetchAndAddRelaxed(1);
                    } catch (const std::exception &e) {
                        qWarning() << "send:" << e.what();
                        failures.fetchAndAddRelaxed(1);
                    }
                });
            for (QThread *w : workers)
                w->start();
            for (QThread *w : workers) {
                w->wait();
                delete w;
            }
            QCOMPARE(failures.loadRelaxed(), 0);
            expectedSent += 2 * 100;
            for (const QString &e : employees)
                QCOMPARE(f.hqUsed(e), expectedSent);
        }
        // Withdrawn summaries keep their header: each round adds 4 withdrawn and 2 sent headers,
        // and the 4 withdrawn ones are marked C.
        QCOMPARE(f.count("T_Sent_HQ_Detail"), rounds * 6);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_Sent_HQ_Detail WHERE Sent_Doc_Status = 'C'").toInt(), rounds * 4);
        // Only the 8 claims of each round's two racing sends stay at HQ; the withdrawn claims no
        // longer count.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_Status = 'HQ'").toInt(), rounds * 8);
    }
};

WELFARE_DB_TEST_MAIN(TestSummaryRace)
#include "tst_summary_race.moc"
