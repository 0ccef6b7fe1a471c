#pragma once
// "4.1 บันทึก Co-Pay": a claim paid from the co-pay credit once the medical
// credit line of the year is used up; the part above it is the patient's.
#include "claims/core/ClaimEntryWindow.h"

namespace welfare {

class TfrmCo_Pay_Entry : public ClaimEntryWindow {
    Q_OBJECT
public:
    explicit TfrmCo_Pay_Entry(const WindowContext &context, QWidget *parent = nullptr);

protected:
    QString startClaim(const ClaimEmployee &employee, const QString &payYear, double &flexben) override;
    QString creditText(const ClaimEmployee &employee) const override;
    BalanceView balance(const ClaimEmployee &employee, const QString &payYear, const QString &creditText) override;
    QString claimFaculty() const override;
    SavedClaim save(const ClaimDraft &draft) override;
    void printForm(const QString &claimNo, const SavedClaim &saved, const EntryFormValues &values) override;
};

} // namespace welfare
