/*
 * Builds date filters and choice lists for the report windows. DateCondition gives the SQL text,
 * AddDateCondition appends it with its bound value, and the entry functions turn query rows into
 * combo texts.
 */
#include "db/ReportCriteria.h"
#include "db/Database.h"

namespace welfare {

QString DateCondition(const QString &column, DatePart part)
{
    switch (part) {
    case DatePart::Day: return column + QStringLiteral(" = ?");
    // For "15/03/2567", substr(col, 4, 7) gives "03/2567", which is compared with the month box.
    case DatePart::Month: return QStringLiteral("substr(%1, 4, 7) = ?").arg(column);
    case DatePart::Year: return QStringLiteral("substr(%1, 7, 4) = ?").arg(column);
    // All, or any value not handled above, gives empty text, which AddDateCondition takes as no
    // filter.
    case DatePart::All: break;
    }
    return {};
}

void AddDateCondition(QString &where, QVariantList &binds, const QString &column, const DateCriterion &when)
{
    const QString condition = DateCondition(column, when.part);
    if (condition.isEmpty())
        return;
    where += QStringLiteral(" AND ") + condition;
    // The value joins binds in the same order its "?" joins where, so both lists must be appended
    // to together.
    binds << when.text;
}

namespace {

// Reads columns 0 and 1 of each row as code and name, in the query's order.
QList<FacultyEntry> readEntries(QSqlQuery q)
{
    QList<FacultyEntry> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace

QList<FacultyEntry> FacultyEntries(Database &db)
{
    return readEntries(db.exec(QStringLiteral("SELECT Fact_Code, Fact_Name FROM T_Fact ORDER BY Fact_Code")));
}

QList<FacultyEntry> ActiveUserFacultyEntries(Database &db)
{
    return readEntries(db.exec(QStringLiteral("SELECT DISTINCT f.Fact_Code, f.Fact_Name FROM T_USER u "
                                              "JOIN T_Fact f ON f.Fact_Code = u.Fact_Code "
                                              "WHERE u.U_Status = 'A' ORDER BY f.Fact_Code")));
}

QStringList HealthKindEntries(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Health_In_Out_t, Health_Desc FROM TR_Heal_Type ORDER BY Health_In_Out_t"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return out;
}

} // namespace welfare
