/*
 * Builds the medical cancel window on the shared cancel base, giving it the medical cancel family
 * plus its own object name and heading.
 */
#include "claims/medical/Cancel_Berg.h"

#include "claims/medical/MedicalClaimService.h"

namespace welfare {

namespace {
CancelWindowStyle medicalStyle()
{
    CancelWindowStyle s;
    s.family = MedicalCancelFamily();
    s.objectName = QStringLiteral("frmCancel_Berg");
    s.heading = QStringLiteral("2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล");
    return s;
}
} // namespace

TfrmCancel_Berg::TfrmCancel_Berg(const WindowContext &context, QWidget *parent)
    : ClaimCancelWindow(medicalStyle(), context, parent)
{
}

} // namespace welfare
