/*
 * Opens the education-claim cancel window. It is ClaimCancelWindow configured with the education
 * cancel family, Faculty::Own, no start panel, no patient-kind or pay-year choices, and a new
 * search after each cancel.
 */
#include "claims/education/Cancel_Son_Stu.h"
#include "claims/education/EducationClaimService.h"

namespace welfare {

namespace {
CancelWindowStyle windowStyle()
{
    CancelWindowStyle s;
    s.family = EducationCancelFamily();
    s.objectName = QStringLiteral("frmCancel_Son_Stu");
    s.heading = QStringLiteral("3.2 ยกเลิกใบเบิกค่าเล่าเรียนบุตร");
    s.startPanel = false;
    s.faculty = CancelWindowStyle::Faculty::Own;
    s.firstPatient = 4;
    s.patientHeading = QStringLiteral("ค่าเล่าเรียนบุตร");
    s.patientKinds = false;
    s.payYear = false;
    s.searchAgainAfterCancel = true;
    return s;
}
} // namespace

TfrmCancel_Son_Stu::TfrmCancel_Son_Stu(const WindowContext &context, QWidget *parent)
    : ClaimCancelWindow(windowStyle(), context, parent)
{
}

} // namespace welfare
