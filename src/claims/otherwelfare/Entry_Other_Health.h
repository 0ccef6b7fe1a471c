#pragma once
// "บันทึกการเบิกสวัสดิการอื่น ๆ": find the employee in any faculty, choose the
// kind of welfare and the beneficiary, save one claim not charged to a
// credit line.
#include "claims/otherwelfare/OtherWelfareService.h"
#include "ui/ChildWindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace welfare {

class AmountEdit;
class EmployeeSearchBlock;

class TfrmEntry_Other_Health : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_Other_Health(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void btnPost_HealClick();
    void btnSave3Click();
    void btnCancel3Click();

private:
    QWidget *buildSearchPanel();
    QWidget *buildEntryPanel();

    EmployeeSearchBlock *m_search = nullptr;
    QWidget *Panel2 = nullptr, *Panel3 = nullptr;
    QDateEdit *cmbDate_Berg1 = nullptr;
    QComboBox *cmbHealth_In_Out_t = nullptr, *cmbEmp_Folk = nullptr;
    QLabel *m_entryTitle = nullptr;
    QLineEdit *edtEMP_ID3, *edtEmp_SSN3, *edtEmp_F_Name3, *edtEmp_H_Type3, *edtM_Pay3, *edtHQ_ID3, *edtEmp_Position3,
        *edtDate_Berg, *edtBud_Year_Berg, *edtHealth_In_Out_t, *edtHealth_Desc;
    AmountEdit *edtM_Berg = nullptr;
    QLineEdit *edtDoc_No, *edtDoc_Date, *edtMati_No, *edtMati_date, *edtDoc_Detail;

    QString m_factCode;   // the faculty the employee was found in
    QDate m_claimDate;
};

} // namespace welfare
