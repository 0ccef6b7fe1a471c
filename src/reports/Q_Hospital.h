#pragma once
// The hospital's enquiry: an employee of any faculty, the medical and
// co-pay credit lines of a year, and the balance statement.
#include "report/ReportLayout.h"
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class EmployeeRecordBox;
class EmployeeSearchBlock;

class TfrmQ_Hospital : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmQ_Hospital(const WindowContext &context, QWidget *parent = nullptr);

    void btnOk2Click();
    void btnPrint_ResClick();

private:
    QLineEdit *box(const char *name) const;

    EmployeeSearchBlock *m_search;
    EmployeeRecordBox *m_record;
    QWidget *Panel2;
    report::ReportLayout m_statement;
};

} // namespace welfare
