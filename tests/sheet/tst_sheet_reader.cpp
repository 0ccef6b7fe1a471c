// Reading the users' workbooks (.xlsx and .xls written by LibreOffice).
#include "sheet/SheetReader.h"

#include <QtTest>

#include <zip.h>

#include <signal.h>
#include <thread>

using namespace welfare::sheet;

namespace {

// Fixtures come from the directory named in WELFARE_TEST_FIXTURES. When that is unset, QDir("")
// means the working directory.
QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath(name);
}

// The CSV twin of a fixture, with quoted fields.
QList<QStringList> readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
        } else if (c == u'\n') {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

// Sheet rows may be padded to a fixed width with empty cells, so trailing empties are dropped on
// both sides before sizes are compared.
QStringList trimmedRight(QStringList row)
{
    while (!row.isEmpty() && row.constLast().isEmpty())
        row.removeLast();
    return row;
}

// A failed open records the test failure and returns from this helper only.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray fixtureBytes(const QString& name)
{
    QFile f(fixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A one-sheet workbook around the given <sheetData> content; style 1 is a
// date format.
QByteArray workbook(const QByteArray& sheetData)
{
    // The package holds only a workbook, one relationship to sheet1, styles whose xf 1 uses the
    // built-in format 14, and the sheet. There is no shared-strings part, so cells must use inline
    // strings.
    const std::pair<const char*, QByteArray> entries[] = {
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\"?><styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>"
         "</styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer receives the archive. zip_source_keep adds a reference so that the
    // buffer outlives zip_close, which frees its source.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries) {
        // The entry sources point at the entries' bytes without copying them; those bytes stay
        // alive until zip_close further down.
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);   // copies the entries' bytes before they go
    // The written archive is read back from the kept buffer: its size by seeking to the end, then
    // all its bytes in one read.
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    QByteArray bytes(size, '\0');
    zip_source_read(target, bytes.data(), zip_uint64_t(size));
    zip_source_close(target);
    // Drops the reference taken by zip_source_keep.
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// The text is inserted as is, so it must not contain XML special characters.
QByteArray inlineCell(const char* ref, const char* text)
{
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A shell script standing in for the reader program.
QString fakeReader(const QTemporaryDir& dir, const QByteArray& script)
{
    // The script gets owner-only rights with execute. A file that cannot be written ends the whole
    // test run through qFatal.
    const QString program = dir.filePath(QStringLiteral("reader.sh"));
    QFile f(program);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(program));
    f.write("#!/bin/sh\n" + script + "\n");
    f.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// Whether the process the script wrote into `pidFile` still exists.
bool stillRunning(const QString& pidFile)
{
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = pid_t(f.readAll().trimmed().toInt());
    // Signal 0 only checks that the process exists. A killed child not yet waited for would still
    // answer, so false also shows that the reader was reaped.
    return pid > 0 && ::kill(pid, 0) == 0;
}

// The message expected for every file the reader refuses, with the bare file name.
QString damaged(const QString& name)
{
    return QStringLiteral("ไฟล์ %1 เสียหายหรือไม่สมบูรณ์ ไม่สามารถอ่านข้อมูลได้").arg(name);
}

} // namespace

class TestSheetReader : public QObject {
    Q_OBJECT
private slots:
    void matchesCsvTwin_data();
    void matchesCsvTwin();
    void cellTexts_data();
    void cellTexts();
    void fixedColumnCount();
    void unreadableFile_data();
    void unreadableFile();
    void hostileFiles_data();
    void hostileFiles();
    void sheetBounds_data();
    void sheetBounds();
    void misbehavingReader_data();
    void misbehavingReader();
    void readerFoundWhereInstalled();
    void rowsBeforeTheKey_data();
    void rowsBeforeTheKey();
    void readerEndedEarly_data();
    void readerEndedEarly();
};

// Each fixture is checked in both formats with the same first row, key column and row count, so
// the .xlsx and .xls readers must agree.
void TestSheetReader::matchesCsvTwin_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<int>("rowCount");
    for (const char* ext : {"xlsx", "xls"}) {
        QTest::addRow("income.%s", ext) << QStringLiteral("income.%1").arg(QLatin1String(ext)) << 5 << 1 << 5;
        QTest::addRow("employee-import.%s", ext)
            << QStringLiteral("employee-import.%1").arg(QLatin1String(ext)) << 5 << 2 << 10;
        QTest::addRow("flexben.%s", ext) << QStringLiteral("flexben.%1").arg(QLatin1String(ext)) << 2 << 1 << 5;
    }
}

// Every cell reads as the CSV has it; numbers stored as numbers read as
// their value (the CSV's "3456789.50" is the number 3456789.5).
void TestSheetReader::matchesCsvTwin()
{
    QFETCH(QString, file);
    QFETCH(int, firstRow);
    QFETCH(int, keyColumn);
    QFETCH(int, rowCount);
    // The CSV has the same base name and starts at sheet row 1, so sheet row firstRow is CSV line
    // firstRow - 1.
    const QList<QStringList> csv = readCsv(fixture(QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
    const QList<QStringList> rows = readSheet(fixture(file), firstRow, keyColumn);
    QCOMPARE(rows.size(), rowCount);
    for (int r = 0; r < rowCount; ++r) {
        const QStringList got = trimmedRight(rows[r]);
        const QStringList want = trimmedRight(csv.at(firstRow - 1 + r));
        QCOMPARE(got.size(), want.size());
        for (int c = 0; c < got.size(); ++c) {
            // Texts that differ still pass when both parse as the same number, as "3456789.50" and
            // "3456789.5" do.
            if (got[c] == want[c])
                continue;
            bool a = false;
            bool b = false;
            const double x = got[c].toDouble(&a);
            const double y = want[c].toDouble(&b);
            if (!(a && b && x == y))
                QFAIL(qPrintable(QStringLiteral("row %1 column %2: \"%3\" read, \"%4\" expected")
                                     .arg(firstRow + r).arg(c + 1).arg(got[c], want[c])));
        }
    }
}

void TestSheetReader::cellTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");      // index among the rows read
    QTest::addColumn<int>("column");   // 1-based
    QTest::addColumn<QString>("expected");
    for (const char* e : {"xlsx", "xls"}) {
        const QString ext = QLatin1String(e);
        const QString emp = QStringLiteral("employee-import.") + ext;
        // A long number stored numerically must read in full, without an exponent.
        QTest::addRow("%s citizen id stored as a number", e) << emp << 0 << 11 << "3100500123456";
        QTest::addRow("%s blank inside a date text kept", e) << emp << 2 << 10 << " 5 / 6 /2566";
        QTest::addRow("%s health type with a leading blank", e) << emp << 0 << 12 << " 2";
        QTest::addRow("%s empty cell reads empty", e) << emp << 0 << 13 << "";
        QTest::addRow("%s amount with decimals", e) << QStringLiteral("income.") + ext << 0 << 4 << "3456789.5";
        QTest::addRow("%s whole amount", e) << QStringLiteral("income.") + ext << 2 << 4 << "12345678";
        QTest::addRow("%s trailing blank kept", e) << QStringLiteral("flexben.") + ext << 4 << 10 << "พนักงานส่วนงาน ";
    }
}

void TestSheetReader::cellTexts()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    // First row and key column follow the same per-fixture rule as matchesCsvTwin_data: flexben
    // from row 2, the others from row 5, and employee-import keyed on column 2.
    const QList<QStringList> rows = readSheet(fixture(file), file.startsWith(u"flexben") ? 2 : 5,
                                              file.startsWith(u"employee") ? 2 : 1);
    QCOMPARE(rows.at(row).at(column - 1), expected);
}

void TestSheetReader::fixedColumnCount()
{
    // The fourth argument fixes the width. income.xlsx rows are cut to 3 cells, while income.xls
    // rows are padded to 12 with empty cells.
    const QList<QStringList> rows = readSheet(fixture(QStringLiteral("income.xlsx")), 5, 1, 3);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], (QStringList{"1", "คณะวิทยาศาสตร์", "120"}));
    const QList<QStringList> wide = readSheet(fixture(QStringLiteral("income.xls")), 5, 1, 12);
    QCOMPARE(wide[4].size(), 12);
    // Columns 10 to 12 of the fifth row: one stored number, then two padding cells.
    QCOMPARE(wide[4].mid(9), (QStringList{"1141110.3", "", ""}));
}

void TestSheetReader::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");   // "-" : do not create
    QTest::addColumn<QString>("message");
    const QByteArray xlsx = fixtureBytes(QStringLiteral("income.xlsx"));
    const QByteArray xls = fixtureBytes(QStringLiteral("income.xls"));
    QByteArray damaged = xlsx;
    // XOR flips bits across 64 bytes starting a third of the way in. This damages the compressed
    // data while keeping the file's start and end intact.
    for (qsizetype i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    // The compound-file signature, zeros up to 512 bytes, then the stream name EncryptedPackage in
    // two-byte characters; the if skips the literal's closing NUL. The reader must spot the name
    // and report a password, not damage.
    QByteArray encrypted = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    for (char c : QByteArrayLiteral("EncryptedPackage"))
        if (c)
            encrypted.append(c).append('\0');
    encrypted.append(QByteArray(1024, '\0'));
    const QString corrupt = QStringLiteral("ไฟล์ %1 เสียหายหรือไม่สมบูรณ์ ไม่สามารถอ่านข้อมูลได้");

    QTest::newRow("truncated xlsx") << "cut.xlsx" << xlsx.left(xlsx.size() / 2) << corrupt.arg("cut.xlsx");
    QTest::newRow("damaged xlsx") << "damaged.xlsx" << damaged << corrupt.arg("damaged.xlsx");
    QTest::newRow("truncated xls") << "cut.xls" << xls.left(xls.size() / 2) << corrupt.arg("cut.xls");
    QTest::newRow("ole header then garbage") << "junk.xls"
        << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(3000, 'x') << corrupt.arg("junk.xls");
    // An empty file counts as damaged, while text that is no workbook at all gets the
    // not-an-Excel-file message.
    QTest::newRow("empty file") << "empty.xlsx" << QByteArray() << corrupt.arg("empty.xlsx");
    QTest::newRow("csv named xlsx") << "income.xlsx" << QByteArray("1,2,3\n")
        << QStringLiteral("ไฟล์ income.xlsx ไม่ใช่ไฟล์ Excel (.xlsx หรือ .xls) กรุณาเลือกไฟล์ใหม่");
    QTest::newRow("password") << "locked.xlsx" << encrypted
        << QStringLiteral("ไฟล์ locked.xlsx มีการป้องกันด้วยรหัสผ่าน "
                          "กรุณาบันทึกไฟล์ใหม่โดยไม่ใส่รหัสผ่านแล้วนำเข้าอีกครั้ง");
    // "-" means that no file is written.
    QTest::newRow("missing") << "gone.xls" << QByteArray("-") << QStringLiteral("ไม่พบไฟล์ gone.xls");
}

void TestSheetReader::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (content != "-")
        writeFile(path, content);
    // Any rows returned count as a failure. The message must match exactly and names the file, not
    // the path.
    try {
        const QList<QStringList> rows = readSheet(path, 5, 1);
        QFAIL(qPrintable(QStringLiteral("read %1 rows instead of failing").arg(rows.size())));
    } catch (const SheetReadError& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestSheetReader::hostileFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QStringList>("row");   // empty: the file is refused as damaged
    // Each row's name says how its file breaks a reader. Whatever happens in the reader, this
    // process must get the damaged message, or for the last row exactly the one row given.
    QTest::newRow(".xls that crashes the .xls library") << "freexl-segv-1.xls" << 5 << QStringList();
    QTest::newRow(".xls read past its buffers") << "freexl-heap-overread.xls" << 5 << QStringList();
    QTest::newRow("column past XFD") << "xlsx-column-XFDXFDXFD-oom.xlsx" << 1 << QStringList();
    // A date-formatted 1e308 is no date: it reads as its number.
    QTest::newRow("date cell holding 1e308") << "xlsx-date-1e308-ub.xlsx" << 1 << QStringList{"k", "1e+308"};
}

// Damaged files from outside end in the message, within the reader's time
// limit, and this process goes on.
void TestSheetReader::hostileFiles()
{
    QFETCH(QString, name);
    QFETCH(int, firstRow);
    QFETCH(QStringList, row);
    const QString path = fixture(QStringLiteral("hostile/") + name);
    QVERIFY(QFileInfo::exists(path));
    try {
        // The single row read is row firstRow keyed on column 1, and exactly that row must come
        // back.
        const QList<QStringList> rows = readSheet(path, firstRow, 1);
        QVERIFY2(!row.isEmpty(), "a damaged file gave rows");
        QCOMPARE(rows, QList<QStringList>{row});
    } catch (const SheetReadError& e) {
        QVERIFY2(row.isEmpty(), qPrintable(e.message()));
        QCOMPARE(e.message(), damaged(name));
    }
}

void TestSheetReader::sheetBounds_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QStringList>("row");   // the first row read, widest-row width; empty: refused
    // Every case but the reference and row-number ones has the key cell A1, so its row is read.
    const QByteArray key = inlineCell("A1", "k");
    const auto date = [&](const char* v) {
        return "<row r=\"1\">" + key + "<c r=\"B1\" s=\"1\"><v>" + v + "</v></c></row>";
    };
    // XFD is column 16384, the last allowed, so the row is padded to that width with the key first
    // and "x" last.
    QStringList lastColumn(16384);
    lastColumn.first() = QStringLiteral("k");
    lastColumn.last() = QStringLiteral("x");
    QTest::newRow("column XFD is the last")
        << "<row r=\"1\">" + key + inlineCell("XFD1", "x") + "</row>" << lastColumn;
    // One column past XFD, or a column name too long for an int, makes the whole file refused.
    QTest::newRow("column XFE") << "<row r=\"1\">" + key + inlineCell("XFE1", "x") + "</row>" << QStringList();
    QTest::newRow("column overflowing int")
        << "<row r=\"1\">" + key + inlineCell("ZZZZZZZZZZZZZZ1", "x") + "</row>" << QStringList();
    QTest::newRow("reference without a column") << "<row r=\"1\">" + inlineCell("12", "x") + "</row>" << QStringList();
    // Row 1048577 is one past the last allowed row.
    QTest::newRow("row past 1048576") << "<row r=\"1048577\">" + inlineCell("A1048577", "k") + "</row>" << QStringList();
    QTest::newRow("row number not a number") << "<row r=\"x9\">" + key + "</row>" << QStringList();
    // Style 1 is the date format, so serial 45000 reads as a day/month/year text. Values that
    // cannot be a date, whether non-finite or out of range, read as their number text.
    QTest::newRow("date") << date("45000") << QStringList{"k", "15/03/2023"};
    QTest::newRow("date 1e308") << date("1e308") << QStringList{"k", "1e+308"};
    QTest::newRow("date NaN") << date("NaN") << QStringList{"k", "NaN"};
    QTest::newRow("date -inf") << date("-inf") << QStringList{"k", "-inf"};
    QTest::newRow("date before 1900") << date("-3") << QStringList{"k", "-3"};
    QTest::newRow("date past 9999") << date("2958466") << QStringList{"k", "2958466"};
}

void TestSheetReader::sheetBounds()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QStringList, row);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bounds.xlsx"));
    // workbook() builds the package in memory, and it is written to a real file for the reader.
    writeFile(path, workbook(sheetData));
    try {
        const QList<QStringList> rows = readSheet(path, 1, 1);
        QVERIFY2(!row.isEmpty(), "a damaged file gave rows");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first(), row);
    } catch (const SheetReadError& e) {
        QVERIFY2(row.isEmpty(), qPrintable(e.message()));
        QCOMPARE(e.message(), damaged(QStringLiteral("bounds.xlsx")));
    }
}

void TestSheetReader::misbehavingReader_data()
{
    QTest::addColumn<QByteArray>("script");   // stands in for the reader program; empty: the real one
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("memoryBytes");
    QTest::addColumn<qint64>("outputBytes");
    // big is 1 GiB, far above what the fixture needs, so only the limit under test can end the
    // read.
    const qint64 big = qint64(1) << 30;
    // Each fake ends badly in its own way: killing itself, sleeping past a 1-second limit, exiting
    // with status 3, writing garbage, cutting a frame short, giving rows without an end, or
    // sending endless zeros against a 1 MiB output cap. The last row runs the real reader under 8
    // MiB.
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << 10 << big << big;
    QTest::newRow("hangs") << QByteArray("exec sleep 30") << 1 << big << big;
    QTest::newRow("bad exit") << QByteArray("printf 'WSR1Z'; exit 3") << 10 << big << big;
    QTest::newRow("garbage") << QByteArray("printf 'hello'") << 10 << big << big;
    QTest::newRow("cut short") << QByteArray("printf 'WSR1R\\002\\000\\000\\000'") << 10 << big << big;
    QTest::newRow("rows without an end") << QByteArray("printf 'WSR1R\\000\\000\\000\\000'") << 10 << big << big;
    QTest::newRow("endless output") << QByteArray("exec cat /dev/zero") << 10 << big << (qint64(1) << 20);
    QTest::newRow("memory limit") << QByteArray() << 10 << (qint64(8) << 20) << big;
}

// Whatever way the reader program ends badly, the caller gets the damaged-
// file message and no rows, within the time limit.
void TestSheetReader::misbehavingReader()
{
    QFETCH(QByteArray, script);
    QFETCH(int, seconds);
    QFETCH(qint64, memoryBytes);
    QFETCH(qint64, outputBytes);
#ifdef WELFARE_SANITIZED
    // Skips only the rows with a small memory limit.
    if (memoryBytes < qint64(1) << 30)
        QSKIP("a sanitized reader runs without an address-space limit");
#endif
    QTemporaryDir dir;
    // A row with an empty script runs the real reader program.
    const QString program = script.isEmpty() ? readerProgram() : fakeReader(dir, script);
    QElapsedTimer clock;
    clock.start();
    try {
        // The limits are passed in the order seconds, memory bytes, output bytes.
        const QList<QStringList> rows = readSheetWith(program, ReaderLimits{seconds, memoryBytes, outputBytes},
                                                      fixture(QStringLiteral("income.xlsx")), 5, 1);
        QFAIL(qPrintable(QStringLiteral("read %1 rows instead of failing").arg(rows.size())));
    } catch (const SheetReadError& e) {
        QCOMPARE(e.message(), damaged(QStringLiteral("income.xlsx")));
    }
    // The margin is five seconds over the limit. For "hangs" that means under 6 s against a 30 s
    // sleep, so the reader must be stopped at its limit.
    QVERIFY(clock.elapsed() < (seconds + 5) * 1000);
}

// The program finds the reader beside itself (a build) or in its private
// folder under the package's layout (/usr/bin and /usr/libexec/velmora-welfare).
void TestSheetReader::readerFoundWhereInstalled()
{
    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("usr/bin")) && dir.mkpath(QStringLiteral("usr/libexec/velmora-welfare")));
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    // With neither file present the result is empty.
    QCOMPARE(readerProgramBeside(bin), QString());
    const QString installed = dir.filePath(QStringLiteral("usr/libexec/velmora-welfare/welfare-sheet-reader"));
    writeFile(installed, "#!/bin/sh\n");
    QCOMPARE(readerProgramBeside(bin), QString()); // not executable: not a program
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::ExeOwner);
    // The installed copy is found once it is executable, and it is returned as a canonical path.
    QCOMPARE(readerProgramBeside(bin), QFileInfo(installed).canonicalFilePath());
    const QString beside = dir.filePath(QStringLiteral("usr/bin/welfare-sheet-reader"));
    writeFile(beside, "#!/bin/sh\n");
    QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner);
    // When both exist, a reader beside the program wins over the installed one.
    QCOMPARE(readerProgramBeside(bin), QFileInfo(beside).canonicalFilePath());
}

void TestSheetReader::rowsBeforeTheKey_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QList<QStringList>>("rows");   // from row 5, the key (B) checked from row 6, 3 columns
    const QStringList empty{"", "", ""};
    // Row 5 is taken even though its key B5 is empty, and C5 is kept.
    QTest::newRow("row 5 without a key")
        << "<row r=\"5\">" + inlineCell("C5", "x") + "</row><row r=\"6\">" + inlineCell("B6", "a") + "</row>"
        << QList<QStringList>{{"", "", "x"}, {"", "a", ""}};
    // A missing row 5 still yields a row of empty cells.
    QTest::newRow("row 5 missing") << "<row r=\"6\">" + inlineCell("B6", "a") + "</row>"
                                   << QList<QStringList>{empty, {"", "a", ""}};
    // Even with nothing from row 5 on, row 5 comes back empty; the missing row 6 then ends the
    // read.
    QTest::newRow("nothing from row 5") << "<row r=\"1\">" + inlineCell("A1", "title") + "</row>"
                                        << QList<QStringList>{empty};
    // Row 6 is missing, so row 7 is never reached.
    QTest::newRow("a missing row 6 ends the rows")
        << "<row r=\"5\">" + inlineCell("B5", "a") + "</row><row r=\"7\">" + inlineCell("B7", "b") + "</row>"
        << QList<QStringList>{{"", "a", ""}};
    // D6 lies past the three columns and is dropped. Row 7 has no key in B, so it ends the rows.
    QTest::newRow("keys read on")
        << "<row r=\"5\">" + inlineCell("B5", "a") + "</row><row r=\"6\">" + inlineCell("B6", "b")
               + inlineCell("D6", "past the columns") + "</row><row r=\"7\">" + inlineCell("C7", "no key") + "</row>"
        << QList<QStringList>{{"", "a", ""}, {"", "b", ""}};
}

// Rows before the key row are taken whatever they hold, in the one read.
void TestSheetReader::rowsBeforeTheKey()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QList<QStringList>, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.xlsx"));
    writeFile(path, workbook(sheetData));
    QList<QStringList> read;
    // The callback returns true to ask for more. Complete means the rows ran out rather than the
    // callback stopping them.
    const StreamEnd end = streamSheet(readerProgram(), ReaderLimits{}, SheetRequest{path, 5, 2, 3, 6},
                                      [&](QStringList& row) {
                                          read << row;
                                          return true;
                                      });
    QVERIFY(end == StreamEnd::Complete);
    QCOMPARE(read, rows);
}

void TestSheetReader::readerEndedEarly_data()
{
    QTest::addColumn<QByteArray>("output");   // what the reader writes before it hangs
    QTest::addColumn<bool>("stopAtFirstRow");  // the caller answers false to the first row
    QTest::addColumn<int>("rows");
    // One row frame; the callback checks that it reads as the single cell "a".
    const QByteArray row = "printf 'WSR1R\\001\\000\\000\\000\\001\\000\\000\\000a\\000'";
    // ":" is the shell's no-op, so this reader writes nothing before it sleeps.
    QTest::newRow("cancelled while the reader is silent") << QByteArray(":") << false << 0;
    QTest::newRow("cancelled after a row") << row << false << 1;
    QTest::newRow("the caller has enough after a row") << row << true << 1;
}

// A row reaches the caller as soon as the reader writes it, not when the
// reader ends; a cancel or the caller's "enough" ends a hanging reader at
// once, far inside its time limit.
void TestSheetReader::readerEndedEarly()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, stopAtFirstRow);
    QFETCH(int, rows);
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // The script records its pid, writes its output, then execs sleep, so the same pid is the
    // hanging process checked at the end.
    const QString program = fakeReader(dir, "echo $$ > '" + pidFile.toUtf8() + "'\n" + output + "\nexec sleep 30");
    std::atomic<bool> cancel{false};
    // Sets the cancel flag from another thread after 500 ms, while the reader is still sleeping.
    std::thread clerk([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cancel = true;
    });
    QElapsedTimer clock;
    clock.start();
    int seen = 0;
    bool cancelled = false;
    StreamEnd end = StreamEnd::Complete;
    try {
        // The 30-second limit is far beyond the 2-second check, so only a cancel or the callback's
        // stop can end the read in time.
        end = streamSheet(program, ReaderLimits{30, qint64(1) << 30, qint64(1) << 30},
                          SheetRequest{fixture(QStringLiteral("income.xlsx")), 5, 1}, [&](QStringList& r) {
                              ++seen;
                              // QCOMPARE returns from the function it sits in. The inner lambda
                              // gives it a void function, so the callback can still return a bool.
                              [&] { QCOMPARE(r, QStringList{"a"}); }();
                              return !stopAtFirstRow;
                          }, &cancel);
    } catch (const SheetReadCancelled&) {
        // A cancel ends in SheetReadCancelled, while a stop returns StreamEnd::Stopped without
        // throwing.
        cancelled = true;
    }
    const qint64 elapsed = clock.elapsed();
    // The thread is joined before the first check. A failing QCOMPARE returns at once, and
    // destroying a joinable std::thread would terminate the run.
    clerk.join();
    QCOMPARE(seen, rows);
    QCOMPARE(cancelled, !stopAtFirstRow);
    if (stopAtFirstRow) {
        QVERIFY(end == StreamEnd::Stopped);
        // Under 450 ms, the stop came from the callback before the cancel flag was set at 500 ms.
        QVERIFY2(elapsed < 450, qPrintable(QString::number(elapsed)));   // before any cancel
    }
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    QVERIFY(QFileInfo::exists(pidFile));
    // The hanging reader must be gone, not left behind when the read ended early.
    QVERIFY(!stillRunning(pidFile));
}

QTEST_MAIN(TestSheetReader)
#include "tst_sheet_reader.moc"
