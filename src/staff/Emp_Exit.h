/*
 * Declares the resignation window: the search block supplies the employee, the read-only boxes
 * show it, and m_outDate, m_reason and m_doc hold what is saved with its HQ_ID.
 */
#pragma once
// Recording an employee's resignation.
#include "ui/ChildWindow.h"

class QFrame;
class QLineEdit;

namespace welfare {

class EmployeeSearchBlock;

class TfrmEmp_Exit : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmEmp_Exit(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void btnOk2Click();
    void btnSaveClick();

private:
    void resetGrid();

    EmployeeSearchBlock *m_search;
    QFrame *m_panel2;
    QLineEdit *m_name, *m_empId, *m_hType, *m_hqId, *m_limit, *m_factCode, *m_factName;
    QLineEdit *m_outDate, *m_reason, *m_doc;
};

} // namespace welfare
