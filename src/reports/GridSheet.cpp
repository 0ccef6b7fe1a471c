/*
 * Fits a sheet layout to a grid and streams the grid's data rows to ExportToChosenPlace through a
 * callback. The column specs are resized to the grid's column count. The header texts come from
 * the grid rather than from the layout.
 */
#include "reports/GridSheet.h"
#include "ui/ExportPlace.h"
#include "ui/StringGrid.h"

namespace welfare {

QString ExportGrid(const StringGrid &grid, sheet::SheetSpec layout, int headerRows, QWidget *window,
                   sheet::OpenAfterExport open)
{
    const int cols = grid.columnCount();
    // Missing columns are padded with defaults and extra ones are dropped, so the spec always has
    // exactly one column per grid column.
    while (layout.columns.size() < cols)
        layout.columns.append(sheet::SheetColumn{});
    layout.columns.resize(cols);
    for (int c = 0; c < cols; ++c)
        layout.columns[c].header = grid.cell(c, 0);
    layout.secondHeader.clear();
    if (headerRows == 2)
        for (int c = 0; c < cols; ++c)
            layout.secondHeader << grid.cell(c, 1);
    // The callback reads rows from headerRows to the last and returns false once past the end. The
    // expected count passed along is the number of those data rows.
    int next = headerRows;
    return ExportToChosenPlace(layout, [&](QStringList &row) {
        if (next >= grid.rowCount())
            return false;
        row = grid.rowTexts(next++);
        return true;
    }, grid.rowCount() - headerRows, window, open);
}

} // namespace welfare
