// Children's education allowance entry: the number of the user's faculty,
// the budget year of the claim date, one detail row per child, one receipt
// per line, refusals that write nothing and use no number.
#include "FamilyFixture.h"
#include "TestDatabase.h"

#include "claims/education/EducationClaimService.h"
#include "claims/education/Entry_Son_Stu.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Counters.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

namespace {

// "0:1,500;2:300" → child order 0 for 1,500, child order 2 for 300.
QList<TuitionLine> lines(Database &db, const QString &hqId, const QString &text)
{
    // Splitting on ';' with SkipEmptyParts turns an empty text into no lines, which the "no lines
    // refused" row relies on. Only ':' separates order from amount, so commas inside "1,500" stay
    // in the amount text.
    QList<TuitionLine> out;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Every line gets the same term, year, level and school, so rows differ only in child
        // order and amount.
        const TuitionInput in{part.section(':', 0, 0).toInt(), "1", "2551", "ป.1", "โรงเรียนสาธิต", part.section(':', 1, 1)};
        // Lines are checked against the claim date 15/06/2551, as the entry window does before a
        // line is added.
        const PreparedTuition p = PrepareTuitionLine(db, hqId, "15/06/2551", in);
        // Data rows are meant to give valid lines. Line refusals are covered by lineChecks, so a
        // refused line here stops the run.
        if (!p.line)
            qFatal("line refused: %s", qPrintable(p.message));
        out << *p.line;
    }
    return out;
}

// Gives one "folk:M_Berg:HM_Can_Berg:in/out" token per detail row, in Emp_Folk order and separated
// by spaces. For example, two lines of child folk 4 for 1,500 and 2,000.50 show as one token
// "4:3,500.50:3,500.50:E".
QString details(Database &db, const QString &claimNo)
{
    QStringList out;
    QSqlQuery q = db.exec("SELECT Emp_Folk, M_Berg, HM_Can_Berg, Health_In_Out_t FROM T_Pay_Health_Detail "
                          "WHERE Berg_Doc_ID = ? ORDER BY Emp_Folk", {claimNo});
    while (q.next())
        out << q.value(0).toString() + ":" + FormatAmount(q.value(1).toDouble()) + ":" + FormatAmount(q.value(2).toDouble())
                   + ":" + q.value(3).toString();
    return out.join(' ');
}

// Gives one token per receipt in Order_Doc order, with 11 columns joined by '|'. Only P_money
// (index 2) is formatted as an amount. Empty trailing columns, such as Date_Doc and Edu_Type, show
// as "||" at the end.
QString receipts(Database &db, const QString &claimNo)
{
    QStringList out;
    QSqlQuery q = db.exec("SELECT Order_Doc, Emp_Folk, P_money, EF_F_Name, EF_Birthday, Edu_Term, Edu_Year, Edu_Level, "
                          "School_Name, Date_Doc, Edu_Type FROM T_Reciept WHERE Berg_Doc_ID = ? ORDER BY Order_Doc",
                          {claimNo});
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 11; ++i)
            cells << (i == 2 ? FormatAmount(q.value(i).toDouble()) : q.value(i).toString());
        out << cells.join('|');
    }
    return out.join(' ');
}

} // namespace

class TestEducationEntry : public QObject {
    Q_OBJECT
private slots:
    void save_data()
    {
        // runNo is the counter already stored for faculty "05", year 2551. The claim number takes
        // this value, and the counter must then read runNo + 1. A 0 inserts no counter row at all.
        QTest::addColumn<int>("runNo");          // stored counter of 05/2551; 0: no row
        QTest::addColumn<QString>("hqId");
        QTest::addColumn<QDate>("claimDate");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("claimNo");
        QTest::addColumn<QString>("payYear");
        QTest::addColumn<QString>("details");
        // An empty message means the save is expected to succeed.
        const QString saved;
        // Counter 41 gives "05" + "2551" + "/" + 41 padded to seven digits. Children 0 and 2 are
        // folk 4 and 6. Child folk 4's two lines add to 1,500 + 2,000.50 = 3,500.50 in one detail
        // row.
        QTest::newRow("counter 41: two terms of child 1 and child 3")
            << 41 << "HQ2550/000001" << QDate(2008, 6, 15) << "0:1,500;0:2,000.50;2:300" << saved << "052551/0000041"
            << "2551" << "4:3,500.50:3,500.50:E 6:300.00:300.00:E";
        // The claim date of 1 October falls in budget year 2552 for Pay_Year, but the number still
        // comes from the 2551 counter.
        QTest::newRow("October claim: next budget year, number of the login year")
            << 7 << "HQ2550/000001" << QDate(2008, 10, 1) << "1:800" << saved << "052551/0000007" << "2552"
            << "5:800.00:800.00:E";
        // The sum is 0 + 10, which is above the minimum, so a 0.00 detail row is still written for
        // folk 4.
        QTest::newRow("a zero line beside others is kept") << 1 << "HQ2550/000001" << QDate(2008, 9, 30) << "0:0;1:10"
                                                           << saved << "052551/0000001" << "2551"
                                                           << "4:0.00:0.00:E 5:10.00:10.00:E";
        QTest::newRow("total below one satang refused") << 5 << "HQ2550/000001" << QDate(2008, 6, 15) << "0:0.004"
                                                        << "กรุณาใส่จำนวนเงินด้วย" << "" << "" << "";
        QTest::newRow("no lines refused") << 5 << "HQ2550/000001" << QDate(2008, 6, 15) << "" << "กรุณาใส่จำนวนเงินด้วย"
                                          << "" << "" << "";
        QTest::newRow("no employee refused") << 5 << "" << QDate(2008, 6, 15) << "0:100"
                                             << "กรุณาเลือกชื่อพนักงานด้วย" << "" << "" << "";
        // With no counter row, nothing can be numbered. The save must write nothing, which save()
        // checks against the snapshot.
        QTest::newRow("missing counter row refused")
            << 0 << "HQ2550/000001" << QDate(2008, 6, 15) << "0:100"
            << "ไม่พบข้อมูล ในตารางใบเบิก \rเกิดความผิดพลาดในระบบ กรุณาแจ้งผู้ดูแลระบบครับ" << "" << "" << "";
    }
    void save()
    {
        QFETCH(int, runNo);
        QFETCH(QString, hqId);
        QFETCH(QDate, claimDate);
        QFETCH(QString, lines);
        QFETCH(QString, message);
        QFETCH(QString, claimNo);
        QFETCH(QString, payYear);
        QFETCH(QString, details);
        // The clock is fixed at 15 June 2008 14:05:09, so Date_Ent is 15/06/2551 (2008 + 543) and
        // Time_Ent is 14:05:09.
        TestDatabase t(QDateTime(QDate(2008, 6, 15), QTime(14, 5, 9)));
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "1");
        // The children get folk numbers 4, 5 and 6 for child orders 0, 1 and 2.
        for (int order = 0; order < 3; ++order)
            AddChild(db, "HQ2550/000001", order + 4, QStringLiteral("ลูก%1").arg(order + 1), "01/01/2545");
        // The counter row is written through the owner connection, so the test does not depend on
        // the clerk connection's rights to that table.
        if (runNo)
            welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('05', '2551', ?)", {runNo});
        // The local variable `lines` hides the helper of the same name, so the helper is called
        // through the global scope.
        const QList<TuitionLine> draftLines = ::lines(db, "HQ2550/000001", lines);
        // This snapshot of every claim table lets a refused save be checked to have written no row
        // at all.
        const QStringList before = Rows(db, ClaimTables());

        const SavedEducationClaim s = SaveEducationClaim(db, FamilyClerk(), {hqId, claimDate, draftLines});
        QCOMPARE(s.message, message);
        if (!message.isEmpty()) {
            QCOMPARE(Rows(db, ClaimTables()), before);
            return;
        }
        QCOMPARE(s.claimNo, claimNo);
        // A successful save uses exactly one number: the counter moves from runNo to runNo + 1.
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2551", "05"}).value(), runNo + 1LL);
        QSqlQuery q = db.exec("SELECT HQ_ID, Date_berg, T_M_Berg, M_Can_Berg, Date_Ent, Time_Ent, Berg_Doc_Status, "
                              "Pay_Year, Health_In_Out_t, Fact_Code, Berg_Type_Code, Ent_User, User_Type, Ent_From "
                              "FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {claimNo});
        QVERIFY(q.next());
        // Amounts are doubles, so the header totals are compared with SameAmount instead of exact
        // equality.
        const double total = TuitionTotal(draftLines);
        QCOMPARE(q.value(0).toString(), hqId);
        QCOMPARE(q.value(1).toString(), ThaiDateText(claimDate));
        QVERIFY(SameAmount(q.value(2).toDouble(), total));
        QVERIFY(SameAmount(q.value(3).toDouble(), total));
        QCOMPARE(q.value(4).toString(), QStringLiteral("15/06/2551"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("14:05:09"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("FC"));
        QCOMPARE(q.value(7).toString(), payYear);
        QCOMPARE(q.value(8).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("05"));
        QCOMPARE(q.value(10).toString(), QStringLiteral("EDU"));
        QCOMPARE(q.value(11).toString(), QStringLiteral("clerk"));
        QVERIFY(q.value(12).isNull());
        QCOMPARE(::details(db, claimNo), details);
        // Each line gets its own receipt, even where two lines of one child share a detail row.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Reciept WHERE Berg_Doc_ID = ?", {claimNo}).toInt(), draftLines.size());
        // An education claim writes nothing to T_Year_Cur_Health.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health").toInt(), 0);
    }

    void receiptRowsCarryTheLines()
    {
        TestDatabase t;
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "3");
        AddChild(db, "HQ2550/000001", 4, "แรก", "01/01/2545");
        AddChild(db, "HQ2550/000001", 5, "สอง", "02/02/2547");
        SeedCounter(db, Counter::Claim, {"2551", "05"});
        // The first line is child order 1 and the second is child order 0. The expected receipts
        // show Order_Doc follows the list order (1 for folk 5, 2 for folk 4), not the child order.
        QList<TuitionLine> l = lines(db, "HQ2550/000001", "1:1,500;0:700");
        l[1].term = "2";
        // The apostrophe in the school name must come back unchanged from T_Reciept.
        l[1].school = "โรงเรียนอนุบาล O'Brien";
        const SavedEducationClaim s = SaveEducationClaim(db, FamilyClerk(), {"HQ2550/000001", QDate(2008, 6, 15), l});
        QVERIFY(s.saved());
        QCOMPARE(receipts(db, s.claimNo), QStringLiteral("1|5|1,500.00|สอง|02/02/2547|1|2551|ป.1|โรงเรียนสาธิต|| "
                                                         "2|4|700.00|แรก|01/01/2545|2|2551|ป.1|โรงเรียนอนุบาล O'Brien||"));
    }

    void lineChecks_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("eduYear");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("value");
        const QString ok;
        // Checks run in this order: each row breaks the first rule only, or several to show which wins.
        QTest::newRow("term first") << 0 << "" << "" << "" << "" << "0.00" << "กรุณาใส่ข้อมูลภาคเรียนด้วย" << 0.0;
        // An academic year of only a space counts as missing.
        QTest::newRow("academic year") << 0 << "1" << " " << "" << "" << "0.00" << "กรุณาใส่ข้อมูลปีการศึกษาด้วย" << 0.0;
        QTest::newRow("level") << 0 << "1" << "2551" << "" << "" << "0.00" << "กรุณาใส่ข้อมูลชั้นที่ศึกษาด้วย" << 0.0;
        QTest::newRow("school") << 0 << "1" << "2551" << "ป.1" << "" << "0.00" << "กรุณาใส่ข้อมูลสถานที่ศึกษาด้วย" << 0.0;
        // Child order 2 does not exist here, but the amount "0.00" is refused first, so the amount
        // check comes before the child lookup.
        QTest::newRow("amount 0.00") << 2 << "1" << "2551" << "ป.1" << "ร.ร." << "0.00" << "กรุณาใส่จำนวนเงินที่เบิกด้วย"
                                     << 0.0;
        // A negative amount and a non-number ("12a") get the same message, which differs from the
        // one for a zero amount.
        QTest::newRow("negative") << 0 << "1" << "2551" << "ป.1" << "ร.ร." << "-5" << "กรุณาใส่จำนวนเงินที่เบิกให้ถูกต้องด้วย"
                                  << 0.0;
        QTest::newRow("not a number") << 0 << "1" << "2551" << "ป.1" << "ร.ร." << "12a"
                                      << "กรุณาใส่จำนวนเงินที่เบิกให้ถูกต้องด้วย" << 0.0;
        QTest::newRow("amount before the missing child") << 2 << "1" << "2551" << "ป.1" << "ร.ร." << "-1"
                                                         << "กรุณาใส่จำนวนเงินที่เบิกให้ถูกต้องด้วย" << 0.0;
        // Child order 2 is reported as child number 3, that is order + 1.
        QTest::newRow("missing third child")
            << 2 << "1" << "2551" << "ป.1" << "ร.ร." << "100"
            << "ไม่พบข้อมูลบุตรลำดับที่ : 3\rให้แจ้งฝ่ายการเจ้าหน้าที่คณะ บันทึกข้อมูลเพิ่มเติม" << 0.0;
        // Commas are accepted: "1,500" becomes 1,500.0, and amountText keeps the typed "1,500".
        QTest::newRow("commas") << 0 << "1" << "2551" << "ป.1" << "ร.ร." << "1,500" << ok << 1500.0;
        // Typing "0" is accepted with a value of 0, while "0.00" is refused above.
        QTest::newRow("zero typed as 0") << 1 << "2" << "2551" << "ป.2" << "ร.ร." << "0" << ok << 0.0;
    }
    void lineChecks()
    {
        QFETCH(int, order);
        QFETCH(QString, term);
        QFETCH(QString, eduYear);
        QFETCH(QString, level);
        QFETCH(QString, school);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(double, value);
        TestDatabase t;
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "1");
        // Only child orders 0 and 1 exist (folk 4 and 5). Their birth dates are chosen right at
        // year edges to test the age rule.
        AddChild(db, "HQ2550/000001", 4, "แรก", "31/12/2545");
        AddChild(db, "HQ2550/000001", 5, "สอง", "01/01/2550");
        const PreparedTuition p = PrepareTuitionLine(db, "HQ2550/000001", "15/06/2551",
                                                     {order, term, eduYear, level, school, amount});
        QCOMPARE(p.message, message);
        QCOMPARE(p.line.has_value(), message.isEmpty());
        if (p.line) {
            QCOMPARE(p.line->amount, value);
            QCOMPARE(p.line->amountText, amount);
            QCOMPARE(p.line->child.folk, order + 4);
            // Age is the difference of the Buddhist years, whatever the day and month.
            QCOMPARE(p.line->child.age, order == 0 ? QStringLiteral("6") : QStringLiteral("1"));
        }
    }

    void rightsAndBudgetYear()
    {
        QCOMPARE(EducationRefusal("2"),
                 QStringLiteral("พนักงานคนนี้ ไม่มีสิทธิในการเบิกค่าเล่าเรียนบุตร\rเนื่องจากเลือกสิทธิประเภท : 2"));
        // Only right type "2" is refused. Types "1", "3", "4" and an empty type all give no
        // refusal.
        for (const char *allowed : {"1", "3", "4", ""})
            QVERIFY(EducationRefusal(allowed).isEmpty());
        QCOMPARE(EducationRightText("1"), QStringLiteral("200,000"));
        QCOMPARE(EducationRightText("3"), QStringLiteral("0"));
        QCOMPARE(EducationRightText("4"), QString());
        // The budget year turns on 1 October: 30 September 2008 is 2008 + 543 = 2551, and from 1
        // October on it is 2552.
        QCOMPARE(ClaimBudgetYear(QDate(2008, 9, 30)), QStringLiteral("2551"));
        QCOMPARE(ClaimBudgetYear(QDate(2008, 10, 1)), QStringLiteral("2552"));
        QCOMPARE(ClaimBudgetYear(QDate(2008, 12, 31)), QStringLiteral("2552"));
    }

    void windowMainPath()
    {
        TestDatabase t(QDateTime(QDate(2008, 6, 15), QTime(9, 0)));
        Database &db = t.db();
        // Three of the staff are in faculty "05", with right types 1, 2 and 4. The fourth is in
        // faculty "07" and must never be listed for this clerk.
        AddStaff(db, "HQ2550/000001", "1234", "1", "05", "สมชาย");
        AddStaff(db, "HQ2550/000002", "5678", "2", "05", "สมศรี");
        AddStaff(db, "HQ2550/000003", "9999", "1", "07", "สมปอง");
        // This name starts with a space, so the "สม" search below does not match it.
        AddStaff(db, "HQ2550/000004", "4444", "4", "05", " อื่น");
        AddChild(db, "HQ2550/000001", 4, "แรก", "01/01/2545");
        // Counter 41 leads to the claim number 052551/0000041 that is checked after the save.
        welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('05', '2551', 41)");
        // The scripted prompt records every message and question the window shows, and supplies
        // queued answers to confirmations.
        ScriptedPrompt prompt;
        TfrmEntry_Son_Stu w(WindowContext{FamilyClerk("05", "2551", ""), &db});
        w.resize(1366, 720);
        w.show();
        auto button = [&](const char *name) { return w.findChild<QPushButton *>(name); };
        auto box = [&](const char *name) { return w.findChild<QLineEdit *>(name); };
        // The entry panel stays hidden until an employee with the right is accepted.
        QVERIFY(!w.findChild<QWidget *>("Panel3")->isVisible());
        button("btnPost_Heal")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย"));
        button("btnSelect")->click(); // an empty name lists the faculty
        auto *grid = w.findChild<StringGrid *>("StringGrid1");
        // Only the three faculty "05" staff appear; the faculty "07" employee is left out.
        QCOMPARE(grid->dataRowCount(), 3);
        // The right column by type: "1" has it, "2" has not, another type shows nothing.
        QMap<QString, QString> rights;
        for (int r = 1; r <= 3; ++r)
            rights[grid->cell(7, r)] = grid->cell(8, r);
        QCOMPARE(rights, (QMap<QString, QString>{{"HQ2550/000001", "มี"}, {"HQ2550/000002", "ไม่มี"},
                                                  {"HQ2550/000004", ""}}));
        w.findChild<QRadioButton *>("RadioButton1")->click();
        w.findChild<QLineEdit *>("edtEmp_F_Name")->setText("สม");
        button("btnSelect")->click();
        QCOMPARE(grid->dataRowCount(), 2);
        // The grid's row order is not assumed, so the row of the type "2" employee is found by its
        // id in column 7.
        const int refused = grid->cell(7, 1) == "HQ2550/000002" ? 1 : 2;
        grid->selectDataRow(refused);
        button("btnPost_Heal")->click();
        QCOMPARE(prompt.messages.takeLast(),
                 QStringLiteral("พนักงานคนนี้ ไม่มีสิทธิในการเบิกค่าเล่าเรียนบุตร\rเนื่องจากเลือกสิทธิประเภท : 2"));
        QVERIFY(!w.findChild<QWidget *>("Panel3")->isVisible());
        // Rows are 1 and 2, so 3 − refused picks the other row.
        grid->selectDataRow(3 - refused);
        button("btnPost_Heal")->click();
        QVERIFY(w.findChild<QWidget *>("Panel3")->isVisible());
        QCOMPARE(box("edtEmp_F_Name3")->text(), QStringLiteral("นายสมชาย  ใจดี"));
        // The right amount shown for type "1" is 200,000, the same as EducationRightText("1").
        QCOMPARE(box("edtM_Pay3")->text(), QStringLiteral("200,000"));
        QCOMPARE(box("edtEdu_Year")->text(), QStringLiteral("2551"));
        QCOMPARE(box("edtM_Berg")->text(), QStringLiteral("0.00"));
        QCOMPARE(box("edtDate_Berg")->text(), ThaiDateText(QDate::currentDate()));

        // All line fields are empty, and the term is checked first.
        button("btnSave_to_Table")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาใส่ข้อมูลภาคเรียนด้วย"));
        box("edtEdu_Term")->setText("1");
        box("edtEdu_Level")->setText("ป.1");
        box("edtSchool_Name")->setText("โรงเรียนสาธิต");
        button("btnSave_to_Table")->click();
        // The amount box still holds "0.00", which is refused.
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("กรุณาใส่จำนวนเงินที่เบิกด้วย"));
        box("edtM_Berg")->setText("1,500");
        button("btnSave_to_Table")->click();
        auto *lines = w.findChild<StringGrid *>("StringGrid_Edu");
        // The row ends with the birth date, the age 6 (2551 − 2545) and folk 4.
        QCOMPARE(lines->rowTexts(1), QStringList({"1", "ด.ช.", "แรก", "ใจดี", "1,500.00", "1", "2551", "ป.1", "โรงเรียนสาธิต",
                                                  "01/01/2545", "6", "4"}));
        // Adding a line clears the line fields for the next one.
        QCOMPARE(box("edtEdu_Term")->text(), QString());
        box("edtEdu_Term")->setText("2");
        box("edtEdu_Level")->setText("ป.1");
        box("edtSchool_Name")->setText("โรงเรียนสาธิต");
        box("edtM_Berg")->setText("2,000.25");
        button("btnSave_to_Table")->click();
        // Switching to the second child and showing its name fails, because only child folk 4
        // exists. The two lines already added are kept.
        w.findChild<QRadioButton *>("RadioGroup1_1")->click();
        button("btnShow_Name_Son")->click();
        QCOMPARE(prompt.messages.takeLast(),
                 QStringLiteral("ไม่พบข้อมูลบุตรลำดับที่ : 2\rให้แจ้งฝ่ายการเจ้าหน้าที่คณะ บันทึกข้อมูลเพิ่มเติม"));
        QCOMPARE(lines->dataRowCount(), 2);
        // 1,500 + 2,000.25 = 3,500.25. Both lines are child folk 4's, so P_Money4 holds it all and
        // CheckBox4 alone is ticked.
        QCOMPARE(box("edtSum_M_Berg")->text(), QStringLiteral("3,500.25"));
        QCOMPARE(box("edtP_Money4")->text(), QStringLiteral("3,500.25"));
        QCOMPARE(box("edtP_Money5")->text(), QStringLiteral("0.00"));
        QCOMPARE(box("edtSum_Berg")->text(), QStringLiteral("3,500.25"));
        QVERIFY(w.findChild<QCheckBox *>("CheckBox4")->isChecked());
        QVERIFY(!w.findChild<QCheckBox *>("CheckBox5")->isChecked());
        // A screenshot is saved only when WELFARE_SHOTS names a folder.
        const QByteArray dir = qgetenv("WELFARE_SHOTS");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + "/entry_son_stu.png");

        // The first confirmation is answered no, so nothing may be saved.
        prompt.answers << false;
        button("btnSave3")->click();
        QCOMPARE(prompt.questions.takeLast(), QStringLiteral("ยืนยันการบันทึกข้อมูล "));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt(), 0);
        // No scripted answer is left, and the save goes ahead, as the message and the stored row
        // show.
        button("btnSave3")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(db.scalar("SELECT Berg_Doc_ID FROM T_PAY_Health").toString(), QStringLiteral("052551/0000041"));
        // Both lines of child folk 4 were stored as a single detail row of 3,500.25.
        QVERIFY(SameAmount(db.scalar("SELECT M_Berg FROM T_Pay_Health_Detail WHERE Emp_Folk = '4'").toDouble(), 3500.25));
        // After saving, the window returns to the search panel, ready for the next employee.
        QVERIFY(w.findChild<QWidget *>("Panel2")->isVisible());
        QCOMPARE(grid->dataRowCount(), 2); // the search result stays for the next employee
        QVERIFY(prompt.errors.isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestEducationEntry)
#include "tst_education_entry.moc"
