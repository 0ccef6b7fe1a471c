#pragma once
// The claim form: its standard layout and the pieces every family's layout
// is drawn from, the data of one claim, the labels the entry and reprint
// windows fill, and the list of claims that can be printed again.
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

// A column of the claim's first row, whatever case the engine gives its name.
QVariant ClaimFormValue(const ClaimFormData &data, const char *column);
QString PatientKindText(bool inPatient); // "คนไข้ใน" / "คนไข้นอก"
// The credit a stored claim's form shows for the employee's health type.
QString StoredCreditText(const QString &healthType);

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

// The standard layout with room for the longer titles of the over-limit and
// in-patient forms.
report::ReportLayout LongTitleFormLayout(const ClaimFormData &data);
report::PageModel RenderLongTitleForm(const ClaimFormData &data, const QDateTime &now = QDateTime::currentDateTime());
void PreviewLongTitleForm(const ClaimFormData &data, std::shared_ptr<report::PrintSettings> settings = {});

// What every family's form layout is drawn from --------------------------

struct ClaimFormFonts {
    report::TextFont f16{QStringLiteral("AngsanaUPC"), 16};
    report::TextFont b16{QStringLiteral("AngsanaUPC"), 16, true};
    report::TextFont f14{QStringLiteral("AngsanaUPC"), 14};
    report::TextFont f12{QStringLiteral("AngsanaUPC"), 12};
    report::TextFont arialBold{QStringLiteral("Arial"), 10, true};
};

// "QuickRep1" on "Adoquery1", with the reprint mark and print time at the top.
report::ReportLayout NewClaimFormLayout(bool reprint);

// The receipt column heads at the foot of the heading band, and the detail
// band with one line per receipt.
struct ReceiptColumns {
    double headTop = 56;       // the upper rule of the column heads
    QString nameHeader;
    double nameHeadWidth = 60;
    double nameWidth = 64;     // the patient's name on the receipt lines
    QString dateHeader;
};
void AddReceiptColumns(report::ReportLayout &layout, report::Band &heading, const ReceiptColumns &columns);

// The group footer with the claim's total under the receipts.
report::Band &AddClaimTotalFooter(report::ReportLayout &layout, double height);

// The four lines of the summary block: caption, amount and "บาท".
struct SummaryBlockPlace {
    double top;
    double captionLeft, captionWidth;
    double amountLeft, amountWidth;
    double bahtLeft;
};
void AddSummaryBlockLines(report::Band &footer, const QStringList &captions, const ClaimSummaryBlock &block,
                          const SummaryBlockPlace &at);

// Runs a form layout over its rows: the page model, or the installed preview
// (the claim number names the file). No rows: the blank form.
report::PageModel RenderFormRows(const report::ReportLayout &layout, const QList<QVariantMap> &rows,
                                 const QDateTime &now);
void PreviewFormRows(report::ReportLayout layout, const QList<QVariantMap> &rows,
                     std::shared_ptr<report::PrintSettings> settings);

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
