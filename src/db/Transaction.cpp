#include "db/Transaction.h"
#include "db/Invariants.h"

namespace welfare {

Transaction::Transaction(Database &db) : m_db(db)
{
    // SQLite takes its write lock up front so that a read followed by a
    // write inside the transaction cannot deadlock with another writer.
    m_db.exec(m_db.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
    m_db.transactionBegun();
    BeginInvariantRecords(m_db);
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    m_db.transactionEnded();
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection is already gone; nothing was committed.
    }
}

void Transaction::commit()
{
    CheckInvariantsBeforeCommit(m_db);
    m_db.exec(QStringLiteral("COMMIT"));
    m_open = false;
    m_db.transactionEnded();
}

} // namespace welfare
