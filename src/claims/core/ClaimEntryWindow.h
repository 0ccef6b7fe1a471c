#pragma once
// The claim-entry window every receipt-based family shares: find the
// employee, start the claim, enter the receipts per patient, save, print the
// form. A family window says what differs (its setup) and supplies the rules
// (the hooks), all of which live in services.
#include "claims/core/ClaimEntry.h"
#include "claims/core/ClaimForm.h"
#include "ui/ChildWindow.h"
#include "ui/EmployeeSearchBlock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace welfare {

class AmountEdit;
class RadioGroup;
class StringGrid;

struct EntryWindowSetup {
    enum class Year { Choose, ChooseCurrent, Fixed };     // budget year: empty combo, Bud_Year preset, Bud_Year box
    enum class ClaimDate { Editable, EditableInHq, Today };

    QString objectName;
    QString heading;              // empty: no heading
    QString windowTitle;
    EmployeeSearchConfig search;
    Year year = Year::Choose;
    ClaimDate claimDate = ClaimDate::Editable;
    bool fixedInPatient = false;  // patient kind fixed on in-patient
    bool flexbenBox = true;       // "Flexible Benefit" box and balance line
    bool cancelCloses = true;     // "ออก" closes the window; otherwise back to the search
    bool hideFolkColumn = false;  // the receipt grid's patient-code column hidden
    QString balanceLimitCaption = QStringLiteral("สิทธิในการเบิกวงเงิน");
};

class ClaimEntryWindow : public ChildWindow {
    Q_OBJECT
public:
    ClaimEntryWindow(const WindowContext &context, const EntryWindowSetup &setup, QWidget *parent = nullptr);

protected:
    // The start test after an employee and a year are chosen; empty when the
    // claim may begin. `flexben` receives the amount the panel shows. By
    // default the claim draws on the health credit line.
    virtual QString startClaim(const ClaimEmployee &employee, const QString &payYear, double &flexben);
    // The credit the panel shows before the line exists: the health right's.
    virtual QString creditText(const ClaimEmployee &employee) const;
    virtual BalanceView balance(const ClaimEmployee &employee, const QString &payYear, const QString &creditText);
    // The faculty the claim is numbered and filed under.
    virtual QString claimFaculty() const;
    virtual SavedClaim save(const ClaimDraft &draft) = 0;
    virtual void printForm(const QString &claimNo, const SavedClaim &saved, const EntryFormValues &values) = 0;

    const EntryWindowSetup &setup() const { return m_setup; }
    EmployeeSearchBlock *search() const { return m_search; }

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
    QString chosenYear() const;

    EntryWindowSetup m_setup;
    EmployeeSearchBlock *m_search = nullptr;
    QWidget *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr;
    QDateEdit *DT_Sel_Date = nullptr;
    QComboBox *cmbSel_Year_BudDate = nullptr;
    QLineEdit *edtSel_Year_BudDate = nullptr;
    RadioGroup *RadioGroup5 = nullptr;

    QLineEdit *edtEMP_ID3, *edtEmp_SSN3, *edtHQ_ID3, *edtEmp_F_Name3, *edtEmp_H_Type3, *edtM_Pay3,
        *edtM_Flexben = nullptr, *edtEmp_Position3, *edtH_EF_Surname, *edtH_EF_F_Name, *edtH_EF_L_Name,
        *edtDate_berg, *edtPay_Year;
    RadioGroup *RadioGroup0 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QDateEdit *cmbDate_folk00 = nullptr;
    AmountEdit *edtTotal_M_Folk00 = nullptr;
    QLineEdit *edtHospital_folk00 = nullptr;
    StringGrid *StringGrid_Folk0 = nullptr;
    QLineEdit *edtSum_F00 = nullptr;
    QCheckBox *m_patientChecks[kPatientCount] = {};
    AmountEdit *m_patientAmounts[kPatientCount] = {};
    QLineEdit *edtSum_Berg = nullptr;

    QLabel *L_T_H_Money, *L_MFlexben, *L_T_U_H, *L_T_C_P;
    QList<QWidget *> m_flexbenRow;
    QLabel *Label20 = nullptr;

    // The claim being entered and, after a save, what its form prints.
    ClaimEmployee m_employee;
    ReceiptSet m_receipts;
    double m_flexben = 0;
    SavedClaim m_saved;
    EntryFormValues m_formValues;
};

} // namespace welfare
