/*
 * Makes the over-limit summary send window: a SummarySendWindow given the over-limit family (the
 * 'OVM' type both sent and selected) and the over-limit document. Fields not set here, such as the
 * year preset and the faculty box, keep their defaults.
 */
#include "claims/overlimit/Sum_Berg_Over_Vong_Money.h"
#include "claims/overlimit/OverLimitClaimService.h"

namespace welfare {

namespace {

SummarySendSetup setup()
{
    SummarySendSetup s;
    s.objectName = QStringLiteral("frmSum_Berg_Over_Vong_Money");
    s.windowTitle = QStringLiteral("3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลเกินวงเงินที่กำหนด");
    s.sendCaption = QStringLiteral("ส่งข้อมูลไปให้มหาวิทยาลัย และพิมพ์สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล");
    s.family = OverLimitSummaryFamily();
    s.document = OverLimitSummaryDocument();
    return s;
}

} // namespace

TfrmSum_Berg_Over_Vong_Money::TfrmSum_Berg_Over_Vong_Money(const WindowContext &context, QWidget *parent)
    : SummarySendWindow(context, setup(), parent)
{
}

} // namespace welfare
