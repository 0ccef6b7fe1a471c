/*
 * Sets up the education summary reprint window as a SummaryReprintWindow. The setup limits it to
 * 'EDU' summaries, prints them with the education summary document style and gives it its own
 * heading and title.
 */
#include "claims/education/Re_Print_Doc_Edu.h"
#include "claims/education/EducationClaimService.h"

namespace welfare {

namespace {

SummaryReprintSetup setup()
{
    SummaryReprintSetup s;
    s.objectName = QStringLiteral("frmRe_Print_Doc_Edu");
    s.heading = QStringLiteral("3.3.1 ขอพิมพ์ใบสรุปอีกครั้ง");
    // The title names the family: every family's reprint reads alike otherwise.
    s.windowTitle = s.heading + QStringLiteral(" (ค่าเล่าเรียนบุตร)");
    s.groupTitle = QStringLiteral("พิมพ์รายงานสรุปใบเบิกสวัสดิการ");
    // Only 'EDU' summaries are offered, the same code used by EducationCancelFamily and
    // EducationSummaryFamily.
    s.types = {QStringLiteral("EDU")};
    s.document = EducationSummaryDocument();
    s.facultyBox = SummaryReprintSetup::FacultyBox::Fixed;
    s.sumName = QStringLiteral("edtSum_Select");
    return s;
}

} // namespace

TfrmRe_Print_Doc_Edu::TfrmRe_Print_Doc_Edu(const WindowContext &context, QWidget *parent)
    : SummaryReprintWindow(context, setup(), parent)
{
}

} // namespace welfare
