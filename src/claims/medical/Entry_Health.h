#pragma once
// "2.1 บันทึกการเบิกค่ารักษาพยาบาล": find the employee, enter the receipts per
// patient, save the claim against the credit line, print its form.
#include "claims/core/ClaimEntryWindow.h"

namespace welfare {

class TfrmEntry_Health : public ClaimEntryWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_Health(const WindowContext &context, QWidget *parent = nullptr);

protected:
    SavedClaim save(const ClaimDraft &draft) override;
    void printForm(const QString &claimNo, const SavedClaim &saved, const EntryFormValues &values) override;
};

} // namespace welfare
