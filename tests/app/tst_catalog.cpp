/*
 * Checks the window catalogue as a whole once RegisterAllWindows has filled the registry. It
 * covers every window reachable from the menu, which window becomes current after a close, the
 * captions of the employee search block, the level check made at creation, and the reprint window
 * titles. Some tests log in as admin and drive the main frame. Others call registry.create
 * directly with a Session from sessionOf, which skips the menu entirely. ScriptedPrompt records
 * messages and errors so that refusals and failures are checked as text.
 */
#include "TestDatabase.h"
#include "app/Main_Velmora.h"
#include "app/MenuTree.h"
#include "app/Startup.h"
#include "db/DemoData.h"
#include "report/Preview.h"
#include "ui/Prompt.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// A logged-in user's session, as the launcher receives it.
Session sessionOf(int level, const QString &fact, const QString &mode = {})
{
    // Date and budget year are fixed, so sessions differ only in level, faculty and entry mode.
    Session session;
    session.curDate = QStringLiteral("05/10/2566");
    session.budYear = QStringLiteral("2567");
    session.userFactCode = fact;
    session.entryMode = mode;
    session.roleLevel = level;
    return session;
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT
private slots:
    // Every enabled window item of the menu opens its window, in the mode the
    // item sets, and the window closes again through "กลับสู่เมนูหลัก".
    void everyRegisteredWindowOpens()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        report::RecordingPreview preview;
        // Swaps in a RecordingPreview for the report preview and keeps the previous one so it can
        // be put back at the end.
        report::Preview *old = report::Preview::install(&preview);
        WindowRegistry registry;
        RegisterAllWindows(registry);
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        frame.findChild<QLineEdit *>("edtUser_Name")->setText("admin");
        frame.findChild<QLineEdit *>("edtPassword")->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();

        int opened = 0;
        for (const MenuItemDef &m : MenuTree()) {
            if (m.kind != MenuKind::Window)
                continue;
            QAction *action = frame.menuAction(m.name);
            // An item's action is enabled exactly when the registry has its window class. Disabled
            // items are skipped.
            QCOMPARE(action->isEnabled(), registry.has(m.window));
            if (!action->isEnabled())
                continue;
            action->trigger();
            const auto subs = frame.mdiArea()->subWindowList();
            // Each window is closed before the next is opened, so exactly one sub-window must
            // exist after each trigger.
            QVERIFY2(subs.size() == 1, m.name);
            QWidget *w = subs.first()->widget();
            // Only the part after the last "::" is compared, so window classes inside a namespace
            // still match the menu's bare name.
            QCOMPARE(QString(w->metaObject()->className()).section("::", -1), QString(m.window));
            if (m.entryMode)
                QCOMPARE(frame.session().entryMode, QString(m.entryMode));
            // The exit button that is showing (some windows keep one per step;
            // the balance enquiry words its own "ออก").
            QPushButton *exit = nullptr;
            // Captions are tried in order, the back-to-menu caption first and then "ออก". A button
            // counts only if it is visible within the window and enabled, so the button of a
            // hidden step is passed over.
            for (const QString &caption : {QStringLiteral("กลับสู่เมนูหลัก"), QStringLiteral("ออก")}) {
                for (QPushButton *b : w->findChildren<QPushButton *>())
                    if (b->text() == caption && b->isVisibleTo(w) && b->isEnabled()) {
                        exit = b;
                        break;
                    }
                if (exit)
                    break;
            }
            QVERIFY2(exit, m.name);
            exit->click();
            // The window is deleted through a deferred delete, so those events are flushed before
            // the list is checked to be empty.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(frame.mdiArea()->subWindowList().isEmpty(), m.name);
            ++opened;
        }
        qInfo() << "windows opened from the menu:" << opened;
        // An error prompt from any window fails the whole walk.
        QVERIFY(prompt.errors.isEmpty());
        report::Preview::install(old);
    }

    // Closing a window brings back the one the clerk worked in before it.
    void closingReturnsToThePreviousWindow()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        WindowRegistry registry;
        RegisterAllWindows(registry);
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        frame.findChild<QLineEdit *>("edtUser_Name")->setText("admin");
        frame.findChild<QLineEdit *>("edtPassword")->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();
        // The frame is shown at a fixed size and made active so that sub-window activation happens
        // as it would on screen.
        frame.resize(1366, 768);
        frame.show();
        QApplication::setActiveWindow(&frame);
        for (const MenuItemDef &m : MenuTree()) {
            // Opens enabled window items in menu order until four sub-windows exist. The action
            // pointer is checked because an item may have none.
            if (frame.mdiArea()->subWindowList().size() == 4)
                break;
            QAction *action = frame.menuAction(m.name);
            if (m.kind == MenuKind::Window && action && action->isEnabled())
                action->trigger();
        }
        const auto subs = frame.mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 4);
        // Activating indices 1, 3, 0 and 2 in that order leaves 2 current, with 0 as the window
        // used just before it. Closing 2 must therefore bring back 0.
        for (int i : {1, 3, 0, 2})
            frame.mdiArea()->setActiveSubWindow(subs[i]);
        QCOMPARE(frame.mdiArea()->currentSubWindow(), subs[2]);
        subs[2]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 3);
        QCOMPARE(frame.mdiArea()->currentSubWindow(), subs[0]);
        QVERIFY(prompt.errors.isEmpty());
    }

    // The employee search block as each window words it: the group, the
    // search and exit buttons, and the faculty box's caption where it has one.
    void searchBlockCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("exit");      // empty: the window hides it
        QTest::addColumn<QString>("faculty");   // empty: no faculty box
        QTest::newRow("balance enquiry") << "TfrmQ_Hospital" << "การค้นหา" << "ค้นหาชือ" << "ออก" << "";
        QTest::newRow("claim history") << "TfrmQuery_Health" << "1. การค้นหา" << "ค้นหาชือ" << "" << "รหัสคณะ";
        // The clerk's own faculty, shown in the block's fixed box.
        QTest::newRow("education entry")
            << "TfrmEntry_Son_Stu" << "การค้นหา" << "ค้นหา" << "กลับสู่เมนูหลัก" << "รหัสส่วนงาน";
        QTest::newRow("other welfare entry")
            << "TfrmEntry_Other_Health" << "การค้นหา" << "ค้นหา" << "กลับสู่เมนูหลัก" << "รหัสคณะ";
        QTest::newRow("medical entry")
            << "TfrmEntry_Health" << "1. การค้นหาข้อมูล" << "ค้นหา" << "กลับสู่เมนูหลัก" << "รหัสส่วนงาน";
    }
    void searchBlockCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, group);
        QFETCH(QString, select);
        QFETCH(QString, exit);
        QFETCH(QString, faculty);
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        WindowRegistry registry;
        RegisterAllWindows(registry);
        const Session session = sessionOf(9, QStringLiteral("10"), QStringLiteral("HQ"));
        // Creates the window directly with a level 9 HQ session in mode HQ, without the frame or
        // the menu.
        std::unique_ptr<QWidget> w(registry.create(window, WindowContext{session, &t.db()}));
        QVERIFY(w);
        auto *btnSelect = w->findChild<QPushButton *>(QStringLiteral("btnSelect"));
        QVERIFY(btnSelect);
        QCOMPARE(btnSelect->text(), select);
        // The search button must sit directly in the group box, and that box's title is what the
        // row compares.
        auto *box = qobject_cast<QGroupBox *>(btnSelect->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), group);
        QPushButton *btnExit = nullptr;
        // Any other non-hidden button in the box counts as the exit. When there is none, the
        // result is an empty string, which the data uses for a window that hides its exit.
        for (QPushButton *b : box->findChildren<QPushButton *>())
            if (b != btnSelect && !b->isHidden())
                btnExit = b;
        QCOMPARE(btnExit ? btnExit->text() : QString(), exit);
        QStringList labels;
        for (const QLabel *l : box->findChildren<QLabel *>())
            labels << l->text();
        // The faculty edit box edtFact_Code exists exactly when the row names a faculty caption.
        // That caption must then be among the box's labels, which are printed if it is not.
        QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("edtFact_Code")) != nullptr, !faculty.isEmpty());
        if (!faculty.isEmpty())
            QVERIFY2(labels.contains(faculty), qPrintable(labels.join(u'|')));
        QVERIFY(prompt.messages.isEmpty());
    }

    // The launcher itself refuses a window the menu hides from the user's
    // level, whoever asks it; the same window opens for a level that sees it.
    void launcherChecksTheLevel_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("faculty");
        QTest::addColumn<bool>("opens");
        // Rows pair windows with levels that should and should not reach them. For example,
        // TfrmEntry_PV_Doc opens for a level 3 clerk of OP but not for level 3 of faculty 11 or
        // for level 7 of HQ.
        QTest::newRow("users, administrator") << "TfrmNew_User" << 9 << "HQ" << true;
        QTest::newRow("users, central finance") << "TfrmNew_User" << 7 << "HQ" << false;
        QTest::newRow("in-patient entry, hospital") << "TfrmHospital_Entry" << 1 << "20" << true;
        QTest::newRow("in-patient entry, FA clerk") << "TfrmHospital_Entry" << 3 << "11" << false;
        QTest::newRow("medical entry, hospital") << "TfrmEntry_Health" << 1 << "20" << false;
        QTest::newRow("voucher numbers, OP unit clerk") << "TfrmEntry_PV_Doc" << 3 << "OP" << true;
        QTest::newRow("voucher numbers, FA clerk") << "TfrmEntry_PV_Doc" << 3 << "11" << false;
        QTest::newRow("voucher numbers, central finance") << "TfrmEntry_PV_Doc" << 7 << "HQ" << false;
        QTest::newRow("staff exit, HR") << "TfrmEmp_Exit" << 5 << "10" << true;
        QTest::newRow("employee import, HR") << "TfrmImp_Emp_Histry_Excel" << 5 << "10" << false;
        QTest::newRow("anything, level without menus") << "TfrmQuery_Health" << 0 << "10" << false;
    }
    void launcherChecksTheLevel()
    {
        QFETCH(QString, window);
        QFETCH(int, level);
        QFETCH(QString, faculty);
        QFETCH(bool, opens);
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        WindowRegistry registry;
        RegisterAllWindows(registry);
        const Session session = sessionOf(level, faculty);
        std::unique_ptr<QWidget> w(registry.create(window, WindowContext{session, &t.db()}));
        // A refused create returns null and shows one fixed message. An allowed create shows no
        // message at all.
        QCOMPARE(w != nullptr, opens);
        QCOMPARE(prompt.messages, opens ? QStringList() : QStringList{QStringLiteral("ท่านไม่มีสิทธิ์ใช้งานหน้าจอนี้")});
    }

    // Each reprint window's title says which claim family it reprints, so
    // two reprints open side by side are told apart in the window list.
    void reprintTitlesNameTheFamily_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("family");
        QTest::newRow("medical claim") << "TfrmRe_Print_Berg_HL" << "ค่ารักษาพยาบาล";
        QTest::newRow("co-pay claim") << "TfrmRe_Print_Berg_Cop" << "Co-Pay";
        QTest::newRow("over-limit claim") << "TfrmRe_Print_Over_Vong_Money" << "เกินวงเงิน";
        QTest::newRow("medical summary") << "TfrmRe_Print_Docontrol" << "(ค่ารักษาพยาบาล)";
        QTest::newRow("education summary") << "TfrmRe_Print_Doc_Edu" << "ค่าเล่าเรียนบุตร";
        QTest::newRow("co-pay summary") << "TfrmRe_Print_Doc_Cop" << "CO-PAY";
        QTest::newRow("other welfare summary") << "TfrmRe_Print_Doc_Oth" << "สวัสดิการอื่น ๆ";
        QTest::newRow("over-limit summary") << "TfrmRe_Print_Sum_Over_Vong_Money" << "เกินวงเงิน";
    }
    void reprintTitlesNameTheFamily()
    {
        QFETCH(QString, window);
        QFETCH(QString, family);
        TestDatabase t;
        ScriptedPrompt prompt;
        WindowRegistry registry;
        RegisterAllWindows(registry);
        const Session session = sessionOf(9, QStringLiteral("10"), QStringLiteral("FC"));
        // No demo data is loaded here; only the title is checked, and it is printed if it fails.
        std::unique_ptr<QWidget> w(registry.create(window, WindowContext{session, &t.db()}));
        QVERIFY(w);
        QVERIFY2(w->windowTitle().contains(family), qPrintable(w->windowTitle()));
    }
};

WELFARE_DB_TEST_MAIN(TestCatalog)
#include "tst_catalog.moc"
