#pragma once
// What every receipt-based claim entry checks before it saves: the claim
// against the health credit line (start test and balance), each receipt as
// typed, and the whole draft.
#include "claims/core/CreditLine.h"
#include "claims/core/ReceiptGrid.h"

#include <QDate>
#include <QString>
#include <optional>

namespace welfare {

class Database;

// The employee as the search grid hands him over.
struct ClaimEmployee {
    QString hqId;
    QString citizenId;
    QString employeeId;
    QString title;
    QString firstName;
    QString lastName;
    QString healthType;
    QString position;
};

// Starting a claim: empty message when it may go on.
struct ClaimStart {
    QString message;
    double flexben = 0;       // M_Flexben of the line, 0 without a line
};
// On the health credit line: nothing left, or no line and a type that cannot
// size one, refuses.
ClaimStart StartHealthLineClaim(Database &db, const ClaimEmployee &employee, const QString &payYear);

// The first and last day a receipt of budget year `payYear` may carry.
std::pair<QDate, QDate> ReceiptDateRange(const QString &payYear);

// The balance display; `unlimited` means only "ไม่จำกัดวงเงิน" is shown.
struct BalanceView {
    bool unlimited = false;
    QString limit;       // L_T_H_Money
    QString flexben;     // L_MFlexben
    QString used;        // L_T_U_H
    QString remaining;   // L_T_C_P
};
// The credit the entry panel shows before the line exists: the health
// right's ("200,000", "20,000"), "0" for a type that sizes no line.
QString HealthLineCreditText(const QString &healthType);
BalanceView HealthLineBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                               const QString &creditText);

// One receipt as typed; PrepareReceipt checks it and finds the patient.
struct ReceiptInput {
    int folk = 0;
    QDate date;
    QString amountText;
    QString hospital;
    QDate claimDate;
};
struct PreparedReceipt {
    QString message;                 // empty when the receipt may be added
    std::optional<Receipt> receipt;
};
// The employee's own family row (code 0) is created when missing, at once.
PreparedReceipt PrepareReceipt(Database &db, const ClaimEmployee &employee, const ReceiptInput &input);

struct ClaimDraft {
    QString factCode;
    ClaimEmployee employee;
    QString payYear;
    QDate claimDate;
    QString inOut = QStringLiteral("0"); // "0" out-patient, "1" in-patient
    ReceiptSet receipts;
};

// The checks made before the confirmation; empty when the draft may be saved.
QString CheckClaimDraft(const ClaimDraft &draft);

struct SavedClaim {
    QString message;          // the refusal; empty when saved
    QString claimNo;
    double remainingBefore = 0;
    double total = 0;
    double claimable = 0;
    double excess = 0;
    bool saved() const { return message.isEmpty(); }
};

extern const char16_t kClaimSavedMessage[]; // "ทำการบันทึกข้อมูลเรียบร้อยแล้ว"

} // namespace welfare
