// Sending control summaries: numbering, claim moves and credit raises, the
// refusals that leave everything as it was, and two workstations at once.
#include "tst_summary_fixture.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/education/EducationClaimService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/overlimit/OverLimitClaimService.h"
#include "claims/core/SummaryDocument.h"
#include "common/Money.h"
#include "db/Transaction.h"
#include "report/Preview.h"

#include <QApplication>
#include <algorithm>
#include <QSet>
#include <QThread>
#include <QtTest>

using namespace welfare;
using welfare::test::SummaryFixture;
using welfare::test::TestDatabase;

namespace {

// State a refused send must leave unchanged: every claim's status in claim order, the HQ used, HQ
// copay used and faculty used amounts of every credit line, the header and line counts of sent
// summaries, and the summary counter. The defaulted == compares all of it at once.
struct Snapshot {
    QStringList statuses;
    QList<double> used;
    int headers = 0, lines = 0;
    long long counter = 0;
    bool operator==(const Snapshot &) const = default;
};

// Reads the tables in a fixed order (by claim ID, by HQ_ID), so two snapshots of the same data
// compare equal field by field.
Snapshot snapshot(SummaryFixture &f)
{
    Snapshot s;
    QSqlQuery q = f.db.exec("SELECT Berg_Doc_Status FROM T_PAY_Health ORDER BY Berg_Doc_ID");
    while (q.next())
        s.statuses << q.value(0).toString();
    QSqlQuery u = f.db.exec("SELECT HQ_T_U_H, Hq_U_Copay, Fact_T_U_H FROM T_Year_Cur_Health ORDER BY HQ_ID");
    while (u.next())
        s.used << u.value(0).toDouble() << u.value(1).toDouble() << u.value(2).toDouble();
    s.headers = f.count("T_Sent_HQ_Detail");
    s.lines = f.count("T_Sent_HQ");
    // This is the next number of the 2567 summary counter, or -1 when no counter row exists; in
    // the "no counter row" case both snapshots hold -1.
    s.counter = PeekNumber(f.db, Counter::Summary, {"2567", {}}).value_or(-1);
    return s;
}

} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    // Logs the database engine under test before any test runs.
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    // Three of five claims, sent in grid order: one number, Order_No in that
    // order, the claims at 'HQ' and each credit line raised by its claims.
    void sendNumbersMovesAndRaises()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        // This credit line starts at 100 used, so after claims 1 and 2 (1000 + 300 + 200) are sent
        // it reads 1600.
        f.employee("HQ2560/000001", "6001", "สมชาย", "12", 100);
        f.employee("HQ2560/000002", "6002", "สมหญิง");
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}});
        f.claim("122567/0000002", "HQ2560/000001", {{"0", 300}, {"3", 200}});
        f.claim("122567/0000003", "HQ2560/000002", {{"0", 750.25}});
        f.claim("122567/0000004", "HQ2560/000002", {{"0", 10}});
        f.claim("122567/0000005", "HQ2560/000002", {{"0", 20}});

        // The selection order 3, 1, 2 becomes Order_No 1, 2, 3 below, not claim-number order.
        const SendResult r = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12",
                                         {"122567/0000003", "122567/0000001", "122567/0000002"});
        QVERIFY(r.ok());
        // The ID is HQ, the counter year, a slash, a six-digit run number and the faculty code:
        // run 000001 of faculty 12 gives HQ2567/00000112.
        QCOMPARE(r.summaryId, QStringLiteral("HQ2567/00000112"));
        QCOMPARE(r.message, QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));

        // Sent_Date and Sent_User come from the session (curDate, and "clerk" plus the faculty).
        // Sent_Doc_Type comes from the medical family and Fact_Code from the faculty argument.
        QSqlQuery h = t.db().exec("SELECT Sent_Date, Sent_Time, Sent_Doc_Status, Sent_Doc_Type, Fact_Code, Sent_User "
                                  "FROM T_Sent_HQ_Detail WHERE Sent_HQ_Doc_ID = ?", {r.summaryId});
        QVERIFY(h.next());
        QCOMPARE(QStringList({h.value(0).toString(), h.value(1).toString(), h.value(2).toString(),
                              h.value(3).toString(), h.value(4).toString(), h.value(5).toString()}),
                 QStringList({"05/10/2566", "09:30:00", "A", "FAE", "12", "clerk12"}));
        QSqlQuery l = t.db().exec("SELECT Berg_Doc_ID, Order_No FROM T_Sent_HQ WHERE Sent_HQ_Doc_ID = ? "
                                  "ORDER BY Order_No", {r.summaryId});
        QStringList order;
        while (l.next())
            order << l.value(0).toString() + "#" + l.value(1).toString();
        QCOMPARE(order, QStringList({"122567/0000003#1", "122567/0000001#2", "122567/0000002#3"}));

        for (const char *id : {"122567/0000001", "122567/0000002", "122567/0000003"})
            QCOMPARE(f.status(id), QStringLiteral("HQ"));
        // Claims 4 and 5 were not selected and stay open at FC.
        QCOMPARE(f.status("122567/0000004"), QStringLiteral("FC"));
        QCOMPARE(f.hqUsed("HQ2560/000001"), 1600.0);
        // Only claim 3 of this employee was sent: 0 + 750.25.
        QCOMPARE(f.hqUsed("HQ2560/000002"), 750.25);
        // The faculty used column keeps the 5000 the fixture seeded; the send does not raise it.
        QCOMPARE(f.hqUsed("HQ2560/000001", "Fact_T_U_H"), 5000.0);

        // The counter is shared by every faculty: the next summary, of
        // faculty 15, takes the following run number.
        f.employee("HQ2560/000003", "6003", "สมศักดิ์", "15");
        f.claim("152567/0000001", "HQ2560/000003", {{"0", 99}}, "15");
        // This send uses HQ mode with faculty 15. The counter key holds only the year, so it draws
        // run 2 although its faculty differs.
        const SendResult r2 = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session("15", "HQ"),
                                          "15", {"152567/0000001"});
        QCOMPARE(r2.summaryId, QStringLiteral("HQ2567/00000215"));
        // PeekNumber shows the number the next send will take: two sends used 1 and 2, so it reads
        // 3.
        QCOMPARE(PeekNumber(t.db(), Counter::Summary, {"2567", {}}).value(), 3LL);
    }

    // Whatever stops a send stops it whole: nothing numbered, nothing moved,
    // no credit raised.
    void refusedSendChangesNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // Both rows that expect a stale selection compare against this same message.
        const QString stale = QString::fromUtf16(kMsgStaleClaims);
        QTest::newRow("cancelled meanwhile") << "UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' "
                                                "WHERE Berg_Doc_ID = '122567/0000002'"
                                             << int(SendOutcome::StaleClaims) << stale;
        QTest::newRow("sent meanwhile") << "UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ' "
                                           "WHERE Berg_Doc_ID = '122567/0000002'"
                                        << int(SendOutcome::StaleClaims) << stale;
        // The message holds a carriage return between its two parts and names the missing table.
        QTest::newRow("no credit line") << "DELETE FROM T_Year_Cur_Health WHERE HQ_ID = 'HQ2560/000002'"
                                        << int(SendOutcome::NoCreditLine)
                                        << "ระบบเกิดการผิดพลาด\rไม่พบข้อมูล ในตาราง T_Year_Cur_Health";
        // The line exists, but for 2566, while the session's budget year is 2567, so it counts as
        // missing just as a deleted one does.
        QTest::newRow("credit line of another year only") << "UPDATE T_Year_Cur_Health SET Pay_Year = '2566' "
                                                             "WHERE HQ_ID = 'HQ2560/000002'"
                                                          << int(SendOutcome::NoCreditLine)
                                                          << "ระบบเกิดการผิดพลาด\rไม่พบข้อมูล ในตาราง T_Year_Cur_Health";
        QTest::newRow("no counter row") << "DELETE FROM T_Sent_HQ_RunNo" << int(SendOutcome::NoCounter)
                                        << QString::fromUtf16(kMsgNoSummaryCounter);
        // A stored run number of 1000000 makes the send refuse with NumberExhausted; the expected
        // text is built from the year.
        QTest::newRow("run number exhausted") << "UPDATE T_Sent_HQ_RunNo SET Run_No = 1000000"
                                              << int(SendOutcome::NumberExhausted)
                                              << SummaryNumbersExhaustedMessage("2567");
    }
    void refusedSendChangesNothing()
    {
        QFETCH(QString, setup);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย");
        f.employee("HQ2560/000002", "6002", "สมหญิง");
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}});
        f.claim("122567/0000002", "HQ2560/000002", {{"0", 500}});
        // Setup runs on the owner connection before the first snapshot, so the comparison sees
        // only what the send itself changed.
        t.owner().exec(setup);
        const Snapshot before = snapshot(f);
        const SendResult r = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12",
                                         {"122567/0000001", "122567/0000002"});
        // The refusal is checked three ways: the outcome code, the exact message and an empty
        // summary ID.
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        QVERIFY(r.summaryId.isEmpty());
        // Equal snapshots mean no status moved, no credit was raised, no summary row was written
        // and no number was consumed.
        QVERIFY(snapshot(f) == before);
    }

    // SelectionProblem takes the count of marked rows and the shown total as text; an empty result
    // means the send may go ahead.
    void selectionChecks_data()
    {
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("problem");
        // With nothing marked the result is the nothing-marked message, not the bad-total one,
        // although the total is also 0.00.
        QTest::newRow("nothing marked") << 0 << "0.00" << QString::fromUtf16(kMsgNothingMarked);
        QTest::newRow("zero total") << 2 << "0.00" << QString::fromUtf16(kMsgBadSendTotal);
        // Of these rows, only a zero total with marked rows is refused for its amount. -5.00
        // passes, and a total with a thousands comma is accepted.
        QTest::newRow("negative passes") << 1 << "-5.00" << QString();
        QTest::newRow("amount") << 2 << "1,500.25" << QString();
    }
    void selectionChecks()
    {
        QFETCH(int, marked);
        QFETCH(QString, total);
        QFETCH(QString, problem);
        QCOMPARE(SelectionProblem(marked, total), problem);
    }

    // Only open medical claims entered through the entry window, of the
    // faculty, year and patient kind asked for, are offered.
    void openClaimsOfTheFamilyOnly()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย");
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 100}});
        f.claim("122567/0000002", "HQ2560/000001", {{"0", 100}}, "12", "1");              // in-patient
        f.claim("122567/0000003", "HQ2560/000001", {{"0", 100}}, "12", "0", "OVM");       // over-limit
        f.claim("122567/0000004", "HQ2560/000001", {{"0", 100}}, "12", "0", "FAE", "NO"); // cancelled
        // This claim is of budget year 2566, while the listing asks for 2567.
        f.claim("122567/0000005", "HQ2560/000001", {{"0", 100}}, "12", "0", "FAE", "FC", "2566");
        // This claim was entered from HOS instead of the default HRR, so it is left out although
        // everything else matches.
        f.claim("122567/0000006", "HQ2560/000001", {{"0", 100}}, "12", "0", "FAE", "FC", "2567", "HOS");
        // This claim is of faculty 15, outside the listing's faculty 12.
        f.claim("152567/0000001", "HQ2560/000001", {{"0", 100}}, "15");
        // Two patients, 40 + 2.5, give the 42.5 checked below.
        f.claim("122567/0000007", "HQ2560/000001", {{"0", 40}, {"3", 2.5}});
        const auto open = ListOpenClaims(t.db(), MedicalSummaryFamily(), "12", "2567", "0");
        QStringList ids;
        for (const auto &c : open)
            ids << c.bergDocId;
        // Claims are listed in claim-number order. Of the eight claims, only 1 and 7 match the
        // family, faculty, year, kind and status asked for.
        QCOMPARE(ids, QStringList({"122567/0000001", "122567/0000007"}));
        QCOMPARE(open.at(1).mCanBerg, 42.5);
        // The name joins the employee history's title and first name with no space, then a space
        // and the last name.
        QCOMPARE(open.at(1).name, QStringLiteral("นายสมชาย ใจดี"));
        QCOMPARE(open.at(1).empId, QStringLiteral("6001"));
        QCOMPARE(open.at(1).hqId, QStringLiteral("HQ2560/000001"));
        // Asking for kind 1 offers only the in-patient claim 2.
        QCOMPARE(ListOpenClaims(t.db(), MedicalSummaryFamily(), "12", "2567", "1").size(), 1);
    }

    // The document: a group line per claim, a line per patient, the total of
    // the patients' amounts and the heading of the summary.
    void documentGroupsClaimsAndPatients()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย");
        f.employee("HQ2560/000002", "6002", "สมหญิง");
        f.claim("122567/0000001", "HQ2560/000001", {{"0", 1000}, {"3", 234.5}});
        f.claim("122567/0000002", "HQ2560/000002", {{"0", 0.5}});
        // Sent in the order 2, 1, so claim 2 gets Order_No 1 and claim 1 gets Order_No 2; the
        // document still lists them by claim number.
        const SendResult r = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12",
                                         {"122567/0000002", "122567/0000001"});
        QVERIFY(r.ok());
        const report::PageModel pages =
            ControlSummaryPages(t.db(), r.summaryId, "12", StandardSummaryTitle(false),
                                {QDateTime(QDate(2023, 10, 5), QTime(10, 0))});
        // Two claims and three patient lines fit on a single page.
        QCOMPARE(pages.size(), size_t(1));
        const QStringList texts = report::pageTexts(pages[0]);
        // Returns the index of the first exact match on the page, or -1 after logging the whole
        // page, so a missing text shows what was printed instead.
        const auto at = [&](const QString &s) {
            const int i = static_cast<int>(texts.indexOf(s));
            if (i < 0)
                qWarning() << "missing" << s << texts;
            return i;
        };
        QVERIFY(at("rovaิdedaัdudevuzี") >= 0);
        QVERIFY(at("สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลพนักงานมหาวิทยาลัย(ส่วนงาน)-คนไข้นอก") >= 0);
        QVERIFY(at("คณะวิทยาศาสตร์(12)") >= 0);
        QVERIFY(at("เลขที่ควบคุมใบเบิก : HQ2567/00000112") >= 0);
        QVERIFY(at("หน้า  1") >= 0);
        // Claims by number, each followed by its patients.
        const int c1 = at("122567/0000001"), p1 = at("ตนเอง-นายสมชาย  ใจดี"), p2 = at("คู่สมรส-นางกัญญา  ใจดี");
        const int c2 = at("122567/0000002"), p3 = at("ตนเอง-นายสมหญิง  ใจดี");
        QVERIFY(c1 >= 0 && c1 < p1 && p1 < p2 && p2 < c2 && c2 < p3);
        // Each claim line shows its Order_No just before the claim number.
        QCOMPARE(texts.at(c1 - 1), QStringLiteral("2")); // Order_No as sent
        QCOMPARE(texts.at(c2 - 1), QStringLiteral("1"));
        // Three texts after the claim number comes the employee's name, with two spaces, then the
        // claim total 1000 + 234.5 = 1,234.50.
        QCOMPARE(texts.at(c1 + 3), QStringLiteral("นายสมชาย  ใจดี"));
        QCOMPARE(texts.at(c1 + 4), QStringLiteral("1,234.50"));
        QCOMPARE(texts.at(p2 + 1), QStringLiteral("234.50"));
        QCOMPARE(texts.at(p3 + 1), QStringLiteral("0.50"));
        const int total = at("รวมทั้งสิ้น");
        QVERIFY(total > p3);
        // The total 1000 + 234.5 + 0.5 = 1,235.00 is printed right after the total label.
        QCOMPARE(texts.at(total + 1), QStringLiteral("1,235.00"));
        QVERIFY(at("ลงชื่อผู้เบิก ....................................................... ") > total);
        QVERIFY(report::findText(pages[0], "วันที่พิมพ์  ", true));
    }

    // However many claims, the summary block is printed whole on one page,
    // after every claim; when it does not fit it moves to a new page with
    // the last patient line, and every page is numbered.
    void documentSummaryMovesToNextPage()
    {
        TestDatabase t;
        SummaryFixture f(t.db());
        f.employee("HQ2560/000001", "6001", "สมชาย");
        QStringList ids;
        // Creates 24 claims of 10, 20, ... 240, all for one employee, numbered 0000001 to 0000024
        // by zero-padding to seven digits.
        for (int i = 1; i <= 24; ++i) {
            ids << QStringLiteral("122567/%1").arg(i, 7, 10, QChar('0'));
            f.claim(ids.last(), "HQ2560/000001", {{"0", 10.0 * i}});
        }
        const SendResult r = SendSummary(t.db(), MedicalSummaryFamily(), SummaryFixture::session(), "12", ids);
        QVERIFY(r.ok());
        // Called without a title; the page then carries the reprint title checked below.
        const report::PageModel pages = ControlSummaryPages(t.db(), r.summaryId, "12", {});
        // 24 claim lines leave no room for the summary block on page 1, so it moves to page 2.
        QCOMPARE(pages.size(), size_t(2));
        const QStringList first = report::pageTexts(pages[0]), second = report::pageTexts(pages[1]);
        QVERIFY(first.contains("หน้า  1"));
        QVERIFY(second.contains("หน้า  2"));
        QVERIFY(!first.contains("รวมทั้งสิ้น"));
        const int total = static_cast<int>(second.indexOf("รวมทั้งสิ้น"));
        QVERIFY(total > 0);
        // 10 × (1 + ... + 24) = 10 × 300 = 3,000.00.
        QCOMPARE(second.at(total + 1), QStringLiteral("3,000.00"));
        // The last patient line travels with the total.
        QVERIFY(second.indexOf("240.00") >= 0 && second.indexOf("240.00") < total);
        QVERIFY(!first.contains("240.00"));
        // Reprint title picked from the rows.
        QVERIFY(first.contains(StandardSummaryReprintTitle(false)));
        // Counts page texts equal to a claim number over every page; a count of 24 means the page
        // break neither dropped nor repeated a claim line.
        int claimsShown = 0;
        for (const auto &page : pages)
            for (const QString &s : report::pageTexts(page))
                claimsShown += ids.contains(s) ? 1 : 0;
        QCOMPARE(claimsShown, ids.size());
    }

    // Two workstations send overlapping selections at the same moment, the
    // second in the opposite order; the loser is told to list again and
    // sends what is left. Every claim ends up in exactly one summary and
    // each credit line is raised exactly by its claims (education: none).
    void racingSendsNeverShareAClaim_data()
    {
        QTest::addColumn<bool>("education");
        QTest::newRow("medical") << false;
        QTest::newRow("education, no credit line") << true;
    }
    void racingSendsNeverShareAClaim()
    {
        QFETCH(bool, education);
        const SummaryFamily family = education ? EducationSummaryFamily() : MedicalSummaryFamily();
        TestDatabase t;
        SummaryFixture f(t.db());
        const int claims = 60;
        QStringList ids;
        for (int e = 1; e <= 3; ++e)
            f.employee(QStringLiteral("HQ2560/%1").arg(e, 6, 10, QChar('0')), QString::number(6000 + e), "สมชาย");
        for (int i = 1; i <= claims; ++i) {
            ids << QStringLiteral("122567/%1").arg(i, 7, 10, QChar('0'));
            // Claims go to the three employees in turn (i % 3 + 1), with amounts of 1.25 × i.
            f.claim(ids.last(), QStringLiteral("HQ2560/%1").arg(i % 3 + 1, 6, 10, QChar('0')), {{"0", 1.25 * i}}, "12",
                    "0", education ? "EDU" : "FAE");
        }
        QAtomicInt failures;
        QAtomicInt stale;
        QList<QThread *> workers;
        // Both threads capture the test's locals by reference and w by value. They are started
        // only after both exist.
        for (int w = 0; w < 2; ++w)
            workers << QThread::create([&, w] {
                try {
                    // Each thread sends and lists through its own connection from t.connect(),
                    // never through t.db().
                    auto db = t.connect();
                    // Windows of 12 claims, the second workstation offset by 6.
                    for (int start = w * 6; start < claims; start += 12) {
                        QStringList want = ids.mid(start, 12);
                        if (w == 1)
                            std::reverse(want.begin(), want.end());
                        // Each window gets up to five tries; the loop also ends once every wanted
                        // claim has gone into a summary.
                        for (int attempt = 0; attempt < 5 && !want.isEmpty(); ++attempt) {
                            const SendResult r = SendSummary(*db, family,
                                                             SummaryFixture::session(), "12", want);
                            if (r.ok())
                                break;
                            // Any refused send is counted here, whatever its outcome. The claims
                            // still open are listed again, and only those are retried, in their
                            // original order.
                            stale.fetchAndAddRelaxed(1);
                            QSet<QString> open;
                            for (const auto &c : ListOpenClaims(*db, family, "12", "2567", "0"))
                                open.insert(c.bergDocId);
                            QStringList left;
                            for (const QString &id : want)
                                if (open.contains(id))
                                    left << id;
                            want = left;
                        }
                    }
                } catch (const std::exception &e) {
                    qWarning() << e.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        for (QThread *th : workers)
            th->start();
        for (QThread *th : workers) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        qInfo() << "refused sends:" << stale.loadRelaxed();
        // Every claim ended at HQ, each in exactly one line of T_Sent_HQ, and no summary header
        // was left without lines.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_Status = 'HQ'").toInt(), claims);
        QCOMPARE(f.count("T_Sent_HQ"), claims);
        QCOMPARE(t.db().scalar("SELECT COUNT(DISTINCT Berg_Doc_ID) FROM T_Sent_HQ").toInt(), claims);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM T_Sent_HQ_Detail d WHERE NOT EXISTS "
                               "(SELECT 1 FROM T_Sent_HQ s WHERE s.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID)").toInt(), 0);
        // Each credit line started at 0 and must equal the sum of its claims' M_Can_Berg. The sum
        // is multiplied by 1 for medical and by 0 for education, whose sends raise nothing.
        QSqlQuery q = t.db().exec("SELECT y.HQ_ID, y.HQ_T_U_H, (SELECT SUM(p.M_Can_Berg) * ? FROM T_PAY_Health p "
                                  "WHERE p.HQ_ID = y.HQ_ID) FROM T_Year_Cur_Health y",
                                  {education ? 0 : 1});
        while (q.next())
            QVERIFY2(SameAmount(q.value(1).toDouble(), q.value(2).toDouble()), qPrintable(q.value(0).toString()));
    }
};

WELFARE_DB_TEST_MAIN(TestSummary)
#include "tst_summary.moc"
