/*
 * The medical-claim entry window, a ChildWindow whose four panels are built by buildPanel2 to
 * buildPanel5 and switched by showPanel, with one private slot per button. The widgets the slots
 * read and fill are kept as raw child pointers. The claim's state lives in the last five fields:
 * the employee, the ReceiptSet of receipts entered so far, the flexible-benefit amount, and, once
 * saved, the SavedClaim and the EntryFormValues its printed form uses.
 */
#pragma once
// "2.1 บันทึกการเบิกค่ารักษาพยาบาล": find the employee, enter the receipts per
// patient, save the claim against the credit line, print its form.
#include "claims/core/ClaimForm.h"
#include "claims/core/MedicalClaimService.h"
#include "ui/ChildWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace welfare {

class AmountEdit;
class EmployeeSearchBlock;
class RadioGroup;
class StringGrid;

class TfrmEntry_Health : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_Health(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void btnPost_HealClick();
    void btnShow_H_moneyClick();
    void btnOKF00Click();
    void btnDelet_Folk00Click();
    void btnSave3Click();
    void btnCancel3Click();
    void btnOK5Click();

private:
    QWidget *buildPanel2();
    QWidget *buildPanel3();
    QWidget *buildPanel4();
    QWidget *buildPanel5();
    void showReceipts();
    void showPanel(QWidget *panel);

    EmployeeSearchBlock *m_search = nullptr;
    QWidget *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr;
    QDateEdit *DT_Sel_Date = nullptr;
    QComboBox *cmbSel_Year_BudDate = nullptr;
    RadioGroup *RadioGroup5 = nullptr;

    QLineEdit *edtEMP_ID3, *edtEmp_SSN3, *edtHQ_ID3, *edtEmp_F_Name3, *edtEmp_H_Type3, *edtM_Pay3, *edtM_Flexben,
        *edtEmp_Position3, *edtH_EF_Surname, *edtH_EF_F_Name, *edtH_EF_L_Name, *edtDate_berg, *edtPay_Year;
    RadioGroup *RadioGroup0 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QDateEdit *cmbDate_folk00 = nullptr;
    AmountEdit *edtTotal_M_Folk00 = nullptr;
    QLineEdit *edtHospital_folk00 = nullptr;
    StringGrid *StringGrid_Folk0 = nullptr;
    QLineEdit *edtSum_F00 = nullptr;
    // Both arrays are sized by kPatientCount, the seven patient codes that ReceiptSet totals over,
    // so they hold one tick box and one amount box per code.
    QCheckBox *m_patientChecks[kPatientCount] = {};
    AmountEdit *m_patientAmounts[kPatientCount] = {};
    QLineEdit *edtSum_Berg = nullptr;

    QLabel *L_T_H_Money, *L_MFlexben, *L_T_U_H, *L_T_C_P;
    QLabel *Label20 = nullptr;

    // The claim being entered and, after a save, what its form prints.
    ClaimEmployee m_employee;
    ReceiptSet m_receipts;
    double m_flexben = 0;
    SavedClaim m_saved;
    EntryFormValues m_formValues;
};

} // namespace welfare
