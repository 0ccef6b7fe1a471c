/*
 * Looks up faculty names and budget years in the reference tables. FacultyName is FindFacultyName
 * with a missing faculty turned into empty text.
 */
#include "db/Reference.h"
#include "db/Database.h"

namespace welfare {

QString FacultyName(Database &db, const QString &factCode) { return FindFacultyName(db, factCode).value_or(QString()); }

std::optional<QString> FindFacultyName(Database &db, const QString &factCode)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = ?"), {factCode});
    // Only the first matching row is read; no row gives nullopt.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QStringList BudgetYearChoices(Database &db)
{
    QStringList years;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Sel_Year_BudDate FROM TR_Select_Year_Bud ORDER BY Sel_Year_BudDate"));
    while (q.next())
        years << q.value(0).toString();
    return years;
}

} // namespace welfare
