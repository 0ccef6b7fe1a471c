/*
 * Finds, loads and cancels open ('FC') claims of one claim family in the T_PAY_Health tables.
 * Every query is narrowed by familyFilter, which adds the family's claim types and optional entry
 * source as bound values, so a claim outside the family is never listed, shown or cancelled.
 * SearchOpenClaims fills the list and LoadOpenClaim fills the detail of the chosen claim.
 * CancelClaim re-reads the claim under a row lock, sets it to 'NO' and lowers the family's
 * credit-line column inside one transaction.
 */
#include "claims/core/ClaimCancelService.h"

#include "common/Money.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"
#include "ui/StringGrid.h"

#include <QSqlQuery>

namespace welfare {

namespace {

// "p.Berg_Type_Code IN (?, ?)" with its values appended to `binds`, plus the
// entry-source filter of the family.
QString familyFilter(const CancelFamily &family, QVariantList &binds)
{
    // One '?' per claim type, with each value appended to binds in the same order as its mark.
    // binds must already hold the value of every earlier placeholder. With two types the text is "
    // AND p.Berg_Type_Code IN (?, ?)".
    QStringList marks;
    for (const QString &type : family.claimTypes) {
        marks << QStringLiteral("?");
        binds << type;
    }
    QString sql = QStringLiteral(" AND p.Berg_Type_Code IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // An empty entFrom adds no entry-source condition at all.
    if (!family.entFrom.isEmpty()) {
        sql += QStringLiteral(" AND p.Ent_From = ?");
        binds << family.entFrom;
    }
    return sql;
}

// Maps the family's credit line to the T_Year_Cur_Health column it lowers. None gives an empty
// name, which cancelClaimOnce takes as nothing to give back.
QString creditColumnName(CreditColumn c)
{
    switch (c) {
    case CreditColumn::Health: return QStringLiteral("Fact_T_U_H");
    case CreditColumn::CoPay: return QStringLiteral("Fact_U_Copay");
    case CreditColumn::None: break;
    }
    return {};
}

} // namespace

QStringList OpenClaimRow::gridTexts() const
{
    return {claimNo, name, dateBerg, FormatAmount(total), employeeId, citizenId, hqId, healthType, creditText};
}

QList<OpenClaimRow> SearchOpenClaims(Database &db, const CancelFamily &family, const QString &factCode,
                                     CancelSearchBy by, const QString &text)
{
    QString column;
    switch (by) {
    case CancelSearchBy::ClaimNo: column = QStringLiteral("p.Berg_Doc_ID"); break;
    case CancelSearchBy::FirstName: column = QStringLiteral("e.Emp_F_Name"); break;
    case CancelSearchBy::EmployeeId: column = QStringLiteral("e.EMP_ID"); break;
    }
    // The faculty is bound first because its '?' comes before the marks added by familyFilter and
    // the prefix match. binds must follow the order of the marks in sql.
    QVariantList binds{factCode};
    // %1 and %2 add the welfare-kind column and its join only for families with a kind. Otherwise
    // column 10 is NULL and r.kindName reads as an empty string.
    QString sql = QStringLiteral("SELECT p.Berg_Doc_ID, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, p.Date_berg, "
                                 "p.T_M_Berg, e.EMP_ID, e.Emp_SSN, p.HQ_ID, e.Emp_H_Type, %1 "
                                 "FROM T_PAY_Health p JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID %2"
                                 "WHERE p.Berg_Doc_Status = 'FC' AND p.Fact_Code = ?")
                      .arg(family.withKind ? QStringLiteral("k.Health_Desc") : QStringLiteral("NULL"),
                           family.withKind ? QStringLiteral("JOIN TR_Heal_Type k ON k.Health_In_Out_t = p.Health_In_Out_t ")
                                           : QString());
    sql += familyFilter(family, binds);
    sql += QStringLiteral(" AND ") + db.prefixMatch(column) + QStringLiteral(" ORDER BY p.Berg_Doc_ID");
    // The search text gets a trailing '%' for the match that db.prefixMatch builds on the chosen
    // column. This is the last bind because its mark is the last '?' in sql.
    binds << text + QLatin1Char('%');
    QSqlQuery q = db.exec(sql, binds);
    QList<OpenClaimRow> out;
    while (q.next()) {
        OpenClaimRow r;
        r.claimNo = q.value(0).toString();
        // Title and first name join with no space between them, then one space comes before the
        // last name.
        r.name = q.value(1).toString() + q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString();
        r.dateBerg = q.value(4).toString();
        r.total = q.value(5).toDouble();
        r.employeeId = q.value(6).toString();
        r.citizenId = q.value(7).toString();
        r.hqId = q.value(8).toString();
        r.healthType = q.value(9).toString();
        // Only a trimmed health type of "1" shows the larger credit text. Every other value,
        // including an empty one, shows "20,000".
        r.creditText = r.healthType.trimmed() == QLatin1String("1") ? QStringLiteral("200,000") : QStringLiteral("20,000");
        r.kindName = q.value(10).toString();
        out << r;
    }
    return out;
}

// The left join gives one row per patient row in patient-code order, or a single row with null
// patient fields when the claim has none. Claim-level fields come from the first row only. A claim
// that is no longer 'FC' or is of another family gives no row, so the result stays empty.
std::optional<OpenClaimDetail> LoadOpenClaim(Database &db, const CancelFamily &family, const QString &claimNo)
{
    QVariantList binds{claimNo};
    const QString sql = QStringLiteral("SELECT p.Date_berg, p.Pay_Year, p.M_Can_Berg, d.Emp_Folk, d.Health_In_Out_t, "
                                       "d.M_Berg, p.Health_In_Out_t, k.Health_Desc "
                                       "FROM T_PAY_Health p LEFT JOIN T_Pay_Health_Detail d ON d.Berg_Doc_ID = p.Berg_Doc_ID "
                                       "LEFT JOIN TR_Heal_Type k ON k.Health_In_Out_t = p.Health_In_Out_t "
                                       "WHERE p.Berg_Doc_ID = ? AND p.Berg_Doc_Status = 'FC'")
        + familyFilter(family, binds) + QStringLiteral(" ORDER BY d.Emp_Folk");
    QSqlQuery q = db.exec(sql, binds);
    std::optional<OpenClaimDetail> out;
    while (q.next()) {
        if (!out) {
            out.emplace();
            out->dateBerg = q.value(0).toString();
            out->payYear = q.value(1).toString();
            out->claimable = q.value(2).toDouble();
            out->kindCode = q.value(6).toString();
            out->kindName = q.value(7).toString();
        }
        // A null patient code marks the row of a claim without patients; the detail still exists,
        // with an empty patient list.
        if (q.value(3).isNull())
            continue;
        bool ok = false;
        const int folk = q.value(3).toString().trimmed().toInt(&ok);
        // Codes that are not numbers, or lie outside 0 to 6, are skipped, so every stored folk can
        // index the window's per-patient arrays. A skipped row also stays out of patientSum.
        if (!ok || folk < 0 || folk >= kClaimPatientCodes)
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

// One attempt inside a Transaction. Both early returns leave tx uncommitted, and cancelled stays
// false on them.
static CancelResult cancelClaimOnce(Database &db, const CancelFamily &family, const QString &claimNo)
{
    CancelResult out;
    Transaction tx(db);
    QVariantList binds{claimNo};
    const QString filter = familyFilter(family, binds);
    // db.forUpdate() locks the row, so the status and amounts read here stay valid until commit.
    // The family filter stops a claim of another family from being cancelled here.
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.HQ_ID, p.Pay_Year, p.M_Can_Berg FROM T_PAY_Health p "
                                         "WHERE p.Berg_Doc_ID = ? AND p.Berg_Doc_Status = 'FC'")
                              + filter + db.forUpdate(),
                          binds);
    if (!q.next()) {
        // Cancelled or sent by another workstation since it was shown.
        out.message = QString::fromUtf16(kNoDataMessage);
        return out;
    }
    const QString hqId = q.value(0).toString();
    const QString payYear = q.value(1).toString();
    const double claimable = q.value(2).toDouble();
    // Releases the result set before the same connection runs the updates.
    q.finish();
    // The status condition is repeated in the update. Exactly one changed row therefore shows that
    // this attempt moved the claim from 'FC' to 'NO'.
    if (db.change(QStringLiteral("UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' "
                                 "WHERE Berg_Doc_ID = ? AND Berg_Doc_Status = 'FC'"),
                  {claimNo}) != 1) {
        out.message = QString::fromUtf16(kNoDataMessage);
        return out;
    }
    // The amount subtracted is the stored M_Can_Berg, not the patients' total. For example, a
    // claim with 1,500 claimable lowers the column by 1,500, and givenBack reports 1,500.
    const QString column = creditColumnName(family.credit);
    if (!column.isEmpty()) {
        // A claim whose credit-line row is missing still cancels; there is nothing to give back to.
        if (db.change(QStringLiteral("UPDATE T_Year_Cur_Health SET %1 = %1 - ? WHERE HQ_ID = ? AND Pay_Year = ?").arg(column),
                      {claimable, hqId, payYear}) == 1)
            out.givenBack = claimable;
    }
    tx.commit();
    out.cancelled = true;
    out.message = QStringLiteral("ทำการยกเลิกใบเบิกเลขที่ ") + claimNo + QStringLiteral("  เรียบร้อยแล้วครับ");
    return out;
}

// Each attempt starts from a fresh locked read of the claim. An attempt made after the claim
// became 'NO' finds no row and gives nothing back.
CancelResult CancelClaim(Database &db, const CancelFamily &family, const QString &claimNo)
{
    return RetryOnConflict(db, [&] { return cancelClaimOnce(db, family, claimNo); });
}

} // namespace welfare
