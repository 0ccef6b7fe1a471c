/*
 * Configures the generic summary send window for medical claims. MedicalSummaryFamily picks and
 * sends the claims, and MedicalSummaryDocument prints them. The chained assignment gives the
 * heading and the title one string.
 */
#include "claims/medical/Sum_Berg_FC.h"
#include "claims/medical/MedicalClaimService.h"

namespace welfare {

namespace {

SummarySendSetup medicalSetup()
{
    SummarySendSetup s;
    s.objectName = QStringLiteral("frmSum_Berg_FC");
    s.windowTitle = s.heading = QStringLiteral("2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล");
    s.sendCaption = QStringLiteral("ส่งข้อมูลไปให้มหาวิทยาลัย และพิมพ์สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล");
    s.family = MedicalSummaryFamily();
    s.document = MedicalSummaryDocument();
    return s;
}

} // namespace

TfrmSum_Berg_FC::TfrmSum_Berg_FC(const WindowContext &context, QWidget *parent)
    : SummarySendWindow(context, medicalSetup(), parent)
{
}

} // namespace welfare
