#pragma once
// One claim-entry mechanism for every family that enters receipts per
// patient: a family is a variant that says which type code its claims
// carry, how a claim is booked against a credit line, and whether a missing
// number row may be created. The save itself — checks, one transaction, the
// number taken last — is shared.
#include "claims/core/ClaimChecks.h"
#include "common/Session.h"

#include <functional>
#include <optional>

namespace welfare {

// What the claim takes from its credit line, decided on locked rows inside
// the save's transaction. A refusal rolls everything back.
struct CreditOutcome {
    QString refusal;
    double remainingBefore = 0; // Vong_M_Befor
    double claimable = 0;       // M_Can_Berg
    double excess = 0;          // borne by the patients, last receipt first
    // The health line's new used amount (Fact_T_U_H) on a row the step has
    // locked, written by the save together with the claim's rows (on
    // PostgreSQL in the same statement: one round trip less per save).
    struct Booking {
        QString hqId, payYear;
        double used = 0;
    };
    std::optional<Booking> booking;
};

using ChargeStep = std::function<CreditOutcome(Database &, const ClaimDraft &, double total)>;

struct ClaimVariant {
    QString typeCode;                  // Berg_Type_Code
    ChargeStep charge;
    bool createMissingCounter = true;  // otherwise a missing number row refuses the save
};

// The medical credit line: created with the employee's health right when
// missing, locked, re-checked and charged (as a booking the save writes).
CreditOutcome ChargeHealthLine(Database &db, const ClaimDraft &draft, double total);
// A claim that no credit line pays for: the whole total is claimable.
CreditOutcome ChargeNothing(Database &db, const ClaimDraft &draft, double total);


// Everything or nothing: the checks, the credit step, then the claim, its
// patients and receipts written together with the number, which is taken by
// the last write before the commit so that the faculty's number row is held
// for the shortest time.
SavedClaim SaveClaim(Database &db, const Session &session, const ClaimDraft &draft, const ClaimVariant &variant);

// A receipt for the same patient with the same date, hospital and amount on a
// live claim of the employee, or earlier in the claim being entered. Returns
// the claim number (or the line of this claim); empty when none.
QString FindDuplicateReceipt(Database &db, const ClaimEmployee &employee, const Receipt &receipt,
                             const ReceiptSet &entered);
QString DuplicateReceiptQuestion(const QString &where);
// The look-up among stored claims; bound: date text, hospital, patient code,
// amount, employee key.
extern const char kDuplicateReceiptSql[];

} // namespace welfare
