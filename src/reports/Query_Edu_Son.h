#pragma once
// One employee's children's education lines of a budget year: find the
// employee (of any status), then show the record and the tuition lines.
#include "ui/ChildWindow.h"

class QGroupBox;
class QLineEdit;

namespace welfare {

class EmployeeRecordBox;
class EmployeeSearchBlock;
class StringGrid;

class TfrmQuery_Edu_Son : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmQuery_Edu_Son(const WindowContext &context, QWidget *parent = nullptr);

    void btnOk2Click();

private:
    QLineEdit *edtPay_Year;
    EmployeeSearchBlock *m_search;
    EmployeeRecordBox *m_record;
    QGroupBox *Panel2;
    StringGrid *StringGrid1;
};

} // namespace welfare
