#pragma once
// The cancellation window every claim family shares: find an open claim,
// look at it, cancel it and give its claimable part back to the credit line
// the family draws on. A family's window is this one with a style of its own.
#include "claims/core/ClaimCancelService.h"
#include "ui/ChildWindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace welfare {

class RadioGroup;
class StringGrid;

// How one family's cancellation window looks and behaves.
struct CancelWindowStyle {
    enum class Faculty {
        EditableInHq,         // edtFact_Code, editable only in "HQ" mode
        EditableInHqUpper,    // the same, upper-cased on leaving
        AlwaysEditableUpper,  // always editable, upper-cased on leaving
        Own,                  // the user's faculty, no box
    };
    CancelFamily family;
    QString objectName;
    QString heading;
    bool startPanel = true;            // Panel1 with "1. ค้นหาข้อมูล"; otherwise the search shows at once
    Faculty faculty = Faculty::EditableInHq;
    QString listCaption = QStringLiteral("2. เลือกใบเบิกค่ารักษาพยาบาล");
    QList<int> gridWidths{30, 100, 140, 70, 80, 90, 90, 40, 40, 40};
    QString kindColumn;                // header of an eleventh column showing the welfare kind
    int firstPatient = 0;              // patient rows shown: firstPatient..6
    QString patientHeading = QStringLiteral("ประเภทคนใข้");
    bool patientKinds = true;          // RadioGroup0..6 "คนใข้นอก" / "คนใข้ใน" beside the patients
    bool fillPatientKinds = true;      // ... set from the patient rows
    bool payYear = true;               // edtPay_Year "ตัดเงินปี"
    bool kindFields = false;           // "รหัสชนิดสวัสดิการ" and "ชื่อสวัสดิการ"
    bool searchAgainAfterCancel = false; // otherwise back to the start panel
};

class ClaimCancelWindow : public ChildWindow {
    Q_OBJECT
protected:
    ClaimCancelWindow(const CancelWindowStyle &style, const WindowContext &context, QWidget *parent);

private slots:
    void btnSearch_data1Click();
    void chooseCriterion();
    void btnSearch2Click();
    void btnOK2Click();
    void btnSave3Click();
    void btnCancel3Click();

private:
    void build();
    QWidget *buildPanel2();
    QWidget *buildPanel3();
    void resetGrid();
    QStringList gridHeaders() const;
    QString facultyCode() const;

    CancelWindowStyle m_style;
    QWidget *Panel2 = nullptr, *Panel3 = nullptr;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *edtBerg_Doc_ID2, *edtEmp_F_Name2, *edtEMP_ID2, *edtFact_Code = nullptr;
    StringGrid *StringGrid1 = nullptr;
    QLineEdit *edtBerg_Doc_ID1, *edtEMP_ID3, *edtEmp_SSN3, *edtEmp_F_Name3, *edtHQ_ID3, *edtEmp_H_Type3, *edtM_Pay3,
        *edtDate_berg, *edtPay_Year = nullptr, *edtSum_Berg, *edtM_Can_Berg;
    QLineEdit *edtHealth_In_Out_t = nullptr, *edtHealth_Desc = nullptr;
    QCheckBox *m_checks[kClaimPatientCodes] = {};
    RadioGroup *m_kinds[kClaimPatientCodes] = {};
    QLineEdit *m_amounts[kClaimPatientCodes] = {};
};

} // namespace welfare
