#pragma once
// The in-patient family of the hospital menu: the hospital enters the
// in-patient claim of any employee it treated ('HPE'), charged like a
// medical claim and filed under the hospital; sent in 'FAE' summaries that
// raise the central health line by the claim total.
#include "claims/core/ClaimEntry.h"
#include "claims/core/ClaimForm.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"

namespace welfare {

const ClaimVariant &HospitalVariant();
SummaryFamily InPatientSummaryFamily();
SummaryDocumentStyle InPatientSummaryDocument();

// The standard form under the hospital's own title.
ClaimFormData HospitalFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);

} // namespace welfare
