#pragma once
// The health-right type report: active employees of one faculty or all,
// optionally of one health-right type; and the staff enquiry, the same
// list narrowed by name with the faculty code shown. Both export the list.
#include "ui/ChildWindow.h"

class QLineEdit;
class QRadioButton;

namespace welfare {

class FacultyChoice;
class OptionGroup;
class ReportGrid;

class TfrmRep_Emp_Histry : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Emp_Histry(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelectClick();
    QString btnExp_ExcelClick();   // the export's path; empty when cancelled

protected:
    // The enquiry adds its name group and the faculty column.
    TfrmRep_Emp_Histry(const WindowContext &context, bool enquiry, QWidget *parent);

private:
    bool m_enquiry;
    OptionGroup *RadioGroup1;
    FacultyChoice *GroupBox1;
    QRadioButton *RadioButton4 = nullptr;   // "เฉพาะชื่อ"
    QLineEdit *edtEmp_F_Name = nullptr;
    QLineEdit *edtEmp_L_Name = nullptr;
    ReportGrid *StringGrid1;
};

class TfrmQuery_Emp_Histry : public TfrmRep_Emp_Histry {
    Q_OBJECT
public:
    explicit TfrmQuery_Emp_Histry(const WindowContext &context, QWidget *parent = nullptr);
};

} // namespace welfare
