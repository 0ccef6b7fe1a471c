// Reading the users' workbooks (.xlsx and .xls written by LibreOffice).
#include "sheet/SheetReader.h"

#include <QtTest>

using namespace welfare::sheet;

namespace {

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

QStringList trimmedRight(QStringList row)
{
    while (!row.isEmpty() && row.constLast().isEmpty())
        row.removeLast();
    return row;
}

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
};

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
    const QList<QStringList> csv = readCsv(fixture(QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
    const QList<QStringList> rows = readSheet(fixture(file), firstRow, keyColumn);
    QCOMPARE(rows.size(), rowCount);
    for (int r = 0; r < rowCount; ++r) {
        const QStringList got = trimmedRight(rows[r]);
        const QStringList want = trimmedRight(csv.at(firstRow - 1 + r));
        QCOMPARE(got.size(), want.size());
        for (int c = 0; c < got.size(); ++c) {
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
    const QList<QStringList> rows = readSheet(fixture(file), file.startsWith(u"flexben") ? 2 : 5,
                                              file.startsWith(u"employee") ? 2 : 1);
    QCOMPARE(rows.at(row).at(column - 1), expected);
}

void TestSheetReader::fixedColumnCount()
{
    const QList<QStringList> rows = readSheet(fixture(QStringLiteral("income.xlsx")), 5, 1, 3);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], (QStringList{"1", "คณะวิทยาศาสตร์", "120"}));
    const QList<QStringList> wide = readSheet(fixture(QStringLiteral("income.xls")), 5, 1, 12);
    QCOMPARE(wide[4].size(), 12);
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
    for (qsizetype i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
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
    QTest::newRow("empty file") << "empty.xlsx" << QByteArray() << corrupt.arg("empty.xlsx");
    QTest::newRow("csv named xlsx") << "income.xlsx" << QByteArray("1,2,3\n")
        << QStringLiteral("ไฟล์ income.xlsx ไม่ใช่ไฟล์ Excel (.xlsx หรือ .xls) กรุณาเลือกไฟล์ใหม่");
    QTest::newRow("password") << "locked.xlsx" << encrypted
        << QStringLiteral("ไฟล์ locked.xlsx มีการป้องกันด้วยรหัสผ่าน "
                          "กรุณาบันทึกไฟล์ใหม่โดยไม่ใส่รหัสผ่านแล้วนำเข้าอีกครั้ง");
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
    try {
        const QList<QStringList> rows = readSheet(path, 5, 1);
        QFAIL(qPrintable(QStringLiteral("read %1 rows instead of failing").arg(rows.size())));
    } catch (const SheetReadError& e) {
        QCOMPARE(e.message(), message);
    }
}

QTEST_MAIN(TestSheetReader)
#include "tst_sheet_reader.moc"
