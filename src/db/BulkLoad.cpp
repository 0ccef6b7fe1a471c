#include "db/BulkLoad.h"

#include <QSqlQuery>

namespace welfare {

DeferredIndexes::DeferredIndexes(Database &db, const QStringList &tables) : m_db(db)
{
    QStringList names;
    for (const QString &table : tables) {
        QSqlQuery q = db.isPostgres()
            ? db.exec(QStringLiteral("SELECT c.relname, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                                     "JOIN pg_class c ON c.oid = i.indexrelid "
                                     "LEFT JOIN pg_constraint k ON k.conindid = i.indexrelid "
                                     "WHERE i.indrelid = to_regclass(?) AND k.oid IS NULL ORDER BY c.relname"),
                      {table})
            : db.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                     "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY name"),
                      {table});
        while (q.next()) {
            names << q.value(0).toString();
            m_definitions << q.value(1).toString();
        }
    }
    for (const QString &name : std::as_const(names))
        db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(name));
}

void DeferredIndexes::rebuild()
{
    if (m_definitions.isEmpty())
        return;
    // Sorting a million keys in memory instead of in temporary files.
    if (m_db.isPostgres())
        m_db.exec(QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
    for (const QString &sql : std::as_const(m_definitions))
        m_db.exec(sql);
    m_definitions.clear();
}

} // namespace welfare
