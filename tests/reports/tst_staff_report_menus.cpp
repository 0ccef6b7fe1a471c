// Every menu item of the staff lists and education enquiries opens its
// window in the item's mode; the window lists, exports and closes.
#include "MenuFrame.h"
#include "ReportFixture.h"
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace welfare;
using namespace welfare::test;

namespace {
// Counts the .xlsx files under dir, subfolders included, by stepping the iterator once per file.
int workbooksIn(const QString &dir)
{
    int n = 0;
    QDirIterator it(dir, {QStringLiteral("*.xlsx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}
} // namespace

// TestStaffReportMenus opens each staff and education menu item through a logged-in MenuFrame over
// fresh demo data, checks the window class and Entry_Mode, lists, then either exports or confirms
// a grid row, and finally exits. The row's button names drive every click, so adding a window
// needs only a new data row.
class TestStaffReportMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void menuItem_data();
    void menuItem();

private:
    std::unique_ptr<ExportHome> m_home;
};

void TestStaffReportMenus::menuItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");      // Entry_Mode the item leaves; empty: unchanged
    QTest::addColumn<QString>("list");      // the listing button
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("exportButton");   // empty: the window has no export
    QTest::addColumn<QString>("exit");
    QTest::newRow("faculty menu: health-right types") << "N7" << "TfrmRep_Emp_Histry" << "FC" << "btnSelect"
                                                      << "StringGrid1" << "btnExp_Excel" << "btnExit";
    QTest::newRow("central menu: 1.3") << "N46" << "TfrmRep_Emp_Histry" << "HQ" << "btnSelect" << "StringGrid1"
                                       << "btnExp_Excel" << "btnExit";
    QTest::newRow("central menu: 2.5") << "N20" << "TfrmRep_Emp_Histry" << "HQ" << "btnSelect" << "StringGrid1"
                                       << "btnExp_Excel" << "btnExit";
    QTest::newRow("central menu: 1.1") << "N42" << "TfrmQuery_Emp_Histry" << "" << "btnSelect" << "StringGrid1"
                                       << "btnExp_Excel" << "btnExit";
    QTest::newRow("faculty menu: family") << "N58" << "TfrmRep_Emp_Folk" << "FC" << "btnSelect_all" << "StringGrid1"
                                          << "BitBtn1" << "btnExit2";
    QTest::newRow("central menu: 1.2") << "N59" << "TfrmRep_Emp_Folk" << "HQ" << "btnSelect_all" << "StringGrid1"
                                       << "BitBtn1" << "btnExit2";
    // An empty export button sends the row down the branch that selects the first row and presses
    // btnOk2.
    QTest::newRow("central menu: 3.1") << "N62" << "TfrmQuery_Edu_Son" << "HQ" << "btnSelect" << "StringGrid2" << ""
                                       << "btnCancel";
    // For this window btnOk2 is the export button.
    QTest::newRow("central menu: 3.2") << "N60" << "TfrmRep_Edu_Son" << "HQ" << "btnSelect" << "StringGrid2"
                                       << "btnOk2" << "btnCancel";
}

void TestStaffReportMenus::menuItem()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    QFETCH(QString, list);
    QFETCH(QString, grid);
    QFETCH(QString, exportButton);
    QFETCH(QString, exit);
    TestDatabase t;
    LoadDemoData(t.owner());
    Script s;
    MenuFrame m;
    QVERIFY(m.logIn(t.connect()));
    TfrmMain_Velmora &frame = m.frame;

    QWidget *w = m.open(item);
    QVERIFY(w);
    QCOMPARE(QString(w->metaObject()->className()).section("::", -1), window);
    if (!mode.isEmpty())
        QCOMPARE(frame.session().entryMode, mode);

    // Only this window gets a first-name prefix before listing; the others list with their default
    // criteria.
    if (window == QLatin1String("TfrmQuery_Edu_Son"))
        find<QLineEdit>(w, "edtEmp_F_Name")->setText(th(u"ส"));
    click(w, list.toLatin1().constData());
    QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join('\n')));
    StringGrid *g = find<StringGrid>(w, grid.toLatin1().constData());
    QVERIFY(g->dataRowCount() > 0 || !s.prompt.messages.isEmpty());
    if (!exportButton.isEmpty()) {
        // ExportHome lives for the whole run, so earlier rows' workbooks are counted first and
        // only the increase of one is checked.
        const int before = workbooksIn(m_home->dir.path());
        click(w, exportButton.toLatin1().constData());
        QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join('\n')));
        QCOMPARE(workbooksIn(m_home->dir.path()), before + 1);
    } else {
        // Row 1 is the first data row below the header.
        g->selectDataRow(1);
        click(w, "btnOk2");
        QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join('\n')));
    }
    click(w, exit.toLatin1().constData());
    // Runs the pending deletions, then QTRY_COMPARE polls until the exit button has left the MDI
    // area with no subwindows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(frame.mdiArea()->subWindowList().size(), 0);
}

WELFARE_DB_TEST_MAIN(TestStaffReportMenus)
#include "tst_staff_report_menus.moc"
