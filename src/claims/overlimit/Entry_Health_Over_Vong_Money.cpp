/*
 * Fits the shared claim entry window to over-limit claims, with each overridden hook handing its
 * work to the over-limit service. Opening a claim is refused until the year's lines are used up.
 * The balance shows the medical line, saving uses the 'OVM' variant, and the printed form shows
 * the line as not charged.
 */
#include "report/Preview.h"
#include "claims/overlimit/Entry_Health_Over_Vong_Money.h"

#include "claims/overlimit/OverLimitClaimService.h"

namespace welfare {

namespace {
EntryWindowSetup overLimitSetup()
{
    EntryWindowSetup s;
    s.objectName = QStringLiteral("frmEntry_Health_Over_Vong_Money");
    s.heading = QStringLiteral("การบันทึกข้อมูลค่ารักษาพยาบาลเกินวงเงิน (ไม่หักวงเงิน)");
    s.windowTitle = s.heading;
    s.year = EntryWindowSetup::Year::ChooseCurrent;
    s.claimDate = EntryWindowSetup::ClaimDate::EditableInHq;
    s.flexbenBox = false;
    s.cancelCloses = false;
    return s;
}
} // namespace

TfrmEntry_Health_Over_Vong_Money::TfrmEntry_Health_Over_Vong_Money(const WindowContext &context, QWidget *parent)
    : ClaimEntryWindow(context, overLimitSetup(), parent)
{
}

QString TfrmEntry_Health_Over_Vong_Money::startClaim(const ClaimEmployee &employee, const QString &payYear,
                                                     double &flexben)
{
    // Set before the check, so the flexible benefit stays zero whether or not the claim may start.
    flexben = 0;
    return StartOverLimitClaim(db(), employee, payYear);
}

BalanceView TfrmEntry_Health_Over_Vong_Money::balance(const ClaimEmployee &employee, const QString &payYear,
                                                      const QString &creditText)
{
    return OverLimitBalance(db(), employee, payYear, creditText);
}

SavedClaim TfrmEntry_Health_Over_Vong_Money::save(const ClaimDraft &draft)
{
    return SaveClaim(db(), session(), draft, OverLimitVariant());
}

void TfrmEntry_Health_Over_Vong_Money::printForm(const QString &claimNo, const SavedClaim &,
                                                 const EntryFormValues &values)
{
    // The form is built from the values just entered; the saved record passed in is ignored.
    PreviewLongTitleForm(OverLimitFormAfterSave(db(), claimNo, values), report::printSettingsOf(this));
}

} // namespace welfare
