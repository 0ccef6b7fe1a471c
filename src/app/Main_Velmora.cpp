/*
 * Main window of the program: a login panel shown over the MDI work area and, after a successful
 * login, the menus that the user's level and faculty allow, which open working windows in that
 * area. start must be called first with the start-up connection; it reads the notices and version
 * and refuses a database of another version. btnOKClick logs in, switches to the user's own
 * connections on a shared database once the schema migration matches, and builds the session.
 * Every menu choice re-checks the user's row first; any change deletes the windows, drops the
 * user's connections and shows the login panel again.
 */
#include "app/Main_Velmora.h"
#include "app/MenuTree.h"
#include "common/Utility.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Roles.h"
#include "ui/EnterAsTab.h"
#include "ui/Prompt.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace welfare {

// Only widgets and menus are built here; no database is touched until start.
TfrmMain_Velmora::TfrmMain_Velmora(const WindowRegistry &registry, QWidget *parent)
    : QMainWindow(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("frmMain_Velmora"));
    buildControls();
    buildMenu();
}

// The destructor body runs before the members and the QMainWindow children are destroyed, so
// deleting the work area here closes every sub-window while the connections held by members still
// exist.
TfrmMain_Velmora::~TfrmMain_Velmora()
{
    // Child windows use the connection; they go first. The work area's
    // filter goes before it: while the area is being destroyed, the filter
    // would ask it for its viewport.
    m_mdi->viewport()->removeEventFilter(this);
    delete m_mdi;
    m_mdi = nullptr;
}

void TfrmMain_Velmora::buildControls()
{
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(QColor(0xE8, 0xEE, 0xF6));
    // Closing a window returns the clerk to the one worked in before it,
    // not to whichever was opened next to it.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);
    // The date, the login panel and the notices are children of the viewport with no layout, so
    // placeLoginPanel positions them by hand whenever the viewport is resized.
    QWidget *back = m_mdi->viewport();
    // The notices keep their place whenever the work area changes size.
    back->installEventFilter(this);

    L_Cdate = new QLabel(back);
    L_Cdate->setObjectName(QStringLiteral("L_Cdate"));
    L_Cdate->move(8, 6);

    Panel1 = new QFrame(back);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    auto *pl = new QVBoxLayout(Panel1);
    auto *Label3 = new QLabel(QStringLiteral("ระบบสวัสดิการพนักงานส่วนงาน"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont big = Label3->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setAlignment(Qt::AlignCenter);
    pl->addWidget(Label3);
    auto *GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    auto *Label1 = new QLabel(QStringLiteral("User Name"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtUser_Name = new QLineEdit(GroupBox1);
    edtUser_Name->setObjectName(QStringLiteral("edtUser_Name"));
    auto *Label2 = new QLabel(QStringLiteral("Password"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    edtPassword = new QLineEdit(GroupBox1);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    g->addWidget(Label1, 0, 0);
    g->addWidget(edtUser_Name, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(edtPassword, 1, 1);
    pl->addWidget(GroupBox1);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("ตกลง"), Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("ยกเลิก"), Panel1);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    pl->addLayout(buttons);
    // placeLoginPanel centres the panel using this fixed size.
    Panel1->resize(420, 220);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMain_Velmora::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMain_Velmora::btnCancelClick);
    // Enter moves on from the two boxes; on a focused button it presses it.
    for (QWidget *w : std::initializer_list<QWidget *>{edtUser_Name, edtPassword, btnOK, btnCancel})
        EnableEnterAsTabOn(w);

    Label4 = new QLabel(back);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("Flexible Benefit "), back);
    Label5->setObjectName(QStringLiteral("Label5"));
    for (int i = 0; i < 3; ++i) {
        L_main_msg[i] = new QLabel(back);
        L_main_msg[i]->setObjectName(QStringLiteral("L_main_msg%1").arg(i + 1));
        QFont f = L_main_msg[i]->font();
        f.setPointSize(f.pointSize() + 2);
        L_main_msg[i]->setFont(f);
        L_main_msg[i]->setStyleSheet(QStringLiteral("color: #0c058f"));
    }

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    // Panels 0 to 5 get fixed widths; panel 6, with width 0, gets no fixed width and stretch 1, so
    // it takes whatever room is left. showServer later widens panel 5 to fit its text.
    const int widths[7] = {50, 200, 220, 120, 200, 200, 0};
    for (int i = 0; i < 7; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            m_panels[i]->setFixedWidth(widths[i]);
        bar->addWidget(m_panels[i], widths[i] > 0 ? 0 : 1);
    }
}

// Items are added in MenuTree order. A parent must come before its children: a parent name not yet
// in menus gives nullptr, and the item would then land on the menu bar.
void TfrmMain_Velmora::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMap<QString, QMenu *> menus;
    for (const MenuItemDef &def : MenuTree()) {
        const QString name = QLatin1String(def.name);
        const QString caption = QString::fromUtf16(def.caption);
        QMenu *parent = def.parent[0] ? menus.value(QLatin1String(def.parent)) : nullptr;
        QAction *action = nullptr;
        if (def.kind == MenuKind::Submenu) {
            QMenu *menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else if (!parent) {
            action = bar->addAction(caption);
        } else if (def.kind == MenuKind::Separator) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
        }
        action->setObjectName(name);
        m_actions.insert(name, action);
        switch (def.kind) {
        case MenuKind::Window:
            // Windows not built yet stay visible but cannot be chosen.
            action->setEnabled(m_registry.has(QLatin1String(def.window)));
            connect(action, &QAction::triggered, this, [this, name] { chooseItem(name); });
            break;
        case MenuKind::Disabled: action->setEnabled(false); break;
        case MenuKind::Exit:
            connect(action, &QAction::triggered, this, [this] { endApplication(); });
            break;
        default: break;
        }
    }
    // Every top-level menu stays hidden until a login, when btnOKClick shows only those allowed to
    // the user.
    for (const QString &top : TopLevelMenus())
        m_actions.value(top)->setVisible(false);
}

// The window takes ownership of the start-up connection. A null connection shows the
// connection-failed message and returns false.
bool TfrmMain_Velmora::start(std::unique_ptr<Database> db)
{
    m_db = std::move(db);
    if (!m_db) {
        CurrentPrompt().inform(QString::fromUtf16(kConnectFailedMessage));
        return false;
    }
    showServer();
    edtUser_Name->clear();
    edtPassword->clear();
    // The status bar stays hidden until a login fills its panels.
    statusBar()->hide();

    m_start = ReadStartupValues(*m_db);
    for (int i = 0; i < 3; ++i)
        L_main_msg[i]->setText(m_start.notices[i]);
    const QString version = QLatin1String("22.00");
    Label4->setText(QStringLiteral("Program Version :") + version);
    // When the stored version differs, the message is shown and start returns false before the
    // window title, date and login panel are set.
    if (const auto mismatch = VersionMismatchMessage(m_start.versionNo)) {
        CurrentPrompt().inform(*mismatch);
        return false;
    }
    setWindowTitle(QStringLiteral("ระบบสวัสดิการพนักงานส่วนงาน Version : ") + m_start.versionNo);
    L_Cdate->setText(QStringLiteral("วันที่ปัจจุบัน : ") + m_start.curDate);
    L_Cdate->adjustSize();
    placeLoginPanel();
    edtUser_Name->setFocus();
    return true;
}

void TfrmMain_Velmora::btnOKClick()
{
    // The reading servers are passed only when reading settings were given; otherwise the reports
    // read through the user's main connection.
    const LoginOutcome login = Login(*m_db, edtUser_Name->text(), edtPassword->text(),
                                     m_readingSettings ? &*m_readingSettings : nullptr);
    if (!login.ok) {
        CurrentPrompt().inform(login.message);
        return;
    }
    // Only the PostgreSQL path returns a connection; on SQLite the start-up connection remains the
    // one in use.
    if (login.connection) {
        // A workstation that may not upgrade the database waits for the
        // administrator instead of working on a schema it does not know.
        const int applied = AppliedMigration(*login.connection);
        // The schema must match exactly. For example, with 42 the latest migration, an applied 43
        // gives the too-new message and an applied 41 gives the message that an administrator must
        // upgrade; either way the program ends without keeping the user's connection.
        if (applied != LatestMigration()) {
            CurrentPrompt().inform(applied > LatestMigration() ? SchemaTooNewMessage(applied, LatestMigration())
                                                               : QString::fromUtf16(kUpgradeNeedsAdminMessage));
            endApplication();
            return;
        }
        m_userDb = login.connection;
        m_readingDb = login.readingConnection;
    }
    // The session is built only after the user's connections are stored, so the counters and the
    // panels below use the right connection.
    m_session = SessionAfterLogin(m_start, login);
    m_panels[0]->setText(m_session.userFactCode);
    m_panels[1]->setText(m_session.factName);
    m_panels[2]->setText(QStringLiteral("ชื่อผู้ใช้งาน : ") + m_session.userFullName);
    m_panels[3]->setText(QStringLiteral("วันที่ : ") + m_session.curDate);
    m_panels[4]->setText(QStringLiteral("IP ADDRESS : ") + WorkstationIp());
    m_panels[6]->setText(QStringLiteral("ปีงบประมาณ ") + m_session.budYear);
    showServer();
    // This runs on every login; it inserts only the counter rows that are missing for this year
    // and faculty.
    SeedYearCounters(*database(), m_session.budYear, m_session.userFactCode);
    const QSet<QString> visible = VisibleTopMenus(m_session.roleLevel, m_session.userFactCode);
    for (const QString &top : TopLevelMenus())
        m_actions.value(top)->setVisible(visible.contains(top));
    statusBar()->show();
    Panel1->hide();
}

void TfrmMain_Velmora::btnCancelClick() { endApplication(); }

// Only an item of kind Window with this name opens anything; every other name, or an item of
// another kind, falls through and does nothing.
void TfrmMain_Velmora::chooseItem(const QString &itemName)
{
    for (const MenuItemDef &def : MenuTree()) {
        if (itemName != QLatin1String(def.name) || def.kind != MenuKind::Window)
            continue;
        // The user's row is checked again before every window opens; if it has changed, the window
        // is not created and the login panel returns.
        if (!accountStillHolds())
            return;
        showServer();   // after a failover, the promoted standby
        // An item without an entry mode leaves the session's mode as the previous item set it.
        if (def.entryMode)
            m_session.entryMode = QLatin1String(def.entryMode);
        QWidget *w = m_registry.create(QLatin1String(def.window), WindowContext{m_session, database(), readingDatabase()});
        // A window name the registry cannot create opens nothing.
        if (!w)
            return;
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Working windows take the whole work area: their step panels differ
        // in size and every one of them needs the room.
        sub->showMaximized();
        return;
    }
}

void TfrmMain_Velmora::showServer()
{
    // Before start, and whenever no connection is available, the panel is left as it is.
    Database *db = database();
    if (!db)
        return;
    const ConnectionSettings &s = db->settings();
    QLabel *panel = m_panels[5];
    panel->setText(QStringLiteral("Server กอง IT(") + db->hostInUse() + QStringLiteral(") "));
    panel->setToolTip(s.engine == Engine::Postgres
                          ? QStringLiteral("เครื่องแม่ข่ายที่ตั้งไว้:\n") + s.hostList() + QStringLiteral("\nฐานข้อมูล ")
                                + s.databaseName
                          : QStringLiteral("ฐานข้อมูลในเครื่องนี้:\n") + s.sqlitePath);
    // Wide enough for its text: which server is in use must be seen whole.
    panel->setFixedWidth(std::max(200, panel->fontMetrics().horizontalAdvance(panel->text()) + 16));
}

// Returns true only when the user's row still matches the session. On false, the windows are
// already gone and the login panel is showing.
bool TfrmMain_Velmora::accountStillHolds()
{
    AccountChange change = AccountChange::None;
    try {
        change = AccountChangeSince(*database(), m_session);
    } catch (const DbError &e) {
        // The server no longer lets this login in (see Database).
        if (e.code() != QLatin1String("28000"))
            throw;
        CurrentPrompt().inform(QString::fromUtf16(kLoginRevokedMessage));
        backToLogin();
        return false;
    }
    if (change == AccountChange::None)
        return true;
    CurrentPrompt().inform(QString::fromUtf16(change == AccountChange::Disabled ? kAccountDisabledMessage
                                                                                : kRightsChangedMessage));
    backToLogin();
    return false;
}

// Only the user's own connections are dropped; the start-up connection stays, so the next login
// can use it.
void TfrmMain_Velmora::backToLogin()
{
    // The windows go first: they work through the user's connection.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        delete sub;
    m_userDb.reset();
    m_readingDb.reset();
    m_session = Session{};
    for (const QString &top : TopLevelMenus())
        m_actions.value(top)->setVisible(false);
    statusBar()->hide();
    showServer();
    edtUser_Name->clear();
    edtPassword->clear();
    Panel1->show();
    placeLoginPanel();
    edtUser_Name->setFocus();
}

void TfrmMain_Velmora::endApplication()
{
    // m_ended is set before close, so anything reacting to the close can tell the program is
    // ending.
    m_ended = true;
    close();
    QCoreApplication::exit(0);
}

// For example, with a viewport 600 px high: bottom is 592, Label4 sits 8 px above the bottom edge
// and 12 px from the right, Label5 sits right above it, and the three notices start at y 514 and
// go down in steps of 26 (514, 540, 566) along the left edge.
void TfrmMain_Velmora::placeLoginPanel()
{
    const QWidget *back = m_mdi->viewport();
    Panel1->move((back->width() - Panel1->width()) / 2, (back->height() - Panel1->height()) / 2);
    const int bottom = back->height() - 8;
    Label4->adjustSize();
    Label5->adjustSize();
    Label4->move(back->width() - Label4->width() - 12, bottom - Label4->height());
    Label5->move(back->width() - Label5->width() - 12, bottom - Label4->height() - Label5->height());
    int y = bottom - 3 * 26;
    for (QLabel *l : L_main_msg) {
        l->adjustSize();
        l->move(12, y);
        y += 26;
    }
}

bool TfrmMain_Velmora::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the viewport move the labels; every event still goes on to the base filter.
    if (m_mdi && watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        placeLoginPanel();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace welfare
