/*
 * Co-pay summary sending window: the generic send window uses the co-pay summary family to pick,
 * send and credit claims, and the co-pay summary document to print them, with the budget year
 * preset.
 */
#include "claims/copay/Rep_COP_Sent_Hq.h"
#include "claims/copay/CoPayClaimService.h"

namespace welfare {

namespace {

SummarySendSetup setup()
{
    SummarySendSetup s;
    s.objectName = QStringLiteral("frmRep_COP_Sent_Hq");
    s.windowTitle = s.heading = QStringLiteral("4.3 สรุปใบปะหน้าค่ารักษาพยาบาล แบบ CO-PAY");
    s.sendCaption = QStringLiteral("ส่งข้อมูลไปให้มหาวิทยาลัย และพิมพ์สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล");
    s.family = CoPaySummaryFamily();
    s.document = CoPaySummaryDocument();
    s.yearPreset = SummarySendSetup::YearPreset::BudgetYear;
    return s;
}

} // namespace

TfrmRep_COP_Sent_Hq::TfrmRep_COP_Sent_Hq(const WindowContext &context, QWidget *parent)
    : SummarySendWindow(context, setup(), parent)
{
}

} // namespace welfare
