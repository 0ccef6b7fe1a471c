/*
 * Tests the main frame and its services: role-to-menu visibility, the shape of the menu tree, the
 * version check, login refusals, password hashing on login, yearly counter seeding, the full login
 * flow, entry-mode hand-over to windows, accounts changed during a session, and schema upgrade on
 * open. Most tests build a TestDatabase, construct a ScriptedPrompt whose recorded messages stand
 * for the dialogs, and fill a WindowRegistry with ProbeWindow factories. They then start a
 * TfrmMain_Velmora on a connection, log in by filling edtUser_Name and edtPassword and clicking
 * btnOK, and trigger menu actions by name.
 */
#include "TestDatabase.h"
#include "app/LoginService.h"
#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "app/MenuTree.h"
#include "common/PasswordHash.h"
#include "db/Counters.h"
#include "db/DbError.h"
#include "db/DemoData.h"
#include "db/Roles.h"
#include "db/Migrations.h"
#include "ui/ChildWindow.h"
#include "ui/Prompt.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using welfare::test::OwnerOf;
using namespace welfare;
using welfare::test::TestDatabase;

namespace {

// Stands in for every working window: remembers the mode it was created in.
class ProbeWindow : public ChildWindow {
public:
    // Gives every probe an exit button named btnExit wired to closeToMenu, so a test can close the
    // window the same way a clerk would.
    explicit ProbeWindow(const WindowContext &c) : ChildWindow(c)
    {
        auto *exit = new QPushButton(QString::fromUtf16(kBackToMenu), this);
        exit->setObjectName("btnExit");
        connect(exit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    }
};

// Inserts a T_USER row through the owner connection. Its ID is the current row count plus one, and
// the password is written exactly as given, so it is stored unhashed. Status defaults to "A"; the
// inactive-user case passes "C".
void addUser(Database &db, const QString &name, const QString &password, int level, const QString &fact,
             const QString &status = "A")
{
    OwnerOf(db).exec("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code, User_Type, U_Surname, U_F_Name, "
            "U_L_Name) VALUES (?, ?, ?, ?, ?, ?, 'U1', 'นาย', 'สมชาย', 'ใจดี')",
            {db.scalar("SELECT COUNT(*) + 1 FROM T_USER").toInt(), name, password, status, level, fact});
}

// Collects visible top menus in TopLevelMenus order, so a comparison with a QStringList also
// checks their order.
QStringList visibleTops(TfrmMain_Velmora &frame)
{
    QStringList out;
    for (const QString &top : TopLevelMenus())
        if (frame.menuAction(top)->isVisible())
            out << top;
    return out;
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a role level and faculty code with the top menus that level should see. Level
    // 9 sees them all. Faculty "OP" adds N41 at levels 3 and 0, but lower-case "op" does not, so
    // the faculty match is case-sensitive. Levels 0, 6 and 8 of faculty 10 see nothing.
    void roleMatrix_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QStringList>("menus");
        const QStringList all = TopLevelMenus();
        QTest::newRow("9") << 9 << "HQ" << all;
        QTest::newRow("7") << 7 << "HQ" << QStringList{"N1", "N2", "N3", "N10", "Utilities", "N4"};
        QTest::newRow("5") << 5 << "10" << QStringList{"HR1", "N3", "N4"};
        QTest::newRow("4") << 4 << "10" << QStringList{"N2", "HR1", "N3", "N4"};
        QTest::newRow("3") << 3 << "10" << QStringList{"N2", "N3", "N4"};
        QTest::newRow("2") << 2 << "10" << QStringList{"N2", "HR1", "N3", "N21", "N4"};
        QTest::newRow("1") << 1 << "20" << QStringList{"N21", "N4"};
        QTest::newRow("3 of OP") << 3 << "OP" << QStringList{"N2", "N3", "N41", "N4"};
        QTest::newRow("0 of OP") << 0 << "OP" << QStringList{"N41"};
        QTest::newRow("3 of op (lower case)") << 3 << "op" << QStringList{"N2", "N3", "N4"};
        QTest::newRow("0") << 0 << "10" << QStringList{};
        QTest::newRow("6") << 6 << "10" << QStringList{};
        QTest::newRow("8") << 8 << "10" << QStringList{};
    }
    void roleMatrix()
    {
        QFETCH(int, level);
        QFETCH(QString, fact);
        QFETCH(QStringList, menus);
        // VisibleTopMenus returns an unordered set, so its members are laid out along
        // TopLevelMenus before the comparison. The test therefore checks membership only.
        const QSet<QString> visible = VisibleTopMenus(level, fact);
        QStringList inOrder;
        for (const QString &top : TopLevelMenus())
            if (visible.contains(top))
                inOrder << top;
        QCOMPARE(inOrder, menus);
    }

    void menuTreeShape()
    {
        QCOMPARE(TopLevelMenus(), (QStringList{"N1", "N2", "HR1", "N3", "N21", "N41", "N10", "AdministratorTool1",
                                               "Utilities", "N4"}));
        QSet<QString> names;
        for (const MenuItemDef &m : MenuTree()) {
            // Menu item names must be unique across the whole tree.
            QVERIFY2(!names.contains(m.name), m.name);
            names.insert(m.name);
            // An empty parent marks a top-level item. Otherwise the parent must already have been
            // seen, so MenuTree lists every parent before its children.
            QVERIFY2(m.parent[0] == '\0' || names.contains(m.parent), m.name);
            // An item has a window class exactly when its kind is Window.
            QCOMPARE(m.kind == MenuKind::Window, m.window != nullptr);
            if (m.window)
                QVERIFY2(QByteArray(m.window).startsWith("Tfrm"), m.name);
            if (m.entryMode)
                QVERIFY(QByteArray(m.entryMode) == "FC" || QByteArray(m.entryMode) == "HQ");
        }
        // Captions keep their leading blanks.
        for (const MenuItemDef &m : MenuTree())
            if (QLatin1String(m.name) == QLatin1String("N2111"))
                QCOMPARE(QString::fromUtf16(m.caption), QStringLiteral("     2.1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่"));
    }

    void versionCheck_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("mismatch");
        // Only the exact text "22.00" matches. "22.0", a trailing blank and the empty string all
        // mismatch, so versions are compared as text, not as numbers.
        QTest::newRow("same") << "22.00" << false;
        QTest::newRow("22.0") << "22.0" << true;
        QTest::newRow("trailing blank") << "22.00 " << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("older") << "21.05" << true;
    }
    void versionCheck()
    {
        QFETCH(QString, stored);
        QFETCH(bool, mismatch);
        // The expected message is fixed text with the stored value appended verbatim, and the \r
        // separators are part of that text. For example, stored "21.05" gives the fixed text
        // followed by "21.05".
        const auto message = VersionMismatchMessage(stored);
        QCOMPARE(message.has_value(), mismatch);
        if (mismatch)
            QCOMPARE(*message, QStringLiteral("โปรแกรมมีการเปลี่ยนแปลง Version แล้ว \rVersion นี้(22.00)ไม่สามารถใช้งานได้\r"
                                              "Version ปัจจุบันคือ  ")
                                   + stored);
    }

    void versionMismatchEndsStart()
    {
        TestDatabase t;
        // Sets the stored version to "22.0" so that start meets a mismatch.
        t.owner().exec("UPDATE T_Version SET Version_NO = '22.0'");
        ScriptedPrompt prompt;
        WindowRegistry registry;
        TfrmMain_Velmora frame(registry);
        QVERIFY(!frame.start(t.connect()));
        // Exactly one prompt is shown, and it ends with the stored value.
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages[0].endsWith("Version ปัจจุบันคือ  22.0"));
    }

    void connectionFailureMessage()
    {
        ScriptedPrompt prompt;
        WindowRegistry registry;
        TfrmMain_Velmora frame(registry);
        // A null connection makes start fail with only the connection-failure message.
        QVERIFY(!frame.start(nullptr));
        QCOMPARE(prompt.messages, QStringList{"ไม่สามารถติดต่อฐานข้อมูลได้"});
    }

    void loginRefusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        // Passwords compare exactly, so case and a trailing blank both matter. A hashed password
        // is checked against the typed text.
        QTest::newRow("right") << "clerk" << "pw" << true;
        QTest::newRow("wrong password") << "clerk" << "PW" << false;
        QTest::newRow("password with blank") << "clerk" << "pw " << false;
        QTest::newRow("unknown user") << "nobody" << "pw" << false;
        QTest::newRow("inactive user") << "gone" << "pw" << false;
        QTest::newRow("hashed password") << "hashed" << "ลับมาก" << true;
        QTest::newRow("hashed, wrong") << "hashed" << "ลับ" << false;
        // No password stored, or an empty one typed: nobody gets in.
        QTest::newRow("empty stored, empty typed") << "blank" << "" << false;
        QTest::newRow("empty stored, text typed") << "blank" << "x" << false;
        QTest::newRow("NULL stored, empty typed") << "null" << "" << false;
        QTest::newRow("hash of empty, empty typed") << "hashedblank" << "" << false;
        QTest::newRow("plain, empty typed") << "clerk" << "" << false;
    }
    void loginRefusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        TestDatabase t;
        // Seeds one user for each case: active with a plain password, inactive, hashed through
        // SetUserPassword, empty, NULL and the hash of the empty string.
        addUser(t.db(), "clerk", "pw", 3, "10");
        addUser(t.db(), "gone", "pw", 3, "10", "C");
        addUser(t.db(), "hashed", "x", 3, "10");
        SetUserPassword(t.db(), "hashed", "ลับมาก");
        addUser(t.db(), "blank", "", 3, "10");
        addUser(t.db(), "null", "", 3, "10");
        // addUser always binds a string, so the NULL case is made by overwriting the row
        // afterwards through the owner connection.
        t.owner().exec("UPDATE T_USER SET Password = NULL WHERE Username = 'null'");
        addUser(t.db(), "hashedblank", HashPassword(""), 3, "10");
        const LoginOutcome r = Login(t.db(), user, password);
        QCOMPARE(r.ok, ok);
        // Every refusal gives the same message whichever of the user or the password was wrong.
        QCOMPARE(r.message, ok ? QString() : QStringLiteral("ชื่อหรือรหัสผ่านผิด กรุณาใส่ใหม่"));
    }

    // A password written into the table by hand lets its user in once as it
    // stands and is stored as its hash from then on; a wrong one changes
    // nothing, and a hashed one is left as it is.
    void plainPasswordBecomesItsHash()
    {
        TestDatabase t;
        Database &db = t.db();
        addUser(db, "clerk", "pw", 3, "10");
        addUser(db, "hashed", "x", 3, "10");
        SetUserPassword(db, "hashed", "ลับมาก");
        const auto stored = [&](const char *user) {
            return OwnerOf(db).scalar("SELECT Password FROM T_USER WHERE Username = ?", {QString::fromUtf8(user)}).toString();
        };
        const QString hashedBefore = stored("hashed");
        // A failed login leaves the plain stored value untouched.
        QVERIFY(!Login(db, "clerk", "PW").ok);
        QCOMPARE(stored("clerk"), QStringLiteral("pw"));
        // The first correct login rewrites the stored value as a hash that PasswordMatches accepts
        // for the same text, and the user still gets in afterwards.
        QVERIFY(Login(db, "clerk", "pw").ok);
        QVERIFY(IsPasswordHash(stored("clerk")));
        QVERIFY(PasswordMatches(stored("clerk"), "pw"));
        QVERIFY(Login(db, "clerk", "pw").ok);
        QVERIFY(!Login(db, "clerk", "PW").ok);
        // Logging in as a user whose password is already hashed leaves the stored hash unchanged.
        QVERIFY(Login(db, "hashed", "ลับมาก").ok);
        QCOMPARE(stored("hashed"), hashedBefore);
    }

    void seedingOncePerYear()
    {
        TestDatabase t;
        Database &db = t.db();
        // SeedYearCounters returns how many counters it created: 5 for a new year and faculty, and
        // 0 when repeated. A second faculty in the same year gets only 2, so the other 3 are kept
        // per year. A new year for faculty 11 again gets 5.
        QCOMPARE(SeedYearCounters(db, "2567", "10"), 5);
        QCOMPARE(SeedYearCounters(db, "2567", "10"), 0);
        QCOMPARE(SeedYearCounters(db, "2567", "11"), 2);  // only the faculty's claim counters
        QCOMPARE(SeedYearCounters(db, "2568", "11"), 5);
        // A newly seeded claim counter peeks 1.
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2567", "11"}).value(), 1LL);
        // Three rows, the same as the number of year and faculty pairs seeded above.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Berg_Runno").toInt(), 3);
    }

    // The whole login in the frame: status bar, menus, counters, panel hidden.
    void frameLogin()
    {
        // The fixed clock of 1 October 2023 shows as 01/10/2566, the Buddhist-era year (2023 +
        // 543). After login the session's budget year is 2567, one ahead of the year shown.
        TestDatabase t(QDateTime(QDate(2023, 10, 1), QTime(8, 0)));
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        WindowRegistry registry;
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        QCOMPARE(frame.findChild<QLabel *>("L_Cdate")->text(), QStringLiteral("วันที่ปัจจุบัน : 01/10/2566"));
        QCOMPARE(frame.findChild<QLabel *>("Label4")->text(), QStringLiteral("Program Version :22.00"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("ระบบสวัสดิการพนักงานส่วนงาน Version : 22.00"));
        QVERIFY(!frame.findChild<QLabel *>("L_main_msg1")->text().isEmpty());
        // Before login no top menu is visible.
        QVERIFY(visibleTops(frame).isEmpty());

        auto *user = frame.findChild<QLineEdit *>("edtUser_Name");
        auto *password = frame.findChild<QLineEdit *>("edtPassword");
        user->setText("clerk");
        password->setText("wrong");
        frame.findChild<QPushButton *>("btnOK")->click();
        // A wrong password gives one message, keeps the typed user name and shows no menus.
        QCOMPARE(prompt.messages, QStringList{"ชื่อหรือรหัสผ่านผิด กรุณาใส่ใหม่"});
        QCOMPARE(user->text(), QStringLiteral("clerk"));
        QVERIFY(visibleTops(frame).isEmpty());

        // kDemoPassword is the password the demo users log in with throughout these tests.
        password->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();
        QCOMPARE(prompt.messages.size(), 1);
        // The same set that roleMatrix expects for level 3 of a faculty other than OP. The login
        // panel is hidden and no menu item has run yet, so entryMode is still empty.
        QCOMPARE(visibleTops(frame), (QStringList{"N2", "N3", "N4"}));
        QVERIFY(frame.findChild<QWidget *>("Panel1")->isHidden());
        QCOMPARE(frame.session().budYear, QStringLiteral("2567"));
        QCOMPARE(frame.session().userFactCode, QStringLiteral("11"));
        QCOMPARE(frame.session().entryMode, QString());
        QCOMPARE(frame.findChild<QLabel *>("StatusPanel0")->text(), QStringLiteral("11"));
        QCOMPARE(frame.findChild<QLabel *>("StatusPanel1")->text(), QStringLiteral("คณะวิทยาศาสตร์"));
        QVERIFY(frame.findChild<QLabel *>("StatusPanel2")->text().startsWith("ชื่อผู้ใช้งาน : นาย"));
        QCOMPARE(frame.findChild<QLabel *>("StatusPanel3")->text(), QStringLiteral("วันที่ : 01/10/2566"));
        QVERIFY(frame.findChild<QLabel *>("StatusPanel4")->text().startsWith("IP ADDRESS : "));
        QVERIFY(frame.findChild<QLabel *>("StatusPanel5")->text().startsWith("Server กอง IT("));
        QCOMPARE(frame.findChild<QLabel *>("StatusPanel6")->text(), QStringLiteral("ปีงบประมาณ 2567"));
        // Logging in seeds the counters for the session's year, so the claim counter for 2567 and
        // faculty 11, and the year's voucher counter, which has no faculty part, both peek 1.
        QCOMPARE(PeekNumber(t.db(), Counter::Claim, {"2567", "11"}).value(), 1LL);
        QCOMPARE(PeekNumber(t.db(), Counter::Voucher, {"2567", {}}).value(), 1LL);
    }

    void enterMovesLikeTab()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        WindowRegistry registry;
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        // Focus only moves in a shown, active window, so the test waits for activation before
        // sending keys.
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto *user = frame.findChild<QLineEdit *>("edtUser_Name");
        auto *password = frame.findChild<QLineEdit *>("edtPassword");
        auto *ok = frame.findChild<QPushButton *>("btnOK");
        user->setFocus();
        QTest::keyClicks(user, "admin");
        // Return in the user box moves focus to the password box, and in the password box to OK.
        // Only Return on OK itself logs in.
        QTest::keyClick(user, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), password);
        QTest::keyClicks(password, kDemoPassword);
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ok);
        QVERIFY(!frame.findChild<QWidget *>("Panel1")->isHidden());  // not logged in yet
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(frame.findChild<QWidget *>("Panel1")->isHidden());
        QCOMPARE(visibleTops(frame), TopLevelMenus());
    }

    // Entry_Mode follows the last item that set one; windows get their own copy.
    void entryModeSequences()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        QStringList modes;
        WindowRegistry registry;
        // Each factory records the session's entryMode at the moment its window is created, which
        // is the mode the triggering item passed on.
        for (const char *cls : {"TfrmAdd_Edit_Emp_His", "TfrmRe_Print_Berg_HL", "TfrmEntry_Health", "TfrmRep_Berg_Doc_ID"})
            registry.add(cls, [&modes](const WindowContext &c) {
                modes << c.session.entryMode;
                return new ProbeWindow(c);
            });
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        frame.findChild<QLineEdit *>("edtUser_Name")->setText("admin");
        frame.findChild<QLineEdit *>("edtPassword")->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();

        // A window item whose class is not registered stays visible but is disabled. Here only
        // N12, N52, N6 and N2112 lead to registered classes.
        QVERIFY(frame.menuAction("N12")->isEnabled());
        QVERIFY(!frame.menuAction("N19")->isEnabled());  // not registered: shown, disabled
        QVERIFY(!frame.menuAction("N68")->isEnabled());
        frame.menuAction("N12")->trigger();   // HQ
        frame.menuAction("N52")->trigger();   // unchanged → HQ
        frame.menuAction("N6")->trigger();    // FC
        frame.menuAction("N52")->trigger();   // unchanged → FC
        frame.menuAction("N2112")->trigger(); // HQ
        // Five triggers give five sub-windows, because every trigger opens a new window.
        QCOMPARE(modes, (QStringList{"HQ", "HQ", "FC", "FC", "HQ"}));
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 5);

        // The same item twice gives two windows; each exit closes its own.
        frame.menuAction("N6")->trigger();
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 6);
        QMdiSubWindow *last = frame.mdiArea()->subWindowList().last();
        // Clicks the exit of the most recently opened window, the second N6 copy.
        last->widget()->findChild<QPushButton *>("btnExit")->click();
        // Closing defers the deletion, so deferred-delete events are flushed before the
        // sub-windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 5);
    }

    // A user disabled, or given another level, while logged in: their next
    // menu choice tells them so in Thai (on a shared database the server
    // has ended a disabled user's session and refuses the login again) and
    // the frame is back at its login panel with no window open.
    void accountChangedWhileLoggedIn_data()
    {
        QTest::addColumn<bool>("disable");
        QTest::newRow("disabled") << true;
        QTest::newRow("level changed") << false;
    }

    void accountChangedWhileLoggedIn()
    {
        QFETCH(bool, disable);
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        WindowRegistry registry;
        registry.add("TfrmAdd_Edit_Emp_His", [](const WindowContext &c) { return new ProbeWindow(c); });
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        frame.findChild<QLineEdit *>("edtUser_Name")->setText("admin");
        frame.findChild<QLineEdit *>("edtPassword")->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();
        // A first N12 opens one window with no prompt, which shows the session works before the
        // change.
        frame.menuAction("N12")->trigger();
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 1);
        QVERIFY(prompt.messages.isEmpty());

        // The change goes through the owner connection while the frame keeps its own session.
        if (disable)
            QVERIFY(DisableUser(t.owner(), "admin"));
        else
            QVERIFY(SetUserLevel(t.owner(), "admin", 5));
        // The next menu choice is what detects the change.
        frame.menuAction("N12")->trigger();
        const bool pg = test::CurrentEngine() == Engine::Postgres;
        // A level change gives the rights-changed text. A disabled account gives the login-revoked
        // text on Postgres and the account-disabled text on the other engines.
        const char16_t *told = !disable ? kRightsChangedMessage : pg ? kLoginRevokedMessage : kAccountDisabledMessage;
        QCOMPARE(prompt.messages, QStringList{QString::fromUtf16(told)});
        // Afterwards the frame is logged out: no sub-windows, the login panel showing, no top
        // menus and an empty user name box.
        QVERIFY(frame.mdiArea()->subWindowList().isEmpty());
        QVERIFY(!frame.findChild<QWidget *>("Panel1")->isHidden());
        QVERIFY(visibleTops(frame).isEmpty());
        QVERIFY(frame.findChild<QLineEdit *>("edtUser_Name")->text().isEmpty());
    }

    void levelOneStartsWithoutMode()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        ScriptedPrompt prompt;
        QStringList modes;
        WindowRegistry registry;
        for (const char *cls : {"TfrmRe_Print_Berg_HL", "TfrmRep_Berg_Doc_ID"})
            registry.add(cls, [&modes](const WindowContext &c) {
                modes << c.session.entryMode;
                return new ProbeWindow(c);
            });
        TfrmMain_Velmora frame(registry);
        QVERIFY(frame.start(t.connect()));
        frame.findChild<QLineEdit *>("edtUser_Name")->setText("hospital");
        frame.findChild<QLineEdit *>("edtPassword")->setText(kDemoPassword);
        frame.findChild<QPushButton *>("btnOK")->click();
        // The hospital user sees N21 and N4, which is roleMatrix's row for level 1 of faculty 20.
        QCOMPARE(visibleTops(frame), (QStringList{"N21", "N4"}));
        frame.menuAction("N52")->trigger();
        frame.menuAction("N38")->trigger();
        frame.menuAction("N52")->trigger();
        // Nothing has set a mode before the first N52, so it runs with none. N38 sets FC, and the
        // later N52 keeps that mode.
        QCOMPARE(modes, (QStringList{"", "FC", "FC"}));
    }
    // An existing database is brought up to the program's schema on opening,
    // and the window is told first only when there is something to apply.
    void openingUpgradesExistingDatabase()
    {
        // Runs only on sqlite, because OpenWelfareDatabase is given a file path here.
        if (welfare::test::EngineName() != QLatin1String("sqlite"))
            QSKIP("the embedded file is what a workstation opens by path");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.sqlite"));
        int told = 0;
        // The first open creates the file. With nothing to upgrade, the callback is never called.
        QVERIFY(OpenWelfareDatabase(path, nullptr, [&] { ++told; }));   // made new, with demo data
        QCOMPARE(told, 0);
        {
            auto db = Database::open(path);
            // Deleting the migration records from 760 up makes the file look older, so those
            // migrations count as not applied.
            db->exec(QStringLiteral("DELETE FROM T_Schema_Migration WHERE Migration_No >= 760"));
        }
        // Reopening applies the missing migrations up to LatestMigration and calls the callback
        // once. A third open finds nothing to do and leaves the count at 1.
        auto db = OpenWelfareDatabase(path, nullptr, [&] { ++told; });
        QVERIFY(db);
        QCOMPARE(told, 1);
        QCOMPARE(AppliedMigration(*db), LatestMigration());
        QVERIFY(OpenWelfareDatabase(path, nullptr, [&] { ++told; }));
        QCOMPARE(told, 1);
    }
};

WELFARE_DB_TEST_MAIN(TestApp)
#include "tst_app.moc"
