/*
 * Co-pay summary reprint window: the generic summary reprint window is set up for 'COP' summaries,
 * printed with the co-pay summary document so titles match the first print.
 */
#include "claims/copay/Re_Print_Doc_Cop.h"
#include "claims/copay/CoPayClaimService.h"

namespace welfare {

namespace {

SummaryReprintSetup setup()
{
    SummaryReprintSetup s;
    s.objectName = QStringLiteral("frmRe_Print_Doc_Cop");
    // The chained assignment sets the heading first, then copies it into the window title.
    s.windowTitle = s.heading = QStringLiteral("     4.3.1 ขอพิมพ์ใบสรุป CO-PAY อีกครั้ง");
    s.groupTitle = QStringLiteral("พิมพ์รายงานสรุปใบเบิกสวัสดิการ");
    s.types = {QStringLiteral("COP")};
    s.document = CoPaySummaryDocument();
    s.sumName = QStringLiteral("edtSum_Select");
    return s;
}

} // namespace

TfrmRe_Print_Doc_Cop::TfrmRe_Print_Doc_Cop(const WindowContext &context, QWidget *parent)
    : SummaryReprintWindow(context, setup(), parent)
{
}

} // namespace welfare
