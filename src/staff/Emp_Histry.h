#pragma once
// An employee's family members, their basic rights and the children's
// dates of birth.
#include "ui/ChildWindow.h"

class QCheckBox;
class QFrame;
class QLineEdit;

namespace welfare {

class EmployeeSearchBlock;
class ThaiDateEdit;

class TfrmEmp_Histry : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmEmp_Histry(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void btnPost_FolkClick();
    void btnSave2Click();

private:
    struct Relation {
        QCheckBox *tick;
        QLineEdit *title, *first, *last;
        ThaiDateEdit *birthday = nullptr;
        QLineEdit *right[3];
    };
    void enableRelation(int index, bool on);

    EmployeeSearchBlock *m_search;
    QFrame *m_panel1; // the search; the family panel takes its place
    QFrame *m_panel2;
    void showFamilyPanel(bool on);
    QLineEdit *m_name, *m_empId, *m_ssn, *m_hType, *m_mPay, *m_hqId, *m_position;
    Relation m_rel[6];
};

} // namespace welfare
