#pragma once
// "2.1 บันทึกค่ารักษาพยาบาลคนไข้ใน" of the hospital menu: the in-patient claim
// of any university employee treated at the hospital, charged like a
// medical claim of the current budget year and filed under the hospital.
#include "claims/core/ClaimEntryWindow.h"

namespace welfare {

class TfrmHospital_Entry : public ClaimEntryWindow {
    Q_OBJECT
public:
    explicit TfrmHospital_Entry(const WindowContext &context, QWidget *parent = nullptr);

protected:
    QString claimFaculty() const override;
    SavedClaim save(const ClaimDraft &draft) override;
    void printForm(const QString &claimNo, const SavedClaim &saved, const EntryFormValues &values) override;
};

} // namespace welfare
