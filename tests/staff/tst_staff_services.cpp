/*
 * Tests the staff services. It covers adding employees with duplicate and field checks,
 * per-calendar-year HQ_ID keys, editing under the credit-line rule, saving family rows,
 * resignation and deletion, and concurrent adds. addRow inserts an employee record directly, draft
 * builds a valid EmployeeDraft that tests change one field at a time, and count reads a scalar
 * result. Each test builds its own TestDatabase, some at a fixed clock. Each checks both the
 * outcome message and the rows and counters left behind.
 */
#include "TestDatabase.h"
#include "db/Counters.h"
#include "common/CitizenId.h"
#include "staff/EmployeeService.h"
#include "staff/FamilyService.h"
#include "staff/ResignationService.h"
#include "ui/EmployeeSearch.h"

#include <QApplication>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// Inserts straight into the table, bypassing the checks in AddEmployee. The title and names are
// fixed; the status defaults to A and the type to 2.
void addRow(Database &db, const QString &hqId, const QString &empId, const QString &ssn, const QString &fact,
            const QString &status = QStringLiteral("A"), const QString &type = QStringLiteral("2"))
{
    db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, "
            "Fact_code, Emp_Status, Emp_H_Type) VALUES (?, ?, ?, 'นาย', 'สมชาย', 'ใจดี', ?, ?, ?)",
            {hqId, empId, ssn, fact, status, type});
}

// The default draft passes every check: the citizen ID's last digit matches its check digit, and
// the faculty choice is a code followed by a name, stored as Fact_code "12".
EmployeeDraft draft(const QString &empId = "12660001", const QString &ssn = "3100500123458",
                    const QString &fact = "12  คณะวิทยาศาสตร์")
{
    EmployeeDraft d;
    d.employeeId = empId;
    d.citizenId = ssn;
    d.title = "นาง";
    d.firstName = "มาลี";
    d.lastName = "O'Neil-ทองคำ";
    d.position = "อาจารย์";
    d.level = "7";
    d.deptName = "ภาควิชาเคมี";
    d.factChoice = fact;
    d.inDate = "01/10/2565";
    d.healthType = "2";
    return d;
}

// Like count in the import tests, but with bound values for placeholders.
int count(Database &db, const QString &sql, const QVariantList &binds = {}) { return db.scalar(sql, binds).toInt(); }

} // namespace

class TestStaffServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    // Which existing record blocks an addition, and which does not.
    void addChecksDuplicates_data()
    {
        QTest::addColumn<QString>("existingEmpId");
        QTest::addColumn<QString>("existingSsn");
        QTest::addColumn<QString>("existingFact");
        QTest::addColumn<QString>("existingStatus");
        // The expected message's last line follows a "\r", after the existing employee's name.
        QTest::addColumn<QString>("expected"); // the message's last line, or empty for success
        const QString both = "นี้มีในระบบแล้ว ไม่สามารถเพิ่มในระบบได้ กรุณาตรวจสอบ";
        const QString id = "รหัสประจำตัวพนักงานนี้ มีในระบบแล้ว ไม่สามารถเพิ่มในระบบได้ กรุณาตรวจสอบ";
        const QString ssn = "รหัสประจำตัวประชาชน นี้มีในระบบแล้ว ไม่สามารถเพิ่มในระบบได้ กรุณาตรวจสอบ";
        // Matching ID and citizen ID in the same faculty give the combined message.
        QTest::newRow("same ID and SSN, same faculty") << "12660001" << "3100500123458" << "12" << "A" << both;
        // An existing employee ID blocks the addition in any faculty.
        QTest::newRow("same ID in another faculty") << "12660001" << "9999999999999" << "10" << "A" << id;
        // The new ID is "AB001" (see below), so ID matching ignores letter case.
        QTest::newRow("ID differing only in case") << "ab001" << "9999999999999" << "10" << "A" << id;
        // A matching citizen ID blocks only within the same faculty.
        QTest::newRow("same SSN, same faculty") << "10550009" << "3100500123458" << "12" << "A" << ssn;
        QTest::newRow("same SSN, another faculty") << "10550009" << "3100500123458" << "10" << "A" << "";
        // Resigned (O) and deleted (D) records block nothing.
        QTest::newRow("same ID, resigned") << "12660001" << "3100500123458" << "12" << "O" << "";
        QTest::newRow("same ID, deleted") << "12660001" << "3100500123458" << "12" << "D" << "";
    }
    void addChecksDuplicates()
    {
        QFETCH(QString, existingEmpId);
        QFETCH(QString, existingSsn);
        QFETCH(QString, existingFact);
        QFETCH(QString, existingStatus);
        QFETCH(QString, expected);
        TestDatabase t;
        Database &db = t.db();
        addRow(db, "HQ2560/000001", existingEmpId, existingSsn, existingFact, existingStatus);
        // Only the case-difference row adds an upper-case ID; every other row adds 12660001.
        const QString empId = existingEmpId == "ab001" ? "AB001" : "12660001";
        const StaffOutcome r = AddEmployee(db, draft(empId));
        if (expected.isEmpty()) {
            QVERIFY2(r.done, qPrintable(r.message));
            QCOMPARE(r.message, QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
            // Two rows are the existing record plus the new one.
            QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 2);
            return;
        }
        QVERIFY(!r.done);
        // The refusal starts with the existing employee's title, first name, two spaces and last
        // name.
        QVERIFY(r.message.startsWith("ข้อมูลพนักงาน ชื่อ : นายสมชาย  ใจดี\r"));
        QVERIFY2(r.message.endsWith("\r" + expected), qPrintable(r.message));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 1);
        // The refusal used up no number.
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value_or(1), 1LL);
    }

    // HQ_ID comes from the calendar-year row, which is created when missing.
    void keyPerCalendarYear_data()
    {
        QTest::addColumn<QDate>("today");
        // A non-zero value is inserted as that calendar year's Run_No before the first add.
        QTest::addColumn<int>("seededRunNo"); // 0: no row for the calendar year
        QTest::addColumn<QString>("firstKey");
        // 5 October 2023 is calendar year 2023+543 = 2566, so the key is HQ2566 from 1, although
        // the budget year is 2567.
        QTest::newRow("October, only next budget year seeded") << QDate(2023, 10, 5) << 0 << "HQ2566/000001";
        QTest::newRow("31 December") << QDate(2023, 12, 31) << 0 << "HQ2566/000001";
        // A seeded row is used as it stands: 42 gives HQ2567/000042.
        QTest::newRow("1 January, seeded row") << QDate(2024, 1, 1) << 42 << "HQ2567/000042";
        QTest::newRow("September") << QDate(2024, 9, 30) << 7 << "HQ2567/000007";
        // 999999 is the largest six-digit number; the first add takes it, and the second must be
        // refused.
        QTest::newRow("last six-digit number") << QDate(2024, 3, 1) << 999999 << "HQ2567/999999";
    }
    void keyPerCalendarYear()
    {
        QFETCH(QDate, today);
        QFETCH(int, seededRunNo);
        QFETCH(QString, firstKey);
        // The database clock is fixed at 10:00 on the given day.
        TestDatabase t(QDateTime(today, QTime(10, 0)));
        Database &db = t.db();
        // The Buddhist-era year, e.g. 2024 gives 2567.
        const QString year = QString::number(today.year() + 543);
        if (seededRunNo)
            welfare::test::OwnerOf(db).exec("INSERT INTO T_Emp_RunNo (Emp_Year, Run_No) VALUES (?, ?)", {year, seededRunNo});
        // What the login seeds: the row of the budget year.
        SeedCounter(db, Counter::Employee, {QString::number(today.year() + 543 + (today.month() >= 10)), {}});
        // The first add's key is checked, along with its stored status A.
        StaffOutcome r = AddEmployee(db, draft());
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.hqId, firstKey);
        QCOMPARE(db.scalar("SELECT Emp_Status FROM T_Emp_Gov_Histry WHERE HQ_ID = ?", {firstKey}).toString(),
                 QString("A"));
        r = AddEmployee(db, draft("12660002", "1103700456783"));
        if (seededRunNo == 999999) {
            // No wrap into a seventh digit or a duplicate.
            QVERIFY(!r.done);
            QVERIFY(r.message.contains("999999"));
            QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 1);
        } else {
            QVERIFY(r.done);
            // The next key adds one to the six-digit part: HQ2567/000042 becomes "HQ2567/" plus
            // 000043.
            QCOMPARE(r.hqId, firstKey.left(7) + QString("%1").arg(firstKey.right(6).toInt() + 1, 6, 10, QChar('0')));
        }
        if (today.month() >= 10)  // next budget year's row is not touched
            QCOMPARE(PeekNumber(db, Counter::Employee, {QString::number(today.year() + 544), {}}).value(), 1LL);
    }

    void addStoresTheRecord()
    {
        TestDatabase t;
        Database &db = t.db();
        EmployeeDraft d = draft();
        // A date with spaces is stored normalised as 05/06/2566.
        d.inDate = " 5/ 6/2566";
        d.healthType = "3";
        d.citizenId = "3-1005-00123-45-8"; // as printed on the card
        const StaffOutcome r = AddEmployee(db, d);
        QVERIFY(r.done);
        QSqlQuery q = db.exec("SELECT EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_Position, Emp_Level, "
                              "Emp_Dept_Name, Emp_In_date2, Emp_H_Type, Fact_code, Emp_Status FROM T_Emp_Gov_Histry "
                              "WHERE HQ_ID = ?",
                              {r.hqId});
        QVERIFY(q.next());
        const QStringList expected{"12660001", "3100500123458", "นาง", "มาลี", "O'Neil-ทองคำ", "อาจารย์", "7",
                                   "ภาควิชาเคมี", "05/06/2566", "3", "12", "A"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected.at(i));
        // Adding an employee creates no family row.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Folk"), 0);
    }

    // Refusals before the question, in the order the clerk meets them.
    void draftChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no ID") << "employeeId" << "" << "กรุณาใส่รหัสประจำตัวพนักงานด้วย";
        QTest::newRow("no title") << "title" << "" << "กรุณาใส่คำนำหน้าชื่อพนักงานด้วย";
        QTest::newRow("no first name") << "firstName" << "" << "กรุณาใส่ชื่อพนักงานด้วย";
        QTest::newRow("no last name") << "lastName" << "" << "กรุณาใส่นามสกุลพนักงานด้วย";
        QTest::newRow("blank faculty") << "factChoice" << "    " << "กรุณาใส่ข้อมูลคณะด้วย";
        // A date box left as its empty mask counts as an invalid date.
        QTest::newRow("empty date mask") << "inDate" << "  /  /    " << "วันที่บรรจุเป็นพนักงานไม่ถูกต้อง กรุณาตรวจสอบ";
        QTest::newRow("30 February") << "inDate" << "30/02/2566" << "วันที่บรรจุเป็นพนักงานไม่ถูกต้อง กรุณาตรวจสอบ";
        QTest::newRow("month 13") << "inDate" << "01/13/2566" << "วันที่บรรจุเป็นพนักงานไม่ถูกต้อง กรุณาตรวจสอบ";
        // Type 1 cannot be chosen when adding.
        QTest::newRow("type 1 when adding") << "healthType" << "1" << "ไม่สามารถเลือกสิทธิประเภทนี้ได้ โปรดตรวจสอบ";
        QTest::newRow("citizen ID, wrong check digit") << "citizenId" << "3-1005-00123-45-6"
                                                       << "รหัสประจำตัวประชาชนไม่ถูกต้อง หลักสุดท้ายไม่ตรงกับเลขตรวจสอบ กรุณาตรวจสอบ";
        // Twelve digits once the dashes are removed.
        QTest::newRow("citizen ID, twelve digits") << "citizenId" << "3-1005-00123-45"
                                                   << "รหัสประจำตัวประชาชนต้องเป็นตัวเลข 13 หลัก กรุณาตรวจสอบ";
        QTest::newRow("citizen ID with a letter") << "citizenId" << "3100500123a58"
                                                  << "รหัสประจำตัวประชาชนต้องเป็นตัวเลข 13 หลัก กรุณาตรวจสอบ";
    }
    void draftChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestDatabase t;
        Database &db = t.db();
        // The seeded counter lets the test show a refusal consumes no number.
        SeedCounter(db, Counter::Employee, {"2566", {}});
        EmployeeDraft d = draft();
        // Maps each data-row field name to the draft member it overwrites. Every name the data
        // uses is listed here.
        QHash<QString, QString *> fields{{"employeeId", &d.employeeId}, {"title", &d.title},
                                         {"firstName", &d.firstName}, {"lastName", &d.lastName},
                                         {"factChoice", &d.factChoice}, {"inDate", &d.inDate},
                                         {"healthType", &d.healthType}, {"citizenId", &d.citizenId}};
        *fields.value(field) = value;
        const StaffOutcome r = AddEmployee(db, d);
        QVERIFY(!r.done);
        QCOMPARE(r.message, message);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 0);
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value(), 1LL);
    }

    void editRefusesTypeChangeWithCreditLine_data()
    {
        QTest::addColumn<bool>("creditLine");
        QTest::addColumn<QString>("newType");
        QTest::addColumn<bool>("saved");
        QTest::newRow("type change, credit line") << true << "3" << false;
        QTest::newRow("type change, no credit line") << false << "3" << true;
        QTest::newRow("same type, credit line") << true << "2" << true;
    }
    void editRefusesTypeChangeWithCreditLine()
    {
        QFETCH(bool, creditLine);
        QFETCH(QString, newType);
        QFETCH(bool, saved);
        TestDatabase t;
        Database &db = t.db();
        addRow(db, "HQ2560/000001", "12550001", "3100500123458", "12");
        // A family code 0 row mirrors the employee's own name, so the test can see whether an edit
        // reaches it.
        db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name) "
                "VALUES ('HQ2560/000001', '0', 'นาย', 'สมชาย', 'ใจดี')");
        if (creditLine)
            db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year) VALUES ('HQ2560/000001', '2563')");
        const auto loaded = LoadEmployee(db, "HQ2560/000001");
        QVERIFY(loaded);
        QCOMPARE(loaded->draft.factChoice, QString("12  "));  // no T_Fact row for "12"
        EmployeeDraft d = loaded->draft;
        d.inDate = "01/10/2565";
        d.healthType = newType;
        d.firstName = "สมศักดิ์";
        // The edit also moves the employee to faculty 10.
        d.factChoice = "10  คณะ";
        const StaffOutcome r = EditEmployee(db, d);
        QCOMPARE(r.done, saved);
        const QString folkName = db.scalar("SELECT EF_F_Name FROM T_Emp_Folk WHERE HQ_ID = 'HQ2560/000001'").toString();
        const QString name = db.scalar("SELECT Emp_F_Name FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2560/000001'").toString();
        if (saved) {
            QCOMPARE(name, QString("สมศักดิ์"));
            // A saved edit also renames the code 0 family row.
            QCOMPARE(folkName, QString("สมศักดิ์"));
            QCOMPARE(db.scalar("SELECT Fact_code FROM T_Emp_Gov_Histry").toString(), QString("10"));
            QCOMPARE(db.scalar("SELECT Emp_H_Type FROM T_Emp_Gov_Histry").toString(), newType);
        } else {
            // The refusal changes neither name, so nothing of the edit is written.
            QCOMPARE(r.message, QString("พนักงานคนนี้มีการเบิกค่ารักษาพยาบาลแล้ว\rไม่สามารถเปลี่ยนประเภทได้"));
            QCOMPARE(name, QString("สมชาย"));
            QCOMPARE(folkName, QString("สมชาย"));
        }
    }

    void familyRowsUpdatedOrInserted()
    {
        TestDatabase t;
        Database &db = t.db();
        addRow(db, "HQ2566/000001", "12660001", "3100500123458", "12");
        // An existing code 0 row, and a code 4 row with an old name and birthday, which the save
        // must update.
        db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_F_Name) VALUES ('HQ2566/000001', '0', 'สมชาย')");
        db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_F_Name, EF_Birthday) "
                "VALUES ('HQ2566/000001', '4', 'เก่า', '01/01/2550')");
        QList<FamilyMember> all;
        for (int code = 1; code <= 6; ++code) {
            // Codes 1 to 6. Only codes for which IsChildCode holds get a birthday, e.g. code 4
            // gets "04/06/2560".
            FamilyMember m{code, "นาย", QString("ชื่อ%1").arg(code), "ใจดี", {}, "ประกันสังคม", {}, {}};
            if (IsChildCode(code))
                m.birthday = QString("0%1/06/2560").arg(code);
            all << m;
        }
        // Saving the same list twice must update, not insert again.
        for (int round = 0; round < 2; ++round) {
            const StaffOutcome r = SaveFamily(db, "HQ2566/000001", all);
            QVERIFY2(r.done, qPrintable(r.message));
            QCOMPARE(r.message, QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        }
        // Seven rows: the code 0 row plus codes 1 to 6, with no duplicates.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Folk WHERE HQ_ID = 'HQ2566/000001'"), 7);
        const auto family = LoadFamily(db, "HQ2566/000001");
        QCOMPARE(family.size(), 6);
        QCOMPARE(family.value(4).firstName, QString("ชื่อ4"));
        // The old code 4 row now carries the new name and birthday.
        QCOMPARE(family.value(4).birthday, QString("04/06/2560"));
        QCOMPARE(family.value(1).right1, QString("ประกันสังคม"));
        // Code 1 is not a child code, so its birthday stays empty.
        QVERIFY(db.scalar("SELECT EF_Birthday FROM T_Emp_Folk WHERE Emp_Folk = '1'").toString().isEmpty());

        // A child is saved without name checks; a parent is not.
        QVERIFY(SaveFamily(db, "HQ2566/000001", {FamilyMember{5, {}, {}, {}, "01/01/2561", {}, {}, {}}}).done);
        QCOMPARE(LoadFamily(db, "HQ2566/000001").value(5).firstName, QString());
        // Parent codes missing a title, first name or last name are each refused with their own
        // message.
        const QList<std::pair<FamilyMember, QString>> refusals{
            {FamilyMember{2, {}, "ก", "ข", {}, {}, {}, {}}, "กรุณาใส่คำนำหน้าชื่อ ด้วย"},
            {FamilyMember{3, "นาง", {}, "ข", {}, {}, {}, {}}, "กรุณาใส่ชื่อด้วย"},
            {FamilyMember{1, "นาย", "ก", {}, {}, {}, {}, {}}, "กรุณาใส่นามสกุลด้วย"},
        };
        for (const auto &[m, message] : refusals)
            QCOMPARE(SaveFamily(db, "HQ2566/000001", {m}).message, message);
        // An empty list and an empty HQ_ID are refused before anything is written.
        QCOMPARE(SaveFamily(db, "HQ2566/000001", {}).message, QString("กรุณาคลิกเลือกรายการที่ต้องการแก้ไขด้วย"));
        QCOMPARE(SaveFamily(db, "", all).message, QString("กรุณาเลือกชื่อพนักงานด้วย"));
        // None of the refusals added a row.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Folk"), 7);
        // The credit-limit text depends on the type code.
        QCOMPARE(CreditLimitText("1"), QString("200,000"));
        QCOMPARE(CreditLimitText("3"), QString("20,000"));
    }

    // Resignation and deletion: status code, user column, and neither
    // happens twice or without an employee.
    void statusChanges_data()
    {
        QTest::addColumn<bool>("resign");
        QTest::addColumn<bool>("hasClaim");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("userColumn");
        QTest::newRow("resignation") << true << false << "O" << "USER_E_Exit";
        // A pending claim in T_PAY_Health does not stop a resignation.
        QTest::newRow("resignation with a claim") << true << true << "O" << "USER_E_Exit";
        QTest::newRow("deletion") << false << false << "D" << "USER_E_Del";
        // A claim does stop a deletion, so the status stays A.
        QTest::newRow("deletion with a claim") << false << true << "A" << "USER_E_Del";
    }
    void statusChanges()
    {
        QFETCH(bool, resign);
        QFETCH(bool, hasClaim);
        QFETCH(QString, status);
        QFETCH(QString, userColumn);
        TestDatabase t;
        Database &db = t.db();
        addRow(db, "HQ2566/000001", "12660001", "3100500123458", "12");
        if (hasClaim)
            db.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Berg_Doc_Status) VALUES ('122567/1', 'HQ2566/000001', 'NO')");
        auto act = [&](const QString &hqId) {
            // The resignation passes an untouched date mask, a reason and an order reference;
            // deletion takes only the HQ_ID and user.
            return resign ? RecordResignation(db, {hqId, "  /  /    ", "ย้ายงาน", "คำสั่ง 12/2566"}, "clerk12")
                          : DeleteEmployee(db, hqId, "clerk12");
        };
        // An empty HQ_ID is refused first in both actions.
        QCOMPARE(act("").message, QString("กรุณาเลือกชื่อพนักงานด้วย"));
        const StaffOutcome r = act("HQ2566/000001");
        QCOMPARE(db.scalar("SELECT Emp_Status FROM T_Emp_Gov_Histry").toString(), status);
        if (status == "A") {
            QCOMPARE(r.message, QString("พนักงานนี้มีการเบิกค่ารักษาพยาบาลแล้วไม่สามารถลบข้อมูลได้"));
            // A refused deletion leaves USER_E_Del empty.
            QVERIFY(db.scalar("SELECT USER_E_Del FROM T_Emp_Gov_Histry").toString().isEmpty());
            return;
        }
        QVERIFY(r.done);
        QCOMPARE(r.message, QString(resign ? "ทำการบันทึกข้อมูลเรียบร้อยแล้ว" : "ทำการลบข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(db.scalar("SELECT " + userColumn + " FROM T_Emp_Gov_Histry").toString(), QString("clerk12"));
        if (resign) {
            QSqlQuery q = db.exec("SELECT Emp_Out_date, Exit_Reason, Exit_doc FROM T_Emp_Gov_Histry");
            QVERIFY(q.next());
            // An untouched date mask is stored exactly as typed.
            QCOMPARE(q.value(0).toString(), QString("  /  /    "));
            QCOMPARE(q.value(1).toString(), QString("ย้ายงาน"));
            QCOMPARE(q.value(2).toString(), QString("คำสั่ง 12/2566"));
        }
        // Done once only; the search no longer offers the employee.
        const StaffOutcome again = act("HQ2566/000001");
        QVERIFY(!again.done);
        QCOMPARE(again.message, QString("ไม่พบข้อมูลที่ต้องการ"));
        EmployeeSearchQuery sq;
        sq.by = SearchBy::EmployeeId;
        // A search by the ID prefix "1266" skips resigned and deleted employees.
        sq.employeeId = "1266";
        QVERIFY(SearchEmployees(db, sq).isEmpty());
    }

    void resignationDate_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty expected value marks a refused date.
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("typed date") << "30/09/2566" << "30/09/2566";
        QTest::newRow("untouched box") << "  /  /    " << "  /  /    ";
        // 31 September does not exist; a half-typed box is refused as well, while a fully empty
        // mask is accepted.
        QTest::newRow("not a date") << "31/09/2566" << "";
        QTest::newRow("half typed") << "12/  /    " << "";
    }
    void resignationDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestDatabase t;
        Database &db = t.db();
        addRow(db, "HQ2566/000001", "12660001", "3100500123458", "12");
        const StaffOutcome r = RecordResignation(db, {"HQ2566/000001", typed, {}, {}}, "clerk12");
        QCOMPARE(r.done, !stored.isEmpty());
        // A refused date leaves the employee active.
        QCOMPARE(db.scalar("SELECT Emp_Status FROM T_Emp_Gov_Histry").toString(), QString(stored.isEmpty() ? "A" : "O"));
        if (!stored.isEmpty())
            QCOMPARE(db.scalar("SELECT Emp_Out_date FROM T_Emp_Gov_Histry").toString(), stored);
    }

    // Two workstations add the same person at the same moment: one record.
    void concurrentAddsOfTheSamePerson()
    {
        TestDatabase t;
        // Four workers each try to add the same five people, 20 attempts in all.
        const int workers = 4;
        QAtomicInt failures, added;
        QList<QThread *> threads;
        for (int i = 0; i < workers; ++i)
            threads << QThread::create([&] {
                try {
                    // Each thread opens its own connection through t.connect().
                    auto db = t.connect();
                    for (int k = 0; k < 5; ++k) {
                        // Twelve digits "31005000" plus k padded to four, then the computed check
                        // digit, e.g. k = 3 gives "310050000003" plus its digit.
                        const QString twelve = QString("31005000%1").arg(k, 4, 10, QChar('0'));
                        const StaffOutcome r = AddEmployee(*db, draft(QString("1266%1").arg(k, 4, 10, QChar('0')),
                                                                       twelve + QString::number(CitizenIdCheckDigit(twelve))));
                        if (r.done)
                            added.fetchAndAddRelaxed(1);
                    }
                } catch (const std::exception &e) {
                    qWarning() << e.what();
                    // Any exception in a worker is logged and counted, and the test fails on it
                    // below.
                    failures.fetchAndAddRelaxed(1);
                }
            });
        for (QThread *th : threads)
            th->start();
        for (QThread *th : threads) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        // Exactly one of the four attempts per person succeeds.
        QCOMPARE(added.loadRelaxed(), 5);
        Database &db = t.db();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 5);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT EMP_ID) FROM T_Emp_Gov_Histry"), 5);
        // Five keys used leave the counter at 6; refused duplicates took no number.
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value(), 6LL);
    }
};

WELFARE_DB_TEST_MAIN(TestStaffServices)
#include "tst_staff_services.moc"
