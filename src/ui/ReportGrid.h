#pragma once
// A report's result grid: the clerk may type over any cell and widen any
// column before exporting, and the export carries exactly what the grid
// shows (row 0 as the header row, every row below it as data).
#include "sheet/SheetExport.h"
#include "ui/StringGrid.h"

namespace welfare {

class ReportGrid : public StringGrid {
    Q_OBJECT
public:
    explicit ReportGrid(QWidget *parent = nullptr);

    // What a listing that finds nothing leaves.
    enum class WhenEmpty {
        KeepShown,    // the previous listing stays; "ไม่พบข้อมูลที่ต้องการ"
        HeaderOnly,   // the header row and one empty row; "ไม่พบข้อมูลที่ต้องการ " (with a blank)
    };
    // Shows a listing: the header row, then `rows` as they are (running
    // numbers and total lines included). Returns the number of rows shown.
    int showRows(const QStringList &headers, const QList<int> &widths, const QList<QStringList> &rows,
                 WhenEmpty whenEmpty, Prompt &prompt);

    // Writes the grid to a new workbook laid out by `layout` (its column
    // kinds, widths and alignments; the header texts come from row 0) and
    // returns the file's path. A cell beginning with "'" reaches the sheet
    // as the text after it; an amount column's "1,234.50" becomes a number.
    // A long export shows its progress; cancelled, it leaves no file and
    // returns an empty text.
    QString exportSheet(sheet::SheetSpec layout,
                        sheet::OpenAfterExport open = sheet::OpenAfterExport::Open) const;

    // The path of the last file this grid was exported to.
    const QString &lastExport() const { return m_lastExport; }

private:
    mutable QString m_lastExport;
};

} // namespace welfare
