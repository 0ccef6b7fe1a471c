#pragma once
// "2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล": the faculty lists its open
// medical claims, marks some and sends them as one control summary, then
// previews the summary document.
#include "claims/core/ControlSummaryService.h"
#include "ui/ChildWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace welfare {

class StringGrid;

// What differs between the families' summary windows.
struct SummaryWindowTexts {
    QString heading;
    QString sendCaption;
    QString titleOut;   // document title for out-patient claims
    QString titleIn;    // document title for in-patient claims
    SummaryFamily family;
};

class TfrmSum_Berg_FC : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmSum_Berg_FC(const WindowContext &context, QWidget *parent = nullptr);

protected:
    TfrmSum_Berg_FC(const WindowContext &context, const SummaryWindowTexts &texts, QWidget *parent);

private:
    void build();
    void btnSelectClick();
    void btnSent_HQClick();
    void toggleRow(int row);
    void markRow(int row, bool marked);
    void updateSelectedTotal();

    SummaryWindowTexts m_texts;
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
