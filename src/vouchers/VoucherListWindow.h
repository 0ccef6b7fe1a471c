#pragma once
// The listing and detail view shared by the voucher reprint and voucher
// cancellation windows; they differ in the faculty rule and their action.
#include "ui/ChildWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace welfare {

class StringGrid;

class VoucherListWindow : public ChildWindow {
    Q_OBJECT
public:
    enum class Kind { Reprint, Cancel };
    VoucherListWindow(Kind kind, const WindowContext &context, QWidget *parent = nullptr);

protected:
    // The detail panel's action button ("พิมพ์" or "ยกเลิกใบสำคัญ").
    virtual void actionClick() = 0;

    void btnSelect_allClick();
    // Lists again after an action: an empty list is shown, not announced.
    void refreshList();
    void btnShow_DatailClick();
    QString shownPvrNo() const;
    void hideDetail();

    QWidget *Panel1;
    QWidget *Panel2;
    StringGrid *StringGrid1;
    StringGrid *StringGrid2;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *edtSel_date, *edtSel_month, *edtSel_Year, *edtFact_Code;
    QLineEdit *pvrEdit;   // edtSent_HQ_Doc_ID or edtPVR_NO
    QLineEdit *edtSent_Date, *edtSum_Select;
    QPushButton *btnPrin_Doc_Con;

private:
    bool m_quietList = false;
};

} // namespace welfare
