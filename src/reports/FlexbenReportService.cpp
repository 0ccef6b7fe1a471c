/*
 * Reads the employees whose T_Year_Cur_Health row for the year has M_Flexben above zero,
 * optionally of one faculty, and turns them into numbered grid rows. ListFlexbenApplicants queries
 * and returns plain records. FlexbenApplicantRows formats them into seven cells each, which match
 * kFlexbenHeaders and kFlexbenWidths.
 */
#include "reports/FlexbenReportService.h"
#include "db/Database.h"

namespace welfare {

const QStringList kFlexbenHeaders = {QStringLiteral("No"),       QStringLiteral("HQ ID"),
                                     QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("คำนำหน้า"),
                                     QStringLiteral("ชื่อ"),       QStringLiteral("นามสกุล"),
                                     QStringLiteral("ภาควิชา")};
const QList<int> kFlexbenWidths = {50, 110, 110, 70, 80, 80, 150};

QList<FlexbenApplicant> ListFlexbenApplicants(Database &db, const QString &payYear,
                                              const std::optional<QString> &factCode)
{
    QString sql = QStringLiteral("SELECT e.HQ_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, e.Emp_Dept_Name "
                                 "FROM T_Emp_Gov_Histry e JOIN T_Year_Cur_Health y ON y.HQ_ID = e.HQ_ID "
                                 "WHERE y.Pay_Year = ?");
    // The year is bound first and the faculty code second, and only when its condition was
    // appended, matching the placeholders in order.
    QVariantList binds{payYear};
    if (factCode) {
        sql += QStringLiteral(" AND e.Fact_code = ?");
        binds << *factCode;
    }
    // The M_Flexben condition and ORDER BY come after the optional faculty filter, so the query
    // stays valid with or without it. Rows sort by faculty code first, then by the Thai sort
    // expressions of department, first name and last name.
    sql += QStringLiteral(" AND y.M_Flexben > 0 ORDER BY e.Fact_code, %1, %2, %3")
               .arg(db.thaiOrder(QStringLiteral("e.Emp_Dept_Name")), db.thaiOrder(QStringLiteral("e.Emp_F_Name")),
                    db.thaiOrder(QStringLiteral("e.Emp_L_Name")));
    QSqlQuery q = db.exec(sql, binds);
    QList<FlexbenApplicant> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString()});
    return out;
}

QList<QStringList> FlexbenApplicantRows(const QList<FlexbenApplicant> &applicants)
{
    QList<QStringList> rows;
    int n = 0;
    for (const FlexbenApplicant &a : applicants)
        rows.append({QString::number(++n), a.hqId, QLatin1Char('\'') + a.empId, a.surname, a.firstName, a.lastName,
                     a.deptName});
    return rows;
}

} // namespace welfare
