// Every menu item of the report windows opens its window in the item's mode
// and lists: the faculty-level items without a faculty choice, the central
// ones with it.
#include "MenuFrame.h"
#include "ReportFixture.h"
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "ui/ReportGrid.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace welfare;
using namespace welfare::test;

// TestReportMenus runs one data-driven check per menu item: each row names the item, the window
// class it must open, the Entry_Mode it must leave (or none to check) and whether GroupBox2, the
// faculty choice, shows; one ExportHome made in initTestCase serves every row.
class TestReportMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void menuItem_data();
    void menuItem();

private:
    std::unique_ptr<ExportHome> m_home;
};

void TestReportMenus::menuItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");      // Entry_Mode the item leaves; empty: unchanged
    QTest::addColumn<bool>("facultyChoice");
    QTest::newRow("faculty menu: claim register") << "N33" << "TfrmRep_Berg_Doc_ID" << "FC" << false;
    QTest::newRow("faculty menu: 4.1") << "N411" << "TfrmRep_Berg_Doc_ID" << "FC" << false;
    QTest::newRow("hospital menu: claim register") << "N38" << "TfrmRep_Berg_Doc_ID" << "FC" << false;
    // Central items pair "HQ" with a shown faculty choice, while faculty and hospital items pair
    // "FC" with a hidden one.
    QTest::newRow("central menu: 4.1") << "N48" << "TfrmRep_Berg_Doc_ID" << "HQ" << true;
    QTest::newRow("central menu: 4.2") << "N49" << "TfrmRep_Sum_Doc_Con" << "" << true;
    QTest::newRow("administrator: summary register") << "N28" << "TfrmRep_Sum_Doc_Con" << "" << true;
    QTest::newRow("central menu: 4.3") << "N431" << "TfrmRep_PVR" << "" << true;
    QTest::newRow("central menu: 4.4") << "N442" << "TfrmRep_Pvr_Detail" << "" << true;
    QTest::newRow("faculty menu: 4.5") << "N45FlexibleBenefit1" << "TfrmRep_Flexible_Benifit" << "FC" << false;
    QTest::newRow("central menu: 4.5") << "N45FlexibleBenefit2" << "TfrmRep_Flexible_Benifit" << "HQ" << true;
}

void TestReportMenus::menuItem()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    QFETCH(bool, facultyChoice);
    // Each row gets its own database loaded with the demo data, and a Script that collects the
    // prompts checked below.
    TestDatabase t;
    LoadDemoData(t.owner());
    Script s;
    MenuFrame m;
    QVERIFY(m.logIn(t.connect()));
    TfrmMain_Velmora &frame = m.frame;

    // The voucher reports keep the mode the last item left: come from the
    // central menu first, as a central clerk does.
    frame.menuAction("N48")->trigger();
    // Deleting the closed windows now, rather than at a later event loop turn, leaves only the
    // item's window once the earlier N48 window is closed.
    frame.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget *w = m.open(item);
    QVERIFY(w);
    // The class name may carry a namespace, so only its last part is compared:
    // "welfare::TfrmRep_PVR" gives "TfrmRep_PVR".
    QCOMPARE(QString(w->metaObject()->className()).section("::", -1), window);
    if (!mode.isEmpty())
        QCOMPARE(frame.session().entryMode, mode);
    // isHidden reads the box's own hide flag, so the check holds whether or not the window itself
    // has been shown.
    QCOMPARE(!find<QGroupBox>(w, "GroupBox2")->isHidden(), facultyChoice);

    click(w, "btnSelect");
    QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join('\n')));
    ReportGrid *grid = find<ReportGrid>(w, "StringGrid1");
    // An empty listing passes only if the window told the user something.
    QVERIFY(grid->dataRowCount() > 0 || !s.prompt.messages.isEmpty());
    click(w, "btnExp_Excel");
    QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join('\n')));
    QVERIFY(QFileInfo::exists(grid->lastExport()));
}

WELFARE_DB_TEST_MAIN(TestReportMenus)
#include "tst_report_menus.moc"
