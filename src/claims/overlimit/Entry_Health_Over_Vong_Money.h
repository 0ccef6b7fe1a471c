#pragma once
// "การบันทึกข้อมูลค่ารักษาพยาบาลเกินวงเงิน (ไม่หักวงเงิน)": a medical claim
// above a used-up credit line, entered like a medical claim but never
// charged to the line.
#include "claims/core/ClaimEntryWindow.h"

namespace welfare {

class TfrmEntry_Health_Over_Vong_Money : public ClaimEntryWindow {
    Q_OBJECT
public:
    explicit TfrmEntry_Health_Over_Vong_Money(const WindowContext &context, QWidget *parent = nullptr);

protected:
    QString startClaim(const ClaimEmployee &employee, const QString &payYear, double &flexben) override;
    BalanceView balance(const ClaimEmployee &employee, const QString &payYear, const QString &creditText) override;
    SavedClaim save(const ClaimDraft &draft) override;
    void printForm(const QString &claimNo, const SavedClaim &saved, const EntryFormValues &values) override;
};

} // namespace welfare
