// Other welfare entry: numbered from the user's own faculty counter, the
// claim belongs to the faculty typed in the search, the beneficiary code is
// stored without blanks, refusals write nothing and use no number.
#include "FamilyFixture.h"
#include "TestDatabase.h"

#include "claims/otherwelfare/Entry_Other_Health.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Counters.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

// Drives the other welfare claim from two sides: SaveOtherWelfareClaim called directly with a
// draft, and the TfrmEntry_Other_Health window clicked through as a clerk would. Both sides check
// that the number comes from the user's faculty counter while the row keeps the faculty typed in
// the search.
class TestOtherWelfareEntry : public QObject {
    Q_OBJECT
private slots:
    // Column meanings: counter says whether the T_Berg_Runno rows exist, an empty hqId stands for
    // no employee chosen, an empty message means the claim must save, and stored is the amount
    // expected in T_M_Berg and M_Can_Berg.
    void save_data()
    {
        QTest::addColumn<bool>("counter");
        QTest::addColumn<QString>("hqId");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("beneficiary");
        QTest::addColumn<QString>("docDate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("stored");
        // The empty text marks a row that must be saved, since a successful save returns no
        // message.
        const QString saved;
        // The employee belongs to faculty 03, the draft names 03, and the clerk is from 05; the
        // trailing blank in "0 " must be gone from the stored beneficiary code, and the typed
        // document date must be kept as typed.
        QTest::newRow("faculty 03 typed by a user of 05") << true << "HQ2550/000001" << "12,500.75" << "0 " << "01/06/2551"
                                                           << saved << 12500.75;
        // One satang is the smallest amount that survives rounding to whole satang, so it is still
        // saved.
        QTest::newRow("0.01 saved") << true << "HQ2550/000001" << "0.01" << "3" << "" << saved << 0.01;
        // 0.0005 rounds to 0.00, below half a satang, so it counts as no amount and gets the same
        // message as text that is not a number.
        QTest::newRow("0.0005 refused") << true << "HQ2550/000001" << "0.0005" << "0" << "" << "กรุณาใส่จำนวนเงินด้วย" << 0.0;
        // The middle character is a letter O, not a zero, so the text does not read as an amount.
        QTest::newRow("not an amount refused") << true << "HQ2550/000001" << "1O0" << "0" << "" << "กรุณาใส่จำนวนเงินด้วย"
                                               << 0.0;
        QTest::newRow("no employee refused") << true << "" << "100" << "0" << "" << "กรุณาเลือกชื่อพนักงานด้วย" << 0.0;
        // 31 February does not exist; a blank date would be accepted, but an impossible one is
        // refused.
        QTest::newRow("impossible date refused") << true << "HQ2550/000001" << "100" << "0" << "31/02/2551"
                                                 << "กรุณาใส่วันที่ให้ถูกต้อง (วว/ดด/ปปปป) หรือเว้นว่างไว้" << 0.0;
        // Without a counter row for the year the claim cannot be numbered, and the save refuses
        // with the system error text.
        QTest::newRow("missing counter row refused")
            << false << "HQ2550/000001" << "100" << "0" << ""
            << "ไม่พบข้อมูล ในตารางใบเบิก \rเกิดความผิดพลาดในระบบ กรุณาแจ้งผู้ดูแลระบบครับ" << 0.0;
    }
    void save()
    {
        QFETCH(bool, counter);
        QFETCH(QString, hqId);
        QFETCH(QString, amount);
        QFETCH(QString, beneficiary);
        QFETCH(QString, docDate);
        QFETCH(QString, message);
        QFETCH(double, stored);
        // The clock is fixed at 15 June 2008 16:45:01, so Date_Ent reads 15/06/2551 (2008 + 543)
        // and Time_Ent reads 16:45:01.
        TestDatabase t(QDateTime(QDate(2008, 6, 15), QTime(16, 45, 1)));
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "2", "03");
        // Both faculties get counters with different values, 12 for 05 and 500 for 03, so the test
        // can tell which one the save takes its number from.
        if (counter) {
            welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('05', '2551', 12)");
            welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('03', '2551', 500)");
        }
        // Snapshot of the claim tables, compared after a refusal to show that nothing was written.
        const QStringList before = Rows(db, ClaimTables());
        OtherWelfareDraft d;
        d.factCode = "03";
        d.hqId = hqId;
        d.claimDate = QDate(2008, 6, 15);
        d.kindCode = "S";
        d.beneficiary = beneficiary;
        d.amountText = amount;
        d.docNo = "ศธ 0513/123";
        d.docDate = docDate;
        d.matiNo = "3/2551";
        d.docDetail = "อุบัติเหตุระหว่างปฏิบัติงาน";
        // The clerk belongs to faculty 05, while the draft's faculty is 03.
        const SavedOtherWelfareClaim s = SaveOtherWelfareClaim(db, FamilyClerk("05"), d);
        QCOMPARE(s.message, message);
        if (!message.isEmpty()) {
            QCOMPARE(Rows(db, ClaimTables()), before);
            return;
        }
        // The number is the clerk's faculty 05, then the year 2551, a slash, and counter value 12
        // padded to seven digits.
        QCOMPARE(s.claimNo, QStringLiteral("052551/0000012"));
        // The 05 counter moved from 12 to 13, one step for one claim, and the 03 counter stayed at
        // 500.
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2551", "05"}).value(), 13LL);
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2551", "03"}).value(), 500LL);
        QSqlQuery q = db.exec("SELECT HQ_ID, Date_berg, T_M_Berg, M_Can_Berg, Date_Ent, Time_Ent, Berg_Doc_Status, Pay_Year, "
                              "Health_In_Out_t, Fact_Code, Berg_Type_Code, Ent_User, Doc_No, Doc_Date, Mati_No, Mati_date, "
                              "Doc_Detail FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {s.claimNo});
        QVERIFY(q.next());
        QStringList row;
        // Columns 2 and 3 are amounts, so they go through FormatAmount and are compared at two
        // decimals rather than as raw floating text.
        for (int i = 0; i < 17; ++i)
            row << (i == 2 || i == 3 ? FormatAmount(q.value(i).toDouble()) : q.value(i).toString());
        // Fact_Code is 03 from the draft, not the clerk's 05. A blank document date is stored as
        // the bare mask "  /  /    ". Mati_date is always the mask here, because the draft never
        // sets it.
        QCOMPARE(row, QStringList({"HQ2550/000001", "15/06/2551", FormatAmount(stored), FormatAmount(stored), "15/06/2551",
                                   "16:45:01", "FC", "2551", "S", "03", "OTH", "clerk", "ศธ 0513/123",
                                   docDate.isEmpty() ? "  /  /    " : docDate, "3/2551", "  /  /    ",
                                   "อุบัติเหตุระหว่างปฏิบัติงาน"}));
        // Unfilled document fields are texts, never NULL.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health WHERE Doc_No IS NULL OR Doc_Date IS NULL "
                           "OR Mati_No IS NULL OR Mati_date IS NULL OR Doc_Detail IS NULL").toInt(), 0);
        // The detail and receipt rows must carry the beneficiary code without blanks, so "0 " is
        // looked up as "0".
        const QString folk = beneficiary.trimmed();
        // Exactly one detail line must exist, joined to one receipt line with order 1 and empty
        // date, name and school, and to a known Tr_Folk code.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Pay_Health_Detail d JOIN T_Reciept r ON r.Berg_Doc_ID = d.Berg_Doc_ID "
                           "AND r.Emp_Folk = d.Emp_Folk JOIN Tr_Folk f ON f.Emp_Folk = d.Emp_Folk "
                           "WHERE d.Berg_Doc_ID = ? AND d.Emp_Folk = ? AND d.Health_In_Out_t = 'S' AND r.Order_Doc = 1 "
                           "AND r.Date_Doc = '' AND r.EF_F_Name = '' AND r.School_Name = ''",
                           {s.claimNo, folk}).toInt(), 1);
        // Only the sum of M_Berg and HM_Can_Berg is checked, against twice the amount.
        QVERIFY(SameAmount(db.scalar("SELECT M_Berg + HM_Can_Berg FROM T_Pay_Health_Detail").toDouble(), 2 * stored));
        QVERIFY(SameAmount(db.scalar("SELECT P_money FROM T_Reciept").toDouble(), stored));
        // Saving this kind of claim adds no row to T_Year_Cur_Health.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health").toInt(), 0);
    }

    // The kind list comes from TR_Heal_Type rows, so a row inserted for code A shows up, ahead of
    // D, M, N and S. Each item reads as the code, a space, then the description.
    void kindsAndBeneficiariesComeFromTheData()
    {
        TestDatabase t;
        Database &db = t.db();
        OwnerOf(db).exec("INSERT INTO TR_Heal_Type (Health_In_Out_t, Health_Desc, Health_Other_Code) VALUES ('A', 'ทุนการศึกษา', 'O')");
        QStringList kinds;
        for (const WelfareKind &k : WelfareKinds(db))
            kinds << k.itemText();
        QCOMPARE(kinds, QStringList({"A ทุนการศึกษา", "D เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ",
                                     "M เงินช่วยพิเศษกรณีพนักงานมหาวิทยาลัยถึงแก่กรรม",
                                     "N เงินสงเคราะห์กรณีพนักงานมหาวิทยาลัยถึงแก่กรรม",
                                     "S เงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน"}));
        const QList<Beneficiary> folks = Beneficiaries(db);
        // Seven beneficiary codes; the first item puts two blanks between code 0 and its text, and
        // the last code is 6.
        QCOMPARE(folks.size(), 7);
        QCOMPARE(folks.first().itemText(), QStringLiteral("0  ตนเอง"));
        QCOMPARE(folks.last().code, QStringLiteral("6"));
        // Code 3 shows a text with no limit, while code 2 shows 20,000.
        QCOMPARE(OtherWelfareRightText("3"), QStringLiteral("ไม่จำกัดวงเงิน"));
        QCOMPARE(OtherWelfareRightText("2"), QStringLiteral("20,000"));
    }

    // Both employees share a first name but sit in different faculties, so the search must filter
    // on the faculty box.
    void windowMainPath()
    {
        TestDatabase t(QDateTime(QDate(2008, 6, 15), QTime(9, 0)));
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "2", "03", "สมพร");
        AddStaff(db, "HQ2550/000002", "5678", "1", "05", "สมพร");
        welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('05', '2551', 12)");
        ScriptedPrompt prompt;
        // The clerk is of faculty 05 with year 2551, which the window shows as the default faculty
        // and the budget year.
        TfrmEntry_Other_Health w(WindowContext{FamilyClerk("05", "2551", "HQ"), &db});
        w.resize(1366, 720);
        w.show();
        auto button = [&](const char *name) { return w.findChild<QPushButton *>(name); };
        auto box = [&](const char *name) { return w.findChild<QLineEdit *>(name); };
        auto *kinds = w.findChild<QComboBox *>("cmbHealth_In_Out_t");
        // This database has no added kind A, so the list holds the four kinds, and D comes first.
        QCOMPARE(kinds->count(), 4);
        QCOMPARE(kinds->currentText(), QStringLiteral("D เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ"));
        QCOMPARE(box("edtFact_Code")->text(), QStringLiteral("05"));
        QVERIFY(box("edtFact_Code")->isEnabled());
        // Searching with an empty name and posting with no employee picked only show messages and
        // change nothing.
        button("btnSelect")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาใส่ชื่อที่ต้องการค้นหาด้วย"));
        button("btnPost_Heal")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย"));
        // Changing the faculty to 03 and searching for part of the name leaves one match, with the
        // employee id in column 7.
        box("edtFact_Code")->setText("03");
        box("edtEmp_F_Name")->setText("สม");
        button("btnSelect")->click();
        auto *grid = w.findChild<StringGrid *>("StringGrid1");
        QCOMPARE(grid->dataRowCount(), 1);
        QCOMPARE(grid->cell(7, 1), QStringLiteral("HQ2550/000001"));
        grid->selectDataRow(1);
        // Index 3 is S in the order D, M, N, S.
        kinds->setCurrentIndex(3); // S
        button("btnPost_Heal")->click();
        QVERIFY(w.findChild<QWidget *>("Panel3")->isVisible());
        QCOMPARE(w.findChild<QLabel *>("L_Title")->text(),
                 QStringLiteral("บันทึกการเบิกเงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน"));
        QCOMPARE(box("edtHealth_In_Out_t")->text(), QStringLiteral("S"));
        // The right shown for kind S is 20,000, and the amount box starts at 0.00, which the first
        // save refuses.
        QCOMPARE(box("edtM_Pay3")->text(), QStringLiteral("20,000"));
        QCOMPARE(box("edtBud_Year_Berg")->text(), QStringLiteral("2551"));
        QCOMPARE(box("edtM_Berg")->text(), QStringLiteral("0.00"));
        button("btnSave3")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาใส่จำนวนเงินด้วย"));
        box("edtM_Berg")->setText("12,500.5");
        box("edtDoc_No")->setText("ศธ 0513/77");
        box("edtMati_date")->setText("01/06/2551");
        box("edtDoc_Detail")->setText("ประสบอุบัติเหตุ");
        // Index 3 of the beneficiary list is stored as Emp_Folk 3, as checked below.
        w.findChild<QComboBox *>("cmbEmp_Folk")->setCurrentIndex(3);
        // A screenshot is saved only when WELFARE_SHOTS names a directory.
        const QByteArray dir = qgetenv("WELFARE_SHOTS");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + "/entry_other_health.png");
        // The scripted no to the confirmation question must leave T_PAY_Health empty.
        prompt.answers << false;
        button("btnSave3")->click();
        QCOMPARE(prompt.questions.takeLast(), QStringLiteral("ยืนยันการบันทึกข้อมูล "));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt(), 0);
        // This time there is no scripted no, so the claim is saved.
        button("btnSave3")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QSqlQuery q = db.exec("SELECT p.Berg_Doc_ID, p.Fact_Code, p.Doc_Date, p.Mati_date, d.Emp_Folk, p.T_M_Berg "
                              "FROM T_PAY_Health p JOIN T_Pay_Health_Detail d ON d.Berg_Doc_ID = p.Berg_Doc_ID");
        QVERIFY(q.next());
        // The number again comes from the clerk's counter 05, while Fact_Code keeps the 03 from
        // the search.
        QCOMPARE(q.value(0).toString(), QStringLiteral("052551/0000012"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("03"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("  /  /    "));   // the bare mask, as other workstations read it
        QCOMPARE(q.value(3).toString(), QStringLiteral("01/06/2551"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("3"));
        QVERIFY(SameAmount(q.value(5).toDouble(), 12500.5));
        // After the save the window goes back to Panel2, and no error prompt was raised along the
        // way.
        QVERIFY(w.findChild<QWidget *>("Panel2")->isVisible());
        QVERIFY(prompt.errors.isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestOtherWelfareEntry)
#include "tst_other_welfare_entry.moc"
