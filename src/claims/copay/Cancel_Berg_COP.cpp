/*
 * Builds the co-pay cancel window by handing the generic claim cancel window a style with the
 * co-pay cancel family, heading, faculty mode and grid column widths.
 */
#include "claims/copay/Cancel_Berg_COP.h"
#include "claims/copay/CoPayClaimService.h"

namespace welfare {

namespace {
CancelWindowStyle windowStyle()
{
    CancelWindowStyle s;
    s.family = CoPayCancelFamily();
    s.objectName = QStringLiteral("frmCancel_Berg_COP");
    s.heading = QStringLiteral("4.2 ยกเลิก Co-Pay");
    s.faculty = CancelWindowStyle::Faculty::EditableInHqUpper;
    s.gridWidths = {30, 100, 140, 70, 80, 90, 90, 90, 40, 40};
    return s;
}
} // namespace

TfrmCancel_Berg_COP::TfrmCancel_Berg_COP(const WindowContext &context, QWidget *parent)
    : ClaimCancelWindow(windowStyle(), context, parent)
{
}

} // namespace welfare
