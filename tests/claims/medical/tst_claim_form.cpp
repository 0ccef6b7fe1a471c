// The medical claim form's page model and the reprint listing.
#include "TestDatabase.h"
#include "tst_medical_entry_fixture.h"

#include "claims/core/ClaimForm.h"
#include "report/BandSequencer.h"
#include "report/PageModel.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/medical/Re_Print_Berg_HL.h"
#include "ControlPlaces.h"
#include "report/PagePainter.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QApplication>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;
using welfare::report::pageTexts;

namespace {
// Inserts a claim row directly (for listings and reprints of other families).
void InsertClaim(Database &db, const QString &no, const QString &hqId, const QString &dateEnt,
                 const QString &status = "FC", const QString &type = "FAE", const QString &fact = "12",
                 double canBerg = 100)
{
    // Makes sure the faculty for `fact` exists before the claim refers to it.
    EnsureFaculty(db, fact);
    // Every inserted claim has pay year 2552, Vong_M_Befor 20000 and Health_In_Out_t '1'. dateEnt
    // fills both Date_berg and Date_Ent, and canBerg fills both T_M_Berg and M_Can_Berg, so the
    // whole claim is claimable unless a test changes one of them.
    OwnerOf(db).exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Time_Ent, "
            "Vong_M_Befor, M_Can_Berg, Berg_Doc_Status, Health_In_Out_t, Fact_Code, Berg_Type_Code) "
            "VALUES (?, ?, '2552', ?, ?, ?, '10:00:00', 20000, ?, ?, '1', ?, ?)",
            {no, hqId, dateEnt, canBerg, dateEnt, canBerg, status, fact, type});
}
} // namespace

class TestClaimForm : public QObject {
    Q_OBJECT
private slots:
    // The columns are the line remaining before the claim, the claim total, whether the line is
    // unlimited, and whether the block is for the entry window rather than a reprint. `lines`
    // holds the four printed figures in block order.
    void summaryBlock_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<bool>("entryWindow");
        QTest::addColumn<QStringList>("lines");
        const QString u = QStringLiteral("ไม่จำกัดวงเงิน");
        QTest::newRow("within the line") << 5000.0 << 1000.0 << false << true
                                         << QStringList{"5,000.00", "1,000.00", "4,000.00", "0.00"};
        QTest::newRow("exactly the line") << 1000.0 << 1000.0 << false << false
                                          << QStringList{"1,000.00", "1,000.00", "0.00", "0.00"};
        // With 1000 left and 3000 claimed, the block prints 0.00 remaining and 2,000.00 over the
        // line.
        QTest::newRow("beyond the line") << 1000.0 << 3000.0 << false << true
                                         << QStringList{"1,000.00", "3,000.00", "0.00", "2,000.00"};
        // 1000.004 against 1000 prints 0.00 remaining and no excess rather than a fraction of a
        // satang.
        QTest::newRow("half a satang below is the same amount") << 1000.004 << 1000.0 << false << true
                                                                << QStringList{"1,000.00", "1,000.00", "0.00", "0.00"};
        QTest::newRow("unlimited, entry window") << 100.0 << 300.0 << true << true
                                                 << QStringList{u, "300.00", u, "0.00"};
        // With an unlimited line, both remaining figures print the unlimited caption. Only the
        // reprint shows the excess, 300 − 100 = 200.00; the entry window prints 0.00.
        QTest::newRow("unlimited, reprint keeps the excess") << 100.0 << 300.0 << true << false
                                                             << QStringList{u, "300.00", u, "200.00"};
    }
    void summaryBlock()
    {
        QFETCH(double, before);
        QFETCH(double, total);
        QFETCH(bool, unlimited);
        QFETCH(bool, entryWindow);
        QFETCH(QStringList, lines);
        const ClaimSummaryBlock b = SummaryBlockFor(before, total, unlimited, entryWindow);
        QCOMPARE(QStringList({b.remainingBefore, b.thisClaim, b.remainingAfter, b.excess}), lines);
    }

    // Renders a partly-excess claim: 19000 of 20000 used leaves 1,000.00 before the claim. With
    // 3,000.00 claimed, 0.00 remains and 2,000.00 is excess.
    void formAfterSaving()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        AddCreditLine(db, e.hqId, "2567", 20000, 19000, 0);
        const SavedClaim s = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:1000,1:2000"));
        QVERIFY(s.saved());
        const ClaimFormData data = ClaimFormAfterSave(
            db, s.claimNo, {e.healthType, "20,000", 0, false, "2567", s.remainingBefore, s.total});
        // 5 October 2023 prints as 05/10/2566, the Buddhist-era year (2023 + 543).
        const auto pages = RenderClaimForm(data, QDateTime(QDate(2023, 10, 5), QTime(10, 0)));
        QCOMPARE(int(pages.size()), 1);
        const QStringList texts = pageTexts(pages[0]);
        // A form printed right after saving carries no Re-Print caption.
        QVERIFY(!texts.contains("Re-Print"));
        const QStringList expected{
            "ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)", "เลขที่ใบเบิก", "122567/0000001", "ข้าพเจ้า", "นายสมชาย  ใจดี",
            "นักวิชาการ", "คณะวิทยาศาสตร์", "E000001", "เลือกสวัสดิการรักษาพยาบาลแบบ", "2", "20,000", "คนไข้นอก",
            "Flexible Benefit", "0.00",
            "ลำดับ", "ชื่อ-นามสกุล", "สถานะ", "วันที่ในใบเสร็จรับเงิน", "จำนวนเงิน",
            "1", "นายผู้ป่วย0  ใจดี", "ตนเอง", "01/09/2566", "1,000.00",
            "2", "นายผู้ป่วย1  ใจดี", "บิดา", "01/09/2566", "2,000.00",
            "รวมจำนวนเงิน", "3,000.00", "สรุปการเบิกค่ารักษาพยาบาล ปีงบประมาณ 2567",
            "1. วงเงินคงเหลือก่อนหักครั้งนี้", "1,000.00", "2. หักเบิกครั้งนี้", "3,000.00",
            "3. วงเงินคงเหลือหลังหักครั้งนี้", "0.00", "4. จำนวนที่เกินวงเงิน", "2,000.00",
            "วันที่ประมวลผล", "05/10/2566", ":  เวลา", "09:30:00", "น.", "ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"};
        // The expected texts appear in this order (other captions may sit between them).
        int at = 0;
        // Each search starts just past the previous match. Repeated texts such as "1,000.00" must
        // therefore each appear again further down rather than reuse an earlier hit.
        for (const QString &x : expected) {
            const int found = texts.indexOf(x, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + x + " in " + texts.join('|')));
            at = found + 1;
        }
    }

    // The reprint builds the form from stored rows: the claim has status HQ and type HPE, and one
    // T_Reciept row holds 0.5 for folk 0.
    void reprintReadsStoredRows()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "3");
        InsertClaim(db, "122552/0000009", e.hqId, "01/03/2552", "HQ", "HPE");
        OwnerOf(db).exec("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, P_money, EF_Surname, EF_F_Name, EF_L_Name) "
                "VALUES ('122552/0000009', 1, '0', '20/02/2552', 0.5, 'นาย', 'สมชาย', 'ใจดี')");
        // The line is added after the claim, yet its 5000 flexible benefit appears on the reprint
        // as 5,000.00.
        AddCreditLine(db, e.hqId, "2552", 2000000000, 100, 5000); // flexible benefit as it stands now
        const ClaimFormData data = ClaimFormForReprint(db, "122552/0000009");
        const auto pages = RenderClaimForm(data, QDateTime(QDate(2023, 10, 5), QTime(10, 15)));
        const QStringList texts = pageTexts(pages.at(0));
        // A reprint starts with the Re-Print caption and the print time taken from the clock
        // passed in. The HPE claim's title is followed by a longer caption.
        QCOMPARE(texts.mid(0, 3), QStringList({"Re-Print", QStringLiteral("Date Print : ")
                                                               + report::systemDateTimeText(QDateTime(QDate(2023, 10, 5), QTime(10, 15))),
                                               "ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)"}));
        QVERIFY(texts.contains("ไม่จำกัดวงเงิน"));
        QVERIFY(texts.contains("5,000.00"));
        // The inserted claim, whose Health_In_Out_t is '1', prints the in-patient caption, where
        // the saved claim above printed the out-patient one.
        QVERIFY(texts.contains("คนไข้ใน"));
        QVERIFY(texts.contains("0.50")); // a units digit before the point, never ".50"
        QCOMPARE(texts.count("ไม่จำกัดวงเงิน"), 3); // credit line, "1." and "3."
    }

    // An unlimited line stops at its ceiling: the form prints the excess
    // the claim was stored with, after saving and on reprint alike.
    void unlimitedClaimAboveTheCeilingPrintsItsExcess()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "3");
        InsertClaim(db, "122552/0000007", e.hqId, "01/03/2552");
        // A total of 2,500,000,000 against 2,000,000,000 claimable gives an excess of
        // 500,000,000.00.
        OwnerOf(db).exec("UPDATE T_PAY_Health SET T_M_Berg = 2500000000, M_Can_Berg = 2000000000 WHERE Berg_Doc_ID = ?",
                {"122552/0000007"});
        const ClaimFormData reprint = ClaimFormForReprint(db, "122552/0000007");
        QCOMPARE(reprint.block.excess, QStringLiteral("500,000,000.00"));
        // The save-path inputs repeat the same before-amount and total, with the unlimited caption
        // as the credit text, and reach the same excess.
        const ClaimFormData saved = ClaimFormAfterSave(
            db, "122552/0000007", {"3", "ไม่จำกัดวงเงิน", 0, false, "2552", 2000000000, 2500000000});
        QCOMPARE(saved.block.excess, QStringLiteral("500,000,000.00"));
        QVERIFY(pageTexts(RenderClaimForm(saved).at(0)).contains("500,000,000.00"));
    }

    // A claim with no T_Reciept rows still yields one form row. The employee created with "1" gets
    // a 200,000.00 credit text and 0.00 flexible benefit.
    void claimWithoutReceiptsPrintsOneEmptyLine()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "1");
        InsertClaim(db, "122552/0000001", e.hqId, "01/03/2552");
        const ClaimFormData data = ClaimFormForReprint(db, "122552/0000001");
        QCOMPARE(data.rows.size(), 1);
        QCOMPARE(data.creditText, QStringLiteral("200,000.00"));
        QCOMPARE(data.flexbenText, QStringLiteral("0.00"));
        const QStringList texts = pageTexts(RenderClaimForm(data).at(0));
        QVERIFY(texts.contains("รวมจำนวนเงิน"));
        QVERIFY(texts.contains("122552/0000001"));
    }

    void emptyReprintPrintsTheBlankForm()
    {
        TestDatabase t;
        // An empty claim number finds no rows, yet one page still prints with the fixed captions.
        const ClaimFormData data = ClaimFormForReprint(t.db(), QString());
        QVERIFY(data.rows.isEmpty());
        const auto pages = RenderClaimForm(data);
        QCOMPARE(pages.size(), size_t(1));
        const QStringList texts = pageTexts(pages.at(0));
        for (const QString x : {"Re-Print", "ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)", "ข้าพเจ้า", "สังกัด",
                                "รวมจำนวนเงิน", "ส่วนที่เกินวงเงิน ผู้ป่วยชำระเงินเอง"})
            QVERIFY2(texts.contains(x), qPrintable(x));
    }

    // Against the seven inserted claims, the listing keeps 0000001–0000003 and 0000005 by period.
    // It never shows the NO claim 0000004, the COP claim 0000006 or faculty 13's claim.
    void reprintListing_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("claims");
        QTest::newRow("day") << int(ReprintPeriod::Day) << "15/02/2552" << QStringList{"122552/0000002"};
        // The month row matches the 01/03, 15/03 and 20/03 claims, ordered 01 < 15 < 20 by text.
        QTest::newRow("month, any day") << int(ReprintPeriod::Month) << "03/2552"
                                        << QStringList{"122552/0000003", "122552/0000001", "122552/0000005"};
        // Ordered by the date text, which begins with the day.
        QTest::newRow("year") << int(ReprintPeriod::Year) << "2552"
                              << QStringList{"122552/0000003", "122552/0000002", "122552/0000001", "122552/0000005"};
        // In the year row, text order puts "15/02/2552" after "01/03/2552", so 0000002 sits
        // between 0000003 and 0000001. April has no claims at all.
        QTest::newRow("nothing") << int(ReprintPeriod::Month) << "04/2552" << QStringList{};
    }
    void reprintListing()
    {
        QFETCH(int, period);
        QFETCH(QString, value);
        QFETCH(QStringList, claims);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "1");
        InsertClaim(db, "122552/0000001", e.hqId, "15/03/2552");
        InsertClaim(db, "122552/0000002", e.hqId, "15/02/2552", "HQ");
        InsertClaim(db, "122552/0000003", e.hqId, "01/03/2552", "FC", "HPE");
        InsertClaim(db, "122552/0000004", e.hqId, "01/03/2552", "NO");           // cancelled
        InsertClaim(db, "122552/0000005", e.hqId, "20/03/2552", "FC", "FAE", "12", 1234.5);
        InsertClaim(db, "122552/0000006", e.hqId, "01/03/2552", "FC", "COP");    // another family
        InsertClaim(db, "132552/0000001", e.hqId, "01/03/2552", "FC", "FAE", "13"); // another faculty
        const auto rows = ListClaimsForReprint(db, "12", ReprintPeriod(period), value);
        QStringList got;
        for (const auto &r : rows)
            got << r.claimNo;
        QCOMPARE(got, claims);
        // Every inserted claim belongs to the one employee, so the first row's name (joined with
        // two spaces) and id are checked whenever anything is listed.
        if (!rows.isEmpty()) {
            QCOMPARE(rows[0].name, QStringLiteral("นายสมชาย  ใจดี"));
            QCOMPARE(rows[0].employeeId, QStringLiteral("E000001"));
        }
    }
    // Covers the reprint window: default period fields, switching to month, an empty and a filled
    // listing, two prints through a recording preview, and button positions.
    void reprintWindowListsAndPrints()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "1");
        const SavedClaim s = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:1000,0:250"));
        QVERIFY(s.saved());
        ScriptedPrompt prompt;
        report::RecordingPreview preview;
        // install returns the preview it replaces, and the test puts that preview back at its end.
        report::Preview *previous = report::Preview::install(&preview);
        TfrmRe_Print_Berg_HL w(WindowContext{ClerkSession(), &db});
        w.resize(900, 500);
        w.show();
        auto *day = w.findChild<QLineEdit *>("edtSel_date");
        auto *month = w.findChild<QLineEdit *>("edtSel_month");
        // The expected defaults equal the saved claim's date, 05/10/2566, and only the day field
        // starts enabled.
        QCOMPARE(day->text(), QStringLiteral("05/10/2566"));
        QCOMPARE(month->text(), QStringLiteral("10/2566"));
        QCOMPARE(w.findChild<QLineEdit *>("edtSel_Year")->text(), QStringLiteral("2566"));
        QVERIFY(day->isEnabled() && !month->isEnabled());
        QVERIFY(!w.findChild<QLineEdit *>("edtFact_Code")->isEnabled());

        // Button positions are recorded on opening and compared after the listings and prints.
        const auto opened = ButtonPlaces(w);
        w.findChild<QRadioButton *>("RadioButton2")->click();
        QVERIFY(!day->isEnabled() && month->isEnabled());
        month->setText("09/2566");
        w.findChild<QPushButton *>("btnSelect_all")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        month->setText("10/2566");
        w.findChild<QPushButton *>("btnSelect_all")->click();
        auto *grid = w.findChild<StringGrid *>("StringGrid1");
        QCOMPARE(grid->rowTexts(0), QStringList({"No", "เลขที่ใบเบิก", "รหัสประจำตวพนง.", "ชื่อ-นามสกุลผู้เบิก",
                                                 "จำนวนเงินที่เบิก", "วันที่เบิก"}));
        // The listing row holds number 1, the claim, the employee id, the name, 1000 + 250 =
        // 1,250.00 and the claim date.
        QCOMPARE(grid->rowTexts(1), QStringList({"1", s.claimNo, "E000001", "นายสมชาย  ใจดี", "1,250.00", "05/10/2566"}));
        const QByteArray dir = qgetenv("WELFARE_SHOTS");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + "/reprint.png");
        w.findChild<QPushButton *>("btnShow_Datail")->click();
        QCOMPARE(int(preview.shown().size()), 1);
        const QStringList texts = report::pageTexts(preview.lastPages().at(0));
        QCOMPARE(texts.first(), QStringLiteral("Re-Print"));
        QVERIFY(texts.contains(s.claimNo));
        QVERIFY(texts.contains("200,000.00"));
        if (!dir.isEmpty())
            report::savePdf(preview.lastPages(), QString::fromLocal8Bit(dir) + "/reprint.pdf");
        // Offered for saving under its number; the printer chosen for the
        // first print is offered again for the second from the same window.
        QCOMPARE(preview.shown().back().documentName, QString(s.claimNo).replace('/', '-'));
        // Setting 3 copies on the first print's settings and seeing 3 again on the second shows
        // that the window keeps the same settings object between prints.
        preview.shown().back().settings->copies = 3;
        w.findChild<QPushButton *>("btnShow_Datail")->click();
        QCOMPARE(int(preview.shown().size()), 2);
        QCOMPARE(preview.shown().back().settings->copies, 3);
        // Listing, an empty listing and printing leave every button in place.
        QCOMPARE(MovedButtons(opened, ButtonPlaces(w)), QStringList());
        QVERIFY(prompt.errors.isEmpty());
        // Puts back the preview that was installed before this test.
        report::Preview::install(previous);
    }
};

WELFARE_DB_TEST_MAIN(TestClaimForm)
#include "tst_claim_form.moc"
