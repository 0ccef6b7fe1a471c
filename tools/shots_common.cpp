/*
 * Shared set-up and helpers for the screenshot tools. Prepared is a base of ShotsFrame, so it
 * installs the texts and the look, sets `out` and fills the registry before the frame member is
 * built from that registry. ShotsFrame::start then makes or reuses the database and shows the
 * frame, and login fills the login form. The free helpers click buttons by object name, wait with
 * events running and grab the whole screen into `out`.
 */
#include "shots_common.h"
#include "app/Startup.h"
#include "db/Database.h"
#include "db/DemoData.h"
#include "db/Schema.h"
#include "ui/HouseLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace welfare::shots {

QDir out;

// qWait keeps processing events while it waits, so painting and timers catch up before a grab or
// the next click.
void settle(int ms) { QTest::qWait(ms); }

void shoot(const QString &name)
{
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(name + QStringLiteral(".png")));
    std::printf("%s\n", qPrintable(out.filePath(name + QStringLiteral(".png"))));
    std::fflush(stdout);
}

void click(QWidget *w, const char *name)
{
    for (auto *b : w->findChildren<QAbstractButton *>(QLatin1String(name)))
        if (b->isVisible() && b->isEnabled()) {
            b->click();
            settle(200);
            return;
        }
    std::printf("no button %s\n", name);
}

void closeAll(TfrmMain_Velmora &frame)
{
    frame.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(100);
}

detail::Prepared::Prepared(QApplication &app, int argc, char **argv)
{
    InstallThaiQtTexts(app);
    InstallReadOnlyLook(app);
    out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    RegisterAllWindows(registry);
}

ShotsFrame::ShotsFrame(QApplication &app, int argc, char **argv)
    : Prepared(app, argc, argv), frame(registry), m_preview(&frame)
{
    report::Preview::install(&m_preview);
}

bool ShotsFrame::start(const QString &fileName, bool fresh)
{
    m_url = out.filePath(fileName);
    if (fresh) {
        // Removing the old file means the schema and demo data go into an empty database; this
        // handle goes out of scope before the frame opens its own.
        QFile::remove(m_url);
        auto db = Database::open(m_url);
        CreateSchema(*db);
        LoadDemoData(*db);
    }
    // The whole screen first: without a window manager maximising does nothing.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.showMaximized();
    return frame.start(Database::open(m_url));
}

void ShotsFrame::login(const QString &user)
{
    frame.findChild<QLineEdit *>(QStringLiteral("edtUser_Name"))->setText(user);
    frame.findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(QString::fromLatin1(kDemoPassword));
    frame.findChild<QAbstractButton *>(QStringLiteral("btnOK"))->click();
    settle();
}

} // namespace welfare::shots
