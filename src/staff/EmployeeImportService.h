#pragma once
// New employees with their families from a spreadsheet: reading the sheet
// into grid rows, and writing the employees and family rows that are not in
// the database yet, all in one transaction.
#include "staff/EmployeeService.h"

#include <QList>
#include <QStringList>
#include <atomic>
#include <functional>

namespace welfare {

class Database;

constexpr int kImportColumns = 39;

// Row 0 of the import grid.
QStringList ImportGridHeaders();

// The most rows one import holds (the grid shows them all), and the most
// cell text in bytes.
constexpr int kMaxImportRows = 20000;
constexpr qint64 kMaxImportTextBytes = qint64(64) << 20;

// The sheet's rows from row 5 as grid rows of 39 cells (column 0 the running
// number). The first data row is always taken; the following ones while
// their employee ID (column B) is filled. The file is read once, its rows
// taken as the reader sends them; `rowsRead` hears the count as it grows.
// Throws sheet::SheetReadError (also with TooManyRowsMessage for a sheet
// past the limits above) and sheet::SheetReadCancelled once `cancel` is set.
// Blocks until the file is read: windows call it off their thread.
QList<QStringList> ReadEmployeeSheet(const QString &path, const std::atomic<bool> *cancel = nullptr,
                                     const std::function<void(int)> &rowsRead = {});

// The message for a sheet larger than one import may hold.
QString TooManyRowsMessage(const QString &path);

// The faculty code the grid suggests: the first two characters of the first
// employee ID.
QString SuggestedFaculty(const QList<QStringList> &rows);

struct ImportProgress {
    int row = 0;          // grid row, 1..
    QString employeeId;
    QString hqId;
    QString name;         // first and family name
    int folk = 0;         // relation being looked at, 0 while on the employee
    QString folkName;
};

struct ImportOutcome {
    bool done = false;
    QString message;
    int employeesAdded = 0;
    int familyAdded = 0;
};

// Why the rows cannot be imported as they stand, before anything is asked
// or written: nothing loaded (no row with an employee ID), or no faculty.
// Empty when they can.
QString ImportRefusal(const QList<QStringList> &rows, const QString &factCode);

// Checks every row first (a row without an employee ID is skipped), then
// adds what is missing. Refuses the whole sheet with a message naming the
// rows when any row cannot be written.
ImportOutcome ImportEmployees(Database &db, const QList<QStringList> &rows, const QString &factCode,
                              const std::function<void(const ImportProgress &)> &progress = {});

} // namespace welfare
