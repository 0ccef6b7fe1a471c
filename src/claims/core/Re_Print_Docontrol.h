#pragma once
// "2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง": a faculty's medical summaries of a day,
// month or year, the claims of one, and its document printed again.
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class SentDateCriteria;
class SummaryClaimsPanel;
class StringGrid;

class TfrmRe_Print_Docontrol : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRe_Print_Docontrol(const WindowContext &context, QWidget *parent = nullptr);

private:
    void btnSelect_allClick();
    void btnShow_DatailClick();
    void btnPrin_Doc_ConClick();

    SentDateCriteria *m_dates = nullptr;
    QLineEdit *edtFact_Code = nullptr;
    StringGrid *StringGrid1 = nullptr;
    SummaryClaimsPanel *Panel2 = nullptr;
};

} // namespace welfare
