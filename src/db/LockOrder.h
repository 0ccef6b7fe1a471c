#pragma once
// One lock order for every transaction that changes several rows others
// change too, and a retry for what the server still breaks off.
//
// Order: claims by Berg_Doc_ID, then credit lines by (HQ_ID, Pay_Year)
// through LockCreditLines, then counters last, just before the commit.
// Two transactions that keep this order queue behind each other instead
// of deadlocking. Run every write through InWriteTransaction (or wrap the
// whole transaction in RetryOnConflict), so that a deadlock or
// serialization failure the server still reports (SQLSTATE 40P01 / 40001;
// SQLite's busy database) runs it again from the start.
#include "db/Database.h"
#include "db/Transaction.h"

#include <QList>
#include <QString>

namespace welfare {

struct CreditLineKey {
    QString hqId;
    QString payYear;
};

// Locks the credit lines named (duplicates allowed) in one statement, in
// (HQ_ID, Pay_Year) order, inside the caller's transaction. Returns how many
// distinct lines exist; fewer than asked means some are missing.
int LockCreditLines(Database &db, const QList<CreditLineKey> &keys);

// True for a failure that running the transaction again may cure.
bool IsTransientConflict(const Database &db, const DbError &error);

// Shown when the transaction failed that way on every attempt.
QString ConflictMessage();

// For a transaction that finds, after taking a lock, that what it read
// before has changed: thrown from inside RetryOnConflict, it runs the whole
// transaction again as a deadlock would.
DbError ChangedWhileWaiting(const Database &db);

inline constexpr int kTransactionAttempts = 5;

namespace detail {
// Waits a little longer after each attempt, with some jitter so that the
// two parties of a deadlock do not meet again.
void BackOff(int attempt);
} // namespace detail

// Runs `body` (which opens and commits its own Transaction) and runs it
// again when it fails with a transient conflict; after kTransactionAttempts
// such failures throws DbError(ConflictMessage()). Other errors pass through.
template <typename Body>
auto RetryOnConflict(Database &db, Body &&body) -> decltype(body())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return body();
        } catch (const DbError &e) {
            if (!IsTransientConflict(db, e))
                throw;
            if (attempt >= kTransactionAttempts)
                throw DbError(ConflictMessage(), {}, e.code());
        }
        detail::BackOff(attempt);
    }
}

// The way to run a write: `body(tx)` gets a Transaction of its own and
// commits it (returning without commit() rolls back), and the whole body runs
// again on a transient conflict, so no write path can forget the retry. The
// body must not be called inside another open transaction: it is rerun from
// its first statement.
template <typename Body>
auto InWriteTransaction(Database &db, Body &&body)
{
    return RetryOnConflict(db, [&] {
        Transaction tx(db);
        return body(tx);
    });
}

} // namespace welfare
