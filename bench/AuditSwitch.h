#pragma once
// The audit trail off and on again, for same-run comparisons: its triggers
// dropped (the owner's right), then installed afresh. The chain keeps
// going: no transaction is written while it is off.
#include "db/AuditTrail.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare::bench {

inline void SetAuditTrail(Database &db, bool on)
{
    Transaction tx(db);
    if (on) {
        InstallAuditTrail(db);
    } else {
        QSqlQuery q = db.exec(db.isPostgres()
                                  ? QStringLiteral("SELECT tgname, tgrelid::regclass::text FROM pg_trigger "
                                                   "WHERE tgname LIKE 'tg\\_welfare\\_audit\\_t\\_%'")
                                  : QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' "
                                                   "AND name LIKE 'tg_welfare_audit_t_%'"));
        QList<std::pair<QString, QString>> triggers;
        while (q.next())
            triggers.append({q.value(0).toString(), q.value(1).toString()});
        for (const auto &[name, table] : triggers)
            db.exec(db.isPostgres() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)
                                    : QStringLiteral("DROP TRIGGER %1").arg(name));
    }
    tx.commit();
}

} // namespace welfare::bench
