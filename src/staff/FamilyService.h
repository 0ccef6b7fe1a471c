#pragma once
// An employee's father, mother, spouse and up to three children, with their
// basic rights and the children's dates of birth (T_Emp_Folk).
#include "staff/EmployeeService.h"

#include <QList>
#include <QMap>
#include <QString>

namespace welfare {

class Database;

struct FamilyMember {
    int code = 0;         // Emp_Folk: 1 father, 2 mother, 3 spouse, 4..6 children
    QString title;        // EF_Surname
    QString firstName;
    QString lastName;
    QString birthday;     // children only, "dd/mm/yyyy" Buddhist era
    QString right1, right2, right3;
};

inline bool IsChildCode(int code) { return code >= 4 && code <= 6; }

// The stored relations 1..6 of the employee, by code.
QMap<int, FamilyMember> LoadFamily(Database &db, const QString &hqId);

// The checks made before the confirmation question for the ticked
// relations; empty when they may be saved.
QString CheckFamily(const QString &hqId, const QList<FamilyMember> &ticked);

// Updates or inserts each ticked relation, all in one transaction.
StaffOutcome SaveFamily(Database &db, const QString &hqId, const QList<FamilyMember> &ticked);

// "200,000" for type "1", otherwise "20,000".
QString CreditLimitText(const QString &healthType);

} // namespace welfare
