/*
 * Declares a child window with three modes. Edit and Delete both go through prepareSearch with
 * their own Action, while Add has a slot of its own, and action() reports the mode last chosen.
 * showRecord fills the form's boxes from an EmployeeDraft, and readRecord builds one back from
 * those boxes.
 */
#pragma once
// Adding, correcting and deleting employee records.
#include "ui/ChildWindow.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace welfare {

class EmployeeSearchBlock;
struct EmployeeDraft;

class TfrmAdd_Edit_Emp_His : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmAdd_Edit_Emp_His(const WindowContext &context, QWidget *parent = nullptr);

    enum class Action { None, Add, Edit, Delete };
    Action action() const { return m_action; }

private slots:
    void btnAdd_dataClick();
    void btnEdit_DataClick() { prepareSearch(Action::Edit); }
    void btnDelete_dataClick() { prepareSearch(Action::Delete); }
    void btnOk2Click();
    void btnSave3Click();

private:
    void prepareSearch(Action action);
    void resetSearch();
    void showRecord(const EmployeeDraft &d);
    EmployeeDraft readRecord() const;
    void setFaculty(const QString &code, const QString &choiceText);
    void selectType(const QString &type);

    // Stays None until one of the mode buttons is pressed, and is read through action().
    Action m_action = Action::None;
    QFrame *m_panel2, *m_panel3;
    EmployeeSearchBlock *m_search;
    QPushButton *m_btnOk2;
    QString m_storedSsn; // the loaded record's citizen ID (an edit may keep it)
    QLineEdit *m_empId, *m_ssn, *m_title, *m_firstName, *m_lastName, *m_position, *m_level, *m_dept, *m_inDate;
    QLineEdit *m_hqId, *m_hType;
    QComboBox *m_fact;
    QGroupBox *m_typeGroup;
    QRadioButton *m_type[3];
};

} // namespace welfare
