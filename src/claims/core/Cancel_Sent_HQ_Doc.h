#pragma once
// Withdrawal of an active control summary of any claim family: the summary
// becomes 'C', its claims are open again and the central used amount goes
// back down.
#include "ui/ChildWindow.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace welfare {

class SentDateCriteria;
class WindowRegistry;
class SummaryClaimsPanel;
class StringGrid;

class TfrmCancel_Sent_HQ_Doc : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmCancel_Sent_HQ_Doc(const WindowContext &context, QWidget *parent = nullptr);

private:
    void btnSelectClick();
    void btnShow_DatailClick();
    void btnPrin_Doc_ConClick();

    SentDateCriteria *m_dates = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    QLineEdit *edtFact_Code = nullptr;
    StringGrid *StringGrid1 = nullptr;
    SummaryClaimsPanel *Panel2 = nullptr;
    QLabel *L_Type = nullptr;
    QLineEdit *edtSent_Doc_Type = nullptr;
};

// Adds the withdrawal window, which serves every family, to the launcher.
void RegisterSummaryWithdrawalWindow(WindowRegistry &registry);

} // namespace welfare
