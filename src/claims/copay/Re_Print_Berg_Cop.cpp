/*
 * Co-pay reprint window: the generic reprint window lists 'COP' claims, rebuilds the form with
 * CoPayFormForReprint and shows it with PreviewCoPayForm.
 */
#include "claims/copay/Re_Print_Berg_Cop.h"

#include "claims/copay/CoPayForm.h"

namespace welfare {

TfrmRe_Print_Berg_Cop::TfrmRe_Print_Berg_Cop(const WindowContext &context, QWidget *parent)
    : ClaimReprintWindow(context,
                           {QStringLiteral("frmRe_Print_Berg_Cop"), QStringLiteral("      4.1.1  ขอพิมพ์ใบเบิก  Co-Pay  ใหม่"),
                            {QStringLiteral("COP")}, CoPayFormForReprint, PreviewCoPayForm},
                           parent)
{
}

} // namespace welfare
