/*
 * Tests the loading of flexben applicants from a staff workbook: reading the sheet, turning
 * appointment dates into stored text, checking each applicant against the staff history and yearly
 * lines, and saving new employees, new lines and flexben amounts. Each test slot builds its own
 * TestDatabase and seeds it with the employee() and line() helpers, with a counter row where
 * needed. Most saves are run after TestApplicants. Refused saves are checked by comparing
 * snapshot() before and after, which proves that no table the load writes has changed. Other
 * connections and threads stand in for workstations, to check that changes made between the test
 * and the save refuse the whole load and that locked rows make the save wait.
 */
#include "TestDatabase.h"
#include "db/Counters.h"
#include "db/Transaction.h"
#include "flexben/FlexbenLoadService.h"
#include "sheet/SheetReader.h"

#include <QApplication>
#include <QDir>
#include <QMutex>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// Joins the name onto the folder named by WELFARE_TEST_FIXTURES. If the variable is unset, the
// path is empty, and QDir treats an empty path as the current directory.
QString fixture(const QString &name) { return QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath(name); }

// Inserts one staff-history row. EMP_ID is the last six characters of hqId, so "HQ2565/000001"
// gives "000001". The surname and the appointment date are fixed. Status defaults to "A"; the
// tests pass "O" for an employee who has resigned.
void employee(Database &db, const QString &hqId, const QString &ssn, const QString &first, const QString &last,
              const QString &type, const QString &status = "A", const QString &fact = "12")
{
    db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, "
            "Fact_code, Emp_Status, Emp_In_date2) VALUES (?, ?, ?, 'นาย', ?, ?, ?, ?, ?, '01/01/2565')",
            {hqId, hqId.right(6), ssn, first, last, type, fact, status});
}

// Inserts one yearly line. The limit goes into both the Fact and HQ limit columns, the used amount
// only into Fact_T_U_H, and every copay and HQ used column starts at zero.
void line(Database &db, const QString &hqId, const QString &year, double limit, double used, double flexben = 0)
{
    db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H, "
            "Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?)",
            {hqId, year, limit, used, limit, flexben});
}

// One applicant grid row.
QStringList applicant(const QString &ssn, const QString &first, const QString &last, const QString &type = "2",
                      const QString &inDate = "01/06/2566")
{
    // The eleven cells follow the Applicant column order: row number, citizen ID, title, first
    // name, last name, position, faculty code, department, appointment date, chosen type, and the
    // staff kind the reader keeps.
    return {"1", ssn, "นาย", first, last, "อาจารย์", "12", "ภาควิชาเคมี", inDate, type, "พนักงานส่วนงาน"};
}

// Every row of the tables the load writes, for comparing before and after.
QStringList snapshot(Database &db)
{
    // The columns of all three tables are flattened into one list in a fixed row order, so a
    // single QCOMPARE catches any row that was added, removed or changed. Counter rows are
    // included too, so a refused save that used up a number would show.
    QStringList out;
    QSqlQuery q = db.exec("SELECT HQ_ID, EMP_ID, Emp_SSN, Emp_F_Name, Emp_In_date2, Emp_H_Type, Emp_Status "
                          "FROM T_Emp_Gov_Histry ORDER BY HQ_ID");
    while (q.next())
        for (int c = 0; c < 7; ++c)
            out << q.value(c).toString();
    q = db.exec("SELECT HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, Fact_T_Copay, M_Flexben FROM T_Year_Cur_Health "
                "ORDER BY HQ_ID, Pay_Year");
    while (q.next())
        for (int c = 0; c < 6; ++c)
            out << q.value(c).toString();
    q = db.exec("SELECT Emp_Year, Run_No FROM T_Emp_RunNo ORDER BY Emp_Year");
    while (q.next())
        out << q.value(0).toString() << q.value(1).toString();
    return out;
}

} // namespace

class TestFlexbenLoad : public QObject {
    Q_OBJECT
private slots:
    // Logs which database engine this run uses, because the same slots run on every engine the
    // macro supports.
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    // Only "พนักงานส่วนงาน" rows are taken (not "ข้าราชการ", not one with a
    // trailing blank); both workbook formats read the same.
    void readFixture()
    {
        // The .xls reading must equal the .xlsx reading cell for cell, so the xlsx result serves
        // as the reference.
        const QList<QStringList> xlsx = ReadFlexbenSheet(fixture("flexben.xlsx"));
        QCOMPARE(ReadFlexbenSheet(fixture("flexben.xls")), xlsx);
        QCOMPARE(xlsx.size(), 3);
        QCOMPARE(xlsx.at(0), (QStringList{"1", "3100500123456", "นาย", "สมชาย", "ใจดี", "นักวิชาการเงินและบัญชี", "12",
                                          "ภาควิชาเคมี", "01/10/2565", "2", "พนักงานส่วนงาน"}));
        QCOMPARE(xlsx.at(2).at(0), QString("3"));
        QCOMPARE(xlsx.at(2).at(Applicant::FirstName), QString("มานพ"));
        // Each header and width list must have exactly one entry per column enum value. Otherwise
        // the grids would put labels over the wrong cells.
        QCOMPARE(ApplicantHeaders().size(), int(Applicant::ColumnCount));
        QCOMPARE(ApplicantWidths().size(), int(Applicant::ColumnCount));
        QCOMPARE(TestHeaders().size(), int(TestColumn::ColumnCount));
        // A CSV file is not a workbook, so the reader throws SheetReadError instead of returning
        // no rows.
        QVERIFY_THROWS_EXCEPTION(sheet::SheetReadError, ReadFlexbenSheet(fixture("flexben.csv")));
    }

    // Christian-era years are moved by 543: 2022 becomes 2565, and 29/02/2024 becomes 29/02/2567.
    // Blanks are trimmed and each part is padded to two digits. A date that does not exist gives
    // empty text, for example 29/02/2566, because 2566 − 543 = 2023 has no leap day.
    void appointmentDate_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Buddhist-era text") << "01/10/2565" << "01/10/2565";
        QTest::newRow("date cell, Christian era") << "01/10/2022" << "01/10/2565";
        QTest::newRow("leap day, Christian era") << "29/02/2024" << "29/02/2567";
        QTest::newRow("blanks and short parts") << " 5 / 6 /2566" << "05/06/2566";
        QTest::newRow("no such day") << "31/09/2566" << "";
        QTest::newRow("leap day of a year without one") << "29/02/2566" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("text") << "ไม่ทราบ" << "";
    }
    void appointmentDate()
    {
        QFETCH(QString, cell);
        QFETCH(QString, stored);
        QCOMPARE(AppointmentDate(cell), stored);
    }

    // Each row gives one applicant and the expected note, the matched HQ_ID, whether the row
    // blocks the save, and the count of name-only matches. Worked case: a limit of 20000 with
    // 15000.01 used leaves 4999.99, which is below the 5000 flexben amount, so the note is 1.1 and
    // the row blocks. With 15000 used, exactly 5000 is left and nothing blocks.
    void testNotes_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("hqId");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("nameMatches");
        QTest::newRow("one satang short")
            << applicant("3100500000001", "สมชาย", "ใจดี") << "1.1 จำนวนเงินไม่พอใช้ Flex ben F_H=(20,000.00F_U=15,000.01Flex=5,00015,000.01)"
            << "HQ2565/000001" << true << 0;
        QTest::newRow("exactly enough") << applicant("3100500000002", "สมหญิง", "ใจงาม") << "1.2 มีการเบิกค่ารักษาแล้ว"
                                        << "HQ2565/000002" << false << 0;
        QTest::newRow("no line of the year") << applicant("3100500000003", "สมปอง", "ปีก่อน")
                                             << "1.3 ยังไม่มีการเบิกค่ารักษาพยาบาล" << "HQ2565/000003" << false << 0;
        QTest::newRow("resigned is not found") << applicant("3100500000004", "สมศรี", "ลาออก")
                                               << "2. ไม่พบในข้อมูลประวัติ" << "" << false << 0;
        // Most likely the same person with a mistyped ID: listed as a problem.
        QTest::newRow("found by name only")
            << applicant("3999999999991", "สมหญิง", "ใจงาม")
            << "2. ไม่พบในข้อมูลประวัติ / ชื่อ-นามสกุลและคณะตรงกับพนักงานเลขบัตรประชาชน 3100500000002 "
               "กรุณาแก้ไขเลขบัตรประชาชนในแฟ้ม"
            << "" << true << 1;
        QTest::newRow("type outside 1, 2, 3")
            << applicant("3100500000002", "สมหญิง", "ใจงาม", "4")
            << "1.2 มีการเบิกค่ารักษาแล้ว / รูปแบบที่เลือกต้องเป็น 1,2,3 เท่านั้น (4)" << "HQ2565/000002" << true << 0;
        QTest::newRow("new employee without a date")
            << applicant("3999999999992", "ใหม่", "ไม่มีวันที่", "2", "31/09/2566")
            << "2. ไม่พบในข้อมูลประวัติ / วันที่บรรจุไม่ถูกต้อง (31/09/2566)" << "" << true << 0;
        QTest::newRow("own type cannot size a line")
            << applicant("3100500000005", "สมใจ", "ไม่มีสิทธิ")
            << "1.3 ยังไม่มีการเบิกค่ารักษาพยาบาล / ประเภทสิทธิในข้อมูลประวัติต้องเป็น 1,2,3 จึงจะสร้างวงเงินได้ ()"
            << "HQ2565/000005" << true << 0;
    }
    // The fixture has five employees. One has resigned ("O"), so a lookup by ID does not find it.
    // One has an empty type, so no line can be sized for it. The third employee has a line only
    // for 2566, so the 2567 test counts as having no line.
    void testNotes()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, note);
        QFETCH(QString, hqId);
        QFETCH(bool, blocked);
        QFETCH(int, nameMatches);
        TestDatabase t;
        Database &db = t.db();
        employee(db, "HQ2565/000001", "3100500000001", "สมชาย", "ใจดี", "2");
        employee(db, "HQ2565/000002", "3100500000002", "สมหญิง", "ใจงาม", "2");
        employee(db, "HQ2565/000003", "3100500000003", "สมปอง", "ปีก่อน", "1");
        employee(db, "HQ2565/000004", "3100500000004", "สมศรี", "ลาออก", "2", "O");
        employee(db, "HQ2565/000005", "3100500000005", "สมใจ", "ไม่มีสิทธิ", "");
        line(db, "HQ2565/000001", "2567", 20000, 15000.01);
        line(db, "HQ2565/000002", "2567", 20000, 15000);
        line(db, "HQ2565/000003", "2566", 200000, 0);
        QList<int> seen;
        // The progress callback gets the row number and the total, so a single row must report
        // exactly (1, 1).
        const FlexbenTestResult r = TestApplicants(db, {row}, "2567", [&](int n, int total) { seen << n << total; });
        QCOMPARE(seen, (QList<int>{1, 1}));
        QCOMPARE(r.rows.size(), 1);
        const QStringList &g = r.rows.first();
        QCOMPARE(g.size(), int(TestColumn::ColumnCount));
        // The citizen ID comes back with a leading apostrophe, while the next eight cells are
        // copied from the sheet unchanged.
        QCOMPARE(g.at(1), "'" + row.at(1));
        QCOMPARE(g.mid(2, 8), row.mid(2, 8));
        QCOMPARE(g.at(TestColumn::Note), note);
        QCOMPARE(g.at(TestColumn::HqId), hqId);
        QCOMPARE(r.blocked, blocked);
        // firstBlocked is the index of the first blocking row, so it is 0 when the only row blocks
        // and -1 when it does not.
        QCOMPARE(r.firstBlocked, blocked ? 0 : -1);
        QCOMPARE(r.nameMatches, nameMatches);
        // The name-match columns are filled only on a match. They then hold the matched employee's
        // citizen ID and status, each with the same apostrophe prefix.
        QCOMPARE(g.at(TestColumn::NameSsn), QString(nameMatches ? "'3100500000002" : ""));
        QCOMPARE(g.at(TestColumn::NameStatus), QString(nameMatches ? "'A" : ""));
        QCOMPARE(r.summary(), QString("จำนวนคนที่ ชื่อ-นามสกุล ตรง แต่ SSN ไม่ตรง : %1 คน ").arg(nameMatches));
    }

    // The fixture's three applicants: one with a line of the year, one
    // without, and one new employee. Saving again changes nothing.
    void saveFixtureTwice()
    {
        TestDatabase t;   // 05/10/2566: the calendar-year counter row is missing
        Database &db = t.db();
        // Only the 2567 counter exists. The new employee is keyed by the calendar year of the
        // clock, so the save must create the 2566 counter row itself.
        SeedCounter(db, Counter::Employee, {"2567", {}});
        employee(db, "HQ2565/000001", "3100500123456", "สมชาย", "ใจดี", "2");
        employee(db, "HQ2565/000002", "1103700456789", "สุนีย์", "รักเรียน", "1");
        line(db, "HQ2565/000001", "2567", 20000, 15000);
        const QList<QStringList> rows = ReadFlexbenSheet(fixture("flexben.xlsx"));
        // The third fixture applicant is unknown by citizen ID, so it gets note 2. This does not
        // block, because it will be saved as a new employee.
        const FlexbenTestResult tested = TestApplicants(db, rows, "2567");
        QVERIFY(!tested.blocked);
        QCOMPARE(tested.rows.at(2).at(TestColumn::Note), QString("2. ไม่พบในข้อมูลประวัติ"));

        QList<int> seen;
        FlexbenSaveResult r = SaveApplicants(db, rows, "2567", [&](int n, int) { seen << n; });
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.message, QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        // Progress is reported once per sheet row. The employee and line counts are traced as
        // follows: employee 1's existing line changes; employee 2, who has no 2567 line, and the
        // new employee each get a new line.
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        QCOMPARE(r.employeesAdded, 1);
        QCOMPARE(r.linesAdded, 2);
        QCOMPARE(r.linesChanged, 1);

        QSqlQuery q = db.exec("SELECT Fact_T_H_Money, Fact_T_U_H, M_Flexben FROM T_Year_Cur_Health "
                              "WHERE HQ_ID = 'HQ2565/000001' AND Pay_Year = '2567'");
        QVERIFY(q.next());
        // Employee 1's line keeps its 20000 limit and its 15000 used amount and gains a 5000
        // flexben, which is exactly the room that was left.
        QCOMPARE(q.value(0).toDouble(), 20000.0);
        QCOMPARE(q.value(1).toDouble(), 15000.0);
        QCOMPARE(q.value(2).toDouble(), 5000.0);
        // The found employee's own type sizes the line, not the sheet's "1"... which is also 1 here.
        q = db.exec("SELECT Fact_T_H_Money, HQ_T_H_Money, Fact_T_Copay, Hq_T_Copay, M_Flexben FROM T_Year_Cur_Health "
                    "WHERE HQ_ID = 'HQ2565/000002' AND Pay_Year = '2567'");
        QVERIFY(q.next());
        // Employee 2 has type 1 in the staff history, and the new line is sized at 200000 with the
        // same 5000 flexben.
        QCOMPARE(q.value(0).toDouble(), 200000.0);
        QCOMPARE(q.value(4).toDouble(), 5000.0);
        // The new employee: HQ + calendar year / six digits, from a counter
        // row made for the purpose, with a line of its own type.
        q = db.exec("SELECT HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_Position, Emp_Dept_Name, "
                    "Emp_In_date2, Emp_H_Type, Fact_code, Emp_Status FROM T_Emp_Gov_Histry WHERE Emp_SSN = '3999999999991'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("HQ2566/000001"));
        // Unlike the employee() helper, the load leaves EMP_ID empty for a new employee. The
        // appointment date, type and faculty come from the sheet, and the status is "A".
        QCOMPARE(q.value(1).toString(), QString(""));
        QCOMPARE(q.value(3).toString(), QString("มานพ"));
        QCOMPARE(q.value(6).toString(), QString("ภาควิชาเคมี"));
        QCOMPARE(q.value(7).toString(), QString("01/06/2566"));
        QCOMPARE(q.value(8).toString(), QString("2"));
        QCOMPARE(q.value(9).toString(), QString("12"));
        QCOMPARE(q.value(10).toString(), QString("A"));
        QVERIFY(!q.next());
        q = db.exec("SELECT Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, "
                    "Hq_T_Copay, Hq_U_Copay, Year_Remark, M_Flexben FROM T_Year_Cur_Health "
                    "WHERE HQ_ID = 'HQ2566/000001' AND Pay_Year = '2567'");
        QVERIFY(q.next());
        // A new type-2 line gets a limit of 20000 and a copay of 25000 in both the Fact and HQ
        // columns, plus the 5000 flexben.
        QCOMPARE(q.value(0).toDouble(), 20000.0);
        QCOMPARE(q.value(2).toDouble(), 20000.0);
        QCOMPARE(q.value(4).toDouble(), 25000.0);
        QCOMPARE(q.value(6).toDouble(), 25000.0);
        QCOMPARE(q.value(9).toDouble(), 5000.0);
        // Taking 000001 from the new 2566 counter leaves 2 as its next number.
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value(), 2LL);

        // On the second save, all three applicants are found and their lines already hold the
        // flexben, so no count moves and the snapshot is identical.
        const QStringList before = snapshot(db);
        r = SaveApplicants(db, rows, "2567");
        QVERIFY(r.done);
        QCOMPARE(r.employeesAdded + r.linesAdded + r.linesChanged, 0);
        QCOMPARE(snapshot(db), before);
        // Tested again, the new employee is found now.
        QCOMPARE(TestApplicants(db, rows, "2567").rows.at(2).at(TestColumn::HqId), QString("HQ2566/000001"));
    }

    // What changed between the test and the save refuses the whole load.
    void refusedWhole_data()
    {
        // Each row gives a change made by another connection after the test, and a piece of the
        // refusal message. Raising the used amount to 15000.01 leaves 4999.99. Setting employee 2
        // to resigned turns it into a new employee, whose date "xx" is not a date.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("a line lost its room")
            << "UPDATE T_Year_Cur_Health SET Fact_T_U_H = 15000.01 WHERE HQ_ID = 'HQ2565/000001'"
            << "ลำดับที่ 1 : 3100500123456 สมชาย ใจดี : 1.1 จำนวนเงินไม่พอใช้ Flex ben";
        QTest::newRow("an employee left and the date is no date")
            << "UPDATE T_Emp_Gov_Histry SET Emp_Status = 'O' WHERE HQ_ID = 'HQ2565/000002'"
            << "ลำดับที่ 2 : 1103700456789 สุนีย์ รักเรียน : วันที่บรรจุไม่ถูกต้อง (xx)";
    }
    void refusedWhole()
    {
        QFETCH(QString, change);
        QFETCH(QString, messagePart);
        TestDatabase t;
        Database &db = t.db();
        employee(db, "HQ2565/000001", "3100500123456", "สมชาย", "ใจดี", "2");
        employee(db, "HQ2565/000002", "1103700456789", "สุนีย์", "รักเรียน", "1");
        line(db, "HQ2565/000001", "2567", 20000, 15000);
        QList<QStringList> rows = ReadFlexbenSheet(fixture("flexben.xlsx"));
        // A bad date is harmless while employee 2 is still found, as the next line shows. Only a
        // new employee's date is checked.
        rows[1][Applicant::InDate] = "xx";
        QVERIFY(!TestApplicants(db, rows, "2567").blocked);
        // Another workstation, between the test and the save (as the owner:
        // a used amount changed without its claims is not a user's to write).
        std::unique_ptr<Database> other = t.connectOwner();
        // change() returns the number of affected rows, so 1 proves the statement really hit the
        // seeded row.
        QCOMPARE(other->change(change), 1);
        const QStringList before = snapshot(db);
        // The save must refuse the whole load, including the rows that were still fine, so the
        // snapshot stays equal.
        const FlexbenSaveResult r = SaveApplicants(db, rows, "2567");
        QVERIFY(!r.done);
        QVERIFY2(r.message.startsWith("วงเงินหรือข้อมูลของพนักงานต่อไปนี้เปลี่ยนไปหลังการทดสอบ ยังไม่ได้บันทึกข้อมูลใด ๆ"),
                 qPrintable(r.message));
        QVERIFY2(r.message.contains(messagePart), qPrintable(r.message));
        QCOMPARE(snapshot(db), before);
    }

    // Another workstation holds the line while it spends the room: the save
    // waits for it and then refuses, instead of reading the old figure.
    void waitsForALineHeldElsewhere()
    {
        TestDatabase t;
        Database &db = t.db();
        employee(db, "HQ2565/000001", "3100500123456", "สมชาย", "ใจดี", "2");
        line(db, "HQ2565/000001", "2567", 20000, 15000);
        // Makes faculty 12 exist before the other thread's claim row names it.
        welfare::test::EnsureFaculty(db, "12");
        const QList<QStringList> rows{applicant("3100500123456", "สมชาย", "ใจดี")};
        QVERIFY(!TestApplicants(db, rows, "2567").blocked);
        // The semaphore is released only after the update, so the row lock on the line is already
        // held when SaveApplicants starts. The 300 ms sleep keeps the lock held while the save
        // runs into it.
        QSemaphore holding;
        QThread *other = QThread::create([&] {
            auto db2 = t.connect();   // saves a claim of one satang
            Transaction tx(*db2);
            db2->exec("UPDATE T_Year_Cur_Health SET Fact_T_U_H = 15000.01 WHERE HQ_ID = 'HQ2565/000001'");
            db2->exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, T_M_Berg, M_Can_Berg, Berg_Doc_Status, "
                      "Berg_Type_Code, Fact_Code) VALUES ('122567/0000001', 'HQ2565/000001', '2567', 0.01, 0.01, 'FC', "
                      "'FAE', '12')");
            holding.release();
            QThread::msleep(300);
            tx.commit();
        });
        other->start();
        holding.acquire();
        const FlexbenSaveResult r = SaveApplicants(db, rows, "2567");
        // The thread is joined before it is deleted. By then its commit is done, and the save has
        // seen 15000.01 instead of the old 15000.
        other->wait();
        delete other;
        QVERIFY(!r.done);
        QVERIFY2(r.message.contains("F_U=15,000.01"), qPrintable(r.message));
        // The refused save left the flexben at 0. Had it read the old figure without waiting, it
        // would have written 5000.
        QCOMPARE(db.scalar("SELECT M_Flexben FROM T_Year_Cur_Health WHERE HQ_ID = 'HQ2565/000001'").toDouble(), 0.0);
    }

    // Two workstations load the same file at once: each applicant ends with
    // one active record and one line, and each new one takes one number.
    void concurrentLoadsAddEachApplicantOnce()
    {
        TestDatabase t;
        Database &db = t.db();
        SeedCounter(db, Counter::Employee, {"2566", {}});
        employee(db, "HQ2565/000001", "3100500123456", "สมชาย", "ใจดี", "2");
        line(db, "HQ2565/000001", "2567", 20000, 0);
        const QList<QStringList> rows{applicant("3100500123456", "สมชาย", "ใจดี"),
                                      applicant("3999999999991", "ก", "หนึ่ง"),
                                      applicant("3999999999992", "ข", "สอง")};
        // The counter is held elsewhere while both loads start, so both have
        // read the staff before either of them can write.
        auto hold = std::make_unique<Transaction>(db);
        db.exec("SELECT Run_No FROM T_Emp_RunNo WHERE Emp_Year = '2566'" + db.forUpdate());
        // Each thread writes only its own slot in results, while both may append to errors, so
        // errors is guarded by the mutex.
        QList<FlexbenSaveResult> results(2);
        QStringList errors;
        QMutex guard;
        QList<QThread *> loads;
        for (int w = 0; w < 2; ++w)
            loads << QThread::create([&, w] {
                try {
                    auto mine = t.connect();
                    results[w] = SaveApplicants(*mine, rows, "2567");
                } catch (const std::exception &e) {
                    QMutexLocker lock(&guard);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (QThread *th : loads)
            th->start();
        // The result is kept and checked only after the commit and the joins. A false result
        // therefore still releases the lock and joins both threads before QVERIFY returns.
        const bool bothWaited = t.waitForLockWaiters(2);
        hold->commit();
        hold.reset();
        for (QThread *th : loads) {
            th->wait();
            delete th;
        }
        QVERIFY(bothWaited);
        QCOMPARE(errors, QStringList());
        for (const FlexbenSaveResult &r : results)
            QVERIFY2(r.done, qPrintable(r.message));
        // Two new applicants in total across both loads. Taking numbers 1 and 2 leaves the 2566
        // counter at 3, so no number was taken twice or wasted.
        QCOMPARE(results[0].employeesAdded + results[1].employeesAdded, 2);
        QSqlQuery q = db.exec("SELECT Emp_SSN, COUNT(*) FROM T_Emp_Gov_Histry WHERE Emp_Status = 'A' "
                              "GROUP BY Emp_SSN ORDER BY Emp_SSN");
        QStringList perSsn;
        while (q.next())
            perSsn << q.value(0).toString() + "=" + q.value(1).toString();
        QCOMPARE(perSsn, (QStringList{"3100500123456=1", "3999999999991=1", "3999999999992=1"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health WHERE Pay_Year = '2567' AND M_Flexben = 5000")
                     .toInt(),
                 3);
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value(), 3LL);
    }

    void refusedBeforeWriting_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        // The year must be four Buddhist-era digits between 2443 and 2643, so "256" is refused.
        // The Thai digit "๒" is not taken as type 2. The parts of the message are joined by "\r".
        QTest::newRow("year not four digits") << "256" << "2" << "ปีไม่ถูกต้อง กรุณาพิมพ์ปี พ.ศ. 4 หลัก ระหว่าง 2443 ถึง 2643";
        QTest::newRow("type outside 1, 2, 3")
            << "2567" << "๒" << "ข้อมูลในแฟ้มไม่ถูกต้อง ยังไม่ได้บันทึกข้อมูล กรุณาตรวจสอบ\r"
                                "ลำดับที่ 1 : 3999999999991 มานพ มาใหม่ : รูปแบบที่เลือกต้องเป็น 1,2,3 เท่านั้น (๒)";
    }
    void refusedBeforeWriting()
    {
        QFETCH(QString, year);
        QFETCH(QString, type);
        QFETCH(QString, message);
        TestDatabase t;
        const FlexbenSaveResult r = SaveApplicants(t.db(), {applicant("3999999999991", "มานพ", "มาใหม่", type)}, year);
        QVERIFY(!r.done);
        QCOMPARE(r.message, message);
        // The database starts empty, so an empty snapshot shows that nothing was written, not even
        // a counter row.
        QCOMPARE(snapshot(t.db()), QStringList{});
    }

    // An applicant unknown by citizen ID but named as an active employee of
    // the same faculty is never saved as a second employee; one named as a
    // resigned employee is a new employee.
    void nameMatchSavesNothing()
    {
        // The second applicant matches active employee 1 by name and faculty under another citizen
        // ID. This refuses the whole load, including the first applicant, who is truly new. A name
        // that matches only a resigned employee is saved as a new employee.
        TestDatabase t;
        Database &db = t.db();
        SeedCounter(db, Counter::Employee, {"2566", {}});
        employee(db, "HQ2565/000001", "3100500000001", "สมชาย", "ใจดี", "2");
        employee(db, "HQ2565/000002", "3100500000002", "สมศรี", "ลาออก", "2", "O");
        const QList<QStringList> rows{applicant("3999999999991", "มานพ", "มาใหม่"),
                                      applicant("3100500000009", "สมชาย", "ใจดี")};
        const QStringList before = snapshot(db);
        FlexbenSaveResult r = SaveApplicants(db, rows, "2567");
        QVERIFY(!r.done);
        QVERIFY2(r.message.contains("ลำดับที่ 2 : 3100500000009 สมชาย ใจดี : ชื่อ-นามสกุลและคณะตรงกับพนักงาน"
                                    "เลขบัตรประชาชน 3100500000001"),
                 qPrintable(r.message));
        QCOMPARE(snapshot(db), before);
        r = SaveApplicants(db, {applicant("3100500000008", "สมศรี", "ลาออก")}, "2567");
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.employeesAdded, 1);
    }

    // New employees take consecutive numbers in sheet order, one per
    // citizen ID; numbers past six digits refuse the whole load.
    void newEmployeeNumbers_data()
    {
        // nextRun is the counter's stored next number, and keys are the expected HQ_IDs of the two
        // distinct applicants in sheet order. From 999999 the second applicant would need 1000000,
        // which has seven digits, so the load is refused.
        QTest::addColumn<int>("nextRun");
        QTest::addColumn<QStringList>("keys");   // empty: refused
        QTest::newRow("from the start") << 1 << QStringList{"HQ2566/000001", "HQ2566/000002"};
        QTest::newRow("the last two numbers") << 999998 << QStringList{"HQ2566/999998", "HQ2566/999999"};
        QTest::newRow("one too many") << 999999 << QStringList{};
    }
    void newEmployeeNumbers()
    {
        QFETCH(int, nextRun);
        QFETCH(QStringList, keys);
        TestDatabase t;
        Database &db = t.db();
        welfare::test::OwnerOf(db).exec("INSERT INTO T_Emp_RunNo (Emp_Year, Run_No) VALUES ('2566', ?)", {nextRun});
        // Citizen ID ...992 appears twice but takes one number. Because it comes first, it gets
        // keys[0].
        const QList<QStringList> rows{applicant("3999999999992", "ข", "สอง"), applicant("3999999999991", "ก", "หนึ่ง"),
                                      applicant("3999999999992", "ข", "สอง")};
        const QStringList before = snapshot(db);
        const FlexbenSaveResult r = SaveApplicants(db, rows, "2567");
        if (keys.isEmpty()) {
            QVERIFY(!r.done);
            QCOMPARE(r.message, QString("ระบบเกิดผิดพลาด\rเลขที่ HQ_ID ของปี 2566 ครบ 999999 แล้ว ไม่สามารถเพิ่มพนักงานได้"));
            QCOMPARE(snapshot(db), before);
            return;
        }
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.employeesAdded, 2);
        QCOMPARE(r.linesAdded, 2);
        QCOMPARE(db.scalar("SELECT HQ_ID FROM T_Emp_Gov_Histry WHERE Emp_SSN = '3999999999992'").toString(), keys[0]);
        QCOMPARE(db.scalar("SELECT HQ_ID FROM T_Emp_Gov_Histry WHERE Emp_SSN = '3999999999991'").toString(), keys[1]);
        // Two numbers were taken, so the counter moves from nextRun to nextRun + 2.
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value(), nextRun + 2LL);
    }

    // Nothing taken from the sheet: the grid's single empty row creates no
    // one, and the save says so instead of reporting success.
    void emptyRowWritesNothing()
    {
        TestDatabase t;
        // One row of ColumnCount empty cells, as an empty grid holds. It yields no test rows and
        // makes the save refuse.
        const QList<QStringList> rows{QStringList(int(Applicant::ColumnCount))};
        QVERIFY(TestApplicants(t.db(), rows, "2567").rows.isEmpty());
        const FlexbenSaveResult r = SaveApplicants(t.db(), rows, "2567");
        QVERIFY(!r.done);
        QCOMPARE(r.message, QString("ยังไม่มีข้อมูลผู้สมัครที่จะบันทึก กรุณาเลือกแฟ้มและเปิดอ่านข้อมูลก่อน"));
        QCOMPARE(snapshot(t.db()), QStringList{});
    }
};

// The macro supplies main() for this test class.
WELFARE_DB_TEST_MAIN(TestFlexbenLoad)
#include "tst_flexben_load.moc"
