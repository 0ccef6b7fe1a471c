#pragma once
// The co-pay, over-limit and in-patient claim families on the shared claim
// entry: their start tests, balance displays, credit steps and variants.
#include "claims/core/ClaimEntry.h"

namespace welfare {

// Co-pay ----------------------------------------------------------------
extern const char16_t kCoPayType1Message[];      // type "1" has no co-pay right
extern const char16_t kCoPayHealthFirstMessage[]; // the medical line must be used up first
extern const char16_t kCoPayNoLineMessage[];     // at save: no credit-line row
extern const char16_t kCoPayUsedUpMessage[];     // at save: nothing left of the co-pay line

// The start test: type "1" before any read, then the credit-line row, the
// medical line used up and something left of the co-pay line.
QString StartCoPayClaim(Database &db, const ClaimEmployee &employee, const QString &payYear);
// Granted, used and remaining co-pay credit ("25,000.00", "0.00", … without a row).
BalanceView CoPayBalance(Database &db, const ClaimEmployee &employee, const QString &payYear);
// On the locked row: both lines re-checked, R = granted − used, P and E.
CreditOutcome ChargeCoPayLine(Database &db, const ClaimDraft &draft, double total);
const ClaimVariant &CoPayVariant();

// Over-limit --------------------------------------------------------------
// Both the medical and the co-pay line of the year must be used up exactly
// (to the satang); the four-line refusals show both amounts.
QString StartOverLimitClaim(Database &db, const ClaimEmployee &employee, const QString &payYear);
BalanceView OverLimitBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                             const QString &creditText);
const ClaimVariant &OverLimitVariant();

// In-patient by the hospital ---------------------------------------------
const ClaimVariant &HospitalVariant();

} // namespace welfare
