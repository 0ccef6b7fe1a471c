#include "ui/EmployeeSearch.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace welfare {

QList<EmployeeRow> SearchEmployees(Database &db, const EmployeeSearchQuery &q)
{
    QString sql = QStringLiteral("SELECT Emp_SSN, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_H_Type, HQ_ID, "
                                 "Emp_Position, Fact_code FROM T_Emp_Gov_Histry WHERE 1 = 1");
    QVariantList binds;
    if (q.factCode) {
        sql += QStringLiteral(" AND Fact_code = ?");
        binds << *q.factCode;
    }
    if (q.activeOnly)
        sql += QStringLiteral(" AND Emp_Status = 'A'");
    switch (q.by) {
    case SearchBy::Name:
        sql += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("Emp_F_Name"));
        binds << q.firstName + QLatin1Char('%');
        if (q.withLastName) {
            // An empty last name gives "%" alone, which still leaves out
            // employees without a last name.
            sql += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("Emp_L_Name"));
            binds << q.lastName + QLatin1Char('%');
        }
        break;
    case SearchBy::EmployeeId:
        sql += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("EMP_ID"));
        binds << q.employeeId + QLatin1Char('%');
        break;
    case SearchBy::CitizenId:
        sql += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("Emp_SSN"));
        binds << q.citizenId + QLatin1Char('%');
        break;
    }
    if (q.order == SearchOrder::FirstName)
        sql += QStringLiteral(" ORDER BY ") + db.thaiOrder(QStringLiteral("Emp_F_Name"));
    else if (q.order == SearchOrder::FirstAndLastName)
        sql += QStringLiteral(" ORDER BY ") + db.thaiOrder(QStringLiteral("Emp_F_Name")) + QStringLiteral(", ")
               + db.thaiOrder(QStringLiteral("Emp_L_Name"));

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
