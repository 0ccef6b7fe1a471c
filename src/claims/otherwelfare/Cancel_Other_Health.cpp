/*
 * Configures the generic cancel window for the other-welfare family. It has no start panel, a
 * faculty box that stays editable, eleven grid column widths and a welfare-kind column. It shows
 * kind fields instead of patient kinds, no pay year, and runs a fresh search after each
 * cancellation.
 */
#include "claims/otherwelfare/Cancel_Other_Health.h"
#include "claims/otherwelfare/OtherWelfareService.h"

namespace welfare {

namespace {
CancelWindowStyle windowStyle()
{
    CancelWindowStyle s;
    s.family = OtherWelfareCancelFamily();
    s.objectName = QStringLiteral("frmCancel_Other_Health");
    s.heading = QStringLiteral("การยกเลิกใบเบิกสวัสดิการอื่น ๆ");
    s.startPanel = false;
    s.faculty = CancelWindowStyle::Faculty::AlwaysEditableUpper;
    s.listCaption = QStringLiteral("2. เลือกใบเบิก");
    s.gridWidths = {30, 100, 140, 70, 80, 90, 90, 90, 50, 70, 190};
    s.kindColumn = QStringLiteral("ประเภทสวัสดิการอื่น ๆ");
    s.fillPatientKinds = false;
    s.payYear = false;
    s.kindFields = true;
    s.searchAgainAfterCancel = true;
    return s;
}
} // namespace

TfrmCancel_Other_Health::TfrmCancel_Other_Health(const WindowContext &context, QWidget *parent)
    : ClaimCancelWindow(windowStyle(), context, parent)
{
}

} // namespace welfare
