#pragma once
// The summaries the faculties sent on a day, in a month or a year, and the
// claims of one of them.
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class DateChoice;
class FacultyChoice;
class StringGrid;

class TfrmRep_Fact_Sent_Hq : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Fact_Sent_Hq(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelect_NameClick();
    void btnShow_DetailClick();

private:
    DateChoice *GroupBox1;
    FacultyChoice *GroupBox2;
    StringGrid *StringGrid1;
    QWidget *Panel2;
    StringGrid *StringGrid2;
    QLineEdit *edtSum_Berg_M;
};

} // namespace welfare
