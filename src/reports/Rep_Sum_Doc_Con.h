#pragma once
// The control-summary register: summaries chosen by sending date, faculty,
// status and patient kind with their amounts and total; the claims of one
// summary in a detail panel, its document printed again, the list exported.
#include "reports/RegisterService.h"
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class DateChoice;
class FacultyChoice;
class OptionGroup;
class ReportGrid;
class SummaryClaimsPanel;

class TfrmRep_Sum_Doc_Con : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Sum_Doc_Con(const WindowContext &context, QWidget *parent = nullptr);

    SummaryRegisterCriteria criteria() const;

private:
    void btnSelectClick();
    void btnShow_DatailClick();
    void btnPrin_Doc_ConClick();
    void btnExp_ExcelClick();

    DateChoice *GroupBox1;
    FacultyChoice *GroupBox2;
    OptionGroup *m_status;
    OptionGroup *m_kind;
    ReportGrid *StringGrid1;
    QLineEdit *edtSum_mon1;
    SummaryClaimsPanel *Panel2;
};

} // namespace welfare
