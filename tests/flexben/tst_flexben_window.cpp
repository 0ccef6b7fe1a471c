// The load window opened from its menu item, driven as a clerk drives it.
#include "MenuFrame.h"
#include "TestDatabase.h"
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "flexben/FlexbenLoadService.h"
#include "flexben/Update_Flexible_Benefit.h"
#include "sheet/SheetReader.h"
#include "ui/FilePanel.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using welfare::test::OwnerOf;
using namespace welfare;
using welfare::test::MenuFrame;
using welfare::test::TestDatabase;

namespace {

// Searches every descendant of w by object name; a missing control stops the whole run through
// qFatal instead of failing one check, so a renamed control shows up at once rather than as a null
// dereference.
template <class T> T *find(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
void click(QWidget *w, const char *name) { find<QPushButton>(w, name)->click(); }
bool enabled(QWidget *w, const char *name) { return find<QPushButton>(w, name)->isEnabled(); }
// isHidden answers from the control's own hidden flag, so this holds for a control that was shown
// even while an ancestor is not on screen.
bool shown(QWidget *w, const char *name) { return !find<QWidget>(w, name)->isHidden(); }

// Drives the file picker the way a clerk does: Button1 must reveal Panel2, the fixture name is
// joined onto the WELFARE_TEST_FIXTURES directory, and btnOpen must hide Panel2 again; a failed
// QVERIFY here returns only from this helper, so mainPath keeps going after the test is marked
// failed.
void openFile(QWidget *w, const QString &name)
{
    click(w, "Button1");
    QVERIFY(shown(w, "Panel2"));
    find<QLineEdit>(w, "edtFileName")->setText(QDir(qEnvironmentVariable("WELFARE_TEST_FIXTURES")).filePath(name));
    click(w, "btnOpen");
    QVERIFY(!shown(w, "Panel2"));
}

// Does nothing unless FLEXBEN_SHOTS names a directory; pending events are handled first so the
// grabbed PNG shows the window's current state.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("FLEXBEN_SHOTS");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + ".png"));
}

} // namespace

class TestFlexbenWindow : public QObject {
    Q_OBJECT
private slots:
    // HOME and XDG_CONFIG_HOME point into m_home, which lives as long as the test object, so
    // anything written there is removed with it.
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("WELFARE_NO_OPEN", "1");
    }

    // Each row runs mainPath once, so both sheet formats must produce the same grid contents and
    // the same outcomes.
    void mainPath_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "flexben.xlsx";
        QTest::newRow("xls") << "flexben.xls";
    }
    void mainPath()
    {
        QFETCH(QString, file);
        TestDatabase t;
        Database &db = t.db();
        LoadDemoData(OwnerOf(db));
        // One employee with the SSN the fixtures' first applicant carries, and a 2567 health row
        // with 20,000 available and 15,001 used, set so the first test blocks the save; lowering
        // it to 15,000 later lets the test pass.
        db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_F_Name, Emp_L_Name, Emp_H_Type, Fact_code, "
                "Emp_Status) VALUES ('HQ2565/900001', '', '3100500123456', 'สมชาย', 'ใจดี', '2', '12', 'A')");
        db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, M_Flexben) "
                "VALUES ('HQ2565/900001', '2567', 20000, 15001, 0)");
        // Records the window's questions, messages and errors and hands out queued answers, which
        // the save step below relies on.
        ScriptedPrompt prompt;
        MenuFrame m;
        QVERIFY(m.logIn(t.connect()));
        TfrmMain_Velmora &frame = m.frame;
        QWidget *w = m.open("UpdateFlexben1");
        QVERIFY(w);
        frame.mdiArea()->subWindowList().first()->showMaximized();
        QVERIFY(!shown(w, "Panel2"));
        QVERIFY(!shown(w, "Panel4"));
        auto *year = find<QLineEdit>(w, "edtYear_Flexben");
        // The year field starts at the session's budget year and is changed to 2567 to match the
        // inserted health row.
        QCOMPARE(year->text(), frame.session().budYear);
        year->setText("2567");

        // Tested before any sheet is read: nothing to save.
        click(w, "btnTest_Data");
        click(w, "btnTest_Update");
        QVERIFY(!enabled(w, "btnSave_Data"));
        click(w, "Button5");

        openFile(w, file);
        auto *grid1 = find<StringGrid>(w, "StringGrid1");
        // dataRowCount leaves out header row 0, and cell takes the column first: cell(1,1) is
        // column 1 of the first applicant, cell(8,3) column 8 of the third.
        QCOMPARE(grid1->dataRowCount(), 3);
        QCOMPARE(grid1->rowTexts(0), ApplicantHeaders());
        QCOMPARE(grid1->cell(1, 1), QString("3100500123456"));
        QCOMPARE(grid1->cell(8, 3), QString("01/06/2566"));

        // Used 15,001 of 20,000: the test blocks the save.
        click(w, "btnTest_Data");
        // btnTest_Data shows Panel4 but does not enable the save by itself; only btnTest_Update
        // fills StringGrid2 and decides.
        QVERIFY(shown(w, "Panel4"));
        QVERIFY(!enabled(w, "btnSave_Data"));
        click(w, "btnTest_Update");
        auto *grid2 = find<StringGrid>(w, "StringGrid2");
        QCOMPARE(grid2->dataRowCount(), 3);
        // Column 10 of StringGrid2 holds each row's result, including the available and used
        // amounts when blocked, and column 11 the matched HQ_ID; ProgressBar1 at 3 shows all three
        // rows were checked.
        QVERIFY2(grid2->cell(10, 1).startsWith("1.1 จำนวนเงินไม่พอใช้ Flex ben F_H=(20,000.00F_U=15,001.00"),
                 qPrintable(grid2->cell(10, 1)));
        QCOMPARE(grid2->cell(11, 1), QString("HQ2565/900001"));
        QCOMPARE(grid2->cell(10, 3), QString("2. ไม่พบในข้อมูลประวัติ"));
        QCOMPARE(find<QLabel>(w, "Label8")->text(), QString("จำนวนคนที่ ชื่อ-นามสกุล ตรง แต่ SSN ไม่ตรง : 0 คน "));
        QCOMPARE(find<QProgressBar>(w, "ProgressBar1")->value(), 3);
        QVERIFY(!enabled(w, "btnSave_Data"));
        shot(w, "blocked_" + file);

        // 15,000: the test passes; another year or another sheet asks for a new test.
        test::OwnerOf(db).exec("UPDATE T_Year_Cur_Health SET Fact_T_U_H = 15000 WHERE HQ_ID = 'HQ2565/900001'");
        click(w, "btnTest_Update");
        QCOMPARE(grid2->cell(10, 1), QString("1.2 มีการเบิกค่ารักษาแล้ว"));
        QVERIFY(enabled(w, "btnSave_Data"));
        // Changing the year disables the save, and restoring it does not re-enable it; only a new
        // btnTest_Update does, and reopening the sheet has the same effect.
        year->setText("2568");
        QVERIFY(!enabled(w, "btnSave_Data"));
        year->setText("2567");
        QVERIFY(!enabled(w, "btnSave_Data"));
        click(w, "btnTest_Update");
        QVERIFY(enabled(w, "btnSave_Data"));
        openFile(w, file);
        QVERIFY(!enabled(w, "btnSave_Data"));
        click(w, "btnTest_Update");
        QVERIFY(enabled(w, "btnSave_Data"));

        // The first confirmation is answered no, so nothing is written; on the second click, with
        // no answer queued, the save goes ahead, as the three updated rows show.
        prompt.clear();
        prompt.answers = {false};
        click(w, "btnSave_Data");
        QCOMPARE(prompt.questions, QStringList{"ยืนยันการปรับปรุงข้อมูล "});
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health WHERE M_Flexben = 5000").toInt(), 0);
        click(w, "btnSave_Data");
        QCOMPARE(prompt.messages, QStringList{"ทำการบันทึกข้อมูลเรียบร้อยแล้ว"});
        QVERIFY(prompt.errors.isEmpty());
        QCOMPARE(find<QProgressBar>(w, "ProgressBar2")->value(), 3);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health WHERE Pay_Year = '2567' AND M_Flexben = 5000").toInt(),
                 3);
        // The applicant whose SSN is not yet in the history gets a new key of HQ2566/ and six
        // digits.
        const QString newKey = db.scalar("SELECT HQ_ID FROM T_Emp_Gov_Histry WHERE Emp_SSN = '3999999999991'").toString();
        QVERIFY2(QRegularExpression("^HQ2566/\\d{6}$").match(newKey).hasMatch(), qPrintable(newKey));
        shot(w, "saved_" + file);
        // Saved once: a second save needs a new test.
        QVERIFY(!enabled(w, "btnSave_Data"));
        click(w, "btnTest_Update");
        QVERIFY(enabled(w, "btnSave_Data"));

        // The two exports.
        click(w, "btnExp_Excel1");
        QVERIFY(prompt.errors.isEmpty());
        // The first export's rows from 4 onward hold the header and the three applicants, four
        // rows in all, under a title in row 1.
        const QString path1 = exportOf(w);
        QList<QStringList> sheet = sheet::readSheet(path1, 1, 1, 11);
        QCOMPARE(sheet.first().first(), QString("รายงานสถานภาพพนักงาน"));
        sheet = sheet::readSheet(path1, 4, 1, 11);
        QCOMPARE(sheet.size(), 4);
        QCOMPARE(sheet.at(0), ApplicantHeaders());
        QCOMPARE(sheet.at(1).at(1), QString("3100500123456"));
        // BitBtn1 exports the test results, fourteen columns wide, with the same header-plus-three
        // layout.
        click(w, "BitBtn1");
        sheet = sheet::readSheet(exportOf(w), 4, 1, 14);
        QCOMPARE(sheet.size(), 4);
        QCOMPARE(sheet.at(0), TestHeaders());
        QCOMPARE(sheet.at(1).at(1), QString("3100500123456"));   // the apostrophe keeps it text
        QCOMPARE(sheet.at(1).at(10), QString("1.2 มีการเบิกค่ารักษาแล้ว"));

        click(w, "Button5");
        QVERIFY(!shown(w, "Panel4"));
        click(w, "btnExit1");
        // Closing only schedules deletion, so deferred deletes are delivered before checking that
        // the MDI area has no sub-window left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.mdiArea()->subWindowList().isEmpty());
    }

private:
    // Returns an empty string when w is not the flexben window, and readSheet is then handed an
    // empty path.
    static QString exportOf(QWidget *w)
    {
        auto *window = qobject_cast<TfrmUpdate_Flexible_Benefit *>(w);
        return window ? window->lastExport() : QString();
    }
    QTemporaryDir m_home;
};

WELFARE_DB_TEST_MAIN(TestFlexbenWindow)
#include "tst_flexben_window.moc"
