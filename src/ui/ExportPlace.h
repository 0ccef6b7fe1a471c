#pragma once
// Every spreadsheet export asks where to save, offering the report's name
// and today's date in the folder used last, and then says in Thai where the
// file went. The program asks with a save dialog; tests and anything else
// without an installed place take the offered path, so nothing blocks.
#include "sheet/SheetExport.h"

#include <QDate>
#include <QStringList>

class QWidget;

namespace welfare {

class ExportPlace {
public:
    virtual ~ExportPlace() = default;
    // The file to write, or an empty text when the clerk cancelled.
    virtual QString choose(QWidget *window, const QString &offered) = 0;

    static ExportPlace &current();
    // Installs `place` (not owned; null: the offered path) and returns the one it replaces.
    static ExportPlace *install(ExportPlace *place);
};

class DialogExportPlace : public ExportPlace {
public:
    QString choose(QWidget *window, const QString &offered) override;
};

// Takes the offered path, or the queued answers (an empty one cancels),
// and keeps what was offered.
class ScriptedExportPlace : public ExportPlace {
public:
    ScriptedExportPlace();
    ~ScriptedExportPlace() override;
    QString choose(QWidget *window, const QString &offered) override;
    QStringList offered;
    QStringList answers;

private:
    ExportPlace *m_previous;
};

// "<report> <dd-mm-yyyy>.xlsx" (Buddhist-era date) in the folder the last
// export went to, or the documents folder.
QString OfferedExportPath(const sheet::SheetSpec &layout, const QDate &today = QDate::currentDate());
// The same for any file: "<report> <dd-mm-yyyy>.<suffix>".
QString OfferedFilePath(const QString &report, const QString &suffix, const QDate &today = QDate::currentDate());
// What the clerk is told after an export to `path`.
QString ExportedMessage(const QString &path);

// Asks where to save, writes `rows` there with the progress of a long
// export, remembers the folder and tells the clerk where the file went.
// Returns the path, or an empty text when the clerk cancelled either the
// place or the export.
QString ExportToChosenPlace(sheet::SheetSpec layout, const sheet::RowFeed &rows, qsizetype rowCount, QWidget *window,
                            sheet::OpenAfterExport open = sheet::OpenAfterExport::Open);

} // namespace welfare
