#include "db/Transaction.h"
#include "db/AuditTrail.h"
#include "db/Invariants.h"

namespace welfare {

Transaction::Transaction(Database &db, Mode mode) : m_db(db)
{
    if (mode == Mode::ReadSnapshot) {
        // SQLite's read transaction takes no write lock.
        m_db.exec(m_db.isPostgres() ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                                    : QStringLiteral("BEGIN"));
    } else {
        // SQLite takes its write lock up front so that a read followed by a
        // write inside the transaction cannot deadlock with another writer.
        m_db.exec(m_db.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    }
    m_open = true;
    m_db.transactionBegun();
    if (mode == Mode::Write) {
        m_auditMark = AuditMark(m_db);
        BeginInvariantRecords(m_db);
    }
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
    // The embedded file's trail is chained by the program, in the same
    // transaction as the rows it records.
    ChainPendingAudit(m_db, m_auditMark);
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A COMMIT the server refused (a check at commit, a lost
        // connection) has ended the transaction there already; SQLite's
        // busy COMMIT leaves it open for the rollback below.
        if (m_db.isPostgres()) {
            m_open = false;
            m_db.transactionEnded();
        }
        throw;
    }
    m_open = false;
    m_db.transactionEnded();
}

} // namespace welfare
