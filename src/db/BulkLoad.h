#pragma once
// Loading many rows at once: the secondary indexes of the tables being
// filled are set aside and built again afterwards, since one sorted build
// costs far less than keeping every index in step row by row.
#include "db/Database.h"

#include <QStringList>

namespace welfare {

// Drops the indexes of `tables` inside the caller's transaction and
// remembers their definitions (indexes behind a declared constraint stay).
// Call rebuild() before the commit: a unique index built again refuses a
// duplicate key the load brought in, and the whole load rolls back, the
// indexes with it, as it does when the load fails on its own. The tables are
// locked against other writers (and on PostgreSQL readers) until then.
class DeferredIndexes {
public:
    DeferredIndexes(Database &db, const QStringList &tables);
    void rebuild();
    int setAside() const { return static_cast<int>(m_definitions.size()); }

private:
    Database &m_db;
    QStringList m_tables;
    QStringList m_definitions;
};

// Old claims brought in by a load (a migration of earlier data, a
// benchmark's generated years) charge their credit lines as the program did
// when each was saved: inside the loading transaction, adds the charges of
// the claims `claimsWhere` selects (over alias `p`, with `binds`) to the
// credit lines that exist, so that the commit-time checks find every line
// moved by exactly its claims. Returns the number of lines changed.
int ChargeLoadedClaims(Database &db, const QString &claimsWhere, const QVariantList &binds = {});

} // namespace welfare
