/*
 * Makes the over-limit cancel window: a ClaimCancelWindow given the over-limit cancel family (type
 * 'OVM', CreditColumn::None) along with its own object name and heading.
 */
#include "claims/overlimit/Cancel_Berg_Over_Vong_Money.h"
#include "claims/overlimit/OverLimitClaimService.h"

namespace welfare {

namespace {
CancelWindowStyle windowStyle()
{
    CancelWindowStyle s;
    s.family = OverLimitCancelFamily();
    s.objectName = QStringLiteral("frmCancel_Berg_Over_Vong_Money");
    s.heading = QStringLiteral("การยกเลิกใบเบิกค่ารักษาพยาบาล กรณีเกินวงเงินค่ารักษา (ไม่หักวงเงิน)");
    return s;
}
} // namespace

TfrmCancel_Berg_Over_Vong_Money::TfrmCancel_Berg_Over_Vong_Money(const WindowContext &context, QWidget *parent)
    : ClaimCancelWindow(windowStyle(), context, parent)
{
}

} // namespace welfare
