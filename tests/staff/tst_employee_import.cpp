/*
 * Tests the employee sheet import. It reads fixture workbooks into grid rows, imports those rows
 * with progress reports, and checks the rules that refuse a whole sheet or skip blank rows. The
 * helpers build grid rows, write sheets in the import layout, and redirect the external reader
 * program through an environment variable. That redirection lets tests count reader launches or
 * feed rows that never end. Each test opens its own TestDatabase. A FakeReader must outlive the
 * reads it intercepts, because its destructor removes the redirection.
 */
#include "TestDatabase.h"
#include "db/Counters.h"
#include "sheet/SheetExport.h"
#include "sheet/SheetFrames.h"
#include "sheet/SheetReader.h"
#include "staff/EmployeeImportService.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// Fixture files are looked up in the directory named by WELFARE_TEST_FIXTURES.
QString fixture(const QString &name) { return QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath(name); }

// The scalar is converted with toInt, so a NULL or non-numeric result counts as 0.
int count(Database &db, const QString &sql) { return db.scalar(sql).toInt(); }

// A grid row with the employee columns filled and no family.
QStringList row(const QString &empId, const QString &ssn, const QString &inDate, const QString &type = "2")
{
    // The row starts as kImportColumns empty cells. Index 0 (the sequence number) stays empty. The
    // indices set below are ID, title, first name, last name, start date, citizen ID and
    // health-right type, which are the grid positions importFixture checks.
    QStringList g(kImportColumns);
    g[1] = empId;
    g[2] = "นาย";
    g[3] = "ทดสอบ";
    g[4] = "นำเข้า";
    g[9] = inDate;
    g[10] = ssn;
    g[11] = type;
    return g;
}

// Any failure to open the file, or a short write, aborts the test run with qFatal rather than
// leaving a partial file for the code under test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Reads go through `script` instead of the reader program while this lives.
class FakeReader {
public:
    // The script body follows a shell shebang, and the file gets owner read, write and execute
    // permission so it can be launched as a program.
    FakeReader(const QTemporaryDir &dir, const QByteArray &script)
    {
        const QString program = dir.filePath("reader.sh");
        writeFile(program, "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // While this variable is set, sheet reads launch the script instead of the default reader.
        qputenv("WELFARE_SHEET_READER", QFile::encodeName(program));
    }
    // Unsetting on destruction restores the default reader for every later read in the process.
    ~FakeReader() { qunsetenv("WELFARE_SHEET_READER"); }
};

// An import sheet in the house template (data from row 5, columns A to AN).
QString writeSheet(const QTemporaryDir &dir, const QList<QStringList> &rows)
{
    sheet::SheetSpec layout;
    layout.title = "ข้อมูลพนักงาน";
    layout.sheetName = "import";
    layout.directory = dir.path();
    // The headers are simply "1" to "40", one per template column.
    for (int c = 0; c < 40; ++c)
        layout.columns << sheet::SheetColumn{QString::number(c + 1)};
    int next = 0;
    // exportSheet pulls rows through the callback until it returns false, then returns the written
    // file's path.
    return sheet::exportSheet(layout, [&](QStringList &row) {
        if (next >= rows.size())
            return false;
        row = rows.at(next++);
        // Each row is padded or cut to 40 cells, so short rows such as the four-cell ones in
        // readOnce fit the layout.
        row.resize(40);
        return true;
    }, sheet::OpenAfterExport::DoNotOpen);
}

} // namespace

class TestEmployeeImport : public QObject {
    Q_OBJECT
private slots:
    // Logs which database engine the run uses, so failures can be tied to a backend.
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void importFixture_data()
    {
        QTest::addColumn<QString>("file");
        // The same data is checked in both workbook formats.
        QTest::newRow("xlsx") << "employee-import.xlsx";
        QTest::newRow("xls") << "employee-import.xls";
    }
    void importFixture()
    {
        QFETCH(QString, file);
        const QList<QStringList> rows = ReadEmployeeSheet(fixture(file));
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows.first().size(), kImportColumns);
        QCOMPARE(ImportGridHeaders().size(), kImportColumns);
        // The faculty suggested from the rows is the code this test then passes to
        // ImportEmployees.
        QCOMPARE(SuggestedFaculty(rows), QString("12"));
        const QStringList &first = rows.first();
        QCOMPARE(first.at(0), QString("1"));
        QCOMPARE(first.at(3), QString("สมชาย"));
        QCOMPARE(first.at(9), QString("01/10/2565"));
        QCOMPARE(first.at(10), QString("3100500123456"));  // a number cell, read whole
        QCOMPARE(first.at(11), QString("2"));              // " 2" in L
        // A second date column, read in the same dd/mm/yyyy form as column 9.
        QCOMPARE(first.at(28), QString("05/06/2560"));
        QCOMPARE(rows.at(2).at(9), QString("05/06/2566"));  // " 5 / 6 /2566"
        QCOMPARE(rows.at(2).at(11), QString("2"));          // "2" in M

        TestDatabase t;  // 05/10/2566: only next budget year's counter is seeded
        Database &db = t.db();
        // Only the 2567 counter row exists before the import.
        SeedCounter(db, Counter::Employee, {"2567", {}});
        QList<ImportProgress> seen;
        // Every progress report is kept, so the last one can be checked.
        ImportOutcome r = ImportEmployees(db, rows, "12", [&](const ImportProgress &p) { seen << p; });
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.message, QString("ทำการบันทึกข้อมูลเรียบร้อยแล้ว"));
        QCOMPARE(r.employeesAdded, 10);
        QCOMPARE(r.familyAdded, 12);  // the mother without a first name is left out
        QCOMPARE(seen.last().row, 10);
        // Keys come from the calendar year 2566 and are numbered from 1 in sheet order, even
        // though only 2567 was seeded.
        QCOMPARE(seen.last().hqId, QString("HQ2566/000010"));

        QSqlQuery q = db.exec("SELECT HQ_ID, Emp_F_Name, Emp_L_Name, Emp_In_date2, Emp_H_Type, Fact_code, Emp_Status, "
                              "Emp_SSN FROM T_Emp_Gov_Histry WHERE EMP_ID = '12660005'");
        QVERIFY(q.next());
        // The fifth sheet row, ID 12660005, gets the fifth key.
        QCOMPARE(q.value(0).toString(), QString("HQ2566/000005"));
        QCOMPARE(q.value(1).toString(), QString("ดำรงค์"));
        // The apostrophe and hyphen in the last name are stored intact.
        QCOMPARE(q.value(2).toString(), QString("O'Neil-ทองคำ"));
        QCOMPARE(q.value(3).toString(), QString("31/12/2565"));
        QCOMPARE(q.value(4).toString(), QString("2"));
        QCOMPARE(q.value(5).toString(), QString("12"));
        // Imported employees are stored as active, status A.
        QCOMPARE(q.value(6).toString(), QString("A"));
        QCOMPARE(q.value(7).toString(), QString("3460100333444"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Folk WHERE HQ_ID = 'HQ2566/000005'"), 1);
        // Family rows are counted per employee; the third employee brings four.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Folk WHERE HQ_ID = 'HQ2566/000003'"), 4);
        q = db.exec("SELECT EF_F_Name, EF_Birthday, EF_SSN, EF_Surname FROM T_Emp_Folk "
                    "WHERE HQ_ID = 'HQ2566/000009' AND Emp_Folk = '4'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("ขวัญใจ"));
        QCOMPARE(q.value(1).toString(), QString("29/02/2548"));  // kept as written
        QCOMPARE(q.value(2).toString(), QString("1509900000012"));
        // EF_Surname holds the title prefix, not a family name, as Emp_Surname does for employees.
        QCOMPARE(q.value(3).toString(), QString("นางสาว"));
        // The family member with code 1 of the first employee has an empty birthday.
        QVERIFY(db.scalar("SELECT EF_Birthday FROM T_Emp_Folk WHERE HQ_ID = 'HQ2566/000001' AND Emp_Folk = '1'")
                    .toString().isEmpty());
        // The import took no number from next budget year's counter.
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2567", {}}).value(), 1LL);

        // The same sheet again finds every employee and family row.
        r = ImportEmployees(db, rows, "12");
        QVERIFY(r.done);
        QCOMPARE(r.employeesAdded, 0);
        QCOMPARE(r.familyAdded, 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 10);
        // After ten keys the 2566 counter peeks 11. The repeat import consumed no number.
        QCOMPARE(PeekNumber(db, Counter::Employee, {"2566", {}}).value(), 11LL);
    }

    // One bad row stops the whole sheet before anything is written; rows
    // without an employee ID are skipped.
    void wholeSheetOrNothing_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        // The int column doubles as the expected added count and, when negative, as the refusal
        // flag.
        QTest::addColumn<int>("added");   // -1: refused
        QTest::addColumn<QString>("messagePart");
        // Two valid rows that each case below extends.
        const QList<QStringList> good{row("12660001", "1", "01/10/2565"), row("12660002", "2", "15/10/2565")};
        QTest::newRow("bad date in the last row")
            << (good + QList<QStringList>{row("12660003", "3", "31/09/2566")}) << -1
            << "ลำดับที่ 3 : Emp_ID = 12660003 : วันที่บรรจุไม่ถูกต้อง (31/09/2566)";
        QTest::newRow("missing health-right type")
            << (good + QList<QStringList>{row("12660003", "3", "01/01/2566", "")}) << -1 << "รูปแบบที่เลือกไม่ถูกต้อง";
        // An all-empty first row is skipped, and the two good rows are still added.
        QTest::newRow("empty first row") << (QList<QStringList>{row("", "", "")} + good) << 2 << "";
        QTest::newRow("blank ID in the middle")
            << (QList<QStringList>{good[0], row("  ", "9", "bad"), good[1]}) << 2 << "";
        QTest::newRow("same ID tail, other citizen ID")
            << (good + QList<QStringList>{row("99990001", "7", "01/01/2566")}) << 3 << "";
        QTest::newRow("same ID tail and citizen ID")
            << (good + QList<QStringList>{row("99990001", "1", "01/01/2566")}) << 2 << "";
    }
    void wholeSheetOrNothing()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, added);
        QFETCH(QString, messagePart);
        TestDatabase t;
        Database &db = t.db();
        const ImportOutcome r = ImportEmployees(db, rows, "12");
        if (added < 0) {
            QVERIFY(!r.done);
            QVERIFY2(r.message.contains(messagePart), qPrintable(r.message));
            QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 0);
            // A refused sheet does not even create the 2566 counter row.
            QVERIFY(!PeekNumber(db, Counter::Employee, {"2566", {}}).has_value());
            return;
        }
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.employeesAdded, added);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), added);
        // No row with a blank EMP_ID reaches the table.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE TRIM(EMP_ID) = ''"), 0);
    }

    // However row 5 looks, the file is read once: the reader program starts
    // once (it used to start up to 42 times, up to a minute each).
    void readOnce_data()
    {
        QTest::addColumn<QByteArray>("reader");   // empty: the real one
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstName");   // grid column 3 of the first row
        QTest::newRow("row 5 without an employee ID") << QByteArray() << 2 << "สมชาย";
        // The fake reader prints a fixed reply and nothing else; the read must yield no rows.
        QTest::newRow("the reader finds no rows") << QByteArray("printf 'WSR1Z'") << 0 << "";
    }
    void readOnce()
    {
        QFETCH(QByteArray, reader);
        QFETCH(int, rows);
        QFETCH(QString, firstName);
        QTemporaryDir dir;
        const QString runs = dir.filePath("runs");
        // Row 5 of the sheet has an empty ID and sequence cell but a first name.
        const QString path = writeSheet(dir, {{"", "", "", "สมชาย"}, {"2", "12660002", "นาย", "สมศักดิ์"}});
        // For the real-reader case the script execs the real reader with the same arguments, so
        // wrapping only adds the launch log.
        const QByteArray program = reader.isEmpty() ? "exec '" + QFile::encodeName(sheet::readerProgram()) + "' \"$@\""
                                                    : reader;
        // Each launch appends one line to the runs file before reading.
        FakeReader fake(dir, "echo run >> '" + QFile::encodeName(runs) + "'\n" + program);
        const QList<QStringList> read = ReadEmployeeSheet(path);
        QCOMPARE(read.size(), rows);
        if (rows > 0) {
            QCOMPARE(read.first().value(3), firstName);
            QCOMPARE(read.last().value(1), QString("12660002"));
            // The last row's sequence cell "2" equals the number of rows read.
            QCOMPARE(read.last().value(0), QString::number(rows));
        }
        QFile count(runs);
        QVERIFY(count.open(QIODevice::ReadOnly));
        // One line in the runs file means one reader launch.
        QCOMPARE(count.readAll().count('\n'), 1);
    }

    // A sheet of more rows than one import holds is refused with its own
    // message as soon as the limit is passed, whatever the rest of the file:
    // here a reader that never stops sending rows.
    void tooManyRows()
    {
        QTemporaryDir dir;
        // Forty cells with only the ID and first name set.
        QStringList cells(40);
        cells[1] = "12660001";
        cells[3] = "สมชาย";
        QByteArray chunk;
        // A chunk of 1000 identical rows. The script sends the header once, then repeats the chunk
        // until it is killed.
        for (int i = 0; i < 1000; ++i)
            sheet::frames::appendRow(chunk, cells);
        writeFile(dir.filePath("head"), sheet::frames::header());
        writeFile(dir.filePath("chunk"), chunk);
        FakeReader fake(dir, "cd '" + QFile::encodeName(dir.path()) + "' && cat head && while cat chunk; do :; done");
        const QString path = fixture("employee-import.xlsx");
        int heard = 0;
        QElapsedTimer clock;
        clock.start();
        try {
            // The third argument receives row counts as they arrive.
            ReadEmployeeSheet(path, nullptr, [&](int n) { heard = n; });
            // Returning at all means the reader was never cut off.
            QFAIL("an endless sheet was read");
        } catch (const sheet::SheetReadError &e) {
            QCOMPARE(e.message(), TooManyRowsMessage(path));
        }
        // Stopping within 20 seconds shows the read ends at the limit rather than running on.
        QVERIFY(clock.elapsed() < 20000);
        // The last count reported before the refusal equals kMaxImportRows.
        QCOMPARE(heard, kMaxImportRows);
        // The message names the file by its name only, not its directory.
        QCOMPARE(TooManyRowsMessage(path),
                 QString("แฟ้ม employee-import.xlsx มีข้อมูลมากเกินกว่าที่นำเข้าได้ในครั้งเดียว (ไม่เกิน 20,000 รายการต่อครั้ง) "
                         "ยังไม่ได้นำข้อมูลเข้า กรุณาแบ่งข้อมูลเป็นหลายแฟ้มแล้วนำเข้าทีละแฟ้ม"));
    }

    void refusalsWithoutWriting()
    {
        TestDatabase t;
        Database &db = t.db();
        // A faculty of a single space is refused with its own message.
        QCOMPARE(ImportEmployees(db, {row("12660001", "1", "01/10/2565")}, " ").message,
                 QString("กรุณาใส่ข้อมูลคณะด้วย"));
        // A CSV file is not accepted as a sheet and raises SheetReadError.
        QVERIFY_THROWS_EXCEPTION(sheet::SheetReadError, ReadEmployeeSheet(fixture("employee-import.csv")));
        // Neither refusal wrote an employee.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry"), 0);
    }
};

WELFARE_DB_TEST_MAIN(TestEmployeeImport)
#include "tst_employee_import.moc"
