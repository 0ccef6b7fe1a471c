#pragma once
// The foreign keys of the shared database: claims to their employee and
// faculty, a claim's patient lines and receipts to the claim, credit lines
// to their employee, summary lines to their claim and summary, voucher
// lines to their summary and voucher. Checked at commit (a save writes a
// claim's rows in any order within its transaction). Created NOT VALID:
// rows written from then on are checked, old rows that break a key stay
// and are listed by welfare-admin check until the IT office has mended them
// and validated the key (ALTER TABLE … VALIDATE CONSTRAINT). PostgreSQL only:
// the embedded file has one user.
#include "db/Database.h"

#include <QList>
#include <QString>

namespace welfare {

struct ForeignKey {
    const char *name;
    const char *table;        // the rows that refer
    const char *column;
    const char *references;   // the rows referred to
    const char *key;
};
const QList<ForeignKey> &ForeignKeys();

// Adds the keys that are missing (inside the caller's transaction, as the
// owner); a key already there is kept as it is.
void InstallForeignKeys(Database &db);

// Rows of `k.table` whose `k.column` names no row of `k.references`: at
// most `limit` of their keys, and how many there are in all.
struct BrokenKey {
    QStringList rows;
    long long count = 0;
};
BrokenKey RowsBreaking(Database &db, const ForeignKey &k, int limit = 5);

} // namespace welfare
