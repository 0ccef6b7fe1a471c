#pragma once
// The claim forms of the co-pay, over-limit and in-patient families, right
// after saving and again from the stored claim.
#include "report/Preview.h"
#include "claims/core/ClaimForm.h"

namespace welfare {

// Co-pay: its own layout (the scheme line, the co-pay summary block).
ClaimFormData CoPayFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);
ClaimFormData CoPayFormForReprint(Database &db, const QString &claimNo);
report::ReportLayout CoPayFormLayout(const ClaimFormData &data);
report::PageModel RenderCoPayForm(const ClaimFormData &data, const QDateTime &now = QDateTime::currentDateTime());
void PreviewCoPayForm(const ClaimFormData &data, std::shared_ptr<report::PrintSettings> settings = {});

// Over-limit: the medical layout without the flexible-benefit line and with
// "ไม่ตัดวงเงิน" where the credit line would be.
ClaimFormData OverLimitFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);
ClaimFormData OverLimitFormForReprint(Database &db, const QString &claimNo);

// In-patient entered by the hospital: the medical form under its own title.
ClaimFormData HospitalFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);

// The medical layout with room for the over-limit and in-patient titles,
// which are longer than the medical one.
report::ReportLayout LongTitleFormLayout(const ClaimFormData &data);
report::PageModel RenderLongTitleForm(const ClaimFormData &data, const QDateTime &now = QDateTime::currentDateTime());
void PreviewLongTitleForm(const ClaimFormData &data, std::shared_ptr<report::PrintSettings> settings = {});

} // namespace welfare
