/*
 * Declares the education entry window: the five slots wired to its buttons, the helpers that build
 * and refresh its two panels, and the m_hqId and m_lines state they share between clicks.
 */
#pragma once
// "บันทึกการเบิกค่าเล่าเรียนบุตร": find the employee, add tuition lines per
// child and term, save one education claim.
#include "claims/education/EducationClaimService.h"
#include "ui/ChildWindow.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace welfare {

class AmountEdit;
class EmployeeSearchBlock;
class RadioGroup;
class StringGrid;

class TfrmEntry_Son_Stu : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_Son_Stu(const WindowContext &context, QWidget *parent = nullptr);

private slots:
    void btnPost_HealClick();
    void btnShow_Name_SonClick();
    void btnSave_to_TableClick();
    void btnSave3Click();
    void btnCancel3Click();

private:
    QWidget *buildSearchPanel();
    QWidget *buildEntryPanel();
    void resetGrid();
    void showChild(const EducationChild &child);
    void clearLineInputs();
    void showTotals();

    EmployeeSearchBlock *m_search = nullptr;
    QWidget *Panel2 = nullptr, *Panel3 = nullptr;
    QDateEdit *cmbDate_Berg1 = nullptr;
    QLineEdit *edtEMP_ID3, *edtEmp_SSN3, *edtEmp_F_Name3, *edtHQ_ID3, *edtEmp_Position3, *edtBud_Year_Berg,
        *edtEmp_H_Type3, *edtM_Pay3, *edtDate_Berg;
    RadioGroup *RadioGroup1 = nullptr;
    QLineEdit *edtFolk_F_Name, *edtFolk_Birthday, *edtYear_old, *edtEdu_Term, *edtEdu_Year, *edtEdu_Level,
        *edtSchool_Name;
    AmountEdit *edtM_Berg = nullptr;
    StringGrid *StringGrid_Edu = nullptr;
    QLineEdit *edtSum_M_Berg = nullptr, *edtSum_Berg = nullptr;
    // Index i of both arrays stands for Emp_Folk i + 4; both are filled by buildEntryPanel and
    // read by showTotals.
    QCheckBox *m_childChecks[3] = {};
    QLineEdit *m_childAmounts[3] = {};

    // Set only by btnPost_HealClick; used by the child lookup when showing a name or adding a
    // line.
    QString m_hqId;
    // The lines of the claim being entered. The grid and totals are drawn from this list, and the
    // save draft is built from it.
    QList<TuitionLine> m_lines;
};

} // namespace welfare
