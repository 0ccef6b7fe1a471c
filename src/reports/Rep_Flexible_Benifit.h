#pragma once
// The flexible-benefit applicants of a budget year, of one faculty or all,
// in an editable grid that exports to a spreadsheet.
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class FacultyChoice;
class ReportGrid;

class TfrmRep_Flexible_Benifit : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Flexible_Benifit(const WindowContext &context, QWidget *parent = nullptr);

private:
    void btnSelectClick();
    void btnExp_ExcelClick();

    QLineEdit *edtPay_Year;
    FacultyChoice *GroupBox2;
    ReportGrid *StringGrid1;
};

} // namespace welfare
