#pragma once
// The send window every claim family configures: the faculty lists its open
// claims of the family, marks some and sends them as one control summary,
// then previews the summary document.
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"
#include "ui/ChildWindow.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace welfare {

class StringGrid;

// What differs between the families' send windows.
struct SummarySendSetup {
    enum class YearPreset { BudgetYear, CalendarYear };
    enum class PatientKind { Choice, InPatientOnly, None };
    enum class FacultyBox {
        ByMode,   // the login faculty, editable only in "HQ" mode
        Editable, // starts with the login faculty, always editable
        None,     // no box: always the login faculty
    };

    QString objectName;
    QString windowTitle;
    QString heading;        // heading over the criteria; empty: none
    QString sendCaption;    // caption of btnSent_HQ
    SummaryFamily family;
    SummaryDocumentStyle document;
    YearPreset yearPreset = YearPreset::BudgetYear;
    PatientKind patientKind = PatientKind::Choice;
    FacultyBox facultyBox = FacultyBox::ByMode;
    QString facultyCaption = QStringLiteral("รหัสส่วนงาน");
    bool upperCaseOnExit = true;   // the faculty box is upper-cased when left
    bool payYearColumn = true;     // the last grid column shows Pay_Year
};

class SummarySendWindow : public ChildWindow {
    Q_OBJECT
public:
    SummarySendWindow(const WindowContext &context, const SummarySendSetup &setup, QWidget *parent = nullptr);

private:
    void build();
    void btnSelectClick();
    void btnSent_HQClick();
    void toggleRow(int row);
    void markRow(int row, bool marked);
    void updateSelectedTotal();
    QString faculty() const;

    SummarySendSetup m_setup;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QLineEdit *edtPay_Year = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rbOut = nullptr;
    QRadioButton *rbIn = nullptr;
    QLineEdit *edtFact_Code = nullptr;
    StringGrid *StringGrid1 = nullptr;
    QLineEdit *edtSum_Shows = nullptr;
    QLineEdit *edtSum_Select = nullptr;
    // What the list on screen was made for; the send uses these, not what
    // the criteria say after the listing.
    QString m_listedFact;
    bool m_listedInPatient = false;
};

} // namespace welfare
