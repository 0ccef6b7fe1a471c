#pragma once
// The frame window: start-up checks, the login panel, the status bar and the
// main menu; every working window opens inside it.
#include "common/Session.h"
#include "app/LoginService.h"

#include <QMainWindow>
#include <QMap>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QFrame;

namespace welfare {

class Database;
class WindowRegistry;

class TfrmMain_Velmora : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain_Velmora(const WindowRegistry &registry, QWidget *parent = nullptr);
    ~TfrmMain_Velmora() override;

    // The start-up sequence on an open connection (or none, when it could not
    // be opened). False when the program must end; the message has been shown.
    bool start(std::unique_ptr<Database> db);
    // The reading connection's servers (see ReadingSettings); the login opens
    // the user's connection there for the reports.
    void setReadingSettings(const ConnectionSettings &settings) { m_readingSettings = settings; }

    const Session &session() const { return m_session; }
    // The connection the working windows use: after a login on a shared
    // database the user's own, before it the start-up one.
    Database *database() const { return m_userDb ? m_userDb.get() : m_db.get(); }
    // What the reports read through: the user's reading connection, or
    // database() when there is none.
    Database *readingDatabase() const { return m_readingDb ? m_readingDb.get() : database(); }
    QMdiArea *mdiArea() const { return m_mdi; }
    QAction *menuAction(const QString &itemName) const { return m_actions.value(itemName); }
    bool hasEnded() const { return m_ended; }

public slots:
    void btnOKClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void chooseItem(const QString &itemName);
    void endApplication();
    void placeLoginPanel();
    // The server panel: the host in use, the configured list in its tooltip.
    void showServer();
    // False (after telling the user) when the user was disabled or their
    // rights changed since the login; the frame is back at its login panel.
    bool accountStillHolds();
    void backToLogin();

    const WindowRegistry &m_registry;
    std::unique_ptr<Database> m_db;
    std::shared_ptr<Database> m_userDb;
    std::optional<ConnectionSettings> m_readingSettings;
    std::shared_ptr<Database> m_readingDb;
    StartupValues m_start;
    Session m_session;
    bool m_ended = false;

    QMdiArea *m_mdi = nullptr;
    QLabel *L_Cdate = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *edtUser_Name = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *L_main_msg[3] = {};
    QLabel *m_panels[7] = {};
    QMap<QString, QAction *> m_actions; // every item by name (menus by their menuAction)
};

} // namespace welfare
