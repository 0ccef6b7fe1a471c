#pragma once
// The co-pay family: a claim paid from the co-pay credit once the health
// line of the year is used up, entered with 'HRR', sent in 'COP' summaries
// that raise the central co-pay line.
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ClaimEntry.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"

namespace welfare {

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
// 'COP' entered with 'HRR', given back to Fact_U_Copay.
const CancelFamily &CoPayCancelFamily();
SummaryFamily CoPaySummaryFamily();
SummaryDocumentStyle CoPaySummaryDocument();

} // namespace welfare
