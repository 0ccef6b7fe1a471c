#pragma once
// The listing and voucher-heading panel shared by the two windows that
// record the numbers written on a printed voucher.
#include "ui/ChildWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace welfare {

class StringGrid;

class VoucherNumberWindow : public ChildWindow {
    Q_OBJECT
public:
    enum class Kind { Depart, Pv };
    VoucherNumberWindow(Kind kind, const WindowContext &context, QWidget *parent = nullptr);

protected:
    void btnSelectClick();
    void btnShow_detailClick();
    void btnSave2Click();
    void hideDetail();

    Kind m_kind;
    QWidget *Panel1;
    QWidget *Panel2;
    StringGrid *StringGrid1;
    QLineEdit *edtFact_Code;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QLineEdit *box2, *box3;            // by window: month and year, or sub-unit and finance numbers
    QLineEdit *edtPVR_NO;
    QLabel *L_Fact_Name, *L_Fact_Code, *L_PVR_NO;
    QLineEdit *edtDep_Sub_Doc_No, *edtFN_Doc_No, *edtFN_Doc_Date, *edtPV_Doc_No, *edtPV_date;
    QGroupBox *pvGroup;
    QLabel *L_EDU_Count, *L_EDU_Money, *L_He_Out_Count, *L_He_Out_Money, *L_He_In_Count, *L_He_In_Money;
    QLabel *L_Oth_Count, *L_Oth_Money, *L_Sum_M;
};

} // namespace welfare
