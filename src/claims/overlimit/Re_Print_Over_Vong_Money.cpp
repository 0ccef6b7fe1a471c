/*
 * Makes the over-limit claim reprint window by handing ClaimReprintWindow one setup: object name,
 * menu heading, the 'OVM' type, the reprint form builder and the long-title preview.
 */
#include "claims/overlimit/Re_Print_Over_Vong_Money.h"

#include "claims/overlimit/OverLimitClaimService.h"

namespace welfare {

TfrmRe_Print_Over_Vong_Money::TfrmRe_Print_Over_Vong_Money(const WindowContext &context, QWidget *parent)
    : ClaimReprintWindow(context,
                           {QStringLiteral("frmRe_Print_Over_Vong_Money"),
                            QStringLiteral("     1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลเกินวงเงินที่กำหนดใหม่"),
                            {QStringLiteral("OVM")}, OverLimitFormForReprint,
                            PreviewLongTitleForm, false},
                           parent)
{
}

} // namespace welfare
