#pragma once
// The claim reprint every family shares: list the faculty's claims of a
// day, month or year and print the chosen one's form again.
#include "claims/core/ClaimForm.h"
#include "ui/ChildWindow.h"

#include <functional>

class QLineEdit;
class QRadioButton;

namespace welfare {

class StringGrid;

// What a family's claim reprint lists and prints.
struct ClaimReprintSetup {
    QString objectName;
    QString heading;
    QStringList typeCodes;
    std::function<ClaimFormData(Database &, const QString &claimNo)> form;
    // Shows the form with the printer choices the window keeps between prints.
    std::function<void(const ClaimFormData &, std::shared_ptr<report::PrintSettings>)> preview;
    bool showHeading = true;   // the heading also names the window
};

class ClaimReprintWindow : public ChildWindow {
    Q_OBJECT
protected:
    ClaimReprintWindow(const WindowContext &context, const ClaimReprintSetup &setup, QWidget *parent);

private slots:
    void chooseCriterion();
    void btnSelect_allClick();
    void btnShow_DatailClick();

private:
    ClaimReprintSetup m_setup;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *edtSel_date, *edtSel_month, *edtSel_Year, *edtFact_Code;
    StringGrid *StringGrid1;
};

} // namespace welfare
