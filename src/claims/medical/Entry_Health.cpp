/*
 * Sets up the shared claim entry window for medical claims. It saves through SaveMedicalClaim and,
 * once a claim is saved, previews its printed form.
 */
#include "claims/medical/Entry_Health.h"

#include "claims/medical/MedicalClaimService.h"
#include "report/Preview.h"

namespace welfare {

namespace {
// The heading string also serves as the window title, so the two always read the same.
EntryWindowSetup medicalSetup()
{
    EntryWindowSetup s;
    s.objectName = QStringLiteral("frmEntry_Health");
    s.heading = QStringLiteral("2.1 บันทึกการเบิกค่ารักษาพยาบาล");
    s.windowTitle = s.heading;
    return s;
}
} // namespace

TfrmEntry_Health::TfrmEntry_Health(const WindowContext &context, QWidget *parent)
    : ClaimEntryWindow(context, medicalSetup(), parent)
{
}

SavedClaim TfrmEntry_Health::save(const ClaimDraft &draft) { return SaveMedicalClaim(db(), session(), draft); }

void TfrmEntry_Health::printForm(const QString &claimNo, const SavedClaim &, const EntryFormValues &values)
{
    // The SavedClaim argument is ignored. The form is rebuilt from the database by claim number,
    // together with the values that were entered.
    PreviewClaimForm(ClaimFormAfterSave(db(), claimNo, values), report::printSettingsOf(this));
}

} // namespace welfare
