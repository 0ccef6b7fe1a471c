// Cancelling medical claims: the claimable part goes back exactly once and
// only an open claim changes.
#include "TestDatabase.h"
#include "tst_medical_entry_fixture.h"

#include "claims/core/ClaimCancelService.h"
#include "claims/core/ClaimForm.h"
#include "common/Money.h"
#include "claims/medical/Cancel_Berg.h"
#include "claims/medical/MedicalClaimService.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QApplication>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

class TestCancelBerg : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the amount already used on a 20000 line, the receipts as comma-separated
    // folk:amount pairs, and the used amount expected after saving and after cancelling.
    void cancellationGivesBackTheClaimablePart_data()
    {
        QTest::addColumn<double>("used");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<double>("usedAfterSave");
        QTest::addColumn<double>("usedAfterCancel");
        QTest::newRow("inside the line") << 0.0 << "0:1000" << 1000.0 << 0.0;
        // Example: with 19000 used, the receipts of 1000 + 2000 leave room for only 1000. Saving
        // lifts used to 20000, and cancelling returns just that 1000, back to 19000.
        QTest::newRow("partly excess: only the claimable part returns") << 19000.0 << "0:1000,1:2000" << 20000.0 << 19000.0;
        // With 19999.999 used, the claim is inserted with 0 in M_Can_Berg, so cancelling has
        // nothing to return and used stays unchanged.
        QTest::newRow("a claim entirely excess gives nothing back") << 19999.999 << "0:500" << 19999.999 << 19999.999;
    }
    void cancellationGivesBackTheClaimablePart()
    {
        QFETCH(double, used);
        QFETCH(QString, receipts);
        QFETCH(double, usedAfterSave);
        QFETCH(double, usedAfterCancel);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        // Every row uses a 20000 ceiling; `used` is what the row says was already drawn from it.
        AddCreditLine(db, e.hqId, "2567", 20000, used, 0);
        // A line used to within half a satang counts as exhausted: put the claim in directly.
        QString no;
        // The 19999.99 threshold separates the third row from the other two. The inserted claim
        // has 500 in T_M_Berg but 0 claimable, and it has no detail rows.
        if (used > 19999.99) {
            no = "122567/0000001";
            db.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, M_Can_Berg, "
                    "Berg_Doc_Status, Fact_Code, Berg_Type_Code) VALUES (?, ?, '2567', '05/10/2566', 500, '05/10/2566', 0, "
                    "'FC', '12', 'FAE')", {no, e.hqId});
        } else {
            // The other rows go through the real save path, which assigns the claim number and
            // draws the claimable part from the line.
            const SavedClaim s = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", receipts));
            QVERIFY(s.saved());
            no = s.claimNo;
        }
        // Checking the draw before cancelling means the later check measures only what cancelling
        // gave back.
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), usedAfterSave));

        const CancelResult r = CancelClaim(db, no);
        QVERIFY(r.cancelled);
        // The success message embeds the claim number, followed by two spaces before the closing
        // phrase.
        QCOMPARE(r.message, QStringLiteral("ทำการยกเลิกใบเบิกเลขที่ ") + no + QStringLiteral("  เรียบร้อยแล้วครับ"));
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), usedAfterCancel));
        // Cancelling sets the header status to NO rather than deleting it. The detail count below
        // expects one row per folk:amount pair (receipts.count(':')), or none for the directly
        // inserted claim.
        QCOMPARE(db.scalar("SELECT Berg_Doc_Status FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {no}).toString(),
                 QStringLiteral("NO"));
        // Rows stay; the claim drops out of every open list.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Pay_Health_Detail WHERE Berg_Doc_ID = ?", {no}).toInt(),
                 used > 19999.99 ? 0 : receipts.count(':'));
        // An empty claim-number search, loading by number and the day listing for 05/10/2566 all
        // come back empty once the claim is cancelled.
        QVERIFY(SearchOpenClaims(db, "12", CancelSearchBy::ClaimNo, "").isEmpty());
        QVERIFY(!LoadOpenClaim(db, no));
        QVERIFY(ListClaimsForReprint(db, "12", ReprintPeriod::Day, "05/10/2566").isEmpty());

        // A second cancellation (another workstation, a stale window) changes nothing.
        const CancelResult again = CancelClaim(db, no);
        // The repeat is refused with the not-found message, and used is compared again to show
        // that nothing was returned twice.
        QVERIFY(!again.cancelled);
        QCOMPARE(again.message, QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), usedAfterCancel));
    }

    // Once a claim's status is HQ, cancelling is refused. Snapshot compares the database before
    // and after to show that the refusal wrote nothing.
    void sentClaimIsNotCancelled()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "1");
        const SavedClaim s = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:700"));
        // The UPDATE has no WHERE clause, so it sets every claim (here just the one) to HQ.
        OwnerOf(db).exec("UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ'");
        const QStringList before = Snapshot(db);
        QVERIFY(!CancelClaim(db, s.claimNo).cancelled);
        QCOMPARE(Snapshot(db), before);
    }

    // a and b belong to faculty 12 and c to faculty 13. Searches are scoped by faculty, and a
    // search for the end of a first name finds nothing, so name matching starts at the beginning.
    void searchAndLoad()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee a = AddEmployee(db, "HQ2566/000001", "1", "12", "สมชาย");
        const ClaimEmployee b = AddEmployee(db, "HQ2566/000002", "2", "12", "สมหญิง");
        const ClaimEmployee c = AddEmployee(db, "HQ2566/000003", "2", "13", "สมชาย");
        AddFamily(db, a.hqId, 1, "พ่อ");
        // a's receipts are 300 and 200 for folk 1 and 1000 for folk 0, giving a total of 1500.
        const SavedClaim sa = SaveMedicalClaim(db, ClerkSession(), Draft(a, "2567", "1:300,0:1000,1:200"));
        SaveMedicalClaim(db, ClerkSession(), Draft(b, "2567", "0:50"));
        SaveMedicalClaim(db, ClerkSession("13"), Draft(c, "2567", "0:50", "13"));

        // Sorting makes the comparison independent of the order in which the search returns rows.
        auto claims = [](const QList<OpenClaimRow> &rows) {
            QStringList l;
            for (const auto &r : rows)
                l << r.claimNo;
            l.sort();
            return l;
        };
        QCOMPARE(claims(SearchOpenClaims(db, "12", CancelSearchBy::FirstName, "สม")),
                 QStringList({"122567/0000001", "122567/0000002"}));
        QCOMPARE(claims(SearchOpenClaims(db, "12", CancelSearchBy::FirstName, "ชาย")), QStringList());
        QCOMPARE(claims(SearchOpenClaims(db, "12", CancelSearchBy::EmployeeId, "E000002")), QStringList({"122567/0000002"}));
        QCOMPARE(claims(SearchOpenClaims(db, "13", CancelSearchBy::ClaimNo, "13")), QStringList({"132567/0000001"}));
        const auto rows = SearchOpenClaims(db, "12", CancelSearchBy::ClaimNo, sa.claimNo);
        QCOMPARE(rows.size(), 1);
        // The grid row holds the claim number, the titled name, the date, the total 1,500.00 (300
        // + 1000 + 200), the employee id, a.hqId, the "1" given to AddEmployee, and "200,000" as
        // the credit text.
        QCOMPARE(rows[0].gridTexts(), QStringList({sa.claimNo, "นายสมชาย ใจดี", "05/10/2566", "1,500.00", "E000001",
                                                   "31000000001", a.hqId, "1", "200,000"}));

        const auto detail = LoadOpenClaim(db, sa.claimNo);
        QVERIFY(detail);
        QCOMPARE(detail->payYear, QStringLiteral("2567"));
        // Loading groups receipts by folk in folk order: folk 0 holds 1000, and folk 1's two
        // receipts add up to 500. No credit line was added, so patientSum and claimable are both
        // 1500.
        QCOMPARE(detail->patients.size(), 2);
        QCOMPARE(detail->patients[0].folk, 0);
        QCOMPARE(detail->patients[1].folk, 1);
        QCOMPARE(detail->patients[1].amount, 500.0);
        QCOMPARE(detail->patientSum, 1500.0);
        QCOMPARE(detail->claimable, 1500.0);
        // The confirmation question wraps the claim number in double parentheses.
        QCOMPARE(CancelQuestion(sa.claimNo), QStringLiteral("ยืนยันการบันทึก การยกเลิกใบเบิก เลขที่ ((122567/0000001))"));
    }
    // Uses the partly-excess numbers through the window: 18000 of 20000 used, with receipts of
    // 1500 (folk 0) and 1000 (folk 3). Saving draws 2000 and used reaches 20000.
    void cancelWindowMainPath()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        AddFamily(db, e.hqId, 3, "ภรรยา");
        AddCreditLine(db, e.hqId, "2567", 20000, 18000, 0);
        const SavedClaim s = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:1500,3:1000"));
        QVERIFY(s.saved());
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), 20000));
        ScriptedPrompt prompt;
        TfrmCancel_Berg w(WindowContext{ClerkSession(), &db});
        w.resize(1000, 700);
        w.show();
        auto button = [&](const char *name) { return w.findChild<QPushButton *>(name); };
        // Panel2 opens only after btnSearch_data1, and the first-name box stays disabled until
        // RadioButton2 is chosen.
        QVERIFY(!w.findChild<QWidget *>("Panel2")->isVisible());
        button("btnSearch_data1")->click();
        QVERIFY(w.findChild<QWidget *>("Panel2")->isVisible());
        QVERIFY(!w.findChild<QLineEdit *>("edtEmp_F_Name2")->isEnabled());
        w.findChild<QRadioButton *>("RadioButton2")->click();
        w.findChild<QLineEdit *>("edtEmp_F_Name2")->setText("ไม่มี");
        button("btnSearch2")->click();
        // A name with no match reports not found. Pressing btnOK2 with nothing picked reports the
        // same and keeps Panel3 hidden.
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        button("btnOK2")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        QVERIFY(!w.findChild<QWidget *>("Panel3")->isVisible());
        w.findChild<QLineEdit *>("edtEmp_F_Name2")->setText("สม");
        button("btnSearch2")->click();
        auto *grid = w.findChild<StringGrid *>("StringGrid1");
        QCOMPARE(grid->cell(1, 1), s.claimNo);
        QCOMPARE(grid->cell(4, 1), QStringLiteral("2,500.00"));
        button("btnOK2")->click();
        QVERIFY(w.findChild<QWidget *>("Panel3")->isVisible());
        // Panel3 shows 2,000.00 claimable (20000 − 18000), 2,500.00 in total and 1,000.00 in
        // edtP_Money3, the folk-3 receipt.
        QCOMPARE(w.findChild<QLineEdit *>("edtM_Can_Berg")->text(), QStringLiteral("2,000.00"));
        QCOMPARE(w.findChild<QLineEdit *>("edtSum_Berg")->text(), QStringLiteral("2,500.00"));
        QCOMPARE(w.findChild<QLineEdit *>("edtP_Money3")->text(), QStringLiteral("1,000.00"));
        QVERIFY(w.findChild<QCheckBox *>("CheckBox3")->isChecked());
        QVERIFY(!w.findChild<QCheckBox *>("CheckBox1")->isChecked());
        // When WELFARE_SHOTS names a directory, a screenshot of the filled window is saved there;
        // when it is unset, nothing is written.
        const QByteArray dir = qgetenv("WELFARE_SHOTS");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + "/cancel.png");

        // The first confirmation is answered no, so the question is asked but used stays at 20000.
        // The next click has no scripted answer queued, goes through and returns the 2000.
        prompt.answers << false;
        button("btnSave3")->click();
        QCOMPARE(prompt.questions.takeLast(), CancelQuestion(s.claimNo));
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), 20000));
        button("btnSave3")->click();
        QCOMPARE(prompt.messages.takeLast(),
                 QStringLiteral("ทำการยกเลิกใบเบิกเลขที่ 122567/0000001  เรียบร้อยแล้วครับ"));
        QVERIFY(SameAmount(Used(db, e.hqId, "2567"), 18000));
        // After cancelling, both panels close and no error prompt was raised.
        QVERIFY(!w.findChild<QWidget *>("Panel3")->isVisible());
        QVERIFY(!w.findChild<QWidget *>("Panel2")->isVisible());
        QVERIFY(prompt.errors.isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestCancelBerg)
#include "tst_cancel_berg.moc"
