/*
 * Fills a SummaryReprintSetup for the medical family and hands it to the generic summary reprint
 * window. The setup covers the names, a title tagged with the family, the date group caption, the
 * 'FAE' and 'HPE' types listed, and the medical summary document style.
 */
#include "claims/medical/Re_Print_Docontrol.h"
#include "claims/medical/MedicalClaimService.h"

namespace welfare {

namespace {

SummaryReprintSetup medicalSetup()
{
    SummaryReprintSetup s;
    s.objectName = QStringLiteral("frmRe_Print_Docontrol");
    s.heading = QStringLiteral("2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง");
    // The title names the family: every family's reprint reads alike otherwise.
    s.windowTitle = s.heading + QStringLiteral(" (ค่ารักษาพยาบาล)");
    s.groupTitle = QStringLiteral("เลือกวันที่สรุป");
    s.types = {QStringLiteral("FAE"), QStringLiteral("HPE")};
    s.document = MedicalSummaryDocument();
    return s;
}

} // namespace

TfrmRe_Print_Docontrol::TfrmRe_Print_Docontrol(const WindowContext &context, QWidget *parent)
    : SummaryReprintWindow(context, medicalSetup(), parent)
{
}

} // namespace welfare
