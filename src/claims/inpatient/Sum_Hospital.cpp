/*
 * Configures the hospital's summary send window. It lists only in-patient claims of the budget
 * year, offers no faculty box, and sends them under the in-patient summary family and document
 * style.
 */
#include "claims/inpatient/Sum_Hospital.h"
#include "claims/inpatient/InPatientClaimService.h"

namespace welfare {

namespace {

SummarySendSetup setup()
{
    SummarySendSetup s;
    s.objectName = QStringLiteral("frmSum_Hospital");
    // The window title and the heading share one text.
    s.windowTitle = s.heading = QStringLiteral("2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล");
    s.sendCaption = QStringLiteral("ส่งข้อมูลไปให้มหาวิทยาลัย และพิมพ์สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล");
    s.family = InPatientSummaryFamily();
    s.document = InPatientSummaryDocument();
    s.yearPreset = SummarySendSetup::YearPreset::BudgetYear;
    s.patientKind = SummarySendSetup::PatientKind::InPatientOnly;
    s.facultyBox = SummarySendSetup::FacultyBox::None;
    return s;
}

} // namespace

TfrmSum_Hospital::TfrmSum_Hospital(const WindowContext &context, QWidget *parent)
    : SummarySendWindow(context, setup(), parent)
{
}

} // namespace welfare
