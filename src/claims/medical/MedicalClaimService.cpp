#include "claims/medical/MedicalClaimService.h"

#include "common/Money.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare {

const char16_t kClaimSavedMessage[] = u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว";

namespace {
constexpr long long kLastClaimRunNo = 9999999; // seven digits
}

QString ClaimNumber(const QString &factCode, const QString &budYear, long long runNo)
{
    return factCode + budYear + QLatin1Char('/') + ZeroPad(runNo, 7);
}

ClaimStart StartMedicalClaim(Database &db, const ClaimEmployee &employee, const QString &payYear)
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

std::pair<QDate, QDate> ReceiptDateRange(const QString &payYear)
{
    const int y = payYear.trimmed().toInt();
    return {QDate(y - 544, 10, 1), QDate(y - 543, 9, 30)};
}

BalanceView MedicalBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                           const QString &creditText)
{
    BalanceView v;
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
    // Zero, a negative amount or text that is no amount is never a receipt.
    if (!amount || ToSatang(*amount) <= 0) {
        out.message = QStringLiteral("กรุณาใส่จำนวนเงินค่ารักษาด้วย");
        return out;
    }
    if (in.hospital.trimmed().isEmpty()) {
        out.message = QStringLiteral("กรุณาใส่ชื่อโรงพยาบาลด้วย");
        return out;
    }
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
        r.displayName = r.title + r.firstName + QStringLiteral("  ") + r.lastName;
    }
    out.receipt = r;
    return out;
}

QString CheckMedicalClaim(const MedicalClaimDraft &draft)
{
    if (draft.payYear.trimmed().toInt() <= 2550)
        return QStringLiteral("กรุณาใส่ปีที่ตัดเงินให้ถูกต้อง");
    if (!draft.claimDate.isValid())
        return QStringLiteral("กรุณาใส่วันที่เบิกด้วย");
    for (int folk : {0, 1})
        if (draft.receipts.hasPatient(folk) && draft.receipts.patientTotal(folk) < 0.001)
            return QStringLiteral("กรุณาใส่จำนวนเงินให้ถูกต้องด้วย");
    if (draft.receipts.total() < 0.001)
        return QStringLiteral("กรุณาใส่จำนวนเงินด้วย");
    return {};
}

SavedClaim SaveMedicalClaim(Database &db, const Session &session, const MedicalClaimDraft &draft)
{
    SavedClaim out;
    out.message = CheckMedicalClaim(draft);
    if (!out.message.isEmpty())
        return out;
    out.total = draft.receipts.total();
    const ClaimEmployee &emp = draft.employee;

    Transaction tx(db);
    auto line = CreditLine::read(db, emp.hqId, draft.payYear, true);
    if (!line) {
        const auto right = HealthRightOf(emp.healthType);
        if (!right) {
            out.message = QString::fromUtf16(kBadHealthTypeMessage);
            return out;
        }
        line = CreditLine::lockCreating(db, emp.hqId, draft.payYear, *right);
    }
    Charge charge;
    if (!CreditLine::charge(db, *line, out.total, charge)) {
        out.message = QString::fromUtf16(kExhaustedMessage);
        return out;
    }
    out.remainingBefore = charge.remainingBefore;
    out.claimable = charge.claimable;
    out.excess = charge.excess;

    const long long runNo = TakeNumberCreating(db, Counter::Claim, {session.budYear, draft.factCode});
    if (runNo > kLastClaimRunNo) {
        out.message = QStringLiteral("เลขที่ใบเบิกของปีงบประมาณ %1 ครบ 7 หลักแล้ว ไม่สามารถออกเลขที่ใบเบิกได้").arg(session.budYear);
        return out;
    }
    out.claimNo = ClaimNumber(draft.factCode, session.budYear, runNo);
    const QString timeEnt = TimeText(db.serverNow().time());

    db.exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, "
                           "Vong_M_Befor, M_Can_Berg, Time_Ent, Berg_Doc_Status, User_Type, Ent_From, Health_In_Out_t, "
                           "Fact_Code, Berg_Type_Code, Ent_User) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'FC', ?, 'HRR', ?, ?, 'FAE', ?)"),
            {out.claimNo, emp.hqId, draft.payYear, ThaiDateText(draft.claimDate), out.total, session.curDate,
             out.remainingBefore, out.claimable, timeEnt, session.loginUserType, draft.inOut, draft.factCode,
             session.loginUserName});
    QSqlQuery detail = db.prepare(QStringLiteral("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, "
                                                 "Health_In_Out_t, M_Berg, HM_Can_Berg) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const PatientAmount &p : draft.receipts.patients(out.excess))
        Database::run(detail, {out.claimNo, QString::number(p.folk), emp.hqId, draft.inOut, p.amount, p.claimable});
    QSqlQuery receipt = db.prepare(QStringLiteral("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, Date_Doc, "
                                                  "P_money, Hospital_Name, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int order = 0;
    for (const Receipt &r : draft.receipts.receipts())
        Database::run(receipt, {out.claimNo, ++order, QString::number(r.folk), ThaiDateText(r.date), r.amount,
                                r.hospital, r.title, r.firstName, r.lastName, r.birthday});
    tx.commit();
    return out;
}

} // namespace welfare
