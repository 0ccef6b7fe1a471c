#pragma once
// The medical claim form: its layout, the data of one claim, the labels the
// entry and reprint windows fill, and the list of claims that can be
// printed again.
#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace welfare {

class Database;

// The four lines of the form's summary block, from the remaining credit
// before the claim (B) and the claim total (T).
struct ClaimSummaryBlock {
    QString remainingBefore; // "1."
    QString thisClaim;       // "2."
    QString remainingAfter;  // "3."
    QString excess;          // "4."
};
// `entryWindow`: an unlimited line also shows "0.00" as its excess.
ClaimSummaryBlock SummaryBlockFor(double remainingBefore, double total, bool unlimited, bool entryWindow);

struct ClaimFormData {
    QList<QVariantMap> rows;   // one per receipt (one with empty receipt columns when none)
    bool reprint = false;
    QString title;             // empty: the layout's own title
    QString healthType;
    QString creditText;
    QString flexbenText;
    QString patientKind;       // "คนไข้นอก" / "คนไข้ใน"
    QString payYear;
    ClaimSummaryBlock block;
    bool flexbenLine = true;   // the over-limit form has no flexible-benefit line
    QString yearLabel;         // empty: "สรุปการเบิกค่ารักษาพยาบาล ปีงบประมาณ " + payYear
};

// One row per receipt of the claim, ordered by Order_Doc.
QList<QVariantMap> ClaimFormRows(Database &db, const QString &claimNo);

// The form right after saving, from the values of the entry panel.
struct EntryFormValues {
    QString healthType;
    QString creditText;        // the entry panel's text ("200,000", "20,000")
    double flexben = 0;        // M_Flexben when the claim was started
    bool inPatient = false;
    QString payYear;
    double remainingBefore = 0;
    double total = 0;
};
ClaimFormData ClaimFormAfterSave(Database &db, const QString &claimNo, const EntryFormValues &values);

// The form again, every value read from the stored rows (the flexible
// benefit as it stands now).
ClaimFormData ClaimFormForReprint(Database &db, const QString &claimNo);

report::ReportLayout ClaimFormLayout(const ClaimFormData &data);
report::PageModel RenderClaimForm(const ClaimFormData &data, const QDateTime &now = QDateTime::currentDateTime());
// Hands the form to the installed preview; `settings` are the printer
// choices the window keeps from one print to the next.
void PreviewClaimForm(const ClaimFormData &data, std::shared_ptr<report::PrintSettings> settings = {});

// Claims of one faculty that can be printed again, by entry date.
enum class ReprintPeriod { Day, Month, Year };
struct ReprintListing {
    QString claimNo;
    QString employeeId;
    QString name;       // title + first name + two spaces + last name
    double claimable = 0;
    QString dateEnt;
};
// `typeCodes`: the claim families listed (medical and in-patient unless said).
QList<ReprintListing> ListClaimsForReprint(Database &db, const QString &factCode, ReprintPeriod period,
                                           const QString &value,
                                           const QStringList &typeCodes = {QStringLiteral("FAE"), QStringLiteral("HPE")});

} // namespace welfare
