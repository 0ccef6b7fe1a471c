#pragma once
#include "db/Database.h"

namespace welfare {

// One write, one transaction: everything between construction and commit()
// lands together; leaving the scope without commit() rolls it all back.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_open = false;
};

} // namespace welfare
