#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace welfare::sheet {

// A file that cannot be read as a spreadsheet; message() is the Thai text
// for the user and names the file.
class SheetReadError : public std::runtime_error {
public:
    explicit SheetReadError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The cell texts of the first worksheet of an .xlsx or .xls file, row by
// row from `firstDataRow` until the cell in `keyColumn` reads empty (rows
// and columns count from 1, as in the sheet). Each row has `columnCount`
// cells, or as many as the widest row read when 0. Numbers read as their
// value ("3100500123456", "3456789.5"), booleans as TRUE/FALSE, dates as
// dd/MM/yyyy. The file's format is told by its content, not its name.
// Throws SheetReadError and returns nothing for an unreadable, truncated,
// password-protected or non-spreadsheet file.
QList<QStringList> readSheet(const QString& path, int firstDataRow, int keyColumn, int columnCount = 0);

} // namespace welfare::sheet
