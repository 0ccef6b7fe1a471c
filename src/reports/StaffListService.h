#pragma once
// The staff lists: active employees by faculty and health-right type (the
// health-right type report and the staff enquiry), and every employee
// record of a faculty with the family (the family report). Read only.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

struct StaffCriteria {
    std::optional<QString> factCode;   // nothing: every faculty
    QString healthType;                // "1", "2", "3"; empty: every type
    bool byName = false;               // the name boxes count only when set
    QString firstName;                 // prefixes; an empty box matches every name
    QString lastName;
};

// The active employees (Emp_Status 'A') the criteria choose, by faculty and
// key. As grid rows: running number, "'" + citizen ID, employee ID, title,
// first and family name, position, level, "'" + appointment date (the
// enquiry shows the date without the apostrophe), type, the credit line as
// the history enquiry shows it ("200,000", "20,000", "ไม่มีวงเงิน"), and for
// the enquiry the faculty code.
QList<QStringList> HealthTypeRows(Database &db, const StaffCriteria &criteria, bool enquiry);

extern const QStringList kHealthTypeHeaders;   // the eleven columns of the report
extern const QList<int> kHealthTypeWidths;
extern const QStringList kStaffEnquiryHeaders; // the report's and "ส่วนงาน"
extern const QList<int> kStaffEnquiryWidths;

enum class FamilyOrder { Name, EmployeeId, CitizenId };

struct FamilyCriteria {
    QString factCode;                  // as typed; a code no faculty has finds nothing
    std::optional<QString> firstName;  // a prefix, when only some names are wanted
    FamilyOrder order = FamilyOrder::Name;
};

// Every employee record of the faculty, whatever its status, with the
// father, mother, spouse and three children: 39 cells per row.
QList<QStringList> FamilyRows(Database &db, const FamilyCriteria &criteria);

extern const QStringList kFamilyHeaders;
extern const QList<int> kFamilyWidths;

} // namespace welfare
