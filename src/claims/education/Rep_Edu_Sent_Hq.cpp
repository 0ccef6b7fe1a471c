/*
 * Sets up the education summary send window as a SummarySendWindow. The setup uses the education
 * summary family and document style, with no patient kind, no faculty box and no pay-year column.
 */
#include "claims/education/Rep_Edu_Sent_Hq.h"
#include "claims/education/EducationClaimService.h"

namespace welfare {

namespace {

SummarySendSetup setup()
{
    SummarySendSetup s;
    s.objectName = QStringLiteral("frmRep_Edu_Sent_Hq");
    // One text serves as both the window title and the heading shown inside it.
    s.windowTitle = s.heading = QStringLiteral("3.3 สรุปใบเบิกสวัสดิการค่าเล่าเรียนบุตร");
    s.sendCaption = QStringLiteral("ส่งข้อมูลไปให้มหาวิทยาลัย และพิมพ์สรุปใบเบิกสวัสดิการค่าศึกษาบุตร");
    s.family = EducationSummaryFamily();
    s.document = EducationSummaryDocument();
    // The year preset is the calendar year, while the claims themselves carry a budget year in
    // Pay_Year.
    s.yearPreset = SummarySendSetup::YearPreset::CalendarYear;
    s.patientKind = SummarySendSetup::PatientKind::None;
    s.facultyBox = SummarySendSetup::FacultyBox::None;
    s.payYearColumn = false;
    return s;
}

} // namespace

TfrmRep_Edu_Sent_Hq::TfrmRep_Edu_Sent_Hq(const WindowContext &context, QWidget *parent)
    : SummarySendWindow(context, setup(), parent)
{
}

} // namespace welfare
