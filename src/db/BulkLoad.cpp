#include "db/BulkLoad.h"

#include "db/Invariants.h"

#include <QSqlQuery>

namespace welfare {

DeferredIndexes::DeferredIndexes(Database &db, const QStringList &tables) : m_db(db), m_tables(tables)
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
    // A table with key checks still waiting for the commit cannot take an
    // index: the loaded rows' keys are checked now instead, then wait again.
    QString keys;
    if (m_db.isPostgres()) {
        m_db.exec(QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
        for (const QString &table : std::as_const(m_tables)) {
            QSqlQuery q = m_db.exec(QStringLiteral("SELECT quote_ident(conname) FROM pg_constraint WHERE contype = 'f' "
                                                   "AND condeferred AND conrelid = to_regclass(?)"),
                                    {table});
            while (q.next())
                keys += (keys.isEmpty() ? QString() : QStringLiteral(", ")) + q.value(0).toString();
        }
    }
    if (!keys.isEmpty())
        m_db.exec(QStringLiteral("SET CONSTRAINTS %1 IMMEDIATE").arg(keys));
    for (const QString &sql : std::as_const(m_definitions))
        m_db.exec(sql);
    if (!keys.isEmpty())
        m_db.exec(QStringLiteral("SET CONSTRAINTS %1 DEFERRED").arg(keys));
    m_definitions.clear();
}

int ChargeLoadedClaims(Database &db, const QString &claimsWhere, const QVariantList &binds)
{
    const QStringList charges = ClaimChargeExpressions(db.isPostgres(), QStringLiteral("p"));
    static const char *const used[] = {"Fact_T_U_H", "HQ_T_U_H", "Fact_U_Copay", "Hq_U_Copay"};
    QStringList sums, sets, moved;
    for (int i = 0; i < 4; ++i) {
        sums << QStringLiteral("SUM(%1) AS c%2").arg(charges[i]).arg(i);
        sets << QStringLiteral("%1 = COALESCE(T_Year_Cur_Health.%1, 0) + c.c%2").arg(QLatin1String(used[i])).arg(i);
        moved << QStringLiteral("c.c%1 <> 0").arg(i);
    }
    // One grouped pass over the loaded claims, one update per credit line.
    QSqlQuery q = db.exec(QStringLiteral("UPDATE T_Year_Cur_Health SET %1 FROM (SELECT p.HQ_ID, p.Pay_Year, %2 "
                                         "FROM T_PAY_Health p WHERE %3 GROUP BY p.HQ_ID, p.Pay_Year) c "
                                         "WHERE T_Year_Cur_Health.HQ_ID = c.HQ_ID AND T_Year_Cur_Health.Pay_Year = c.Pay_Year "
                                         "AND (%4)")
                              .arg(sets.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), claimsWhere,
                                   moved.join(QStringLiteral(" OR "))),
                          binds);
    return q.numRowsAffected();
}

} // namespace welfare
