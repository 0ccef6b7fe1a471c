// The income sheet viewer: reading the sheet, and the window opened from
// its menu item.
#include "MenuFrame.h"
#include "TestDatabase.h"
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "sheet/SheetReader.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"
#include "vouchers/IncomeSheet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace welfare;
using welfare::test::MenuFrame;
using welfare::test::TestDatabase;

namespace {

QString fixture(const QString &name) { return QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath(name); }

template <class T> T *find(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *name) { find<QPushButton>(w, name)->click(); }

void openFile(QWidget *w, const QString &path)
{
    click(w, "btnSelect");
    QVERIFY(!find<QWidget>(w, "Panel2")->isHidden());
    find<QLineEdit>(w, "edtFileName")->setText(path);
    click(w, "btnOpen");
    QVERIFY(find<QWidget>(w, "Panel2")->isHidden());
}

} // namespace

class TestIncome : public QObject {
    Q_OBJECT
private slots:
    // Five units; the note row after the empty row is never read; the
    // numbers come as the sheet holds them, unformatted.
    void readSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "income.xlsx";
        QTest::newRow("xls") << "income.xls";
    }
    void readSheet()
    {
        QFETCH(QString, file);
        const QList<QStringList> rows = ReadIncomeSheet(fixture(file));
        QCOMPARE(rows, ReadIncomeSheet(fixture("income.xlsx")));
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.first(), (QStringList{"1", "1", "คณะวิทยาศาสตร์", "120", "3456789.5", "120000", "103703.68",
                                            "3680493.18", "345678.95", "103703.68", "3231110.55"}));
        QCOMPARE(rows.last().at(0), QString("5"));
        QCOMPARE(rows.last().at(2), QString("คณะครุศาสตร์"));
        for (const QStringList &r : rows)
            QVERIFY(!r.join(QString()).contains("หมายเหตุ"));
        QCOMPARE(IncomeHeaders().size(), 11);
        QCOMPARE(IncomeWidths().size(), 11);
    }

    // A sheet of another layout is named for what it lacks; an income
    // sheet's empty amount cells and grouped figures are its own.
    void layoutProblem_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("problem");   // the start of the message; empty: none
        const QStringList unit{"1", "1", "คณะวิทยาศาสตร์", "120", "3,456,789.50", "", "1", "2", "3", "4", "5"};
        QTest::newRow("income") << QList<QStringList>{unit} << "";
        QTest::newRow("nothing from row 5") << QList<QStringList>{} << "ไม่พบข้อมูลด้านรับในแฟ้มนี้";
        QStringList text = unit;
        text[0] = "2";
        text[8] = "n/a";
        QTest::newRow("text in column H of the second row")
            << QList<QStringList>{unit, text}
            << "แฟ้มนี้ไม่ใช่ข้อมูลด้านรับตามรูปแบบที่กำหนด: แถวที่ 6 คอลัมน์ H (\"n/a\") ไม่ใช่ตัวเลข";
    }
    void layoutProblem()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, problem);
        const QString got = IncomeSheetProblem(rows);
        QVERIFY2(problem.isEmpty() ? got.isEmpty() : got.startsWith(problem), qPrintable(got));
    }

    void windowFromMenu()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        MenuFrame m;
        QVERIFY(m.logIn(t.connect()));
        TfrmMain_Velmora &frame = m.frame;
        QWidget *w = m.open("N81ImportExcel1");
        QVERIFY(w);
        QVERIFY(find<QWidget>(w, "Panel2")->isHidden());
        auto *grid = find<StringGrid>(w, "StringGrid1");
        QCOMPARE(grid->rowTexts(0), IncomeHeaders());

        openFile(w, fixture("income.xls"));
        QCOMPARE(grid->dataRowCount(), 5);
        QCOMPARE(grid->rowTexts(0), IncomeHeaders());
        QCOMPARE(grid->cell(2, 3), QString("คณะแพทยศาสตร์"));
        // Amounts in money format, right-aligned; counts as read.
        QCOMPARE(grid->cell(10, 5), QString("1,141,110.30"));
        QCOMPARE(grid->rowTexts(1).mid(3), (QStringList{"120", "3,456,789.50", "120,000.00", "103,703.68",
                                                        "3,680,493.18", "345,678.95", "103,703.68", "3,231,110.55"}));
        QVERIFY(grid->item(1, 10)->textAlignment() & Qt::AlignRight);
        QVERIFY(!(grid->item(1, 2)->textAlignment() & Qt::AlignRight));
        // Cancel leaves the grid as it is.
        click(w, "btnSelect");
        click(w, "btnCancel");
        QVERIFY(find<QWidget>(w, "Panel2")->isHidden());
        QCOMPARE(grid->dataRowCount(), 5);
        // A sheet of another layout says so in Thai and leaves the grid as it
        // was; another income file replaces the rows; one that is no
        // spreadsheet says so and leaves the grid as it was.
        openFile(w, fixture("flexben.xlsx"));
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY2(prompt.messages.takeFirst().startsWith("แฟ้มนี้ไม่ใช่ข้อมูลด้านรับตามรูปแบบที่กำหนด: แถวที่ 5 คอลัมน์ C"),
                 "the layout message");
        QCOMPARE(grid->dataRowCount(), 5);
        QCOMPARE(grid->cell(2, 3), QString("คณะแพทยศาสตร์"));
        openFile(w, fixture("income.xlsx"));
        QCOMPARE(grid->dataRowCount(), 5);
        openFile(w, fixture("income.csv"));
        QCOMPARE(prompt.errors.size(), 1);
        QCOMPARE(grid->dataRowCount(), 5);
        QVERIFY(prompt.messages.isEmpty());

        click(w, "btnExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.mdiArea()->subWindowList().isEmpty());
    }
};

WELFARE_DB_TEST_MAIN(TestIncome)
#include "tst_income.moc"
