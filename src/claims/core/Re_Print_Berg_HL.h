#pragma once
// "2.1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่": list the faculty's claims of a day,
// month or year and print the chosen one's form again.
#include "ui/ChildWindow.h"

class QLineEdit;
class QRadioButton;

namespace welfare {

class StringGrid;

class TfrmRe_Print_Berg_HL : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Berg_HL(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void chooseCriterion();
    void btnSelect_allClick();
    void btnShow_DatailClick();

private:
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *edtSel_date, *edtSel_month, *edtSel_Year, *edtFact_Code;
    StringGrid *StringGrid1;
};

} // namespace welfare
