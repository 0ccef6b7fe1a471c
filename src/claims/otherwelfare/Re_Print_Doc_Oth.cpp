/*
 * Builds the other-welfare summary reprint window by filling one SummaryReprintSetup and handing
 * it to the shared SummaryReprintWindow; only the texts, the 'OTH' type and the switches are
 * particular to this family.
 */
#include "claims/otherwelfare/Re_Print_Doc_Oth.h"
#include "claims/otherwelfare/OtherWelfareService.h"

namespace welfare {

namespace {

SummaryReprintSetup setup()
{
    SummaryReprintSetup s;
    s.objectName = QStringLiteral("frmRe_Print_Doc_Oth");
    s.heading = QStringLiteral("5.3.1 ขอพิมพ์ใบสรุปอีกครั้ง");
    // The title names the family: every family's reprint reads alike otherwise.
    s.windowTitle = s.heading + QStringLiteral(" (สวัสดิการอื่น ๆ)");
    s.groupTitle = QStringLiteral("พิมพ์รายงานสรุปใบเบิกสวัสดิการ");
    s.types = {QStringLiteral("OTH")};
    // This is the same document style the other-welfare send window uses, so a reprint is laid out
    // like the first print.
    s.document = OtherWelfareSummaryDocument();
    s.facultyBox = SummaryReprintSetup::FacultyBox::Editable;
    s.upperCaseOnExit = false;
    s.upperCaseHeading = true;
    s.sumName = QStringLiteral("edtSum_Select");
    return s;
}

} // namespace

TfrmRe_Print_Doc_Oth::TfrmRe_Print_Doc_Oth(const WindowContext &context, QWidget *parent)
    : SummaryReprintWindow(context, setup(), parent)
{
}

} // namespace welfare
