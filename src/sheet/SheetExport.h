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

enum class ColumnKind { Text, Amount };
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

// The report's sheet as a window describes it; rows follow from row 5.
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

// A valid worksheet name from any text (at most 31 characters, none of []:*?/\).
QString sheetNameFrom(const QString& text);

} // namespace welfare::sheet
