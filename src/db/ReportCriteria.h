#pragma once
// What the report windows choose by: a date text by day, month or year, and
// a faculty. Dates are stored as "dd/mm/yyyy" texts (Buddhist era), so a
// month is characters 4 to 10 and a year characters 7 to 10 of the text.
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariantList>

namespace welfare {

class Database;

enum class DatePart { Day, Month, Year, All };

struct DateCriterion {
    DatePart part = DatePart::All;
    QString text;   // the day, month ("mm/yyyy") or year box as typed
};

// The condition on one date column with one "?" for the box's text; empty
// for DatePart::All. The month and year forms are exactly those the report
// indexes are built on, so both engines can answer from an index.
QString DateCondition(const QString &column, DatePart part);

// Appends " AND <condition>" and its bound value, unless `when` is All.
void AddDateCondition(QString &where, QVariantList &binds, const QString &column, const DateCriterion &when);

struct FacultyEntry {
    QString code;
    QString name;
    QString text() const { return code + QLatin1Char(' ') + name; }   // "code name", as the combos show it
};

// Every T_Fact row, by code.
QList<FacultyEntry> FacultyEntries(Database &db);
// The faculties that have an active user (T_USER.U_Status 'A') and a T_Fact row, by code.
QList<FacultyEntry> ActiveUserFacultyEntries(Database &db);

// Every TR_Heal_Type row as "Health_In_Out_t Health_Desc", by code: the
// patient-kind combos, whose first character is the code.
QStringList HealthKindEntries(Database &db);

} // namespace welfare
