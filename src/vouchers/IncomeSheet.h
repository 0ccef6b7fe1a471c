#pragma once
// The income side of the fund as a spreadsheet lists it: each unit's payroll
// figures and the contributions deducted from them. Read for viewing only.
#include <QList>
#include <QStringList>
#include <atomic>
#include <functional>

namespace welfare {

// The grid's header row and column widths (column 0 is the running number).
QStringList IncomeHeaders();
QList<int> IncomeWidths();

// Rows of the first worksheet from row 5 until column A reads empty, as grid
// rows: the running number, then the texts of columns A to J as read.
// Throws sheet::SheetReadError; `cancel` and `rowsRead` as
// sheet::readKeptRows.
inline constexpr int kMaxIncomeRows = 100000;   // at most this many rows a sheet
QList<QStringList> ReadIncomeSheet(const QString &path, const std::atomic<bool> *cancel = nullptr,
                                   const std::function<void(int)> &rowsRead = {});

// Why the rows read are not an income sheet (no unit from row 5 on, or a
// count or amount in columns C to J that is no number), in the clerk's
// terms; empty when they are one.
QString IncomeSheetProblem(const QList<QStringList> &rows);

// The rows as the grid shows them: the amounts of columns D to J with
// thousands separators and two decimals, everything else as read.
QList<QStringList> IncomeDisplayRows(const QList<QStringList> &rows);

// Grid columns holding counts and amounts (right-aligned on screen).
bool IncomeNumberColumn(int column);

} // namespace welfare
