#pragma once
// The list of the system's users and, for a range of user numbers, the
// letters that tell each one the user name and password.
#include "report/ReportLayout.h"
#include "ui/ChildWindow.h"

class QCheckBox;
class QLineEdit;

namespace welfare {

class StringGrid;

class TfrmPrint_User : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmPrint_User(const WindowContext &context, QWidget *parent = nullptr);

private:
    void btnShow_dataClick();
    void btnPrint_PreviewClick();

    QLineEdit *edtU_ID1, *edtU_ID2, *edtFact_Code1;
    QCheckBox *CheckBox1;
    StringGrid *StringGrid1;
    report::ReportLayout QuickRep2;
};

} // namespace welfare
