/*
 * Exercises the voucher service on a seeded fixture database. It covers number formatting, listing
 * the control summaries waiting for payment, and making a voucher that groups the chosen
 * summaries' claims by kind. It also covers refusals that must leave every table untouched, the
 * printed page, cancellation and re-payment, the document numbers typed in later, and two threads
 * racing for the same summaries. Each test builds its own VoucherFixture, adds summaries with
 * f.summary and calls MakeVoucher with the fixture's session. It then reads results back through
 * plain SQL or the fixture's status, count and nextRunNo helpers. As the assertions show, a
 * summary in status A waits for payment, P means paid into a voucher and C means withdrawn.
 */
#include "VoucherFixture.h"
#include "common/Utility.h"
#include "db/Database.h"
#include "report/PageModel.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherNumberService.h"
#include "vouchers/VoucherService.h"

#include <QApplication>
#include <QAtomicInt>
#include <QSet>
#include <QThread>
#include <QtTest>
#include <algorithm>

using welfare::test::OwnerOf;
using namespace welfare;
using welfare::test::Claim;
using welfare::test::VoucherFixture;

namespace {

// Builds the QString from a UTF-16 literal, so Thai expected texts compare exactly with what the
// service returns.
QString th(const char16_t *s) { return QString::fromUtf16(s); }

// Reads a claim kind's description from the kind table. The other-welfare detail texts begin with
// this description.
QString desc(Database &db, const QString &kind)
{
    return db.scalar(QStringLiteral("SELECT Health_Desc FROM TR_Heal_Type WHERE Health_In_Out_t = ?"), {kind}).toString();
}

// The texts printed on the same line as `caption`, left to right, that start
// left of `maxLeft` mm (the signature boxes beside the payment table share
// its lines).
QStringList lineOf(const report::Page &page, const QString &caption, double maxLeft = 1000)
{
    // A missing caption yields a one-item list naming it, so the comparison fails with a readable
    // message instead of dereferencing null. Items count as one line when their tops differ by
    // less than 0.01 mm. Sorting by left edge gives reading order.
    const report::TextItem *anchor = report::findText(page, caption);
    if (!anchor)
        return {QStringLiteral("<no line %1>").arg(caption)};
    QList<const report::TextItem *> same;
    for (const auto &item : page.items)
        if (const auto *t = std::get_if<report::TextItem>(&item))
            if (qAbs(t->box.top() - anchor->box.top()) < 0.01 && t->box.left() < maxLeft)
                same << t;
    std::sort(same.begin(), same.end(), [](auto *a, auto *b) { return a->box.left() < b->box.left(); });
    QStringList out;
    for (const auto *t : same)
        out << t->text;
    return out;
}

// Requests default to faculty OP with a fixed payee. That payee comes back as Pay_For_Per and on
// the printed page.
VoucherRequest request(const QStringList &ids, const QString &fact = QStringLiteral("OP"))
{
    return {fact, ids, th(u"นางสาวมณี ใจดี")};
}

} // namespace

class TestVoucherService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void pvrNumberFormat_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<qlonglong>("run");
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QString>("expected");
        // The format is PVR, the year, a slash, the run zero-padded to five digits, then the
        // faculty code upper-cased. For example, run 120 with faculty 12 gives 00120 then 12, that
        // is PVR2567/0012012.
        QTest::newRow("lower-case faculty") << "2551" << 3LL << "ab" << "PVR2551/00003AB";
        QTest::newRow("last five-digit number") << "2567" << 99999LL << "Op" << "PVR2567/99999OP";
        QTest::newRow("digit faculty") << "2567" << 120LL << "12" << "PVR2567/0012012";
    }
    void pvrNumberFormat()
    {
        QFETCH(QString, year);
        QFETCH(qlonglong, run);
        QFETCH(QString, fact);
        QFETCH(QString, expected);
        QCOMPARE(FormatPvrNo(year, run, fact), expected);
    }

    void pendingSummariesOfTheFaculty()
    {
        VoucherFixture f;
        // f.summary takes an id and claims as (kind, amount), optionally followed by group,
        // faculty, status and sent date. Summaries given no date carry 05/10/2566, as checked
        // below.
        f.summary("HQ2567/000002OP", {{"0", 100.25}, {"0", 200}});
        f.summary("HQ2567/000001OP", {{"E", 1500}}, "EDU", "OP", "A", "20/11/2566");
        f.summary("HQ2567/000003OP", {{"1", 10}}, "FAE", "OP", "P");
        f.summary("HQ2567/000004SC", {{"1", 10}}, "FAE", "SC");
        f.summary("HQ2567/000005OP", {{"M", 10}}, "OTH", "OP", "C");

        // Only summaries of faculty OP in status A are pending: 000003 is paid, 000004 belongs to
        // SC and 000005 is withdrawn. The lower-case "op" still matches. 000001 comes first, and
        // 000002's two claims add to 100.25 + 200 = 300.25.
        auto all = ListPendingSummaries(f.db, {PendingFilter::All, {}, {}, "op"});
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].docId, QStringLiteral("HQ2567/000001OP"));
        QCOMPARE(all[0].factName, th(u"สำนักงานอธิการบดี"));
        QCOMPARE(PendingSummaryTypeText(all[0].docType), th(u"ค่าเล่าเรียนบุตร"));
        QCOMPARE(all[1].amount, 300.25);
        QCOMPARE(all[1].sentDate, QStringLiteral("05/10/2566"));

        // The month filter 11/2566 matches only the summary sent 20/11/2566. The year 2566 takes
        // both.
        QCOMPARE(ListPendingSummaries(f.db, {PendingFilter::Month, "11/2566", {}, "OP"}).size(), 1);
        QCOMPARE(ListPendingSummaries(f.db, {PendingFilter::Month, "12/2566", {}, "OP"}).size(), 0);
        QCOMPARE(ListPendingSummaries(f.db, {PendingFilter::Year, {}, "2566", "OP"}).size(), 2);
    }

    // Counts and amounts per voucher group, the other-welfare detail texts,
    // the order of the summaries and the statuses, all from one voucher.
    void voucherGroupsClaimsByKind()
    {
        VoucherFixture f;
        // With the counter set to 3, this voucher takes run 3 and the counter then stands at 4.
        welfare::test::OwnerOf(f.db).exec("UPDATE T_PVR_Runno SET Run_No = 3");
        f.summary("HQ1", {{"0", 100.25}, {"0", 200}});
        f.summary("HQ2", {{"1", 5000}});
        f.summary("HQ3", {{"E", 1000}, {"E", 1500.5}}, "EDU");
        f.summary("HQ4", {{"M", 10000}, {"S", 2500}, {"S", 2500}, {"D", 7000.25}}, "OTH");
        f.summary("HQ5", {{"0", 999}});

        // The ids are given out of order and the faculty in lower case. The voucher number
        // upper-cases the faculty, and the detail rows keep the order given.
        const VoucherResult r = MakeVoucher(f.db, f.session, request({"HQ3", "HQ1", "HQ4", "HQ2"}, "op"));
        QCOMPARE(r.outcome, VoucherResult::Made);
        QCOMPARE(r.pvrNo, QStringLiteral("PVR2567/00003OP"));
        QCOMPARE(f.nextRunNo(), 4LL);

        QSqlQuery q = f.db.exec("SELECT EDU_Count, EDU_Money, He_In_Count, He_In_Money, He_Out_Count, He_Out_Money, "
                                "Oth_Count, Oth_Money, Oth_Detail1, Oth_Detail2, Oth_Detail3, Oth_Detail4, "
                                "Oth_Detail5, Sent_Doc_Status, Sent_Date, Sent_Time, Sent_User, Pay_For_Per, Fact_Code "
                                "FROM T_PV WHERE PVR_NO = ?",
                                {r.pvrNo});
        QVERIFY(q.next());
        // EDU is HQ3's 1000 + 1500.5 = 2500.5 over 2 claims. In-patient kind 1 is HQ2's 5000.
        // Out-patient kind 0 is HQ1's 100.25 + 200. Other welfare is HQ4's four claims, 10000 +
        // 2500 + 2500 + 7000.25 = 22000.25. HQ5 was not chosen and counts nowhere.
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toDouble(), 2500.5);
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toDouble(), 5000.0);
        QCOMPARE(q.value(4).toInt(), 2);
        QCOMPARE(q.value(5).toDouble(), 300.25);
        QCOMPARE(q.value(6).toInt(), 4);
        QCOMPARE(q.value(7).toDouble(), 22000.25);
        // There is one detail text per other-welfare kind, here in the order D, M, S, each with
        // its count and summed amount. The two S claims merge into one entry of 5000, and the
        // unused fourth and fifth slots stay empty.
        QCOMPARE(q.value(8).toString(), desc(f.db, "D") + th(u" (1ราย ) จำนวนเงิน 7000.25 บาท"));
        QCOMPARE(q.value(9).toString(), desc(f.db, "M") + th(u" (1ราย ) จำนวนเงิน 10000 บาท"));
        QCOMPARE(q.value(10).toString(), desc(f.db, "S") + th(u" (2ราย ) จำนวนเงิน 5000 บาท"));
        QCOMPARE(q.value(11).toString(), QString());
        QCOMPARE(q.value(12).toString(), QString());
        // The header starts in status A and is stamped with the fixture's date, time and session
        // user.
        QCOMPARE(q.value(13).toString(), QStringLiteral("A"));
        QCOMPARE(q.value(14).toString(), QStringLiteral("05/10/2566"));
        QCOMPARE(q.value(15).toString(), QStringLiteral("09:30:00"));
        QCOMPARE(q.value(16).toString(), QStringLiteral("hq_clerk"));
        QCOMPARE(q.value(17).toString(), th(u"นางสาวมณี ใจดี"));

        QSqlQuery d = f.db.exec("SELECT Sent_HQ_Doc_ID, Order_No FROM T_PV_Detail WHERE PVR_NO = ? ORDER BY Order_No",
                                {r.pvrNo});
        QStringList order;
        while (d.next())
            order << d.value(0).toString() + "#" + d.value(1).toString();
        // Order_No numbers the summaries in the order the request listed them.
        QCOMPARE(order, QStringList({"HQ3#1", "HQ1#2", "HQ4#3", "HQ2#4"}));
        for (const char *id : {"HQ1", "HQ2", "HQ3", "HQ4"})
            QCOMPARE(f.status(id), QStringLiteral("P"));
        QCOMPARE(f.status("HQ5"), QStringLiteral("A"));
    }

    void refusedVoucherWritesNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const QStringList both{"HQ1", "HQ2"};
        // The setup SQL runs as owner before the call. The message column holds a fragment the
        // refusal text must contain.
        QTest::newRow("nothing marked") << "" << QStringList() << int(VoucherResult::NothingChosen)
                                        << th(u"กรุณาเลือกข้อมูลด้วย");
        QTest::newRow("no counter row") << "DELETE FROM T_PVR_Runno" << both << int(VoucherResult::NoCounter)
                                        << th(u"ระบบเกิดผิดพลาด ไม่พบข้อมูลในตาราง เลขที่ใบสำคัญจ่าย PV (T_PVR_Runno) ");
        // Run 100000 no longer fits in five digits, so the refusal names the last usable number,
        // 99999.
        QTest::newRow("run numbers used up") << "UPDATE T_PVR_Runno SET Run_No = 100000" << both
                                             << int(VoucherResult::RunNoExhausted) << th(u"99999");
        // These three rows make HQ2 no longer payable by this faculty (paid, withdrawn, or moved
        // to SC). Each is refused as taken, naming HQ2.
        QTest::newRow("paid meanwhile") << "UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'P' WHERE Sent_HQ_Doc_ID = 'HQ2'"
                                        << both << int(VoucherResult::SummaryTaken) << "HQ2";
        QTest::newRow("withdrawn meanwhile") << "UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'C' WHERE Sent_HQ_Doc_ID = 'HQ2'"
                                             << both << int(VoucherResult::SummaryTaken) << "HQ2";
        QTest::newRow("another faculty's summary") << "UPDATE T_Sent_HQ_Detail SET Fact_Code = 'SC' WHERE Sent_HQ_Doc_ID = 'HQ2'"
                                                   << both << int(VoucherResult::SummaryTaken) << "HQ2";
        // After this insert, the three chosen summaries hold six other-welfare kinds (M, N, S, D,
        // X and Y), one more than the five Oth_Detail columns.
        QTest::newRow("six other-welfare kinds")
            << "INSERT INTO TR_Heal_Type (Health_In_Out_t, Health_Desc, Health_Other_Code) VALUES ('X', 'x', 'O'), ('Y', 'y', 'O')"
            << QStringList{"HQ1", "HQ2", "HQ3"} << int(VoucherResult::TooManyOtherKinds) << th(u"เกิน 5 ประเภท");
    }
    void refusedVoucherWritesNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, ids);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        VoucherFixture f;
        f.summary("HQ1", {{"M", 100}, {"N", 100}, {"S", 100}}, "OTH");
        f.summary("HQ2", {{"D", 100}, {"X", 100}}, "OTH");
        f.summary("HQ3", {{"Y", 100}}, "OTH");
        if (!setup.isEmpty())
            OwnerOf(f.db).exec(setup);
        // HQ2's status and the run counter are read after the setup, so each row compares against
        // the state its own setup produced.
        const QString before2 = f.status("HQ2");
        const long long run = f.nextRunNo();

        const VoucherResult r = MakeVoucher(f.db, f.session, request(ids));
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY2(r.message.contains(message), qPrintable(r.message));
        // Whatever the refusal, no header or detail row exists, HQ1 keeps status A and the counter
        // has not moved.
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV"), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV_Detail"), 0);
        QCOMPARE(f.status("HQ1"), QStringLiteral("A"));
        QCOMPARE(f.status("HQ2"), before2);
        QCOMPARE(f.nextRunNo(), run);
    }

    // The voucher's page: per-kind rows, totals, the amount in words, and a
    // claim kind without a row of its own still counted in the total.
    void voucherPage()
    {
        VoucherFixture f;
        // Kind Z has its own other code Z, for which the page has no row.
        OwnerOf(f.db).exec("INSERT INTO TR_Heal_Type (Health_In_Out_t, Health_Desc, Health_Other_Code) VALUES ('Z', 'z', 'Z')");
        // Out-patient is 1000.25 + 234.749 = 1235.00 after rounding. Adding Z's 100 gives the
        // 1,335.00 total checked below.
        f.summary("HQ1", {{"0", 1000.25}, {"0", 234.749}});
        f.summary("HQ2", {{"Z", 100}});
        const VoucherResult r = MakeVoucher(f.db, f.session, request({"HQ1", "HQ2"}));
        QCOMPARE(r.outcome, VoucherResult::Made);

        const VoucherPrint print = LoadVoucherPrint(f.db, r.pvrNo);
        QVERIFY(print.found);
        report::ReportLayout layout = BuildVoucherLayout();
        // The payee is passed separately from the loaded print. The layout must render to exactly
        // one page.
        FillVoucher(layout, print, print.payee);
        const report::PageModel pages = RenderVoucher(layout, print);
        QCOMPARE(int(pages.size()), 1);
        const report::Page &page = pages.front();

        // The lists read caption, count, unit, amount. Kinds with no claims still print, with 0
        // and 0.00.
        QCOMPARE(lineOf(page, th(u"จ่ายค่ารักษาพยาบาลคนใข้นอก  (973)")),
                 QStringList({th(u"จ่ายค่ารักษาพยาบาลคนใข้นอก  (973)"), "2", th(u"ราย"), "1,235.00"}));
        QCOMPARE(lineOf(page, th(u"จ่ายค่าเล่าเรียนบุตร                  (972)")),
                 QStringList({th(u"จ่ายค่าเล่าเรียนบุตร                  (972)"), "0", th(u"ราย"), "0.00"}));
        // The caption ends in a space, so mid(1) drops it and only its figures are compared.
        QCOMPARE(lineOf(page, th(u"- เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ ")).mid(1),
                 QStringList({"0", th(u"ราย"), "0.00"}));
        // 1,000.25 + 234.749 + 100 = 1,334.999: the words round to the satang.
        QCOMPARE(lineOf(page, th(u"รวมเงิน"), 145), QStringList({th(u"รวมเงิน"), "1,335.00"}));
        QCOMPARE(lineOf(page, th(u"ตัวอักษร "), 145),
                 QStringList({th(u"ตัวอักษร "), th(u"[ หนึ่งพันสามร้อยสามสิบห้าบาทถ้วน ]")}));
        // The debit line is read left to right: an account code, the account name, then the
        // out-patient amount.
        QCOMPARE(lineOf(page, th(u"ค่ารักษาพยาบาลคนไข้นอก")),
                 QStringList({"5 1 5 1 6 0 3 0 1", th(u"ค่ารักษาพยาบาลคนไข้นอก"), "1,235.00"}));
        QCOMPARE(lineOf(page, th(u"ค่าเล่าเรียนบุตร")).mid(1), QStringList({th(u"ค่าเล่าเรียนบุตร"), "0.00"}));
        QCOMPARE(lineOf(page, th(u"ชื่อหน่วยงาน")),
                 QStringList({th(u"ชื่อหน่วยงาน"), th(u"สำนักงานอธิการบดี"), th(u"รหัส"), "OP"}));
        QCOMPARE(lineOf(page, th(u"จ่ายให้"), 145), QStringList({th(u"จ่ายให้"), th(u"นางสาวมณี ใจดี")}));
        QCOMPARE(lineOf(page, "PVR2567/00001OP"), QStringList({"PVR2567/00001OP", th(u"ใบสำคัญจ่าย (PV)")}));
        QVERIFY(report::findText(page, th(u"rovaิdedaัdudevuzี")));
        const QStringList all = report::pageTexts(page);
        QCOMPARE(all.count("1,335.00"), 3);   // payment total, debit and credit totals
    }

    // Cancel, see the summaries offered again, pay them into a new voucher.
    void cancellationRoundTrip()
    {
        VoucherFixture f;
        f.summary("HQ1", {{"0", 100}});
        f.summary("HQ2", {{"1", 200}});
        f.summary("HQ3", {{"E", 300}}, "EDU");
        f.summary("HQ9", {{"0", 50}});
        // The first voucher takes run 1 with three summaries, and the second takes run 2 with HQ9,
        // both on the fixture's date.
        const QString first = MakeVoucher(f.db, f.session, request({"HQ1", "HQ2", "HQ3"})).pvrNo;
        const QString other = MakeVoucher(f.db, f.session, request({"HQ9"})).pvrNo;

        // Day, month and year filters all count OP's valid vouchers. SC has none.
        QCOMPARE(ListValidVouchers(f.db, {VoucherListFilter::Day, "05/10/2566", "OP"}).size(), 2);
        QCOMPARE(ListValidVouchers(f.db, {VoucherListFilter::Month, "10/2566", "OP"}).size(), 2);
        QCOMPARE(ListValidVouchers(f.db, {VoucherListFilter::Year, "2566", "SC"}).size(), 0);
        // Lines come back in Order_No order: HQ3 third with the EDU group's text, and HQ2 second
        // with its 200.
        const auto lines = VoucherSummaries(f.db, first);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[2].docId, QStringLiteral("HQ3"));
        QCOMPARE(lines[2].orderNo, 3);
        QCOMPARE(VoucherGroupText(lines[2].otherCode), th(u"ค่าเล่าเรียนบุตร"));
        QCOMPARE(lines[1].amount, 200.0);

        // Cancelling returns all three summaries to A and leaves HQ9 paid. The voucher drops out
        // of the valid list, and its summaries are pending again.
        const VoucherCancelResult c = CancelVoucher(f.db, first);
        QVERIFY(c.cancelled);
        QCOMPARE(c.summariesReturned, 3);
        QCOMPARE(c.message, th(u"ทำการยกเลิกเลขที่ใบสำคัญจ่าย(PVR)\n เลขที่ : ") + first + th(u"\nเรียบร้อยแล้ว"));
        for (const char *id : {"HQ1", "HQ2", "HQ3"})
            QCOMPARE(f.status(id), QStringLiteral("A"));
        QCOMPARE(f.status("HQ9"), QStringLiteral("P"));
        QCOMPARE(ListValidVouchers(f.db, {VoucherListFilter::Day, "05/10/2566", "OP"}).size(), 1);
        QCOMPARE(ListPendingSummaries(f.db, {PendingFilter::All, {}, {}, "OP"}).size(), 3);

        // A second cancellation (another workstation's window) changes nothing.
        const VoucherCancelResult again = CancelVoucher(f.db, first);
        // The already cancelled voucher is refused by name, and no status changes.
        QVERIFY(!again.cancelled);
        QVERIFY(again.message.contains(first));

        // The new voucher takes run 3, because cancelling did not give run 1 back. HQ1 now has two
        // detail rows: one under the cancelled voucher and one under the new one.
        const VoucherResult next = MakeVoucher(f.db, f.session, request({"HQ1"}));
        QCOMPARE(next.pvrNo, QStringLiteral("PVR2567/00003OP"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV_Detail WHERE Sent_HQ_Doc_ID = 'HQ1'"), 2);
        // Cancelling the old voucher again must not take HQ1 from the new one.
        QVERIFY(!CancelVoucher(f.db, first).cancelled);
        // HQ1 stays P after the refused repeat cancellation. Cancelling the other voucher
        // afterwards returns only its own HQ9.
        QCOMPARE(f.status("HQ1"), QStringLiteral("P"));
        QVERIFY(CancelVoucher(f.db, other).cancelled);
        QCOMPARE(f.status("HQ1"), QStringLiteral("P"));
        QCOMPARE(f.status("HQ9"), QStringLiteral("A"));
    }

    void documentNumbers()
    {
        VoucherFixture f;
        f.summary("HQ1", {{"0", 100}});
        f.summary("HQ2", {{"E", 250.5}}, "EDU");
        // a is run 1 and b is run 2. b is then cancelled, and numbers are still saved on it below.
        const QString a = MakeVoucher(f.db, f.session, request({"HQ1"})).pvrNo;
        const QString b = MakeVoucher(f.db, f.session, request({"HQ2"})).pvrNo;
        QVERIFY(CancelVoucher(f.db, b).cancelled);

        // Each missing field is refused with its own message, and none of the refused calls writes
        // a number column.
        QCOMPARE(SaveDepartNumbers(f.db, a, "", "FN1", "").message, th(u"กรุณาใส่เลขที่หน่วยงานย่อยด้วย"));
        QCOMPARE(SaveDepartNumbers(f.db, a, "D1", "", "").message, th(u"กรุณาใส่เลขที่กองคลังด้วย"));
        QCOMPARE(SavePvNumbers(f.db, a, "", "01/11/2566").message, th(u"กรุณาใส่เลขที่จ่าย (PV) ด้วย"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV WHERE Dep_Sub_Doc_No IS NOT NULL OR PV_Doc_No IS NOT NULL"), 0);

        // The blank date mask is accepted and comes back unchanged from LoadVoucherNumbers.
        QVERIFY(SaveDepartNumbers(f.db, a, "D-1/2567", "FN 77", "  /  /    ").saved);
        QVERIFY(SaveDepartNumbers(f.db, b, "D-2/2567", "FN 78", "02/11/2566").saved);   // cancelled ones too
        QVERIFY(SavePvNumbers(f.db, a, "PV 5", "03/11/2566").saved);
        // A voucher number not in T_PV is not saved.
        QVERIFY(!SavePvNumbers(f.db, "PVR2567/09999OP", "PV 6", "").saved);

        const auto v = LoadVoucherNumbers(f.db, a).value();
        QCOMPARE(v.depSubDocNo, QStringLiteral("D-1/2567"));
        QCOMPARE(v.fnDocDate, QStringLiteral("  /  /    "));
        QCOMPARE(v.pvDocNo, QStringLiteral("PV 5"));
        // heOutCount is a's single kind-0 claim. b's total is its EDU claim of 250.5, still loaded
        // though b is cancelled.
        QCOMPARE(v.heOutCount, 1);
        QCOMPARE(LoadVoucherNumbers(f.db, b)->total(), 250.5);

        using F = VoucherNumberFilter;
        // The listing includes the cancelled voucher. The lower-case prefix finds both vouchers,
        // and the sub-document and finance-number filters each find the voucher they were saved
        // on.
        QCOMPARE(ListVoucherNumbers(f.db, {F::All, {}, "OP"}).size(), 2);
        QCOMPARE(ListVoucherNumbers(f.db, {F::PvrPrefix, "pvr2567/0000", "OP"}).size(), 2);
        QCOMPARE(ListVoucherNumbers(f.db, {F::PvrPrefix, "PVR2567/00002", "OP"}).first().pvrNo, b);
        QCOMPARE(ListVoucherNumbers(f.db, {F::SubDocNo, "D-1/2567", "OP"}).first().pvrNo, a);
        QCOMPARE(ListVoucherNumbers(f.db, {F::FnDocNo, "FN 78", "OP"}).first().pvrNo, b);
        QCOMPARE(ListVoucherNumbers(f.db, {F::Month, "10/2566", "OP"}).size(), 2);
        QCOMPARE(ListVoucherNumbers(f.db, {F::Year, "2566", "SC"}).size(), 0);
        // The faculty lookup matches "op" as OP, and an unknown code gives an empty result.
        QCOMPARE(VoucherFactName(f.db, "op").value(), th(u"สำนักงานอธิการบดี"));
        QVERIFY(!VoucherFactName(f.db, "ZZ"));
    }

    // Two workstations making vouchers from overlapping summaries at once:
    // every summary ends in exactly one voucher and every voucher is whole.
    void racingVouchers()
    {
        VoucherFixture f;
        const int summaries = 24;
        // Twenty-four summaries, HQ01 to HQ24, hold out-patient claims of 10, 20, … 240.
        for (int i = 1; i <= summaries; ++i)
            f.summary(QStringLiteral("HQ%1").arg(i, 2, 10, QLatin1Char('0')), {{"0", 10.0 * i}});
        auto ids = [](int from, int to) {
            QStringList l;
            for (int i = from; i <= to; ++i)
                l << QStringLiteral("HQ%1").arg(i, 2, 10, QLatin1Char('0'));
            return l;
        };
        // Overlapping windows of four summaries, walked in opposite directions.
        QList<QStringList> forward, backward;
        // Windows start at 1, 3, … 21: eleven windows of four, each overlapping the next by two.
        // backward holds them in reverse, so the two threads start at opposite ends.
        for (int s = 1; s + 3 <= summaries; s += 2) {
            forward << ids(s, s + 3);
            backward.prepend(ids(s, s + 3));
        }
        // made[w] is written only by thread w. failures counts any outcome other than Made or
        // SummaryTaken, and any exception.
        QList<QStringList> made(2);
        QAtomicInt failures;
        QList<QThread *> workers;
        for (int w = 0; w < 2; ++w)
            workers << QThread::create([&, w] {
                try {
                    // Each thread opens its own connection, so the two compete as separate
                    // sessions.
                    auto db = f.t.connect();
                    for (const QStringList &set : (w == 0 ? forward : backward)) {
                        const VoucherResult r = MakeVoucher(*db, f.session, request(set));
                        if (r.outcome == VoucherResult::Made)
                            made[w] << r.pvrNo;
                        else if (r.outcome != VoucherResult::SummaryTaken)
                            failures.fetchAndAddRelaxed(1);
                    }
                } catch (const std::exception &e) {
                    qWarning() << e.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        for (QThread *t : workers)
            t->start();
        // Each thread is waited for before it is deleted.
        for (QThread *t : workers) {
            t->wait();
            delete t;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        const int vouchers = int(made[0].size() + made[1].size());
        QVERIFY(vouchers >= 4);
        // Each made voucher holds exactly four summaries. Detail rows, distinct summaries and paid
        // summaries therefore all equal four times the vouchers made. So no summary sits in two
        // vouchers, and none is paid without a detail row.
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV"), vouchers);
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV_Detail"), 4 * vouchers);
        QCOMPARE(f.count("SELECT COUNT(DISTINCT Sent_HQ_Doc_ID) FROM T_PV_Detail"), 4 * vouchers);
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_Sent_HQ_Detail WHERE Sent_Doc_Status = 'P'"), 4 * vouchers);
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_Sent_HQ_Detail d WHERE d.Sent_Doc_Status = 'P' AND NOT EXISTS "
                         "(SELECT 1 FROM T_PV_Detail v WHERE v.Sent_HQ_Doc_ID = d.Sent_HQ_Doc_ID)"),
                 0);
        // Each voucher's out-patient figures are its own four summaries.
        QCOMPARE(f.count("SELECT COUNT(*) FROM T_PV WHERE He_Out_Count <> 4"), 0);
        // Refused attempts use no run number, so the counter ends exactly one past the vouchers
        // made.
        QCOMPARE(f.nextRunNo(), vouchers + 1LL);
    }
};

WELFARE_DB_TEST_MAIN(TestVoucherService)
#include "tst_voucherservice.moc"
