#pragma once
// One employee's medical claims of a budget year, per patient, with the
// credit line, the registered family and a spreadsheet of the list.
#include "ui/ChildWindow.h"

#include <QList>

class QDateEdit;
class QLineEdit;
class QStackedWidget;

namespace welfare {

class EmployeeSearchBlock;
class StringGrid;

class TfrmQuery_Health : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmQuery_Health(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelect_NameClick();
    void btnOk2Click();
    void btnShow_FlokClick();
    QString btnExp_Excel2Click();   // the export's path

private:
    QLineEdit *box(const char *name) const;

    QWidget *Panel2;
    QWidget *Panel3;
    // Under the employee's boxes and buttons, one at a time in the whole
    // room: the claims, the search (Panel2) or the family (Panel3).
    QStackedWidget *m_lower;
    EmployeeSearchBlock *m_search;
    StringGrid *StringGrid1;
    QList<QLineEdit *> m_familyBoxes;   // per relation: title, first, last, three rights
    QList<QDateEdit *> m_birthdays;     // the three children
};

} // namespace welfare
