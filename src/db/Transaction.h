#pragma once
#include "db/Database.h"

namespace welfare {

// One write, one transaction: everything between construction and commit()
// lands together; leaving the scope without commit() rolls it all back.
class Transaction {
public:
    enum class Mode {
        Write,
        // One consistent picture of the whole database for a long read
        // (checks, verification): nothing is written and no writer waits.
        ReadSnapshot,
    };
    explicit Transaction(Database &db, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_open = false;
    qint64 m_auditMark = -1;
};

} // namespace welfare
