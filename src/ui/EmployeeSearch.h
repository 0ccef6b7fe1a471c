#pragma once
// Finding active employees by the beginning of a name, an employee ID or a
// citizen ID. Read only.
#include <QList>
#include <QString>
#include <optional>

namespace welfare {

class Database;

enum class SearchBy { Name, EmployeeId, CitizenId };
enum class SearchOrder { FirstName, FirstAndLastName, None };

struct EmployeeSearchQuery {
    SearchBy by = SearchBy::Name;
    QString firstName;
    QString lastName;
    bool withLastName = true;      // name search also matches the last name
    QString employeeId;
    QString citizenId;
    std::optional<QString> factCode; // only this faculty, when set
    bool activeOnly = true;          // Emp_Status 'A'
    SearchOrder order = SearchOrder::FirstName;
};

struct EmployeeRow {
    QString citizenId;   // Emp_SSN
    QString employeeId;  // EMP_ID
    QString title;       // Emp_Surname
    QString firstName;
    QString lastName;
    QString healthType;  // Emp_H_Type
    QString hqId;
    QString position;
    QString factCode;
};

// Values are prefix matches; a typed "%" or "_" keeps its wildcard meaning.
// Rows come in the query's order (closed by the key); `limit` >= 0 returns
// only rows offset .. offset + limit - 1 of that order.
QList<EmployeeRow> SearchEmployees(Database &db, const EmployeeSearchQuery &query, int offset = 0, int limit = -1);
// How many employees the query finds.
int CountEmployees(Database &db, const EmployeeSearchQuery &query);

} // namespace welfare
