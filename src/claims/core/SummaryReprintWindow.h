#pragma once
// The reprint window every claim family configures: a faculty's summaries
// of the family sent on a day, month or year (every status), the claims of
// one, and its document printed again.
#include "claims/core/SummaryDocument.h"
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class SentDateCriteria;
class SummaryClaimsPanel;
class StringGrid;

struct SummaryReprintSetup {
    enum class FacultyBox {
        ByMode,   // the login faculty, editable only in "HQ" mode
        Editable, // starts with the login faculty, always editable
        Fixed,    // the login faculty, read-only
    };

    QString objectName;
    QString windowTitle;
    QString heading;         // heading over the criteria; empty: none
    QString groupTitle;      // caption of the date choice
    QStringList types;       // Sent_Doc_Type of the summaries listed
    SummaryDocumentStyle document;
    FacultyBox facultyBox = FacultyBox::ByMode;
    bool upperCaseOnExit = true;    // the faculty box is upper-cased when left
    bool upperCaseHeading = false;  // the printed faculty code is upper-cased
    QString sumName = QStringLiteral("edtSum_M");
};

class SummaryReprintWindow : public ChildWindow {
    Q_OBJECT
public:
    SummaryReprintWindow(const WindowContext &context, const SummaryReprintSetup &setup, QWidget *parent = nullptr);

private:
    void btnSelect_allClick();
    void btnShow_DatailClick();
    void btnPrin_Doc_ConClick();

    SummaryReprintSetup m_setup;
    SentDateCriteria *m_dates = nullptr;
    QLineEdit *edtFact_Code = nullptr;
    StringGrid *StringGrid1 = nullptr;
    SummaryClaimsPanel *Panel2 = nullptr;
};

} // namespace welfare
