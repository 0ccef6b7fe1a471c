#pragma once
// Look-ups in the reference tables that many windows share.
#include <QString>
#include <QStringList>
#include <optional>

namespace welfare {

class Database;

// T_Fact.Fact_Name of a faculty; empty text when there is no such faculty.
QString FacultyName(Database &db, const QString &factCode);
// As FacultyName, but tells a missing faculty apart from an empty name.
std::optional<QString> FindFacultyName(Database &db, const QString &factCode);
// The budget years the claim windows offer, in ascending order.
QStringList BudgetYearChoices(Database &db);

} // namespace welfare
