/*
 * Makes the over-limit summary reprint window from one SummaryReprintSetup holding its name,
 * title, group title, the 'OVM' type and the over-limit summary document; every other setup field
 * keeps its default.
 */
#include "claims/overlimit/Re_Print_Sum_Over_Vong_Money.h"
#include "claims/overlimit/OverLimitClaimService.h"

namespace welfare {

namespace {

SummaryReprintSetup setup()
{
    SummaryReprintSetup s;
    s.objectName = QStringLiteral("frmRe_Print_Sum_Over_Vong_Money");
    // The title names the family: every family's reprint reads alike otherwise.
    s.windowTitle = QStringLiteral("3.1 ขอพิมพ์ใบสรุปอีกครั้ง (ค่ารักษาพยาบาลเกินวงเงิน)");
    s.groupTitle = QStringLiteral("เลือกวันที่สรุป");
    s.types = {QStringLiteral("OVM")};
    s.document = OverLimitSummaryDocument();
    return s;
}

} // namespace

TfrmRe_Print_Sum_Over_Vong_Money::TfrmRe_Print_Sum_Over_Vong_Money(const WindowContext &context, QWidget *parent)
    : SummaryReprintWindow(context, setup(), parent)
{
}

} // namespace welfare
