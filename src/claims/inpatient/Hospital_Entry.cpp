/*
 * Sets up the hospital's in-patient entry window on the shared claim entry base, with a fixed
 * year, today's claim date, in-patient claims only, the folk column hidden and a cancel button
 * that leaves the window open. Saving goes through the hospital claim variant, and printing
 * previews the hospital-titled form.
 */
#include "report/Preview.h"
#include "claims/inpatient/Hospital_Entry.h"

#include "claims/inpatient/InPatientClaimService.h"

namespace welfare {

namespace {
EntryWindowSetup hospitalSetup()
{
    EntryWindowSetup s;
    s.objectName = QStringLiteral("frmHospital_Entry");
    s.windowTitle = QStringLiteral("2.1 บันทึกค่ารักษาพยาบาลคนไข้ใน");
    s.search.faculty = EmployeeSearchConfig::Faculty::None;
    s.year = EntryWindowSetup::Year::Fixed;
    s.claimDate = EntryWindowSetup::ClaimDate::Today;
    s.fixedInPatient = true;
    s.cancelCloses = false;
    s.hideFolkColumn = true;
    return s;
}
} // namespace

TfrmHospital_Entry::TfrmHospital_Entry(const WindowContext &context, QWidget *parent)
    : ClaimEntryWindow(context, hospitalSetup(), parent)
{
}

// Numbered and filed under the hospital's own faculty, whatever the employee's.
QString TfrmHospital_Entry::claimFaculty() const { return session().userFactCode; }

SavedClaim TfrmHospital_Entry::save(const ClaimDraft &draft)
{
    return SaveClaim(db(), session(), draft, HospitalVariant());
}

// The saved claim is ignored here; the printed form is rebuilt from the claim number and the
// values entered on screen.
void TfrmHospital_Entry::printForm(const QString &claimNo, const SavedClaim &, const EntryFormValues &values)
{
    PreviewLongTitleForm(HospitalFormAfterSave(db(), claimNo, values), report::printSettingsOf(this));
}

} // namespace welfare
