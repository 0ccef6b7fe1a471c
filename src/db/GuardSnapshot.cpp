/*
 * Builds a plain-text report of what the database itself enforces, in a PostgreSQL form or a
 * SQLite form chosen by the connection's engine. Each part comes from section, which runs one
 * catalogue query and writes a "## title" heading followed by one line per row. In each line the
 * cells are joined by " | " and their whitespace is simplified. Every PostgreSQL table query is
 * limited to the public schema's ordinary and partitioned tables by one shared subquery.
 * Afterwards the installed role prefix is replaced by "<p>". Each query orders its rows so that
 * two runs over the same catalogue give identical text.
 */
#include "db/GuardSnapshot.h"
#include "db/Roles.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace welfare {

namespace {

// Each row of `sql` as one line, its columns joined by " | ".
void section(Database &db, QStringList &out, const QString &title, const QString &sql, const QVariantList &binds = {})
{
    // The empty entry becomes a blank line before each heading once the list is joined with "\n".
    out << QString() << QStringLiteral("## ") + title;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        QStringList cells;
        // Every column becomes a cell; a NULL converts to an empty string and so leaves an empty
        // cell.
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString().simplified();
        out << cells.join(QStringLiteral(" | "));
    }
}

QString postgres(Database &db)
{
    QStringList out{QStringLiteral("# The guard of the shared database (PostgreSQL)")};
    // This subquery text is spliced into each query's IN (%1) rather than bound; relkind 'r'
    // selects ordinary tables and 'p' partitioned ones.
    const QString tables = QStringLiteral("SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                          "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p')");
    // One row per table: its name, "row security" when that is enabled, and the definitions of its
    // unique indexes joined by "; ". The LEFT JOIN keeps tables that have no index at all.
    section(db, out, QStringLiteral("tables: row security, keys and unique indexes"),
            QStringLiteral("SELECT c.relname, CASE WHEN c.relrowsecurity THEN 'row security' ELSE '' END, "
                           "string_agg(DISTINCT pg_get_indexdef(i.indexrelid), '; ') FILTER (WHERE i.indisunique) "
                           "FROM pg_class c LEFT JOIN pg_index i ON i.indrelid = c.oid WHERE c.oid IN (%1) "
                           "GROUP BY c.relname, c.relrowsecurity ORDER BY 1").arg(tables));
    section(db, out, QStringLiteral("foreign keys and checks"),
            QStringLiteral("SELECT conrelid::regclass::text, conname, pg_get_constraintdef(oid), "
                           "CASE WHEN convalidated THEN 'validated' ELSE 'not valid' END FROM pg_constraint "
                           "WHERE contype IN ('f', 'c') AND conrelid IN (%1) ORDER BY 1, 2").arg(tables));
    // aclexplode gives one row per grantee and privilege; the owner's own entries are left out, so
    // only rights granted to others appear. A table whose ACL is NULL yields no rows here.
    section(db, out, QStringLiteral("table rights by role"),
            QStringLiteral("SELECT c.relname, g.rolname, string_agg(a.privilege_type, ', ' ORDER BY a.privilege_type) "
                           "FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a JOIN pg_roles g ON g.oid = a.grantee "
                           "WHERE c.oid IN (%1) AND a.grantee <> c.relowner GROUP BY 1, 2 ORDER BY 1, 2").arg(tables));
    // attacl is non-null only for columns that carry column-level grants, so only those columns
    // are listed.
    section(db, out, QStringLiteral("column rights by role"),
            QStringLiteral("SELECT c.relname, g.rolname, a.privilege_type, string_agg(t.attname, ', ' ORDER BY t.attnum) "
                           "FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid CROSS JOIN LATERAL "
                           "aclexplode(t.attacl) a JOIN pg_roles g ON g.oid = a.grantee WHERE c.oid IN (%1) "
                           "AND t.attacl IS NOT NULL GROUP BY 1, 2, 3 ORDER BY 1, 2, 3").arg(tables));
    section(db, out, QStringLiteral("row policies"),
            QStringLiteral("SELECT tablename, policyname, permissive, array_to_string(roles, ', '), cmd, "
                           "coalesce(qual, ''), coalesce(with_check, '') FROM pg_policies WHERE schemaname = 'public' "
                           "ORDER BY 1, 2"));
    // The regexp cuts the definition up to its timing keyword, since the table and name already
    // have their own columns. For example, "CREATE TRIGGER t AFTER INSERT ON x ..." becomes "AFTER
    // INSERT ON x ...". Any enabled state other than 'D' shows as an empty cell.
    section(db, out, QStringLiteral("triggers"),
            QStringLiteral("SELECT t.tgrelid::regclass::text, t.tgname, CASE t.tgenabled WHEN 'D' THEN 'DISABLED' "
                           "ELSE '' END, regexp_replace(pg_get_triggerdef(t.oid), '^.* (AFTER|BEFORE|INSTEAD OF) ', '\\1 ') "
                           "FROM pg_trigger t WHERE NOT t.tgisinternal AND t.tgrelid IN (%1) ORDER BY 1, 2").arg(tables));
    // AND binds before OR, so this selects public functions whose names start with welfare, plus
    // every public SECURITY DEFINER function. Rights are listed without the owner.
    section(db, out, QStringLiteral("functions: definer, settings and who may call them"),
            QStringLiteral("SELECT p.oid::regprocedure::text, CASE WHEN p.prosecdef THEN 'SECURITY DEFINER' "
                           "ELSE 'invoker' END, array_to_string(p.proconfig, ', '), "
                           "coalesce((SELECT string_agg(g.rolname, ', ' ORDER BY g.rolname) FROM aclexplode(p.proacl) a "
                           "JOIN pg_roles g ON g.oid = a.grantee WHERE a.grantee <> p.proowner), '') FROM pg_proc p "
                           "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' "
                           "AND p.proname LIKE 'welfare%' OR (n.nspname = 'public' AND p.prosecdef) ORDER BY 1"));
    // The PUBLIC pseudo-role has no pg_roles row, hence the LEFT JOIN and the coalesce to
    // 'PUBLIC'.
    section(db, out, QStringLiteral("database and schema rights"),
            QStringLiteral("SELECT 'database', coalesce(g.rolname, 'PUBLIC'), a.privilege_type FROM pg_database d "
                           "CROSS JOIN LATERAL aclexplode(d.datacl) a LEFT JOIN pg_roles g ON g.oid = a.grantee "
                           "WHERE d.datname = current_database() AND a.grantee <> d.datdba UNION ALL "
                           "SELECT 'schema public', coalesce(g.rolname, 'PUBLIC'), a.privilege_type FROM pg_namespace s "
                           "CROSS JOIN LATERAL aclexplode(s.nspacl) a LEFT JOIN pg_roles g ON g.oid = a.grantee "
                           "WHERE s.nspname = 'public' AND a.grantee <> s.nspowner ORDER BY 1, 2, 3"));
    // The prefix is bound as a parameter, so only this install's roles are listed.
    section(db, out, QStringLiteral("group roles and their login settings"),
            QStringLiteral("SELECT r.rolname, r.rolcanlogin, r.rolcreaterole, r.rolbypassrls, "
                           "coalesce((SELECT array_to_string(s.setconfig, ', ') FROM pg_db_role_setting s "
                           "WHERE s.setrole = r.oid), '') FROM pg_roles r WHERE starts_with(r.rolname, ?) ORDER BY 1"),
            {InstalledRolePrefix(db)});
    QString text = out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // The replacement runs over the whole joined text, including index, policy and trigger
    // definitions that name roles. An empty prefix leaves the text as it is.
    const QString prefix = InstalledRolePrefix(db);
    if (!prefix.isEmpty())
        text.replace(prefix, QStringLiteral("<p>"));
    return text;
}

QString sqlite(Database &db)
{
    QStringList out{QStringLiteral("# The guard of the embedded database (SQLite)")};
    // sql IS NULL picks the automatic indexes behind PRIMARY KEY and UNIQUE constraints, shown as
    // "(key)". ORDER BY 2 DESC puts each table's own row before its indexes, and sqlite_stat
    // tables are left out.
    section(db, out, QStringLiteral("tables, keys and unique indexes"),
            QStringLiteral("SELECT tbl_name, type, name, CASE WHEN type = 'index' THEN coalesce(sql, '(key)') ELSE '' END "
                           "FROM sqlite_master WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite_stat%' "
                           "AND (type = 'table' OR sql IS NULL OR sql LIKE 'CREATE UNIQUE%') ORDER BY 1, 2 DESC, 3"));
    QStringList triggers{QString(), QStringLiteral("## triggers")};
    QSqlQuery q = db.exec(QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY 1, 2"));
    while (q.next()) {
        // The event and the condition: what the trigger watches.
        QString head = q.value(2).toString().simplified();
        // When " BEGIN " is absent, indexOf returns -1 and left(-1) keeps the whole text.
        head = head.left(head.indexOf(QLatin1String(" BEGIN ")));
        // What is left reads like "AFTER UPDATE ON T_X WHEN ...": the event, the table and any
        // condition.
        head.remove(QRegularExpression(QStringLiteral("^CREATE TRIGGER \\S+ ")));
        triggers << QStringLiteral("%1 | %2 | %3").arg(q.value(0).toString(), q.value(1).toString(), head);
    }
    return (out + triggers).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

// Any engine that is not PostgreSQL gets the SQLite report.
QString GuardSnapshot(Database &db) { return db.isPostgres() ? postgres(db) : sqlite(db); }

} // namespace welfare
