#include "app/Main_Velmora.h"
#include "app/Startup.h"
#include "app/WelfareApplication.h"
#include "common/CommandLine.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/ErrorLog.h"
#include "report/Preview.h"
#include "ui/ExportPlace.h"
#include "ui/HouseLook.h"
#include "ui/Prompt.h"
#include "ui/WindowRegistry.h"

#include <QIcon>
#include <QScreen>
#include <QStatusBar>
#include <QTextStream>

namespace {

// --help and --version answer before the toolkit starts: they need no
// display, and print on a terminal.
bool answeredAtOnce(int argc, char **argv, int &status)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0) {
            QTextStream(stdout) << welfare::UsageText(QStringLiteral("velmora-welfare"));
            status = 0;
            return true;
        }
        if (qstrcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << "velmora-welfare " << welfare::ProgramVersion() << '\n';
            status = 0;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (int status = 0; answeredAtOnce(argc, argv, status))
        return status;
    welfare::WelfareApplication app(argc, argv);
    // The toolkit has taken its own options (-platform, -style, ...) away.
    if (const QString unknown = welfare::UnknownOption(QStringLiteral("velmora-welfare"), app.arguments());
        !unknown.isEmpty()) {
        QTextStream(stderr) << "velmora-welfare: unknown option: " << unknown << '\n'
                            << welfare::UsageText(QStringLiteral("velmora-welfare"));
        return 2;
    }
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

    // A database named anywhere is that database or none: a setting that
    // cannot be read stops the program, never opens the embedded file.
    QString note;
    const welfare::NamedDatabase named = welfare::ResolveDatabase(QCoreApplication::arguments());
    const welfare::NamedDatabase reading = welfare::ResolveReading(QCoreApplication::arguments());
    welfare::ConnectionSettings settings;
    try {
        settings = welfare::SettingsOf(named);
        if (reading.named)
            frame.setReadingSettings(welfare::SettingsOf(reading, true));
    } catch (const std::invalid_argument &e) {
        const QString message = QString::fromUtf8(e.what());
        QTextStream(stderr) << QString(message).replace(u'\r', u'\n') << '\n';
        welfare::CurrentPrompt().inform(message);
        return 2;
    }
    bool upgrading = false;
    auto db = welfare::OpenWelfareDatabase(settings, &note, [&] {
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
    if (!db && named.named) {
        // Which database could not be opened, and where it was named.
        QTextStream(stderr) << welfare::MaskedUrl(named.url) << " (" << named.origin << ")\n";
        welfare::WriteLogEntry(QStringLiteral("cannot open the database ") + named.url + QStringLiteral(" (")
                               + named.origin + QStringLiteral(")\n  error: ") + welfare::LogLines(note));
        welfare::CurrentPrompt().inform(QString::fromUtf16(welfare::kConnectFailedMessage) + QLatin1Char('\r')
                                        + welfare::MaskedUrl(named.url) + QStringLiteral("\rตั้งไว้ที่ ") + named.origin
                                        + QLatin1Char('\r')
                                        + QString::fromUtf16(welfare::kSeeLogMessage).arg(welfare::ErrorLogPath()));
        return 1;
    }
    if (!frame.start(std::move(db)))
        return 1;
    return app.exec();
}
