#pragma once
// The over-limit family: a medical claim above a used-up credit line,
// entered like a medical claim but never charged to the line ('OVM'), sent
// in 'OVM' summaries that raise no central line.
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ClaimEntry.h"
#include "claims/core/ClaimForm.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"

namespace welfare {

// Both the medical and the co-pay line of the year must be used up exactly
// (to the satang); the four-line refusals show both amounts.
QString StartOverLimitClaim(Database &db, const ClaimEmployee &employee, const QString &payYear);
BalanceView OverLimitBalance(Database &db, const ClaimEmployee &employee, const QString &payYear,
                             const QString &creditText);
const ClaimVariant &OverLimitVariant();
// 'OVM', nothing given back.
const CancelFamily &OverLimitCancelFamily();
SummaryFamily OverLimitSummaryFamily();
SummaryDocumentStyle OverLimitSummaryDocument();

// The form: the standard layout without the flexible-benefit line and with
// "ไม่ตัดวงเงิน" where the credit line would be.
ClaimFormData OverLimitFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);
ClaimFormData OverLimitFormForReprint(Database &db, const QString &claimNo);

} // namespace welfare
