#pragma once
// The administrator's view of the audit trail: changes chosen by day range,
// user, table and key (or one claim's whole history), each changed field
// with its value before and after, exported to a spreadsheet.
#include "ui/ChildWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace welfare {

class ReportGrid;

class TfrmAudit_Trail : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmAudit_Trail(const WindowContext &context, QWidget *parent = nullptr);

    // Shows the history of one claim, as the enquiry windows ask.
    void showClaim(const QString &claimNo);
    void btnSelectClick();
    QString btnExp_ExcelClick();   // the file's path
    ReportGrid *grid() const { return StringGrid1; }

private:
    void followClaimChoice(bool claim);

    QLineEdit *edtDate_From, *edtDate_To, *edtUser_Name, *edtRow_Key;
    QComboBox *cmbTable_Name;
    QCheckBox *chkClaim_History;
    QLabel *lblResult;
    ReportGrid *StringGrid1;
};

} // namespace welfare
