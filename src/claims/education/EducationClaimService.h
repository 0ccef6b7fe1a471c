#pragma once
// Children's education allowance entry without widgets: who may claim, the
// children, checking a tuition line, and saving the claim with its children
// and lines in one transaction. No credit line is read or written.
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"
#include "common/Session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace welfare {

class Database;

// The family's description: 'EDU' claims, nothing given back when
// cancelled, sent in 'EDU' summaries of the claim totals.
const CancelFamily &EducationCancelFamily();
SummaryFamily EducationSummaryFamily();
SummaryDocumentStyle EducationSummaryDocument();

// Type "2" may not claim; the message names the type.
QString EducationRefusal(const QString &healthType);
// "สิทธิ" as the entry panel shows it: "200,000" for type "1", "0" for "3", else empty.
QString EducationRightText(const QString &healthType);
// Budget year of a claim date: its Buddhist year, plus one from October.
QString ClaimBudgetYear(const QDate &claimDate);

struct EducationChild {
    int folk = 4;          // 4, 5, 6 for child order 1, 2, 3
    QString title, firstName, lastName, birthday;
    QString displayName;   // title + first name + two spaces + last name
    QString age;           // year of Cur_Date minus year of birth, whole years
};
// Child order 0..2; nothing when the staff records lack the child.
std::optional<EducationChild> FindEducationChild(Database &db, const QString &hqId, int order, const QString &curDate);
QString MissingChildMessage(int order);

struct TuitionInput {
    int order = 0;         // child order 0..2
    QString term, eduYear, level, school;
    QString amountText;
};
struct TuitionLine {
    EducationChild child;
    QString amountText;    // as typed
    double amount = 0;
    QString term, eduYear, level, school;
};
struct PreparedTuition {
    QString message;       // empty when the line may be added
    std::optional<TuitionLine> line;
};
// The checks of adding a line, in their order, then the child.
PreparedTuition PrepareTuitionLine(Database &db, const QString &hqId, const QString &curDate, const TuitionInput &in);

double ChildTotal(const QList<TuitionLine> &lines, int folk);
bool HasChild(const QList<TuitionLine> &lines, int folk);
double TuitionTotal(const QList<TuitionLine> &lines);

struct EducationClaimDraft {
    QString hqId;
    QDate claimDate;
    QList<TuitionLine> lines;
};

// Empty when the draft may be saved (asked before the confirmation).
QString CheckEducationClaim(const EducationClaimDraft &draft);

struct SavedEducationClaim {
    QString message;      // the refusal; empty when saved
    QString claimNo;
    bool saved() const { return message.isEmpty(); }
};
// Everything or nothing: the number of the user's faculty, the claim, one
// detail row per child in child order, one receipt row per line.
SavedEducationClaim SaveEducationClaim(Database &db, const Session &session, const EducationClaimDraft &draft);

} // namespace welfare
