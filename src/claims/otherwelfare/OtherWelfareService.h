#pragma once
// Other welfare entry without widgets: the kinds and beneficiaries offered,
// the checks, and saving one claim (one beneficiary, one amount) in one
// transaction. No credit line is read or written.
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/core/SummaryDocument.h"
#include "common/Session.h"

#include <QDate>
#include <QList>
#include <QString>

namespace welfare {

class Database;

// The family's description: 'OTH' claims with their welfare kind, nothing
// given back when cancelled, sent in 'OTH' summaries of the claim totals.
const CancelFamily &OtherWelfareCancelFamily();
SummaryFamily OtherWelfareSummaryFamily();
SummaryDocumentStyle OtherWelfareSummaryDocument();

struct WelfareKind {
    QString code;   // Health_In_Out_t
    QString name;   // Health_Desc
    QString itemText() const { return code + QLatin1Char(' ') + name; }
};
// Every TR_Heal_Type row whose Health_Other_Code is "O", by code.
QList<WelfareKind> WelfareKinds(Database &db);

struct Beneficiary {
    QString code;   // Emp_Folk
    QString name;   // Folk_name
    QString itemText() const { return code + QStringLiteral("  ") + name; }
};
// Every Tr_Folk row, by code.
QList<Beneficiary> Beneficiaries(Database &db);

// "สิทธิ" as the entry panel shows it.
QString OtherWelfareRightText(const QString &healthType);

struct OtherWelfareDraft {
    QString factCode;     // the faculty box of the search: the claim's own faculty
    QString hqId;
    QDate claimDate;
    QString kindCode;
    QString beneficiary;  // Emp_Folk, stored without blanks
    QString amountText;
    QString docNo, docDate, matiNo, matiDate, docDetail; // dates: "dd/mm/yyyy", or empty (stored as the bare mask)
};

// Empty when the draft may be saved (asked before the confirmation).
QString CheckOtherWelfareClaim(const OtherWelfareDraft &draft);

struct SavedOtherWelfareClaim {
    QString message;      // the refusal; empty when saved
    QString claimNo;
    bool saved() const { return message.isEmpty(); }
};
// Everything or nothing: the number of the user's own faculty, the claim,
// its beneficiary row and its one receipt row.
SavedOtherWelfareClaim SaveOtherWelfareClaim(Database &db, const Session &session, const OtherWelfareDraft &draft);

} // namespace welfare
