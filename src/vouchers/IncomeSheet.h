#pragma once
// The income side of the fund as a spreadsheet lists it: each unit's payroll
// figures and the contributions deducted from them. Read for viewing only.
#include <QList>
#include <QStringList>

namespace welfare {

// The grid's header row and column widths (column 0 is the running number).
QStringList IncomeHeaders();
QList<int> IncomeWidths();

// Rows of the first worksheet from row 5 until column A reads empty, as grid
// rows: the running number, then the texts of columns A to J as read.
// Throws sheet::SheetReadError.
QList<QStringList> ReadIncomeSheet(const QString &path);

} // namespace welfare
