#include "report/Preview.h"
#include "claims/medical/Entry_Health.h"

namespace welfare {

namespace {
EntryWindowSetup medicalSetup()
{
    EntryWindowSetup s;
    s.objectName = QStringLiteral("frmEntry_Health");
    s.heading = QStringLiteral("2.1 บันทึกการเบิกค่ารักษาพยาบาล");
    s.windowTitle = s.heading;
    return s;
}
} // namespace

TfrmEntry_Health::TfrmEntry_Health(const WindowContext &context, QWidget *parent)
    : ClaimEntryWindow(context, medicalSetup(), parent)
{
}

TfrmEntry_Health::TfrmEntry_Health(const WindowContext &context, const EntryWindowSetup &setup, QWidget *parent)
    : ClaimEntryWindow(context, setup, parent)
{
}

QString TfrmEntry_Health::startClaim(const ClaimEmployee &employee, const QString &payYear, double &flexben)
{
    const ClaimStart start = StartMedicalClaim(db(), employee, payYear);
    flexben = start.flexben;
    return start.message;
}

QString TfrmEntry_Health::creditText(const ClaimEmployee &employee) const
{
    const auto right = HealthRightOf(employee.healthType);
    return right ? right->creditText : QStringLiteral("0");
}

BalanceView TfrmEntry_Health::balance(const ClaimEmployee &employee, const QString &payYear, const QString &creditText)
{
    return MedicalBalance(db(), employee, payYear, creditText);
}

SavedClaim TfrmEntry_Health::save(const ClaimDraft &draft) { return SaveMedicalClaim(db(), session(), draft); }

void TfrmEntry_Health::printForm(const QString &claimNo, const SavedClaim &, const EntryFormValues &values)
{
    PreviewClaimForm(ClaimFormAfterSave(db(), claimNo, values), report::printSettingsOf(this));
}

} // namespace welfare
