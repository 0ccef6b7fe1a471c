#pragma once
// The grids of the category statistics: two header rows (the pair captions,
// then "จำนวนคน" / "จำนวนเงิน " under each), data from row 2; and the sheet
// layout their exports share.
#include "sheet/SheetExport.h"

#include <QList>
#include <QStringList>

namespace welfare {

class StringGrid;

// Resets the grid to the two header rows and one empty data row, then
// fills rows 2.. with `rows`. Returns the number of data rows.
int FillCategoryGrid(StringGrid &grid, const QStringList &leading, const QList<int> &widths,
                     const QList<QStringList> &rows);

// The sheet of a category grid after `leading` columns: the institution's
// name as its title, `subtitle` and the date line, plain header rows with
// each pair centred across its two columns, count and amount formats on the
// pairs. The file is offered under the report's name (`subtitle`).
sheet::SheetSpec CategorySheet(const QString &institution, const QString &subtitle, const QString &curDate,
                               int leading, const QList<double> &widths);
extern const char16_t kNoDataSpaced[];       // "ไม่พบข้อมูลที่ต้องการ " (with its trailing blank)

} // namespace welfare
