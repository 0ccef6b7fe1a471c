#pragma once
// The family report: every employee record of one faculty, resigned ones
// included, with father, mother, spouse and up to three children, and its
// export.
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class OptionGroup;
class ReportGrid;

class TfrmRep_Emp_Folk : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Emp_Folk(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelect_allClick();
    QString BitBtn1Click();   // the export's path; empty when cancelled

private:
    QLineEdit *edtFact_Code;
    QLineEdit *edtEmp_F_Name;
    OptionGroup *GroupBox2;   // every name, or those beginning with the box
    OptionGroup *GroupBox1;   // the order
    ReportGrid *StringGrid1;
};

} // namespace welfare
