/*
 * Checks and prepares the inputs of a health-line claim before it is saved. This covers whether a
 * claim may start for a pay year, the receipt date range of that year, the balance shown to the
 * user, each receipt added to a draft, and the draft as a whole. Each step returns a message,
 * empty when the step may go on, or carries it in its result struct next to the prepared data. Of
 * these functions only PrepareReceipt writes, adding the employee's own patient row when it is
 * missing.
 */
#include "claims/core/ClaimChecks.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Database.h"

#include <QSqlQuery>

#include <cmath>

namespace welfare {

const char16_t kClaimSavedMessage[] = u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว";

// With a credit-line row for the year, flexben is taken and an exhausted line blocks the claim.
// Without a row, a claim may start only when the health type has a known right.
ClaimStart StartHealthLineClaim(Database &db, const ClaimEmployee &employee, const QString &payYear)
{
    ClaimStart s;
    const auto line = CreditLine::read(db, employee.hqId, payYear);
    if (line) {
        s.flexben = line->flexben;
        if (line->exhausted())
            s.message = QString::fromUtf16(kExhaustedMessage);
    } else if (!HealthRightOf(employee.healthType)) {
        s.message = QString::fromUtf16(kBadHealthTypeMessage);
    }
    return s;
}

// Pay years are Buddhist-era years. The range runs from 1 October of the previous Gregorian year
// to 30 September, so pay year 2567 gives 2023-10-01 to 2024-09-30.
std::pair<QDate, QDate> ReceiptDateRange(const QString &payYear)
{
    const int y = payYear.trimmed().toInt();
    return {QDate(y - 544, 10, 1), QDate(y - 543, 9, 30)};
}

QString HealthLineCreditText(const QString &healthType)
{
    const auto right = HealthRightOf(healthType);
    return right ? right->creditText : QStringLiteral("0");
}

BalanceView HealthLineBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                               const QString &creditText)
{
    BalanceView v;
    // Health type "3" has no limit, so no figures are read.
    if (employee.healthType.trimmed() == QLatin1String("3")) {
        v.unlimited = true;
        return v;
    }
    if (const auto line = CreditLine::read(db, employee.hqId, payYear)) {
        v.limit = FormatAmount(line->limit);
        v.flexben = FormatAmount(line->flexben);
        v.used = FormatAmount(line->used);
        v.remaining = FormatAmount(line->remaining());
    } else {
        v.limit = creditText;
        v.used = FormatAmount(0);
        v.flexben = FormatAmount(0);
        v.remaining = FormatAmount(ParseAmount(creditText).value_or(0));
    }
    return v;
}

PreparedReceipt PrepareReceipt(Database &db, const ClaimEmployee &employee, const ReceiptInput &in)
{
    PreparedReceipt out;
    const auto amount = ParseAmount(in.amountText);
    // Zero or text that is no amount is never a receipt; a negative one
    // corrects an earlier receipt of the claim.
    if (!amount || ToSatang(*amount) == 0) {
        out.message = QStringLiteral("กรุณาใส่จำนวนเงินค่ารักษาด้วย");
        return out;
    }
    // The limit applies to the amount's size, so large corrections are refused as well as large
    // receipts.
    if (std::abs(*amount) >= kReceiptLimit) {
        out.message = ReceiptTooLargeMessage();
        return out;
    }
    if (in.hospital.trimmed().isEmpty()) {
        out.message = QStringLiteral("กรุณาใส่ชื่อโรงพยาบาลด้วย");
        return out;
    }
    // A receipt dated more than one year and one day before the claim is refused. With a claim on
    // 2024-03-15, a receipt of 2023-03-13 is refused and one of 2023-03-14 is accepted.
    if (in.date.addYears(1).addDays(1) < in.claimDate) {
        out.message = QStringLiteral("วันที่ใบเสร็จ(") + ThaiDateText(in.date) + QStringLiteral(")เกิน หนึ่งปี จากวันที่เบิก(")
            + ThaiDateText(in.claimDate) + QStringLiteral(")") + QLatin1Char('\r') + QStringLiteral("ไม่สามารถนำมาเบิกได้");
        return out;
    }
    // A receipt cannot come after the claim it is claimed in.
    if (in.date > in.claimDate) {
        out.message = QStringLiteral("วันที่ใบเสร็จต้องไม่เกินวันที่เบิก");
        return out;
    }
    Receipt r;
    r.folk = in.folk;
    r.date = in.date;
    r.amountText = in.amountText;
    r.amount = *amount;
    r.hospital = in.hospital;
    // The patient's name and birthday come from T_Emp_Folk by HQ ID and patient code, with the
    // code bound as text.
    QSqlQuery q = db.exec(QStringLiteral("SELECT EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday FROM T_Emp_Folk "
                                         "WHERE HQ_ID = ? AND Emp_Folk = ?"),
                          {employee.hqId, QString::number(in.folk)});
    if (q.next()) {
        r.title = q.value(0).toString();
        r.firstName = q.value(1).toString();
        r.lastName = q.value(2).toString();
        r.birthday = q.value(3).toString();
        r.displayName = r.title + r.firstName + QLatin1Char(' ') + r.lastName;
    } else if (in.folk != 0) {
        out.message = QStringLiteral("ไม่พบข้อมูล") + PatientMessageText(in.folk) + QLatin1Char('\r')
            + QStringLiteral("ให้แจ้งฝ่ายการเจ้าหน้าที่คณะ บันทึกข้อมูลเพิ่มเติม");
        return out;
    } else {
        db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name) "
                               "VALUES (?, '0', ?, ?, ?) ON CONFLICT DO NOTHING"),
                {employee.hqId, employee.title, employee.firstName, employee.lastName});
        r.title = employee.title;
        r.firstName = employee.firstName;
        r.lastName = employee.lastName;
        // This display name has two spaces before the last name, one more than when the row is
        // found.
        r.displayName = r.title + r.firstName + QStringLiteral("  ") + r.lastName;
    }
    out.receipt = r;
    return out;
}

QString CheckClaimDraft(const ClaimDraft &draft)
{
    // The pay year must be above 2550 as a number; text that is not a number reads as 0 and fails.
    if (draft.payYear.trimmed().toInt() <= 2550)
        return QStringLiteral("กรุณาใส่ปีที่ตัดเงินให้ถูกต้อง");
    if (!draft.claimDate.isValid())
        return QStringLiteral("กรุณาใส่วันที่เบิกด้วย");
    // Codes 0 and 1 need a total of at least 0.001. From code 2 on, a zero total passes and only a
    // negative one fails.
    for (int folk : {0, 1})
        if (draft.receipts.hasPatient(folk) && draft.receipts.patientTotal(folk) < 0.001)
            return QStringLiteral("กรุณาใส่จำนวนเงินให้ถูกต้องด้วย");
    // Corrections may lower a patient's receipts, never below nothing.
    for (int folk = 2; folk < kPatientCount; ++folk)
        if (draft.receipts.hasPatient(folk) && AmountBelow(draft.receipts.patientTotal(folk), 0))
            return QStringLiteral("กรุณาใส่จำนวนเงินให้ถูกต้องด้วย");
    // The whole draft must total at least 0.001, so a draft without receipts fails here.
    if (draft.receipts.total() < 0.001)
        return QStringLiteral("กรุณาใส่จำนวนเงินด้วย");
    return {};
}

} // namespace welfare
