/*
 * Builds grid rows for children's education claims, which are T_PAY_Health rows with
 * Health_In_Out_t 'E' whose status is not 'NO'. TuitionLineRows joins one employee's claims to
 * their receipt lines. EducationClaimRows lists the claims of a year, of one faculty or all, in a
 * chosen order and ends with a total row. Each header list and width list pairs column for column
 * with the rows its function yields. EducationOrderCaption names the order for the export.
 */
#include "reports/EducationReportService.h"
#include "common/Money.h"
#include "db/Database.h"

namespace welfare {

const QStringList kTuitionLineHeaders{
    QStringLiteral("No"),         QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("ชื่อ-นามสกุล"),
    QStringLiteral("จำนวนเงินที่เบิก"), QStringLiteral("วันเดือนปีเกิด"), QStringLiteral("ระดับการศึกษา"),
    QStringLiteral("ภาคเรียนที่"),  QStringLiteral("ปีการศึกษา"),   QStringLiteral("ชื่อสถานศึกษา")};
// There are nine widths, one for each tuition header, and each TuitionLineRows row has nine cells.
const QList<int> kTuitionLineWidths{50, 100, 120, 70, 80, 90, 50, 50, 150};

const QStringList kEducationClaimHeaders{
    QStringLiteral("No"),          QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("รหัสประจำตัวพนักงาน"),
    QStringLiteral("ชื่อ-นามสกุล"),  QStringLiteral("วันที่เบิก"),   QStringLiteral("จำนวนเงิน"),
    QStringLiteral("สถานภาพใบเบิก"), QStringLiteral("รหัสคณะ")};
// There are eight widths for eight headers, and every EducationClaimRows row, including the total
// row, has eight cells.
const QList<int> kEducationClaimWidths{50, 100, 90, 140, 80, 80, 80, 90};

QList<QStringList> TuitionLineRows(Database &db, const QString &hqId, const QString &payYear)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.Berg_Doc_ID, r.EF_Surname, r.EF_F_Name, r.EF_L_Name, r.P_money, "
                                         "r.EF_Birthday, r.Edu_Level, r.Edu_Term, r.Edu_Year, r.School_Name "
                                         "FROM T_PAY_Health p JOIN T_Reciept r ON r.Berg_Doc_ID = p.Berg_Doc_ID "
                                         "WHERE p.HQ_ID = ? AND p.Pay_Year = ? AND p.Health_In_Out_t = 'E' "
                                         "AND p.Berg_Doc_Status <> 'NO' ORDER BY r.Berg_Doc_ID, r.Order_Doc"),
                          {hqId, payYear});
    QList<QStringList> rows;
    // The running number counts receipt lines, not claims, so a claim with three lines takes three
    // consecutive numbers.
    int n = 0;
    while (q.next()) {
        const auto v = [&q](int i) { return q.value(i).toString(); };
        // EF_Surname and EF_F_Name are joined with no space, then two spaces come before
        // EF_L_Name, the same layout the claim list uses for employee names.
        rows << QStringList{QString::number(++n), v(0), v(1) + v(2) + QStringLiteral("  ") + v(3),
                            FormatAmount(q.value(4).toDouble()), v(5), v(6), v(7), v(8), v(9)};
    }
    return rows;
}

QList<QStringList> EducationClaimRows(Database &db, const QString &payYear, const std::optional<QString> &factCode,
                                      EducationOrder order)
{
    // The LEFT JOIN keeps a claim even without a T_Emp_Gov_Histry row for its HQ_ID; the employee
    // ID and name cells of that claim then come out empty.
    QString sql = QStringLiteral("SELECT p.Berg_Doc_ID, e.EMP_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, "
                                 "p.Date_berg, p.M_Can_Berg, p.Berg_Doc_Status, p.Fact_Code "
                                 "FROM T_PAY_Health p LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                 "WHERE p.Pay_Year = ? AND p.Health_In_Out_t = 'E' AND p.Berg_Doc_Status <> 'NO'");
    // Binds must follow the placeholder order: the year first, then the faculty code only when its
    // condition was appended.
    QVariantList binds{payYear};
    if (factCode) {
        sql += QStringLiteral(" AND p.Fact_Code = ?");
        binds << *factCode;
    }
    switch (order) {
    case EducationOrder::ClaimNo: sql += QStringLiteral(" ORDER BY p.Berg_Doc_ID"); break;
    case EducationOrder::Name:
        // Database::thaiOrder gives the sort expression for each name column. The claim number
        // then orders claims of equal names.
        sql += QStringLiteral(" ORDER BY %1, %2, p.Berg_Doc_ID")
                   .arg(db.thaiOrder(QStringLiteral("e.Emp_F_Name")), db.thaiOrder(QStringLiteral("e.Emp_L_Name")));
        break;
    case EducationOrder::EmployeeId: sql += QStringLiteral(" ORDER BY e.EMP_ID, p.Berg_Doc_ID"); break;
    }
    QSqlQuery q = db.exec(sql, binds);
    QList<QStringList> rows;
    long long total = 0;   // satang, so that the total is the sum of the amounts shown
    int n = 0;
    while (q.next()) {
        const auto v = [&q](int i) { return q.value(i).toString(); };
        const double amount = q.value(6).toDouble();
        // Each amount is added in satang, for example 1,234.50 as 123450, so the total row is the
        // exact sum of the amounts printed above it.
        total += ToSatang(amount);
        // The status is trimmed and upper-cased before comparing, so "fc " counts as FC. Any
        // status other than FC or HQ leaves the cell empty.
        const QString status = v(7).trimmed().toUpper();
        rows << QStringList{QString::number(++n), v(0), v(1), v(2) + v(3) + QStringLiteral("  ") + v(4), v(5),
                            FormatAmount(amount),
                            status == QLatin1String("FC")   ? QStringLiteral("คณะ")
                            : status == QLatin1String("HQ") ? QStringLiteral("ธาราวดี")
                                                            : QString(),
                            v(8)};
    }
    // The total row is added only when there is at least one claim, so a year without claims gives
    // an empty list. Its label sits in the claim date column, next to the amount column.
    if (!rows.isEmpty())
        rows << QStringList{QString(), QString(), QString(), QString(), QStringLiteral("รวมทั้งสิ้น "),
                            FormatAmount(double(total) / 100), QString(), QString()};
    return rows;
}

QString EducationOrderCaption(EducationOrder order)
{
    switch (order) {
    // ClaimNo falls through to the return after the switch, which gives the claim-number caption.
    case EducationOrder::ClaimNo: break;
    case EducationOrder::Name: return QStringLiteral("เรียงข้อมูลตาม : ชื่อ-นามสกุล");
    case EducationOrder::EmployeeId: return QStringLiteral("เรียงข้อมูลตาม : รหัสประจำตัวพนักงาน");
    }
    return QStringLiteral("เรียงข้อมูลตาม : เลขที่ใบเบิก");
}

} // namespace welfare
