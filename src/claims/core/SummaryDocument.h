#pragma once
#include "db/Reference.h"
// The printed control summary: one group per claim, one line per patient,
// the grand total and the faculty's certification. Sending and reprinting
// print it alike; other claim families reuse the layout with their titles.
#include "report/BandSequencer.h"
#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <memory>

namespace welfare {

class Database;

// What differs between the families' summary documents; the layout is one.
struct SummaryDocumentStyle {
    QString titleOut, titleIn;               // printed right after sending
    QString reprintTitleOut, reprintTitleIn; // printed by the reprint, by the first row's patient kind
    QString idHeader;                        // fourth column heading
    bool totals = false;        // claim line T_M_Berg, patient lines M_Berg (else M_Can_Berg, HM_Can_Berg)
    QString folkSeparator;      // between the relation and the patient's name
    bool kindFirst = false;     // patient lines begin with the kind of welfare (Health_Desc)
    QStringList certification;  // lines of the certification box above the signatures


    QString reprintTitle(bool inPatient) const { return inPatient ? reprintTitleIn : reprintTitleOut; }
    QString title(bool inPatient) const { return inPatient ? titleIn : titleOut; }
};

// The standard control summary: the health-welfare titles and the
// certification the central register prints any summary with; the families
// start from it (or from a blank style) and change what differs.
SummaryDocumentStyle StandardSummaryDocument();
// Its titles: as printed right after sending, and as the reprint prints them
// (with a blank before the dash).
QString StandardSummaryTitle(bool inPatient);
QString StandardSummaryReprintTitle(bool inPatient);
// The document of a family summarised by its totals: one title throughout,
// the totals on the claim and patient lines, and a two-point certification
// that starts with `certificationHead`.
SummaryDocumentStyle TotalsSummaryDocument(const QString &title, const QString &certificationHead);

// The layout "QuickRep2". Its heading labels are "QL_Title", "QL_Fact" and
// "QL_Doc"; SetSummaryHeading fills them.
report::ReportLayout ControlSummaryLayout(const SummaryDocumentStyle &style = StandardSummaryDocument());
void SetSummaryHeading(report::ReportLayout &layout, const QString &title, const QString &factName,
                       const QString &factCode, const QString &summaryId);

// The document's rows: one per patient of each claim of the summary,
// ordered by claim number and patient.
QList<QSqlRecord> ControlSummaryRows(Database &db, const QString &summaryId);
// True when the first row is an in-patient claim (the reprint's title).
bool RowsAreInPatient(const QList<QSqlRecord> &rows);


// Builds the pages of a summary; `title` empty picks the style's reprint
// title from the rows.
report::PageModel ControlSummaryPages(Database &db, const QString &summaryId, const QString &factCode,
                                      const QString &title, const report::RunOptions &options = {});
report::PageModel ControlSummaryPages(Database &db, const SummaryDocumentStyle &style, const QString &summaryId,
                                      const QString &factCode, const QString &title,
                                      const report::RunOptions &options = {});

// Hands the summary to the installed preview.
// `settings` are the printer choices the window keeps between prints.
void PreviewControlSummary(Database &db, const QString &summaryId, const QString &factCode,
                           const QString &title, std::shared_ptr<report::PrintSettings> settings = {});
void PreviewControlSummary(Database &db, const SummaryDocumentStyle &style, const QString &summaryId,
                           const QString &factCode, const QString &title,
                           std::shared_ptr<report::PrintSettings> settings = {});

} // namespace welfare
