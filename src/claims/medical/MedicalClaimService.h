#pragma once
// The medical family: out-patient and in-patient claims a faculty enters
// against the employee's health credit line ('FAE'), sent in 'FAE'
// summaries that raise the central health line by the claimable part.
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ClaimEntry.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"

namespace welfare {

// Numbered from the faculty's counter, created when missing; charged to the
// health line (created with the employee's right when missing).
const ClaimVariant &MedicalVariant();
// Medical and in-patient claims ('FAE', 'HPE'), given back to Fact_T_U_H.
const CancelFamily &MedicalCancelFamily();
SummaryFamily MedicalSummaryFamily();
SummaryDocumentStyle MedicalSummaryDocument();

// Everything or nothing: the credit line (created when missing, locked and
// re-checked), the number, the claim, its patients and receipts.
SavedClaim SaveMedicalClaim(Database &db, const Session &session, const ClaimDraft &draft);

// The cancellation's steps on the medical family.
QList<OpenClaimRow> SearchOpenClaims(Database &db, const QString &factCode, CancelSearchBy by, const QString &text);
std::optional<OpenClaimDetail> LoadOpenClaim(Database &db, const QString &claimNo);
CancelResult CancelClaim(Database &db, const QString &claimNo);

} // namespace welfare
