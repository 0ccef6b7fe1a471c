#pragma once
// Loading the flexible-benefit applicants of a budget year from a
// spreadsheet: reading the sheet, testing every applicant against the staff
// records and the credit lines, and writing M_Flexben = 5000 on each
// applicant's credit line (creating the line, and the employee when no
// active employee has the citizen ID) in one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace welfare {

class Database;

// What an applicant gives up of the yearly medical credit line.
inline constexpr double kFlexbenAmount = 5000;

// The applicant grid: column 0 the running number, then sheet columns A to J.
namespace Applicant {
enum Column { Number, CitizenId, Title, FirstName, LastName, Position, FactCode, Department, InDate, Type, Category,
              ColumnCount };
}
QStringList ApplicantHeaders();
QList<int> ApplicantWidths();

// The test grid: the applicant's columns 0-9, the note, the HQ_ID found, and
// the citizen ID and status of an employee found by name instead.
namespace TestColumn {
enum Column { Note = 10, HqId = 11, NameSsn = 12, NameStatus = 13, ColumnCount = 14 };
}
QStringList TestHeaders();
QList<int> TestWidths();

// The staff category whose rows are taken: "พนักงานส่วนงาน".
QString TakenCategory();

// An appointment date as employee records store it: "dd/mm/yyyy" with a
// Buddhist-era year. A date cell comes in the Christian era, so a year
// below 2400 gets 543 added. Empty text when it is not a real date.
QString AppointmentDate(const QString &cell);

// The taken rows of the sheet's first worksheet, from row 2 until column A
// reads empty, as applicant grid rows. Throws sheet::SheetReadError.
// At most this many applicants a sheet (the whole university's staff).
inline constexpr int kMaxFlexbenRows = 100000;
QList<QStringList> ReadFlexbenSheet(const QString &path, const std::atomic<bool> *cancel = nullptr,
                                    const std::function<void(int)> &rowsRead = {});

// The refusal for a budget year that is not four digits, else empty.
QString FlexbenYearProblem(const QString &payYear);
// The sheet holds applicants of every faculty: a user confined to their own
// faculty's rows could neither find nor change the others (the window is
// the administrator's). The refusal, or empty.
QString FlexbenScopeProblem(Database &db);

// Row n (1..) of `total` is being tested or saved.
using FlexbenProgress = std::function<void(int row, int total)>;

struct FlexbenTestResult {
    QList<QStringList> rows;   // test grid rows
    int nameMatches = 0;       // found by name and faculty but not by citizen ID
    bool blocked = false;      // a row the save could not write as it stands
    int firstBlocked = -1;     // index in `rows` of the first such row
    QString summary() const;   // the count line under the test grid
};

// Tests every applicant row (rows without a citizen ID are passed over).
FlexbenTestResult TestApplicants(Database &db, const QList<QStringList> &applicants, const QString &payYear,
                                 const FlexbenProgress &progress = {});

struct FlexbenSaveResult {
    bool done = false;
    QString message;
    int employeesAdded = 0;
    int linesAdded = 0;
    int linesChanged = 0;   // existing lines whose M_Flexben became 5000
};

// Writes the load in one transaction. The credit lines of the employees
// found are locked in key order and checked again; a line that no longer
// has room for the benefit, a type other than 1, 2 or 3, a new
// employee's appointment date that is not a date, or an applicant unknown by
// citizen ID whose name and faculty are an active employee's (a mistyped
// ID, not a new person) refuses the whole load.
// Writing the same sheet again changes nothing.
FlexbenSaveResult SaveApplicants(Database &db, const QList<QStringList> &applicants, const QString &payYear,
                                 const FlexbenProgress &progress = {});

} // namespace welfare
