#pragma once
// Voucher summarisation: list a faculty's received control summaries, mark
// some, and make one payment voucher of them.
#include "report/ReportLayout.h"
#include "ui/ChildWindow.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace welfare {

class StringGrid;

class TfrmSum_PV : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmSum_PV(const WindowContext &context, QWidget *parent = nullptr);

    const report::ReportLayout &voucherLayout() const { return m_layout; }

private:
    void btnSelectClick();
    void btnSelect2Click();
    void btnRelease2Click();
    void btnSelect_allClick();
    void btnRelease_AllClick();
    void btnSent_HQClick();
    void showResult(bool on);
    double selectedTotal() const;
    void setSelectedTotal(double amount);

    QWidget *Panel1;
    QWidget *Panel3;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *edtSent_Month, *edtSent_Year, *edtFact_Code;
    StringGrid *StringGrid1;
    QLineEdit *edtSum_Shows, *edtSum_Select, *edtPay_For_Per;
    report::ReportLayout m_layout;
    QString m_listedFact;   // the faculty whose summaries the grid shows
};

} // namespace welfare
