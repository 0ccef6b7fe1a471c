#pragma once
// "2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล": find an open claim, look at it, cancel it
// and give its claimable part back to the credit line.
#include "claims/core/ReceiptGrid.h"
#include "ui/ChildWindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace welfare {

class RadioGroup;
class StringGrid;

class TfrmCancel_Berg : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Berg(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void btnSearch_data1Click();
    void chooseCriterion();
    void btnSearch2Click();
    void btnOK2Click();
    void btnSave3Click();
    void btnCancel3Click();

private:
    QWidget *buildPanel2();
    QWidget *buildPanel3();
    void resetGrid();

    QWidget *Panel2 = nullptr, *Panel3 = nullptr;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *edtBerg_Doc_ID2, *edtEmp_F_Name2, *edtEMP_ID2, *edtFact_Code;
    StringGrid *StringGrid1 = nullptr;
    QLineEdit *edtBerg_Doc_ID1, *edtEMP_ID3, *edtEmp_SSN3, *edtEmp_F_Name3, *edtHQ_ID3, *edtEmp_H_Type3, *edtM_Pay3,
        *edtDate_berg, *edtPay_Year, *edtSum_Berg, *edtM_Can_Berg;
    QCheckBox *m_checks[kPatientCount] = {};
    RadioGroup *m_kinds[kPatientCount] = {};
    QLineEdit *m_amounts[kPatientCount] = {};
};

} // namespace welfare
