#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "app/WelfareApplication.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "report/Preview.h"
#include "ui/ExportPlace.h"
#include "ui/HouseLook.h"
#include "ui/WindowRegistry.h"

#include <QIcon>
#include <QScreen>
#include <QStatusBar>
#include <QTextStream>

int main(int argc, char **argv)
{
    welfare::WelfareApplication app(argc, argv);
    welfare::InstallThaiQtTexts(app);
    welfare::InstallReadOnlyLook(app);
    // The program's own name and icon; the desktop entry set-up installs
    // carries the same name, so the desktop shows one program. No display
    // name: the toolkit would append it to captions that already say it.
    QApplication::setApplicationName(QStringLiteral("velmora-welfare"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora-welfare"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmora-welfare.png")));

    welfare::WindowRegistry registry;
    welfare::RegisterAllWindows(registry);

    welfare::TfrmMain_Velmora frame(registry);
    welfare::report::WindowPreview preview(&frame);
    welfare::report::Preview::install(&preview);
    welfare::DialogExportPlace askWhereToSave;
    welfare::ExportPlace::install(&askWhereToSave);
    // The whole screen first: without a window manager maximising does nothing.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.showMaximized();

    QString note;
    const QString url = welfare::ResolveDatabaseUrl(QCoreApplication::arguments());
    if (const QString reading = welfare::ResolveReadingUrl(QCoreApplication::arguments()); !reading.isEmpty()) {
        try {
            frame.setReadingSettings(welfare::ReadingSettings(reading));
        } catch (const std::exception &e) {
            // The reports then read through the main connection.
            QTextStream(stderr) << "reading database " << welfare::MaskedUrl(reading) << ": " << e.what() << '\n';
        }
    }
    bool upgrading = false;
    auto db = welfare::OpenWelfareDatabase(url, &note, [&] {
        // Counting a large database's claim totals once takes seconds.
        upgrading = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frame.statusBar()->showMessage(
            QStringLiteral("กำลังปรับปรุงฐานข้อมูลให้ตรงกับโปรแกรมรุ่นนี้ กรุณารอสักครู่"));
        QCoreApplication::processEvents();
    });
    if (upgrading) {
        frame.statusBar()->clearMessage();
        QApplication::restoreOverrideCursor();
    }
    if (!note.isEmpty())
        QTextStream(stderr) << note << '\n';
    if (!frame.start(std::move(db)))
        return 1;
    return app.exec();
}
