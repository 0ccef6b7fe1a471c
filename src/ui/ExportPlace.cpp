/*
 * Chooses where a spreadsheet export goes and carries it out. One global place answers choose().
 * By default it returns the offered path; install swaps in another and returns the old one, and
 * ScriptedExportPlace installs itself for its lifetime. Offered names come from the report, the
 * Thai date and the last folder, numbered past existing files. ExportToChosenPlace links these to
 * the progress dialog, the sheet writer, the remembered folder and the closing message.
 */
#include "ui/ExportPlace.h"
#include "common/ThaiDate.h"
#include "ui/ExportProgress.h"
#include "ui/Prompt.h"
#include "ui/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace welfare {

namespace {

class OfferedPlace : public ExportPlace {
public:
    QString choose(QWidget *, const QString &offered) override { return offered; }
};

OfferedPlace g_offered;
ExportPlace *g_place = &g_offered;

const QString kFolderKey = QStringLiteral("export/folder");

QSettings settings() { return QSettings(QStringLiteral("velmora-welfare"), QStringLiteral("velmora-welfare")); }

QString lastFolder()
{
    const QString remembered = settings().value(kFolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !docs.isEmpty() && QFileInfo(docs).isDir() ? docs : QDir::homePath();
}

} // namespace

ExportPlace &ExportPlace::current() { return *g_place; }

ExportPlace *ExportPlace::install(ExportPlace *place)
{
    ExportPlace *old = g_place;
    // Null restores the offered-path default, so current() never dereferences a null pointer.
    g_place = place ? place : &g_offered;
    return old;
}

QString DialogExportPlace::choose(QWidget *window, const QString &offered)
{
    return SaveFileDialog::ask(window, QStringLiteral("บันทึกรายงานเป็นแฟ้ม Excel"), offered,
                               QStringLiteral("แฟ้ม Excel (*.xlsx)"));
}

// Each instance installs itself here and restores the place it replaced in its destructor, so
// nested ones must be destroyed in reverse order of creation.
ScriptedExportPlace::ScriptedExportPlace() : m_previous(ExportPlace::install(this)) {}
ScriptedExportPlace::~ScriptedExportPlace() { ExportPlace::install(m_previous); }

QString ScriptedExportPlace::choose(QWidget *, const QString &path)
{
    offered << path;
    return answers.isEmpty() ? path : answers.takeFirst();
}

QString OfferedExportPath(const sheet::SheetSpec &layout, const QDate &today)
{
    // The file stem comes first, then a title that is not blank, then the sheet name.
    const QString report = !layout.fileStem.isEmpty() ? layout.fileStem
                           : !layout.title.trimmed().isEmpty() ? layout.title
                                                               : layout.sheetName;
    return OfferedFilePath(report, QStringLiteral("xlsx"), today);
}

QString OfferedFilePath(const QString &report, const QString &suffix, const QDate &today)
{
    const QString stem = sheet::safeFileStem(report.simplified()) + QLatin1Char(' ') + ThaiDateText(today).replace(u'/', u'-');
    // A second export of the day is offered a name of its own, not the first one's.
    const QDir dir(lastFolder());
    QString path = dir.filePath(stem + QLatin1Char('.') + suffix);
    // When <stem>.xlsx is taken, the loop tries <stem> (2).xlsx, then (3) and so on, and stops at
    // the first name no file has.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).%3").arg(stem).arg(n).arg(suffix));
    return path;
}

QString ExportedMessage(const QString &path)
{
    return QStringLiteral("บันทึกแฟ้มรายงานไว้ที่") + QLatin1Char('\r') + QDir::toNativeSeparators(path);
}

QString ExportToChosenPlace(sheet::SheetSpec layout, const sheet::RowFeed &rows, qsizetype rowCount, QWidget *window,
                            sheet::OpenAfterExport open)
{
    QString path = ExportPlace::current().choose(window, OfferedExportPath(layout));
    if (path.isEmpty())
        return {};
    // The test ignores case, so a typed .XLSX is kept rather than doubled.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    layout.path = path;
    // Built before the export so that layout.progress is in place for long exports. It lives until
    // this function returns.
    ExportProgress progress(window, rowCount, layout);
    try {
        path = sheet::exportSheet(layout, rows, open);
    } catch (const sheet::SheetExportCancelled &) {
        return {};
    }
    // The folder is taken from the path the writer returned.
    settings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    CurrentPrompt().inform(ExportedMessage(path));
    return path;
}

} // namespace welfare
