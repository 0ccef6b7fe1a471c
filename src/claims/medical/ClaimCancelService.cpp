/*
 * Finds the open ('FC') medical and hospital claims ('FAE', 'HPE') of a faculty, loads one with
 * its patient lines, and cancels it. Searching and loading only read. Cancelling runs in one
 * transaction that locks the claim row, sets its status to 'NO' and gives its claimable amount
 * back to the employee's credit line for the claim's pay year. RetryOnConflict repeats that
 * attempt as a whole when it meets a conflict.
 */
#include "claims/medical/ClaimCancelService.h"

#include "claims/medical/CreditLine.h"
#include "common/Money.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"
#include "ui/StringGrid.h"

#include <QSqlQuery>

namespace welfare {

QStringList OpenClaimRow::gridTexts() const
{
    return {claimNo, name, dateBerg, FormatAmount(total), employeeId, citizenId, hqId, healthType, creditText};
}

// Matches on a prefix of the chosen column. The text is bound with a trailing '%' and
// db.prefixMatch builds the condition, so empty text is bound as '%' alone.
QList<OpenClaimRow> SearchOpenClaims(Database &db, const QString &factCode, CancelSearchBy by, const QString &text)
{
    QString column;
    switch (by) {
    case CancelSearchBy::ClaimNo: column = QStringLiteral("p.Berg_Doc_ID"); break;
    case CancelSearchBy::FirstName: column = QStringLiteral("e.Emp_F_Name"); break;
    case CancelSearchBy::EmployeeId: column = QStringLiteral("e.EMP_ID"); break;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.Berg_Doc_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, p.Date_berg, "
                                         "p.T_M_Berg, e.EMP_ID, e.Emp_SSN, p.HQ_ID, e.Emp_H_Type "
                                         "FROM T_PAY_Health p JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID "
                                         "WHERE p.Berg_Doc_Status = 'FC' AND p.Fact_Code = ? "
                                         "AND p.Berg_Type_Code IN ('FAE', 'HPE') AND ")
                              + db.prefixMatch(column),
                          {factCode, text + QLatin1Char('%')});
    QList<OpenClaimRow> out;
    while (q.next()) {
        OpenClaimRow r;
        r.claimNo = q.value(0).toString();
        // Emp_Surname and Emp_F_Name are joined with no space between them, and Emp_L_Name follows
        // after one space.
        r.name = q.value(1).toString() + q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString();
        r.dateBerg = q.value(4).toString();
        r.total = q.value(5).toDouble();
        r.employeeId = q.value(6).toString();
        r.citizenId = q.value(7).toString();
        r.hqId = q.value(8).toString();
        r.healthType = q.value(9).toString();
        // The credit text depends only on the health type: '1' after trimming shows 200,000, and
        // any other value, empty included, shows 20,000.
        r.creditText = r.healthType.trimmed() == QLatin1String("1") ? QStringLiteral("200,000") : QStringLiteral("20,000");
        out << r;
    }
    return out;
}

// Returns nothing when the claim is not open. Otherwise the header fields come from the first
// joined row and each detail row adds one patient. Because of the LEFT JOIN, a claim with no
// detail rows still loads, with an empty patient list and a zero patientSum.
std::optional<OpenClaimDetail> LoadOpenClaim(Database &db, const QString &claimNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.Date_berg, p.Pay_Year, p.M_Can_Berg, d.Emp_Folk, d.Health_In_Out_t, d.M_Berg "
                                         "FROM T_PAY_Health p LEFT JOIN T_Pay_Health_Detail d ON d.Berg_Doc_ID = p.Berg_Doc_ID "
                                         "WHERE p.Berg_Doc_ID = ? AND p.Berg_Doc_Status = 'FC' ORDER BY d.Emp_Folk"),
                          {claimNo});
    std::optional<OpenClaimDetail> out;
    while (q.next()) {
        if (!out) {
            out.emplace();
            out->dateBerg = q.value(0).toString();
            out->payYear = q.value(1).toString();
            out->claimable = q.value(2).toDouble();
        }
        // A null folk marks the single joined row of a claim that has no details.
        if (q.value(3).isNull())
            continue;
        bool ok = false;
        const int folk = q.value(3).toString().trimmed().toInt(&ok);
        // A folk code that is not numeric or lies outside 0..6 is skipped, so it counts neither in
        // the patient list nor in patientSum.
        if (!ok || folk < 0 || folk > 6)
            continue;
        out->patients << OpenClaimPatient{folk, q.value(4).toString(), q.value(5).toDouble()};
        out->patientSum += q.value(5).toDouble();
    }
    return out;
}

QString CancelQuestion(const QString &claimNo)
{
    return QStringLiteral("ยืนยันการบันทึก การยกเลิกใบเบิก เลขที่ ((") + claimNo + QStringLiteral("))");
}

// Reads the claim under a row lock and then changes its status only if it is still 'FC'. Requiring
// exactly one updated row catches any change made between the read and the update.
static CancelResult cancelClaimOnce(Database &db, const QString &claimNo)
{
    CancelResult out;
    Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID, Pay_Year, M_Can_Berg FROM T_PAY_Health "
                                         "WHERE Berg_Doc_ID = ? AND Berg_Doc_Status = 'FC'")
                              + db.forUpdate(),
                          {claimNo});
    if (!q.next()) {
        // Cancelled or sent by another workstation since it was shown.
        out.message = QString::fromUtf16(kNoDataMessage);
        return out;
    }
    const QString hqId = q.value(0).toString();
    const QString payYear = q.value(1).toString();
    const double claimable = q.value(2).toDouble();
    if (db.change(QStringLiteral("UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' "
                                 "WHERE Berg_Doc_ID = ? AND Berg_Doc_Status = 'FC'"),
                  {claimNo}) != 1) {
        out.message = QString::fromUtf16(kNoDataMessage);
        return out;
    }
    // Gives back M_Can_Berg, the claimable part, not the T_M_Berg total that the search grid
    // shows.
    CreditLine::giveBack(db, hqId, payYear, claimable);
    tx.commit();
    out.cancelled = true;
    out.givenBack = claimable;
    out.message = QStringLiteral("ทำการยกเลิกใบเบิกเลขที่ ") + claimNo + QStringLiteral("  เรียบร้อยแล้วครับ");
    return out;
}

// Each retry reruns the whole attempt, lock and read included, so every try starts from a fresh
// view of the claim.
CancelResult CancelClaim(Database &db, const QString &claimNo)
{
    return RetryOnConflict(db, [&] { return cancelClaimOnce(db, claimNo); });
}

} // namespace welfare
