#pragma once
// Exports a result grid whose first one or two rows are its header rows:
// what the grid shows, as the clerk may have edited it. A long export shows
// its progress and can be cancelled.
#include "sheet/SheetExport.h"

class QWidget;

namespace welfare {

class StringGrid;

// Rows 0 (and 1 when `headerRows` is 2) become the sheet's header rows,
// the rest its data rows. Returns the file's path, or an empty text when
// the clerk cancelled.
QString ExportGrid(const StringGrid &grid, sheet::SheetSpec layout, int headerRows, QWidget *window,
                   sheet::OpenAfterExport open = sheet::OpenAfterExport::Open);

} // namespace welfare
