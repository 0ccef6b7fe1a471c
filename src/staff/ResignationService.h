#pragma once
#include "db/Reference.h"
// Recording that an employee has left (status "O").
#include "staff/EmployeeService.h"

namespace welfare {

class Database;


struct Resignation {
    QString hqId;
    QString outDate;   // the masked box text; "  /  /    " when untouched
    QString reason;
    QString orderNo;
};

// The empty form of the masked date boxes.
extern const char16_t kEmptyDateMask[];   // "  /  /    "

// Sets the active record to resigned with the leaving details and the
// user's name. Refused without an employee, with a date that is typed but
// not a real date, or when the record is no longer active.
StaffOutcome RecordResignation(Database &db, const Resignation &r, const QString &userName);

} // namespace welfare
