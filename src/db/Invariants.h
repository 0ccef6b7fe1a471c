#pragma once
// What no transaction may leave behind, whoever writes it: a credit line
// moved by other than its claims' charges and give-backs, a status off its
// cycle, a control summary in two live vouchers, a counter moved backwards
// or onto a number already handed out. PostgreSQL refuses them at commit
// (deferred constraint triggers); SQLite refuses the row checks at once and
// the credit check in CheckInvariantsBeforeCommit, in the program's
// transactions.
#include "db/Database.h"

#include <QList>
#include <QString>

#include <utility>

namespace welfare {

// The refusals, in Thai; PostgreSQL adds the keys in brackets after them.
extern const char16_t kCreditChangeRefusedMessage[];
extern const char16_t kClaimStatusRefusedMessage[];
extern const char16_t kSummaryStatusRefusedMessage[];
extern const char16_t kVoucherStatusRefusedMessage[];
extern const char16_t kSummaryInTwoVouchersMessage[];
extern const char16_t kCounterRefusedMessage[];
extern const char16_t kCounterJumpMessage[];
extern const char16_t kClaimWithoutCreditMessage[];
extern const char16_t kClaimFrozenMessage[];
extern const char16_t kSummaryLinesMessage[];
extern const char16_t kVoucherLinesMessage[];

// The SQLSTATEs of the refusals above (a class of the program's own), in
// the same order.
inline constexpr const char *kInvariantCodes[] = {"WF001", "WF002", "WF002", "WF002", "WF003", "WF004",
                                                  "WF004", "WF005", "WF006", "WF007", "WF008"};

// What claim row `row` (an alias or NEW/OLD) holds charged on its credit
// line, as four SQL expressions in the order Fact_T_U_H, HQ_T_U_H,
// Fact_U_Copay, Hq_U_Copay: the charges the checks hold a credit line to.
QStringList ClaimChargeExpressions(bool postgres, const QString &row);

// The refusal `text` (a database error's text) carries, or an empty text.
QString InvariantRefusalIn(const QString &text);

// Creates the triggers and what they need (migration 920); again on a
// database that has them replaces them.
void InstallInvariants(Database &db);
// Removes the triggers: for the owner's repairs and for tests that seed
// rows the program never writes.
void DropInvariants(Database &db);

// The triggers a database with the checks must have, as (trigger, table)
// on its engine; none on a database the checks have not come to yet.
QList<std::pair<QString, QString>> InvariantTriggers(Database &db);

// SQLite, after BEGIN: marks the transaction as one of the program's, which
// the triggers check (the embedded file has one user; what the tests seed
// outside a transaction is not checked).
void BeginInvariantRecords(Database &db);
// SQLite, before COMMIT: refuses (DbError with the Thai message) a credit
// line whose used amounts changed by other than the claims written in the
// transaction charge and give back. Nothing to do on PostgreSQL.
void CheckInvariantsBeforeCommit(Database &db);

} // namespace welfare
