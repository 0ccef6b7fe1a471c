#pragma once
// What no transaction may leave behind, whoever writes it: a credit line
// moved by other than its claims' charges and give-backs, a status off its
// cycle, a control summary in two live vouchers, a counter moved backwards
// or onto a number already handed out. PostgreSQL refuses them at commit
// (deferred constraint triggers); SQLite refuses the row checks at once and
// the credit check in CheckInvariantsBeforeCommit, in the program's
// transactions.
#include "db/Database.h"

#include <QString>

namespace welfare {

// The refusals, in Thai; PostgreSQL adds the keys in brackets after them.
extern const char16_t kCreditChangeRefusedMessage[];
extern const char16_t kClaimStatusRefusedMessage[];
extern const char16_t kSummaryStatusRefusedMessage[];
extern const char16_t kVoucherStatusRefusedMessage[];
extern const char16_t kSummaryInTwoVouchersMessage[];
extern const char16_t kCounterRefusedMessage[];

// The SQLSTATEs of the refusals above (a class of the program's own), in
// the same order.
inline constexpr const char *kInvariantCodes[] = {"WF001", "WF002", "WF002", "WF002", "WF003", "WF004"};

// The refusal `text` (a database error's text) carries, or an empty text.
QString InvariantRefusalIn(const QString &text);

// Creates the triggers and what they need (migration 920); again on a
// database that has them replaces them.
void InstallInvariants(Database &db);
// Removes the triggers: for the owner's repairs and for tests that seed
// rows the program never writes.
void DropInvariants(Database &db);

// SQLite, after BEGIN: marks the transaction as one of the program's, which
// the triggers check (the embedded file has one user; what the tests seed
// outside a transaction is not checked).
void BeginInvariantRecords(Database &db);
// SQLite, before COMMIT: refuses (DbError with the Thai message) a credit
// line whose used amounts changed by other than the claims written in the
// transaction charge and give back. Nothing to do on PostgreSQL.
void CheckInvariantsBeforeCommit(Database &db);

} // namespace welfare
