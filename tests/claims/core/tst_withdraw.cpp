// Withdrawing control summaries of every family and the summary lists of the
// reprint and withdrawal windows.
#include "tst_summary_fixture.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/education/EducationClaimService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/overlimit/OverLimitClaimService.h"

#include <QApplication>
#include <QThread>
#include <QtTest>

using namespace welfare;
using welfare::test::SummaryFixture;
using welfare::test::TestDatabase;

class TestWithdraw : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    // A sent summary of two claims (1,000 and 500, same employee and year)
    // is withdrawn: 'C', claims back at 'FC', the family's central used
    // amount lowered once by 1,500; a second withdrawal changes nothing.
    void withdrawalUndoesTheSend_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("medicalSent");  // HQ_T_U_H while sent
        QTest::addColumn<double>("copaySent");    // Hq_U_Copay while sent
        // Each row gives the family type and the used amounts expected while the summary is sent.
        // The employee starts at 500 in both HQ_T_U_H and Hq_U_Copay, and the claims total 1,000 +
        // 500 = 1,500. So "FAE" raises HQ_T_U_H to 2,000, "COP" raises Hq_U_Copay to 2,000, and
        // the other types leave both columns at 500.
        QTest::newRow("medical") << "FAE" << 2000.0 << 500.0;
        QTest::newRow("co-pay") << "COP" << 500.0 << 2000.0;
        QTest::newRow("education") << "EDU" << 500.0 << 500.0;
        QTest::newRow("other welfare") << "OTH" << 500.0 << 500.0;
        QTest::newRow("over-limit") << "OVM" << 500.0 << 500.0;
    }
    void withdrawalUndoesTheSend()
    {
        QFETCH(QString, type);
        QFETCH(double, medicalSent);
        QFETCH(double, copaySent);
        // Each data row gets a fresh database, so counters and used amounts never carry over from
        // one row to the next.
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย", "12", 500, 500);
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}}, "12", "0", type);
        f.claim("122567/0000002", "HQ2560/000001", {{"3", 500}}, "12", "0", type);
        // The family is built from the row's type alone. CreditOfSummaryType decides which used
        // column the send raises and the withdrawal lowers.
        SummaryFamily family;
        family.sentDocType = type;
        family.bergTypeCodes = {type};
        family.credit = CreditOfSummaryType(type);
        const SendResult sent = SendSummary(t.db(), family, SummaryFixture::session(), "12",
                                            {"122567/0000001", "122567/0000002"});
        QVERIFY(sent.ok());
        QCOMPARE(f.hqUsed("HQ2560/000001"), medicalSent);
        QCOMPARE(f.hqUsed("HQ2560/000001", "Hq_U_Copay"), copaySent);

        // The clerk's faculty "12" is passed and matches the summary's faculty, so the faculty
        // check allows the withdrawal.
        const WithdrawResult r = WithdrawSummary(t.db(), sent.summaryId, QStringLiteral("12"));
        QVERIFY(r.ok());
        QCOMPARE(r.claimsReturned, 2);
        // The message puts the withdrawn summary id between fixed text, using \r as the line
        // breaks.
        QCOMPARE(r.message, "ทำการยกเลิกเลขที่ใบควบคุมใบเบิก\r เลขที่ : " + sent.summaryId + "\rเรียบร้อยแล้ว");
        QCOMPARE(t.db().scalar("SELECT Sent_Doc_Status FROM T_Sent_HQ_Detail").toString(), QStringLiteral("C"));
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("FC"));
        QCOMPARE(f.status("122567/0000002"), QStringLiteral("FC"));
        QCOMPARE(f.count("T_Sent_HQ"), 2); // the lines stay as history
        QCOMPARE(f.hqUsed("HQ2560/000001"), 500.0);
        QCOMPARE(f.hqUsed("HQ2560/000001", "Hq_U_Copay"), 500.0);
        QCOMPARE(f.hqUsed("HQ2560/000001", "Fact_T_U_H"), 5000.0);

        // The second call passes no faculty, so only the summary's status can refuse it. The used
        // amounts must stay at 500, which proves the give-back happens only once.
        const WithdrawResult again = WithdrawSummary(t.db(), sent.summaryId);
        QVERIFY(!again.ok());
        QCOMPARE(again.message, QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        QCOMPARE(f.hqUsed("HQ2560/000001"), 500.0);
        QCOMPARE(f.hqUsed("HQ2560/000001", "Hq_U_Copay"), 500.0);

        // The claims are open again and can be sent anew.
        const SendResult resent = SendSummary(t.db(), family, SummaryFixture::session(), "12",
                                              {"122567/0000002"});
        QVERIFY(resent.ok());
        QCOMPARE(resent.summaryId, QStringLiteral("HQ2567/00000212"));
    }

    // Only a summary still at 'A', and in faculty mode only one of the
    // clerk's faculty, can be withdrawn; otherwise nothing changes.
    void withdrawalRefused_data()
    {
        // setup is SQL run after the send to move the summary out of 'A'. onlyFact is the clerk's
        // faculty in faculty mode, and the summary belongs to faculty "12".
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("onlyFact");
        QTest::newRow("in a voucher") << "UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'P'" << "";
        QTest::newRow("already withdrawn") << "UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'C'" << "";
        QTest::newRow("another faculty") << "" << "15";
    }
    void withdrawalRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QString, onlyFact);
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย");
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}});
        const SendResult sent = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12",
                                            {"122567/0000001"});
        QVERIFY(sent.ok());
        // The faculty row has no setup, so the summary stays at 'A' and only the faculty mismatch
        // can refuse it.
        if (!setup.isEmpty())
            t.db().exec(setup);
        // The status is read after setup, so the check below proves the refused withdrawal left
        // whatever status the row had set.
        const QString statusBefore = t.db().scalar("SELECT Sent_Doc_Status FROM T_Sent_HQ_Detail").toString();
        // An empty onlyFact becomes nullopt, meaning no faculty restriction.
        const WithdrawResult r = WithdrawSummary(t.db(), sent.summaryId,
                                                 onlyFact.isEmpty() ? std::nullopt : std::optional(onlyFact));
        QVERIFY(!r.ok());
        QCOMPARE(t.db().scalar("SELECT Sent_Doc_Status FROM T_Sent_HQ_Detail").toString(), statusBefore);
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("HQ"));
        QCOMPARE(f.hqUsed("HQ2560/000001"), 1000.0);
    }

    // Two workstations withdraw the same in-patient summary at once: one
    // withdraws it, the other is told it is gone, and the credit line comes
    // down by exactly what the send raised (the claims' totals).
    void racingWithdrawalsGiveBackOnce()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย", "12", 100);
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}}, "12", "1", "HPE");
        f.claim("122567/0000002", "HQ2560/000001", {{"0", 500}}, "12", "1", "HPE");
        // The owner connection raises claim 1's T_M_Berg to 300 above its payable M_Can_Berg. This
        // shows the in-patient send and withdrawal move the claim totals, not the payable amounts.
        t.owner().exec("UPDATE T_PAY_Health SET T_M_Berg = M_Can_Berg + 300 WHERE Berg_Doc_ID = '122567/0000001'");
        const SendResult sent = SendSummary(t.db(), InPatientSummaryFamily(), SummaryFixture::session(), "12",
                                            {"122567/0000001", "122567/0000002"});
        QVERIFY(sent.ok());
        // 100 starting + (1,000 + 300) + 500 = 1,900, so the send added the claims' T_M_Berg
        // totals of 1,800.
        QCOMPARE(f.hqUsed("HQ2560/000001"), 1900.0);
        // Both threads increment these counters, so they are atomic. The three counts must add up
        // to two.
        QAtomicInt withdrawn, refused, failures;
        QList<QThread *> workers;
        for (int w = 0; w < 2; ++w)
            workers << QThread::create([&] {
                try {
                    // Each thread opens its own connection, because a Qt SQL connection may only
                    // be used in the thread that created it. This also makes the two withdrawals
                    // separate database sessions.
                    auto db = t.connect();
                    (WithdrawSummary(*db, sent.summaryId).ok() ? withdrawn : refused).fetchAndAddRelaxed(1);
                } catch (const std::exception &e) {
                    qWarning() << e.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        // Both threads start before either is waited on, so the two withdrawals overlap.
        for (QThread *th : workers)
            th->start();
        for (QThread *th : workers) {
            th->wait();
            // Threads from QThread::create belong to the caller and are deleted only after wait
            // returns.
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        QCOMPARE(withdrawn.loadRelaxed(), 1);
        QCOMPARE(refused.loadRelaxed(), 1);
        // 1,900 − 1,800 = 100: only the winning withdrawal gave the amount back.
        QCOMPARE(f.hqUsed("HQ2560/000001"), 100.0);
        QCOMPARE(f.status("122567/0000001"), QStringLiteral("FC"));
    }

    // Reprint lists a faculty's medical summaries of a day, month or year
    // in every status; the withdrawal list shows active summaries with
    // their totals, of one faculty or of all.
    void summaryLists()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย");
        // This second employee belongs to faculty "15", so the summary sent from it must stay out
        // of faculty "12" lists.
        f.employee("HQ2560/000002", "6002", "สมศักดิ์", "15");
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 100}});
        f.claim("122567/0000002", "HQ2560/000001", {{"0", 200}, {"3", 50}});
        f.claim("122567/0000003", "HQ2560/000001", {{"0", 300}}, "12", "0", "EDU");
        f.claim("152567/0000001", "HQ2560/000002", {{"0", 400}}, "15");
        f.claim("122567/0000004", "HQ2560/000001", {{"0", 500}});
        SummaryFamily edu;
        edu.sentDocType = "EDU";
        edu.bergTypeCodes = {"EDU"};
        // hrrOnly is set to false for the education family, and its summary e is sent from faculty
        // "12".
        edu.hrrOnly = false;
        const Session s12 = SummaryFixture::session();
        const QString a = SendSummary(t.db(), MedicalSummaryFamily(), s12, "12", {"122567/0000001"}).summaryId;
        Session later = s12;
        later.curDate = "20/10/2566";
        const QString b = SendSummary(t.db(), MedicalSummaryFamily(), later, "12", {"122567/0000002"}).summaryId;
        const QString e = SendSummary(t.db(), edu, s12, "12", {"122567/0000003"}).summaryId;
        const QString c = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session("15", "HQ"), "15",
                                      {"152567/0000001"}).summaryId;
        Session nextYear = s12;
        nextYear.curDate = "05/01/2567";
        const QString d = SendSummary(t.db(), MedicalSummaryFamily(), nextYear, "12", {"122567/0000004"}).summaryId;
        QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty() && !d.isEmpty() && !e.isEmpty());
        // b is withdrawn. The reprint list must still show it, while the active list must drop it.
        QVERIFY(WithdrawSummary(t.db(), b).ok());

        // The ids keep list order, so each comparison also checks the order of the headers.
        const auto ids = [](const QList<SummaryHeader> &l) {
            QStringList out;
            for (const auto &h : l)
                out << h.id;
            return out;
        };
        using F = SentDateFilter;
        // Only a was sent on the session's own date. b was sent on 20/10/2566, d in 2567, and c
        // belongs to faculty "15".
        QCOMPARE(ids(ListSummariesForReprint(t.db(), "12", {F::Day, "05/10/2566"})), QStringList({a}));
        // The month brings in withdrawn b but not e, since reprint lists only medical summaries.
        QCOMPARE(ids(ListSummariesForReprint(t.db(), "12", {F::Month, "10/2566"})), QStringList({a, b}));
        QCOMPARE(ids(ListSummariesForReprint(t.db(), "12", {F::Year, "2566"})), QStringList({a, b}));
        QCOMPARE(ids(ListSummariesForReprint(t.db(), "12", {F::Year, "2567"})), QStringList({d}));
        QVERIFY(ListSummariesForReprint(t.db(), "12", {F::Day, "06/10/2566"}).isEmpty());

        // With no faculty given, every faculty's active summaries of 10/2566 appear: b is
        // withdrawn and d falls in another month.
        const auto active = ListActiveSummaries(t.db(), {F::Month, "10/2566"}, std::nullopt);
        QCOMPARE(ids(active), QStringList({a, e, c}));
        QCOMPARE(active.at(0).factName, QStringLiteral("คณะวิทยาศาสตร์"));
        // a holds one claim of 100, so its total is 100.
        QCOMPARE(active.at(0).sumM, 100.0);
        QCOMPARE(SummaryTypeText(active.at(1).docType), QStringLiteral("ค่าเล่าเรียนบุตร"));
        QCOMPARE(active.at(2).factCode, QStringLiteral("15"));
        QCOMPARE(ids(ListActiveSummaries(t.db(), {F::Month, "10/2566"}, QStringLiteral("12"))), QStringList({a, e}));

        // The claim lines of withdrawn b can still be read. Its claim had lines of 200 and 50, so
        // mCanBerg is 250.
        const auto claims = SummaryClaims(t.db(), b);
        QCOMPARE(claims.size(), 1);
        QCOMPARE(claims.at(0).mCanBerg, 250.0);
        QCOMPARE(claims.at(0).payYear, QStringLiteral("2567"));
    }
};

WELFARE_DB_TEST_MAIN(TestWithdraw)
#include "tst_withdraw.moc"
