#include "db/Reference.h"
#include "db/Database.h"

namespace welfare {

QString FacultyName(Database &db, const QString &factCode) { return FindFacultyName(db, factCode).value_or(QString()); }

std::optional<QString> FindFacultyName(Database &db, const QString &factCode)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Fact_Name FROM T_Fact WHERE Fact_Code = ?"), {factCode});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace welfare
