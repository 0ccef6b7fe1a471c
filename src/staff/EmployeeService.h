#pragma once
// Employee records without widgets: the faculty list, loading a record for
// correction, adding (with its HQ_ID), editing and marking deleted. Every
// write is one transaction; the result says which message the window shows.
#include <QList>
#include <QString>
#include <optional>

namespace welfare {

class Database;

struct FacultyItem {
    QString code;
    QString name;
};
// Every T_Fact row, ordered by code.
QList<FacultyItem> ListFaculties(Database &db);
// How the faculty box shows a faculty: the code, two blanks, the name.
QString FacultyChoiceText(const QString &code, const QString &name);

// One employee record as the record panel holds it.
struct EmployeeDraft {
    QString hqId;         // edit: the record's key
    QString employeeId;   // EMP_ID
    QString citizenId;    // Emp_SSN, as typed; stored as its digits
    QString title;        // Emp_Surname
    QString firstName;
    QString lastName;
    QString position;
    QString level;
    QString deptName;
    QString factChoice;   // the faculty box text; its first two characters are the code
    QString inDate;       // appointment date as typed (Buddhist era)
    QString healthType;   // "1", "2" or "3"
};

struct EmployeeRecord {
    EmployeeDraft draft;  // factChoice is "code  name" (just "code  " without a T_Fact row)
    QString factCode;
};

// "HQ" + Buddhist-era calendar year + "/" + six-digit run number.
QString EmployeeKey(const QString &year, long long runNo);

// The appointment date typed into the masked box, as stored ("dd/mm/yyyy"),
// or empty text when it is not a real date.
QString CheckedThaiDate(const QString &typed);

// The checks made before the confirmation question, in the order the
// clerk meets them; empty when the draft may go on.
QString CheckEmployeeDraft(const EmployeeDraft &draft);
// The citizen ID typed (dashes and blanks allowed): empty or a valid
// thirteen-digit ID; `stored` is the record's ID now (an edit), which may
// stay as it is even when older data breaks the check digit. Empty when the
// ID may be saved, else the message.
QString CheckDraftCitizenId(const EmployeeDraft &draft, const QString &stored = {});

struct StaffOutcome {
    bool done = false;
    QString message;   // the message to show (success or refusal)
    QString hqId;      // the key of the record written
};

// Adds the record with a new HQ_ID from the calendar-year row of
// T_Emp_RunNo (created when missing). The duplicate checks run inside the
// transaction after the counter row is locked, so two workstations adding the
// same person cannot both succeed.
StaffOutcome AddEmployee(Database &db, const EmployeeDraft &draft);

// Saves the corrections of the record `draft.hqId` and copies the names to
// its own family row ("0"). A type change is refused once the employee has a
// credit line.
StaffOutcome EditEmployee(Database &db, const EmployeeDraft &draft);

std::optional<EmployeeRecord> LoadEmployee(Database &db, const QString &hqId);

// The refusal message when the record cannot be deleted, else empty.
QString DeleteRefusal(Database &db, const QString &hqId);
// Marks the active record deleted ("D") with the user's name.
StaffOutcome DeleteEmployee(Database &db, const QString &hqId, const QString &userName);

// Messages shared by the staff windows.
extern const char16_t kSavedMessage[];        // "ทำการบันทึกข้อมูลเรียบร้อยแล้ว"
extern const char16_t kChooseEmployee[];      // "กรุณาเลือกชื่อพนักงานด้วย"
extern const char16_t kConfirmSave[];         // "ยืนยันการบันทึกข้อมูล "
extern const char16_t kBadInDate[];           // appointment date not a real date

// Serialises writers of new employee records: creates the calendar-year
// counter row when missing and locks it until the transaction ends. Call
// inside a Transaction.
void LockEmployeeCounter(Database &db, const QString &year);
// The Buddhist-era calendar year of the server's date.
QString EmployeeCounterYear(Database &db);
// Takes the next HQ_ID of `year` (counter locked already); empty text when
// the six-digit run number is used up.
QString TakeEmployeeKey(Database &db, const QString &year);

} // namespace welfare
