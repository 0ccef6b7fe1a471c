#pragma once
// The co-pay claim form, right after saving and again from the stored claim:
// its own layout (the scheme line, the co-pay summary block).
#include "report/Preview.h"
#include "claims/core/ClaimForm.h"

namespace welfare {

ClaimFormData CoPayFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);
ClaimFormData CoPayFormForReprint(Database &db, const QString &claimNo);
report::ReportLayout CoPayFormLayout(const ClaimFormData &data);
report::PageModel RenderCoPayForm(const ClaimFormData &data, const QDateTime &now = QDateTime::currentDateTime());
void PreviewCoPayForm(const ClaimFormData &data, std::shared_ptr<report::PrintSettings> settings = {});

} // namespace welfare
