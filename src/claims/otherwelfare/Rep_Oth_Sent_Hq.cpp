/*
 * Builds the other-welfare summary send window from one SummarySendSetup handed to the shared
 * SummarySendWindow; the setup chooses the family, the document, the calendar-year preset, no
 * patient kind and an editable faculty box.
 */
#include "claims/otherwelfare/Rep_Oth_Sent_Hq.h"
#include "claims/otherwelfare/OtherWelfareService.h"

namespace welfare {

namespace {

SummarySendSetup setup()
{
    SummarySendSetup s;
    s.objectName = QStringLiteral("frmRep_Oth_Sent_Hq");
    // Chained assignment: the heading is set first and the window title copies it.
    s.windowTitle = s.heading = QStringLiteral("5.3 สรุปใบเบิกสวัสดิการอื่น ๆ");
    s.sendCaption = QStringLiteral("ส่งข้อมูลไปให้มหาวิทยาลัย และพิมพ์สรุปใบเบิกสวัสดิการอื่น ๆ");
    s.family = OtherWelfareSummaryFamily();
    s.document = OtherWelfareSummaryDocument();
    s.yearPreset = SummarySendSetup::YearPreset::CalendarYear;
    s.patientKind = SummarySendSetup::PatientKind::None;
    s.facultyBox = SummarySendSetup::FacultyBox::Editable;
    s.facultyCaption = QStringLiteral("รหัสคณะ");
    s.upperCaseOnExit = false;
    s.payYearColumn = false;
    return s;
}

} // namespace

TfrmRep_Oth_Sent_Hq::TfrmRep_Oth_Sent_Hq(const WindowContext &context, QWidget *parent)
    : SummarySendWindow(context, setup(), parent)
{
}

} // namespace welfare
