#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace welfare::sheet {

// An export that could not be written; the text is the user's message.
class SheetExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromStdString(what()); }
};

// The user cancelled a long export; nothing was left behind.
class SheetExportCancelled : public SheetExportError {
public:
    using SheetExportError::SheetExportError;
};

// Count columns carry "#,##0;(#,##0)", amount columns "#,##0.00_);(#,##0.00)".
enum class ColumnKind { Text, Amount, Count };
// The line under a data row.
enum class RowRule { None, Thin, Double };
enum class PageOrientation { Portrait, Landscape };

struct SheetColumn {
    QString header;
    ColumnKind kind = ColumnKind::Text;
    double width = 12;                      // Excel character widths
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A further text of row 2 or 3 (1-based `row`) in a column of its own
// (0-based), as reports write their criteria beside each other.
struct SheetNote {
    int row = 2;
    int column = 0;
    QString text;
};

// A header text spread over several header cells: over several columns of
// one header row it is centred across them; over both header rows it is a
// merged cell, centred both ways. Rows and columns count from 0 within the
// header (row 0 = sheet row 4).
struct HeaderSpan {
    int row = 0;
    int column = 0;
    int columns = 1;
    int rows = 1;
};

// The report's sheet as a window describes it; rows follow from row 5
// (row 6 with a second header row).
struct SheetSpec {
    QString title;                          // row 1
    QString subtitle1;                      // row 2
    QString subtitle2;                      // row 3
    QList<SheetNote> notes;                 // rows 2 and 3 with notes are left-aligned
    QString sheetName;
    QList<SheetColumn> columns;             // header row 4
    PageOrientation orientation = PageOrientation::Portrait;
    // Rows repeated on every printed page (1-based, inclusive); none when empty.
    std::optional<std::pair<int, int>> printTitleRows = std::pair{1, 4};
    QString directory;                      // empty: the user's documents folder
    QString fileStem;                       // empty: the sheet name
    // The exact file to write, replacing one already there (the clerk
    // chose it in a save dialog); empty: a new name in `directory`.
    QString path;

    // A second header row (sheet row 5) when not empty, one text per column.
    QStringList secondHeader;
    QList<HeaderSpan> headerSpans;
    bool plainHeader = false;               // header rows without fill or colour
    int titleColumns = 0;                   // rows 1-3 centred across this many columns (0: all)
    // Lines between data rows. Without them a data row has only its side
    // lines, and the line below it that ruleBelow (0-based data row) or,
    // for the last row, lastRowRule gives.
    bool rowLines = true;
    std::function<RowRule(qsizetype row)> ruleBelow;
    RowRule lastRowRule = RowRule::None;
    // Told the number of data rows written every few hundred rows; false
    // cancels the export (SheetExportCancelled, no file left).
    std::function<bool(qsizetype written)> progress;
};

enum class OpenAfterExport { Open, DoNotOpen };

// Hands the next row of cell texts; false when there are no more.
using RowFeed = std::function<bool(QStringList& row)>;

// Writes a new workbook in the house template (title rows, coloured header,
// bordered data, amount format, page set-up) and returns its path. Rows are
// streamed to the file as they come, so a long report is never held twice.
// Amount cells become numbers ("1,234.50" -> 1234.5); text cells stay text,
// so codes keep their leading zeros. A cell beginning with "'" is the text
// after it, in any column, as a spreadsheet takes a typed "'". Opens the file with the desktop's
// spreadsheet program unless told not to or WELFARE_NO_OPEN is set.
// Throws SheetExportError; no half-written file is left behind.
QString exportSheet(const SheetSpec& sheetSpec, const RowFeed& rows,
                    OpenAfterExport open = OpenAfterExport::Open);
QString exportSheet(const SheetSpec& sheetSpec, const QList<QStringList>& rows,
                    OpenAfterExport open = OpenAfterExport::Open);

// A file name (without extension) from any text: characters no file name
// may hold become "_"; an empty text gives "report".
QString safeFileStem(QString stem);

// A valid worksheet name from any text (at most 31 characters, none of []:*?/\).
QString sheetNameFrom(const QString& text);

} // namespace welfare::sheet
