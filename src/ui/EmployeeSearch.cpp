#include "ui/EmployeeSearch.h"
#include "common/CitizenId.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace welfare {

namespace {

// One prefix criterion. An empty box would give the pattern "%" alone,
// which matches every value that is not NULL; said that way, the engine
// does not run LIKE on every row.
QString prefixCriterion(Database &db, const QString &column, const QString &typed, QVariantList &binds)
{
    if (typed.isEmpty())
        return column + QStringLiteral(" IS NOT NULL");
    binds << typed + QLatin1Char('%');
    return db.prefixMatch(column);
}

QString whereClause(Database &db, const EmployeeSearchQuery &q, QVariantList &binds)
{
    QString sql = QStringLiteral(" WHERE 1 = 1");
    if (q.factCode) {
        sql += QStringLiteral(" AND Fact_code = ?");
        binds << *q.factCode;
    }
    if (q.activeOnly)
        sql += QStringLiteral(" AND Emp_Status = 'A'");
    sql += QStringLiteral(" AND ");
    switch (q.by) {
    case SearchBy::Name:
        sql += prefixCriterion(db, QStringLiteral("Emp_F_Name"), q.firstName, binds);
        // An empty last name still leaves out employees without one.
        if (q.withLastName)
            sql += QStringLiteral(" AND ") + prefixCriterion(db, QStringLiteral("Emp_L_Name"), q.lastName, binds);
        break;
    case SearchBy::EmployeeId: sql += prefixCriterion(db, QStringLiteral("EMP_ID"), q.employeeId, binds); break;
    case SearchBy::CitizenId:
        // Stored as digits alone; typed as on the card, with dashes.
        sql += prefixCriterion(db, QStringLiteral("Emp_SSN"), CitizenIdDigits(q.citizenId), binds);
        break;
    }
    return sql;
}

// The key closes every order, so that pages of one result never overlap.
QString orderClause(Database &db, SearchOrder order)
{
    switch (order) {
    case SearchOrder::FirstName:
        return QStringLiteral(" ORDER BY ") + db.thaiOrder(QStringLiteral("Emp_F_Name")) + QStringLiteral(", HQ_ID");
    case SearchOrder::FirstAndLastName:
        return QStringLiteral(" ORDER BY ") + db.thaiOrder(QStringLiteral("Emp_F_Name")) + QStringLiteral(", ")
               + db.thaiOrder(QStringLiteral("Emp_L_Name")) + QStringLiteral(", HQ_ID");
    case SearchOrder::None: break;
    }
    return QStringLiteral(" ORDER BY HQ_ID");
}

} // namespace

int CountEmployees(Database &db, const EmployeeSearchQuery &q)
{
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry") + whereClause(db, q, binds);
    return db.scalar(sql, binds).toInt();
}

QList<EmployeeRow> SearchEmployees(Database &db, const EmployeeSearchQuery &q, int offset, int limit)
{
    static const QString columns = QStringLiteral(
        "SELECT Emp_SSN, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, HQ_ID, Emp_Position, Fact_code "
        "FROM T_Emp_Gov_Histry");
    QVariantList binds;
    const QString where = whereClause(db, q, binds);
    const QString order = orderClause(db, q.order);
    QString sql;
    if (limit < 0) {
        sql = columns + where + order;
    } else {
        // The page is chosen on the narrow search index alone; only its own
        // rows are read in full.
        sql = columns + QStringLiteral(" WHERE HQ_ID IN (SELECT HQ_ID FROM T_Emp_Gov_Histry") + where + order
              + QStringLiteral(" LIMIT ? OFFSET ?)") + order;
        binds << limit << std::max(0, offset);
    }

    QList<EmployeeRow> rows;
    QSqlQuery r = db.exec(sql, binds);
    while (r.next()) {
        EmployeeRow e;
        e.citizenId = r.value(0).toString();
        e.employeeId = r.value(1).toString();
        e.title = r.value(2).toString();
        e.firstName = r.value(3).toString();
        e.lastName = r.value(4).toString();
        e.healthType = r.value(5).toString();
        e.hqId = r.value(6).toString();
        e.position = r.value(7).toString();
        e.factCode = r.value(8).toString();
        rows << e;
    }
    return rows;
}

} // namespace welfare
