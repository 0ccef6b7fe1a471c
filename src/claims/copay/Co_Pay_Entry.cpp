/*
 * Co-pay claim entry window: the generic entry window does the flow, and each hook here hands its
 * step to the co-pay service or form code. The setup hides the flexible-benefit box and the folk
 * column and uses the co-pay employee search columns. Saving goes through CoPayVariant, so
 * ChargeCoPayLine splits and writes the credit at save time.
 */
#include "report/Preview.h"
#include "claims/copay/Co_Pay_Entry.h"

#include "claims/copay/CoPayClaimService.h"
#include "claims/copay/CoPayForm.h"

namespace welfare {

namespace {
EntryWindowSetup coPaySetup()
{
    EntryWindowSetup s;
    s.objectName = QStringLiteral("frmCo_Pay_Entry");
    s.heading = QStringLiteral("4.1 บันทึก Co-Pay");
    s.windowTitle = s.heading;
    s.search.columns = EmployeeSearchConfig::Columns::CoPay;
    s.search.emptyNameCheck = false;
    s.search.searchCaption = QStringLiteral("1. การค้นหาพนักงาน");
    s.search.gridCaption = QStringLiteral("2. คลิกเลือกชื่อพนักงาน");
    s.flexbenBox = false;
    s.hideFolkColumn = true;
    s.balanceLimitCaption = QStringLiteral("สิทธิในการเบิกวงเงิน Co-Pay");
    return s;
}
} // namespace

TfrmCo_Pay_Entry::TfrmCo_Pay_Entry(const WindowContext &context, QWidget *parent)
    : ClaimEntryWindow(context, coPaySetup(), parent)
{
}

QString TfrmCo_Pay_Entry::startClaim(const ClaimEmployee &employee, const QString &payYear, double &flexben)
{
    // Co-pay has no flexible-benefit part, so the value is always reported as zero.
    flexben = 0;
    return StartCoPayClaim(db(), employee, payYear);
}

QString TfrmCo_Pay_Entry::creditText(const ClaimEmployee &) const { return QStringLiteral("20,000"); }

// The credit text is ignored; the balance comes from the stored co-pay line or its defaults.
BalanceView TfrmCo_Pay_Entry::balance(const ClaimEmployee &employee, const QString &payYear, const QString &)
{
    return CoPayBalance(db(), employee, payYear);
}

// The central level may type any faculty; it is numbered and filed in upper case.
QString TfrmCo_Pay_Entry::claimFaculty() const { return ClaimEntryWindow::claimFaculty().trimmed().toUpper(); }

// Passing CoPayVariant makes the save charge the co-pay line through ChargeCoPayLine.
SavedClaim TfrmCo_Pay_Entry::save(const ClaimDraft &draft) { return SaveClaim(db(), session(), draft, CoPayVariant()); }

void TfrmCo_Pay_Entry::printForm(const QString &claimNo, const SavedClaim &, const EntryFormValues &values)
{
    // Print settings are taken from this window for the preview.
    PreviewCoPayForm(CoPayFormAfterSave(db(), claimNo, values), report::printSettingsOf(this));
}

} // namespace welfare
