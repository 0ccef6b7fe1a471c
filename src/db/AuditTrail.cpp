#include "db/AuditTrail.h"
#include "db/Schema.h"
#include "db/PrivateFile.h"
#include "db/Roles.h"
#include "db/Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>

#include <functional>
#include <map>
#include <stdexcept>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <zlib.h>

namespace welfare {

namespace {

// The tables the trail watches and the columns that name one of their rows.
// A claim's own rows carry its number first, so that its whole history is
// one range of keys; a summary's voucher lines carry the summary first.
struct AuditedTable {
    const char *table;
    QList<const char *> key;
    const char *secret = nullptr;   // a column never copied into the trail
};
const QList<AuditedTable> &auditedTables()
{
    static const QList<AuditedTable> all = {
        {"T_USER", {"ID"}, "Password"},
        {"T_Emp_Gov_Histry", {"HQ_ID"}},
        {"T_Emp_Folk", {"HQ_ID", "Emp_Folk"}},
        {"T_Year_Cur_Health", {"HQ_ID", "Pay_Year"}},
        {"T_PAY_Health", {"Berg_Doc_ID"}},
        {"T_Pay_Health_Detail", {"Berg_Doc_ID", "Emp_Folk"}},
        {"T_Reciept", {"Berg_Doc_ID", "Order_Doc"}},
        {"T_Sent_HQ", {"Berg_Doc_ID", "Sent_HQ_Doc_ID"}},
        {"T_Sent_HQ_Detail", {"Sent_HQ_Doc_ID"}},
        {"T_PV", {"PVR_NO"}},
        {"T_PV_Detail", {"Sent_HQ_Doc_ID", "PVR_NO"}},
    };
    return all;
}

const QChar kUnit(0x1f);

QString hexSha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

QString keyExpression(const AuditedTable &t, const QString &row, bool pg)
{
    QStringList parts;
    for (const char *k : t.key)
        parts << QStringLiteral("coalesce(%1.%2%3, '')").arg(row, QLatin1String(k), pg ? QStringLiteral("::text") : QString());
    return parts.join(QStringLiteral(" || '|' || "));
}

// ---- PostgreSQL ------------------------------------------------------------

// The rows of a transaction are one range of the primary key, which is all
// the chaining, the verification and the archive look them up by. A
// transaction's who and where waits in T_Audit_Pending (written once per
// transaction, emptied at each chaining) until its link is written to
// T_Audit_Txn, once and complete.
const char kPgTables[] =
    "CREATE SEQUENCE IF NOT EXISTS t_audit_no_seq;"
    "CREATE TABLE IF NOT EXISTS T_Audit (Audit_No bigint NOT NULL DEFAULT nextval('t_audit_no_seq'), "
    "Txn_Key text COLLATE \"C\" NOT NULL, Audit_Time text NOT NULL, Table_Name text NOT NULL, "
    "Row_Key text COLLATE \"C\", Action text NOT NULL, Old_Values text, New_Values text, Row_Hash text, "
    "CONSTRAINT t_audit_pkey PRIMARY KEY (Txn_Key, Audit_No));"
    "CREATE INDEX IF NOT EXISTS ix_t_audit_key ON T_Audit (Row_Key);"
    "CREATE TABLE IF NOT EXISTS T_Audit_Txn (Txn_Key text COLLATE \"C\" PRIMARY KEY, Txn_Start text NOT NULL, "
    "Db_User text, App_User text, Workstation text, Client_Addr text, Chain_No bigint UNIQUE, Row_Count bigint, "
    "Rows_Hash text, Prev_Hash text, Link_Hash text);"
    "CREATE INDEX IF NOT EXISTS ix_t_audit_txn_start ON T_Audit_Txn (Txn_Start);"
    "CREATE TABLE IF NOT EXISTS T_Audit_Pending (Txn_Key text COLLATE \"C\" PRIMARY KEY, Txn_Start text NOT NULL, "
    "Db_User text, App_User text, Workstation text, Client_Addr text);"
    "CREATE TABLE IF NOT EXISTS T_Audit_Chain (Id integer PRIMARY KEY, Last_Chain_No bigint NOT NULL, "
    "Last_Hash text NOT NULL, Chained_At timestamptz);"
    "ALTER TABLE T_Audit_Chain ADD COLUMN IF NOT EXISTS Chained_At timestamptz;"
    "CREATE TABLE IF NOT EXISTS T_Audit_Archive (Archive_No integer PRIMARY KEY, Archived_At text, Before_Date text, "
    "Up_To_Chain_No bigint NOT NULL, Last_Hash text NOT NULL, File_Name text, Link_Count bigint, Row_Count bigint)";

QString pgFieldsHash(const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << QStringLiteral("coalesce(%1, '')").arg(f);
    return QStringLiteral("encode(sha256(convert_to(%1, 'UTF8')), 'hex')").arg(parts.join(QStringLiteral(" || chr(31) || ")));
}

// The row hash as an expression of the row's fields.
QString pgRowHash(const QString &no, const QString &table, const QString &rk, const QString &action,
                  const QString &ov, const QString &nv)
{
    return pgFieldsHash({no + QStringLiteral("::text"), QStringLiteral("k"), QStringLiteral("at"),
                         QStringLiteral("'%1'").arg(table), rk, QStringLiteral("'%1'").arg(action), ov, nv});
}

// One transaction, one key: its number and the moment it began (a number
// alone may come again in a database restored elsewhere).
const char kPgTxnKey[] =
    "txid_current()::text || '@' || to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS.US')";
const char kPgStamp[] = "to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS.US')";

QStringList pgFunctions()
{
    const QString definer = QStringLiteral("SECURITY DEFINER SET search_path = public, pg_temp");
    return {
        // The hashes are written out where they are taken: a function call
        // would be planned again at each statement.
        QStringLiteral("DROP FUNCTION IF EXISTS welfare_audit_row_hash(bigint, text, text, text, text, text, text, text), "
                       "welfare_audit_link_hash(text, bigint, text, text, text, text, text, text, bigint, text), "
                       "welfare_audit_txn_key(), welfare_audit_chain_now()"),
        // The transactions waiting, hashed together in the order they began
        // and chained to the tail, their links written in one statement.
        // Whoever holds the tail is left to it (wait false): a commit never
        // waits for another's chaining, and what it could not chain the next
        // one does. The transaction that runs it learns that its own link is
        // written, so that it can refuse to write more rows after it.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_audit_chain_pending(wait boolean) RETURNS integer LANGUAGE plpgsql %1 "
            "AS $f$ "
            "DECLARE prev text; n bigint; me text := %2; "
            "waited tid[]; keys text[]; starts text[]; dbs text[]; givens text[]; stations text[]; addrs text[]; "
            "cnt bigint; rh text; cnts bigint[] := '{}'; rhs text[] := '{}'; nos bigint[] := '{}'; apps text[] := '{}'; "
            "prevs text[] := '{}'; "
            "links text[] := '{}'; last_db text; last_given text; last_app text; "
            "by_login boolean := to_regprocedure('welfare_user_role(text)') IS NOT NULL; "
            "BEGIN "
            "IF wait THEN SELECT Last_Chain_No, Last_Hash INTO n, prev FROM T_Audit_Chain WHERE Id = 1 FOR UPDATE; "
            "ELSE SELECT Last_Chain_No, Last_Hash INTO n, prev FROM T_Audit_Chain WHERE Id = 1 FOR UPDATE SKIP LOCKED; "
            "END IF; "
            "IF NOT FOUND THEN RETURN 0; END IF; "
            "SELECT array_agg(ctid ORDER BY Txn_Start, Txn_Key), array_agg(Txn_Key ORDER BY Txn_Start, Txn_Key), "
            "array_agg(Txn_Start ORDER BY Txn_Start, Txn_Key), array_agg(Db_User ORDER BY Txn_Start, Txn_Key), "
            "array_agg(App_User ORDER BY Txn_Start, Txn_Key), array_agg(Workstation ORDER BY Txn_Start, Txn_Key), "
            "array_agg(Client_Addr ORDER BY Txn_Start, Txn_Key) "
            "INTO waited, keys, starts, dbs, givens, stations, addrs FROM T_Audit_Pending; "
            "IF keys IS NULL THEN "
            "UPDATE T_Audit_Chain SET Chained_At = clock_timestamp() WHERE Id = 1; RETURN 0; END IF; "
            "FOR i IN 1 .. array_length(keys, 1) LOOP "
            // Each transaction's rows counted and hashed in order: one range
            // of the primary key, planned for the key at hand (a plan for
            // any key follows the trail's statistics, which may know a
            // single transaction, and reads the whole trail).
            "SELECT count(*), encode(sha256(convert_to(coalesce(string_agg(Row_Hash, '' ORDER BY Audit_No), ''), "
            "'UTF8')), 'hex') INTO cnt, rh FROM T_Audit WHERE Txn_Key = keys[i] COLLATE \"C\"; "
            "cnts[i] := cnt; rhs[i] := rh; "
            // The program's user: the one whose login this was; the name the
            // session gave only when no user has this login (the owner).
            "IF i = 1 OR dbs[i] IS DISTINCT FROM last_db OR givens[i] IS DISTINCT FROM last_given THEN "
            "last_db := dbs[i]; last_given := givens[i]; last_app := givens[i]; "
            "IF by_login THEN last_app := coalesce((SELECT Username::text FROM T_USER "
            "WHERE welfare_user_role(Username::text) = last_db ORDER BY U_Status = 'A' DESC, ID LIMIT 1), last_app); "
            "END IF; END IF; "
            "n := n + 1; nos[i] := n; apps[i] := last_app; prevs[i] := prev; "
            "prev := %3; "
            "links[i] := prev; "
            "IF keys[i] = me THEN PERFORM set_config('welfare.audit_txn', me || ' chained', true); END IF; "
            "END LOOP; "
            "INSERT INTO T_Audit_Txn (Txn_Key, Txn_Start, Db_User, App_User, Workstation, Client_Addr, Chain_No, "
            "Row_Count, Rows_Hash, Prev_Hash, Link_Hash) "
            "SELECT * FROM unnest(keys, starts, dbs, apps, stations, addrs, nos, cnts, rhs, prevs, links); "
            "DELETE FROM T_Audit_Pending WHERE ctid = ANY (waited); "
            "UPDATE T_Audit_Chain SET Last_Chain_No = n, Last_Hash = prev, Chained_At = clock_timestamp() WHERE Id = 1; "
            // The new head, kept where the database's owner cannot rewrite
            // it: the server's log (LOG reaches it at every log_min_messages
            // setting short of FATAL and PANIC, and no client sees it).
            "RAISE LOG '%4', current_database(), n, prev; "
            "RETURN array_length(keys, 1); END $f$")
            .arg(definer, QLatin1String(kPgTxnKey),
                 pgFieldsHash({"prev", "n::text", "keys[i]", "starts[i]", "dbs[i]", "last_app", "stations[i]",
                               "addrs[i]", "cnts[i]::text", "rhs[i]"}),
                 QLatin1String(kAuditHeadLogFormat)),
        // At commit: chain what waits, this transaction among it, unless the
        // chain was taken less than a moment ago (welfare.audit_chain_every,
        // one second when not set). Under load one commit a second chains
        // the others' transactions with its own, in one statement; a quiet
        // system chains each commit. What waits after the last commit is
        // chained by the next one, or by audit-verify.
        QStringLiteral("CREATE OR REPLACE FUNCTION welfare_audit_chain() RETURNS trigger LANGUAGE plpgsql "
                       "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
                       "BEGIN "
                       "IF EXISTS (SELECT 1 FROM public.T_Audit_Chain WHERE Id = 1 AND Chained_At > clock_timestamp() "
                       "- coalesce(nullif(current_setting('welfare.audit_chain_every', true), '')::interval, "
                       "interval '1 second')) THEN RETURN NULL; END IF; "
                       "PERFORM public.welfare_audit_chain_pending(false); "
                       "RETURN NULL; END $f$"),
    };
}

// A row as the trail keeps it: every column but a secret one.
QString pgRowJson(const AuditedTable &t, const QString &row)
{
    return t.secret ? QStringLiteral("(to_jsonb(%1) - '%2')").arg(row, QString::fromLatin1(t.secret).toLower())
                    : QStringLiteral("row_to_json(%1)").arg(row);
}

// Who and where, the first time a transaction writes the trail (k is its
// key); every statement makes sure of it, so that no setting a session may
// change can leave its rows without a name. A write after the transaction's
// link was written (constraints made immediate; the chaining says so in the
// transaction's own setting) is refused rather than left out of the chain.
const char kPgTxnBegun[] =
    "IF current_setting('welfare.audit_txn', true) = k || ' chained' THEN "
    "RAISE EXCEPTION USING ERRCODE = '55000', MESSAGE = 'audit chain of this transaction already closed'; END IF; "
    "INSERT INTO public.T_Audit_Pending (Txn_Key, Txn_Start, Db_User, App_User, Workstation, Client_Addr) "
    "VALUES (k, to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS.US'), session_user, "
    "nullif(current_setting('welfare.app_user', true), ''), current_setting('application_name'), "
    "coalesce(host(inet_client_addr()), 'local')) ON CONFLICT (Txn_Key) DO NOTHING; ";

// One function per table, run once per insert or delete statement: the
// statement's rows written in one insert with their hashes (a load of
// thousands of rows is one statement, not thousands of calls). Run for every
// statement, so no SET clause (it costs each call
// a settings change): every table and function is named with its schema,
// and no caller's search path can matter.
QString pgTableFunction(const AuditedTable &t)
{
    const QString name = QLatin1String(t.table);
    const auto json = [&](const QString &row) { return pgRowJson(t, row); };
    const auto insert = [&](const QString &action, const QString &rows) {
        return QStringLiteral(
                   "INSERT INTO public.T_Audit (Audit_No, Txn_Key, Audit_Time, Table_Name, Row_Key, Action, Old_Values, "
                   "New_Values, Row_Hash) SELECT z.no, k, at, '%1', z.rk, '%2', z.ov, z.nv, %3 "
                   "FROM (SELECT nextval('public.t_audit_no_seq') AS no, y.* FROM (%4) y) z; ")
            .arg(name, action,
                 pgRowHash(QStringLiteral("z.no"), name, QStringLiteral("z.rk"), action, QStringLiteral("z.ov"),
                           QStringLiteral("z.nv")),
                 rows);
    };
    const QString inserted = QStringLiteral("SELECT %1 AS rk, NULL::text AS ov, %2::text AS nv FROM new_rows n")
                                 .arg(keyExpression(t, QStringLiteral("n"), true), json(QStringLiteral("n")));
    const QString deleted = QStringLiteral("SELECT %1 AS rk, %2::text AS ov, NULL::text AS nv FROM old_rows o")
                                .arg(keyExpression(t, QStringLiteral("o"), true), json(QStringLiteral("o")));
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION welfare_audit_%1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
               "SET search_path = public, pg_temp AS $f$ "
               "DECLARE at text := %2; k text := %3; "
               "BEGIN "
               "IF TG_OP = 'INSERT' THEN %4 ELSE %5 END IF; "
               "IF NOT FOUND THEN RETURN NULL; END IF; "
               "%6"
               "RETURN NULL; END $f$")
        .arg(name.toLower(), QLatin1String(kPgStamp), QLatin1String(kPgTxnKey), insert(QStringLiteral("I"), inserted),
             insert(QStringLiteral("D"), deleted), QLatin1String(kPgTxnBegun));
}

// Updates, row by row: most change one row (a credit line, a status) and a
// row trigger costs them less than a statement's join of before and after.
// The trigger's WHEN leaves out updates that changed nothing.
QString pgUpdateFunction(const AuditedTable &t)
{
    const QString name = QLatin1String(t.table);
    const auto json = [&](const QString &row) { return pgRowJson(t, row); };
    QString newJson = json(QStringLiteral("NEW"));
    if (t.secret)
        newJson = QStringLiteral("(%1 || CASE WHEN OLD.%2 IS DISTINCT FROM NEW.%2 "
                                 "THEN '{\"password_changed\": true}'::jsonb ELSE '{}'::jsonb END)")
                      .arg(newJson, QLatin1String(t.secret));
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION welfare_audit_%1_row() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
               "SET search_path = public, pg_temp AS $f$ "
               "DECLARE k text := %2; at text := %3; "
               "no bigint := nextval('public.t_audit_no_seq'); rk text := %4; ov text := %5::text; nv text := %6::text; "
               "BEGIN "
               "INSERT INTO public.T_Audit (Audit_No, Txn_Key, Audit_Time, Table_Name, Row_Key, Action, Old_Values, "
               "New_Values, Row_Hash) VALUES (no, k, at, '%7', rk, 'U', ov, nv, %8); "
               "%9"
               "RETURN NULL; END $f$")
        .arg(name.toLower(), QLatin1String(kPgTxnKey), QLatin1String(kPgStamp),
             keyExpression(t, QStringLiteral("NEW"), true), json(QStringLiteral("OLD")), newJson, name,
             pgRowHash(QStringLiteral("no"), name, QStringLiteral("rk"), QStringLiteral("U"), QStringLiteral("ov"),
                       QStringLiteral("nv")),
             QLatin1String(kPgTxnBegun));
}

// A trail made before transactions waited apart: its primary key was the
// row number with the transaction's rows in an index of their own, and its
// unchained transactions were rows of T_Audit_Txn. Both are brought over.
void upgradePostgres(Database &db)
{
    if (db.scalar(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 't_audit_pkey' "
                                 "AND conrelid = 't_audit'::regclass"))
            .toString()
            .contains(QLatin1String("(audit_no)"))) {
        db.exec(QStringLiteral("ALTER TABLE T_Audit DROP CONSTRAINT t_audit_pkey"));
        db.exec(QStringLiteral("ALTER TABLE T_Audit ALTER COLUMN Txn_Key SET NOT NULL"));
        db.exec(QStringLiteral("ALTER TABLE T_Audit ADD CONSTRAINT t_audit_pkey PRIMARY KEY (Txn_Key, Audit_No)"));
    }
    db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_t_audit_txn, ix_t_audit_txn_pending"));
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_welfare_audit_chain ON T_Audit_Txn"));
    db.exec(QStringLiteral("INSERT INTO T_Audit_Pending (Txn_Key, Txn_Start, Db_User, App_User, Workstation, "
                           "Client_Addr) SELECT Txn_Key, Txn_Start, Db_User, App_User, Workstation, Client_Addr "
                           "FROM T_Audit_Txn WHERE Chain_No IS NULL"));
    db.exec(QStringLiteral("DELETE FROM T_Audit_Txn WHERE Chain_No IS NULL"));
}

void installPostgres(Database &db)
{
    for (const QString &sql : QString::fromLatin1(kPgTables).split(QLatin1Char(';')))
        db.exec(sql);
    upgradePostgres(db);
    db.exec(QStringLiteral("INSERT INTO T_Audit_Chain (Id, Last_Chain_No, Last_Hash) VALUES (1, 0, ?) "
                           "ON CONFLICT DO NOTHING"),
            {AuditGenesisHash()});
    for (const QString &sql : pgFunctions())
        db.exec(sql);
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_welfare_audit_chain ON T_Audit_Pending"));
    db.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER tg_welfare_audit_chain AFTER INSERT ON T_Audit_Pending "
                           "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION welfare_audit_chain()"));
    for (const AuditedTable &t : auditedTables()) {
        const QString lower = QString::fromLatin1(t.table).toLower();
        db.exec(pgTableFunction(t));
        db.exec(pgUpdateFunction(t));
        const struct { const char *event, *suffix, *tables; } events[] = {
            {"INSERT", "i", "NEW TABLE AS new_rows"},
            {"DELETE", "d", "OLD TABLE AS old_rows"},
        };
        for (const auto &e : events) {
            const QString trigger = QStringLiteral("tg_welfare_audit_%1_%2").arg(lower, QLatin1String(e.suffix));
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(trigger, QLatin1String(t.table)));
            db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 REFERENCING %4 FOR EACH STATEMENT "
                                   "EXECUTE FUNCTION welfare_audit_%5()")
                        .arg(trigger, QLatin1String(e.event), QLatin1String(t.table), QLatin1String(e.tables), lower));
        }
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_welfare_audit_%1_u ON %2").arg(lower, QLatin1String(t.table)));
        db.exec(QStringLiteral("CREATE TRIGGER tg_welfare_audit_%1_u AFTER UPDATE ON %2 FOR EACH ROW "
                               "WHEN (OLD.* IS DISTINCT FROM NEW.*) EXECUTE FUNCTION welfare_audit_%1_row()")
                    .arg(lower, QLatin1String(t.table)));
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION welfare_audit_%1_row() FROM PUBLIC").arg(lower));
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_welfare_audit_%1_id ON %2").arg(lower, QLatin1String(t.table)));
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION welfare_audit_%1() FROM PUBLIC").arg(lower));
    }
    for (const char *f : {"welfare_audit_chain_pending(boolean)", "welfare_audit_chain()"})
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(QLatin1String(f)));
    db.exec(QStringLiteral("REVOKE ALL ON T_Audit, T_Audit_Txn, T_Audit_Pending, T_Audit_Chain, T_Audit_Archive, "
                           "t_audit_no_seq FROM PUBLIC"));
}

// ---- SQLite ----------------------------------------------------------------

const char kSqliteTables[] =
    "CREATE TABLE IF NOT EXISTS T_Audit (Audit_No INTEGER PRIMARY KEY AUTOINCREMENT, Txn_Key TEXT, "
    "Audit_Time TEXT NOT NULL, Table_Name TEXT NOT NULL, Row_Key TEXT, Action TEXT NOT NULL, Old_Values TEXT, "
    "New_Values TEXT, Row_Hash TEXT);"
    "CREATE INDEX IF NOT EXISTS ix_t_audit_txn ON T_Audit (Txn_Key, Audit_No);"
    "CREATE INDEX IF NOT EXISTS ix_t_audit_key ON T_Audit (Row_Key);"
    "CREATE INDEX IF NOT EXISTS ix_t_audit_pending ON T_Audit (Audit_No) WHERE Row_Hash IS NULL;"
    "CREATE TABLE IF NOT EXISTS T_Audit_Txn (Txn_Key TEXT PRIMARY KEY, Txn_Start TEXT NOT NULL, Db_User TEXT, "
    "App_User TEXT, Workstation TEXT, Client_Addr TEXT, Chain_No INTEGER UNIQUE, Row_Count INTEGER, Rows_Hash TEXT, "
    "Prev_Hash TEXT, Link_Hash TEXT);"
    "CREATE INDEX IF NOT EXISTS ix_t_audit_txn_start ON T_Audit_Txn (Txn_Start);"
    // The file's transactions are chained before they commit: nothing waits
    // here; the table is there so that both engines are read alike.
    "CREATE TABLE IF NOT EXISTS T_Audit_Pending (Txn_Key TEXT NOT NULL, Txn_Start TEXT NOT NULL, Db_User TEXT, "
    "App_User TEXT, Workstation TEXT, Client_Addr TEXT);"
    "CREATE TABLE IF NOT EXISTS T_Audit_Chain (Id INTEGER PRIMARY KEY, Last_Chain_No INTEGER NOT NULL, "
    "Last_Hash TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS T_Audit_Archive (Archive_No INTEGER PRIMARY KEY, Archived_At TEXT, Before_Date TEXT, "
    "Up_To_Chain_No INTEGER NOT NULL, Last_Hash TEXT NOT NULL, File_Name TEXT, Link_Count INTEGER, Row_Count INTEGER)";

void installSqlite(Database &db)
{
    for (const QString &sql : QString::fromLatin1(kSqliteTables).split(QLatin1Char(';')))
        db.exec(sql);
    db.exec(QStringLiteral("INSERT INTO T_Audit_Chain (Id, Last_Chain_No, Last_Hash) VALUES (1, 0, ?) "
                           "ON CONFLICT DO NOTHING"),
            {AuditGenesisHash()});
    for (const AuditedTable &t : auditedTables()) {
        QStringList columns;
        QSqlQuery info = db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QLatin1String(t.table)});
        while (info.next())
            columns << info.value(0).toString();
        auto json = [&](const QString &row) {
            QStringList pairs;
            for (const QString &c : columns)
                if (!t.secret || c.compare(QLatin1String(t.secret), Qt::CaseInsensitive) != 0)
                    pairs << QStringLiteral("'%1', %2.%3").arg(c.toLower(), row, c);
            return QStringLiteral("json_object(%1)").arg(pairs.join(QStringLiteral(", ")));
        };
        QString newJson = json(QStringLiteral("NEW"));
        if (t.secret)
            newJson = QStringLiteral("CASE WHEN OLD.%1 IS NOT NEW.%1 THEN json_set(%2, '$.password_changed', json('true')) "
                                     "ELSE %2 END")
                          .arg(QLatin1String(t.secret), newJson);
        QStringList differs;
        for (const QString &c : columns)
            differs << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
        const QString lower = QString::fromLatin1(t.table).toLower();
        const QString stamp = QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now')");
        const struct { const char *event, *suffix; QString when, key, action, ov, nv; } triggers[] = {
            {"INSERT", "i", {}, keyExpression(t, QStringLiteral("NEW"), false), QStringLiteral("I"), QStringLiteral("NULL"),
             json(QStringLiteral("NEW"))},
            {"UPDATE", "u", QStringLiteral(" WHEN ") + differs.join(QStringLiteral(" OR ")),
             keyExpression(t, QStringLiteral("NEW"), false), QStringLiteral("U"), json(QStringLiteral("OLD")), newJson},
            {"DELETE", "d", {}, keyExpression(t, QStringLiteral("OLD"), false), QStringLiteral("D"),
             json(QStringLiteral("OLD")), QStringLiteral("NULL")},
        };
        for (const auto &e : triggers) {
            const QString trigger = QStringLiteral("tg_welfare_audit_%1_%2").arg(lower, QLatin1String(e.suffix));
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger));
            db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN "
                                   "INSERT INTO T_Audit (Audit_Time, Table_Name, Row_Key, Action, Old_Values, New_Values) "
                                   "VALUES (%5, '%3', %6, '%7', %8, %9); END")
                        .arg(trigger, QLatin1String(e.event), QLatin1String(t.table), e.when, stamp, e.key, e.action,
                             e.ov, e.nv));
        }
    }
}

// ---- Verification ----------------------------------------------------------

struct Link {
    QString txnKey;
    qint64 chainNo = 0;
    QStringList fields;   // started, db user, app user, workstation, address
    qint64 rowCount = 0;
    QString rowsHash, prevHash, linkHash;
};

// What one transaction's rows hash to, as found.
struct RowsFound {
    qint64 count = 0;
    QCryptographicHash digest{QCryptographicHash::Sha256};
    QString firstBadRow;
};

QString rowHashOf(const QVariantList &r)
{
    // Audit_No, Txn_Key, Audit_Time, Table_Name, Row_Key, Action, Old_Values, New_Values
    QStringList f;
    for (int i = 0; i < 8; ++i)
        f << text(r.value(i));
    return AuditRowHash(f);
}

QString linkHashOf(const Link &l)
{
    return AuditLinkHash(QStringList{l.prevHash, QString::number(l.chainNo), l.txnKey} + l.fields
                         + QStringList{QString::number(l.rowCount), l.rowsHash});
}

class Verifier {
public:
    explicit Verifier(AuditVerifyResult &out) : m_out(out) {}

    void row(const QVariantList &r)   // the 8 hashed fields, then Row_Hash
    {
        ++m_out.rows;
        const QString key = text(r.value(1));
        RowsFound &found = m_rows[key];
        ++found.count;
        const QString stored = text(r.value(8));
        found.digest.addData(stored.toLatin1());
        if (found.firstBadRow.isEmpty() && !key.isEmpty() && (stored.isEmpty() || rowHashOf(r) != stored))
            found.firstBadRow = QStringLiteral("audit row %1 (%2 %3 %4)%5")
                                    .arg(text(r.value(0)), text(r.value(3)), text(r.value(5)), text(r.value(4)),
                                         stored.isEmpty() ? QStringLiteral(" has no hash") : QStringLiteral(" was changed"));
    }
    void link(Link l) { m_links.push_back(std::move(l)); }

    // Walks the chain from `firstChainNo` and `prevHash`; `tail` is the
    // chain's recorded end (chain number and hash), when known.
    void finish(qint64 firstChainNo, const QString &prevHash, std::optional<std::pair<qint64, QString>> tail)
    {
        std::sort(m_links.begin(), m_links.end(), [](const Link &a, const Link &b) { return a.chainNo < b.chainNo; });
        qint64 expected = firstChainNo;
        QString prev = prevHash;
        QSet<QString> linked;
        for (const Link &l : m_links) {
            linked.insert(l.txnKey);
            if (l.chainNo == 0) {   // committed since the last chaining: the next commit chains it
                m_out.pending += m_rows.count(l.txnKey) ? m_rows.at(l.txnKey).count : 0;
                continue;
            }
            ++m_out.links;
            const QString where = QStringLiteral("link %1 (transaction %2)").arg(l.chainNo).arg(l.txnKey);
            if (l.chainNo != expected)
                problem(QStringLiteral("link %1 is missing: the chain goes on at link %2").arg(expected).arg(l.chainNo));
            if (l.prevHash != prev)
                problem(QStringLiteral("%1 does not follow the link before it (a link was removed, changed or moved)")
                            .arg(where));
            if (linkHashOf(l) != l.linkHash)
                problem(QStringLiteral("%1 was changed").arg(where));
            const auto it = m_rows.find(l.txnKey);
            if (it != m_rows.end() && !it->second.firstBadRow.isEmpty())
                problem(QStringLiteral("%1: %2").arg(where, it->second.firstBadRow));
            const qint64 count = it == m_rows.end() ? 0 : it->second.count;
            const QString hash = it == m_rows.end() ? AuditRowsHashOfNothing()
                                                    : QString::fromLatin1(it->second.digest.result().toHex());
            if (count != l.rowCount)
                problem(QStringLiteral("%1 held %2 rows, %3 are there").arg(where).arg(l.rowCount).arg(count));
            else if (hash != l.rowsHash)
                problem(QStringLiteral("%1: its rows were changed or moved").arg(where));
            expected = l.chainNo + 1;
            prev = l.linkHash;
        }
        for (const auto &[key, found] : m_rows)
            if (key.isEmpty())   // the embedded file's rows written since the program's last save
                m_out.pending += found.count;
            else if (!linked.contains(key))
                problem(QStringLiteral("%1 audit rows of transaction %2 have no link (%3)")
                                            .arg(found.count)
                                            .arg(key, found.firstBadRow.isEmpty() ? QStringLiteral("link removed")
                                                                                  : found.firstBadRow));
        m_out.headChainNo = expected - 1;
        m_out.headHash = prev;
        if (tail && tail->first != expected - 1)
            problem(QStringLiteral("the chain ends at link %1, its recorded end is link %2 (links at the end were "
                                   "removed or added)")
                        .arg(expected - 1)
                        .arg(tail->first));
        else if (tail && tail->second != prev)
            problem(QStringLiteral("the chain's last link %1 does not hash to its recorded end (the last link or the "
                                   "record of the last archive was changed)")
                        .arg(expected - 1));
    }

    static QString AuditRowsHashOfNothing() { return hexSha256(QByteArray()); }

private:
    void problem(const QString &what) { m_out.problem(what); }

    AuditVerifyResult &m_out;
    std::map<QString, RowsFound> m_rows;
    std::vector<Link> m_links;
};

// Streams the rows of a statement in batches, so that a trail of millions
// of rows is read without holding it all (PostgreSQL: a cursor in the
// caller's transaction).
void forEachRow(Database &db, const QString &sql, const std::function<void(const QVariantList &)> &each)
{
    if (db.isPostgres()) {
        db.exec(QStringLiteral("DECLARE welfare_audit_cursor NO SCROLL CURSOR FOR ") + sql);
        for (;;) {
            QSqlQuery q(db.handle());
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("FETCH FORWARD 5000 FROM welfare_audit_cursor")))
                throw DbError(q.lastError().text(), sql);
            int n = 0;
            while (q.next()) {
                ++n;
                QVariantList r;
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i);
                each(r);
            }
            if (n == 0)
                break;
        }
        db.exec(QStringLiteral("CLOSE welfare_audit_cursor"));
        return;
    }
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DbError(q.lastError().text(), sql);
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        each(r);
    }
}

const char kRowColumns[] =
    "Audit_No, Txn_Key, Audit_Time, Table_Name, Row_Key, Action, Old_Values, New_Values, Row_Hash";
const char kLinkColumns[] = "Txn_Key, Chain_No, Txn_Start, Db_User, App_User, Workstation, Client_Addr, Row_Count, "
                            "Rows_Hash, Prev_Hash, Link_Hash";

Link linkFrom(const QVariantList &r)
{
    Link l;
    l.txnKey = text(r.value(0));
    l.chainNo = r.value(1).toLongLong();
    for (int i = 2; i <= 6; ++i)
        l.fields << text(r.value(i));
    l.rowCount = r.value(7).toLongLong();
    l.rowsHash = text(r.value(8));
    l.prevHash = text(r.value(9));
    l.linkHash = text(r.value(10));
    return l;
}

QString nowUtc(Database &db)
{
    return db.scalar(db.isPostgres() ? QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE 'UTC', "
                                                      "'YYYY-MM-DD HH24:MI:SS.US')")
                                     : QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%f', 'now')"))
        .toString();
}

// gzip file of JSON lines.
class GzipLines {
public:
    GzipLines(const QString &path, const char *mode) : m_file(gzopen(QFile::encodeName(path).constData(), mode))
    {
        if (!m_file)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    // A new file of its owner's only; an archive is never written over.
    static std::unique_ptr<GzipLines> createPrivate(const QString &path)
    {
        const int fd = OpenPrivateFile(path, O_EXCL);
        const gzFile file = gzdopen(fd, "wb9");
        if (!file) {
            ::close(fd);
            QFile::remove(path);
            throw std::runtime_error("cannot open " + path.toStdString());
        }
        return std::unique_ptr<GzipLines>(new GzipLines(file));
    }
    ~GzipLines()
    {
        if (m_file)
            gzclose(m_file);
    }
    void write(const QJsonObject &o)
    {
        const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        if (gzwrite(m_file, line.constData(), static_cast<unsigned>(line.size())) != line.size())
            throw std::runtime_error("cannot write the archive file");
    }
    bool read(QJsonObject &o)
    {
        QByteArray line;
        char buf[65536];
        for (;;) {
            if (!gzgets(m_file, buf, sizeof buf))
                break;
            line += buf;
            if (line.endsWith('\n'))
                break;
        }
        if (line.isEmpty())
            return false;
        QJsonParseError error;
        o = QJsonDocument::fromJson(line, &error).object();
        if (error.error != QJsonParseError::NoError)
            throw std::runtime_error("the archive file is damaged");
        return true;
    }
    void close()
    {
        if (gzclose(m_file) != Z_OK) {
            m_file = nullptr;
            throw std::runtime_error("cannot finish the archive file");
        }
        m_file = nullptr;
    }

private:
    explicit GzipLines(gzFile file) : m_file(file) {}
    gzFile m_file;
};

const char *const kRowNames[] = {"audit_no", "txn_key", "audit_time", "table_name", "row_key",
                                 "action",   "old_values", "new_values", "row_hash"};
const char *const kLinkNames[] = {"txn_key",   "chain_no", "txn_start", "db_user",  "app_user",  "workstation",
                                  "client_addr", "row_count", "rows_hash", "prev_hash", "link_hash"};

// One line of an archive file: a link's or a row's fields under their
// names, each kept as the text it was hashed as (NULL stays null).
QJsonObject archiveLine(const char *kind, const char *const names[], int count, const QVariantList &r)
{
    QJsonObject o{{"kind", QLatin1String(kind)}};
    for (int i = 0; i < count; ++i)
        o.insert(QLatin1String(names[i]), r.value(i).isNull() ? QJsonValue() : QJsonValue(r.value(i).toString()));
    return o;
}

QVariantList fieldsOf(const QJsonObject &o, const char *const names[], int count)
{
    QVariantList r;
    for (int i = 0; i < count; ++i) {
        const QJsonValue value = o.value(QLatin1String(names[i]));
        r << (value.isString() ? QVariant(value.toString()) : QVariant());
    }
    return r;
}

} // namespace

void AuditVerifyResult::problem(const QString &what)
{
    if (problems.isEmpty())
        firstBroken = what;
    problems << what;
}

QString AuditRowHash(const QStringList &fields) { return hexSha256(fields.join(kUnit).toUtf8()); }
QString AuditLinkHash(const QStringList &fields) { return hexSha256(fields.join(kUnit).toUtf8()); }
QString AuditGenesisHash() { return QString(64, QLatin1Char('0')); }

void InstallAuditTrail(Database &db)
{
    if (db.isPostgres()) {
        installPostgres(db);
        GrantAuditReading(db);
    } else {
        installSqlite(db);
    }
}

QStringList AuditedTableNames()
{
    QStringList out;
    for (const AuditedTable &t : auditedTables())
        out << QLatin1String(t.table);
    return out;
}

bool KeepsAuditTrail(Database &db) { return HasTable(db, QStringLiteral("T_Audit_Txn")); }

QList<std::pair<QString, QString>> AuditTriggers(Database &db)
{
    QList<std::pair<QString, QString>> out;
    for (const AuditedTable &t : auditedTables())
        for (const char *suffix : {"i", "u", "d"})
            out.append({QStringLiteral("tg_welfare_audit_%1_%2").arg(QString::fromLatin1(t.table).toLower(),
                                                                       QLatin1String(suffix)),
                        QLatin1String(t.table)});
    if (db.isPostgres())
        out.append({QStringLiteral("tg_welfare_audit_chain"), QStringLiteral("T_Audit_Pending")});
    return out;
}

qint64 AuditMark(Database &db)
{
    if (!db.keepsAuditTrail())
        return -1;
    if (db.isPostgres())
        return 0;
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Audit_No), 0) FROM T_Audit")).toLongLong();
}

void ChainPendingAudit(Database &db, qint64 mark)
{
    if (db.isPostgres() || mark < 0)
        return;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Audit_No, Audit_Time, Table_Name, Row_Key, Action, Old_Values, "
                                         "New_Values FROM T_Audit WHERE Row_Hash IS NULL ORDER BY Audit_No"));
    QList<QVariantList> outside, ours;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < 7; ++i)
            r << q.value(i);
        (r.value(0).toLongLong() > mark ? ours : outside) << r;
    }
    if (outside.isEmpty() && ours.isEmpty())
        return;
    QSqlQuery tail = db.exec(QStringLiteral("SELECT Last_Chain_No, Last_Hash FROM T_Audit_Chain WHERE Id = 1"));
    if (!tail.next())
        throw DbError(QStringLiteral("the audit chain has no tail row"));
    qint64 chainNo = tail.value(0).toLongLong();
    QString prev = tail.value(1).toString();
    const QString station = ApplicationName();
    const QString osUser = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    for (const QList<QVariantList> *group : {&outside, &ours}) {
        if (group->isEmpty())
            continue;
        const bool mine = group == &ours;
        Link l;
        l.chainNo = ++chainNo;
        l.txnKey = QStringLiteral("sqlite-%1").arg(l.chainNo);
        // Who wrote rows outside the program is not known; the file's owner is.
        l.fields = {text(group->first().value(1)), osUser, mine ? db.auditUser() : QString(),
                    mine ? station : QString(), QStringLiteral("local")};
        l.rowCount = group->size();
        QCryptographicHash digest(QCryptographicHash::Sha256);
        QSqlQuery update = db.prepare(QStringLiteral("UPDATE T_Audit SET Txn_Key = ?, Row_Hash = ? WHERE Audit_No = ?"));
        for (const QVariantList &r : *group) {
            const QString hash = AuditRowHash({text(r.value(0)), l.txnKey, text(r.value(1)), text(r.value(2)),
                                               text(r.value(3)), text(r.value(4)), text(r.value(5)), text(r.value(6))});
            digest.addData(hash.toLatin1());
            Database::run(update, {l.txnKey, hash, r.value(0)});
        }
        l.rowsHash = QString::fromLatin1(digest.result().toHex());
        l.prevHash = prev;
        l.linkHash = linkHashOf(l);
        db.exec(QStringLiteral("INSERT INTO T_Audit_Txn (Txn_Key, Txn_Start, Db_User, App_User, Workstation, "
                               "Client_Addr, Chain_No, Row_Count, Rows_Hash, Prev_Hash, Link_Hash) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {l.txnKey, l.fields[0], l.fields[1], l.fields[2], l.fields[3], l.fields[4], l.chainNo, l.rowCount,
                 l.rowsHash, l.prevHash, l.linkHash});
        prev = l.linkHash;
    }
    db.exec(QStringLiteral("UPDATE T_Audit_Chain SET Last_Chain_No = ?, Last_Hash = ? WHERE Id = 1"), {chainNo, prev});
}

void ChainAuditNow(Database &db)
{
    // SQLite: an empty write transaction chains what waits at its commit.
    Transaction tx(db);
    if (db.isPostgres())
        db.exec(QStringLiteral("SELECT welfare_audit_chain_pending(true)"));
    tx.commit();
}

AuditVerifyResult VerifyAuditTrail(Database &db)
{
    AuditVerifyResult out;
    Verifier v(out);
    Transaction snapshot(db, Transaction::Mode::ReadSnapshot);
    qint64 first = 1;
    QString prev = AuditGenesisHash();
    QSqlQuery archive = db.exec(QStringLiteral("SELECT Up_To_Chain_No, Last_Hash FROM T_Audit_Archive "
                                               "ORDER BY Up_To_Chain_No DESC LIMIT 1"));
    if (archive.next()) {
        first = archive.value(0).toLongLong() + 1;
        prev = archive.value(1).toString();
    }
    std::optional<std::pair<qint64, QString>> tail;
    QSqlQuery t = db.exec(QStringLiteral("SELECT Last_Chain_No, Last_Hash FROM T_Audit_Chain WHERE Id = 1"));
    if (t.next())
        tail = std::make_pair(t.value(0).toLongLong(), t.value(1).toString());
    forEachRow(db, QStringLiteral("SELECT %1 FROM T_Audit ORDER BY Txn_Key, Audit_No").arg(QLatin1String(kRowColumns)),
               [&](const QVariantList &r) { v.row(r); });
    forEachRow(db, QStringLiteral("SELECT %1 FROM T_Audit_Txn").arg(QLatin1String(kLinkColumns)),
               [&](const QVariantList &r) { v.link(linkFrom(r)); });
    // Committed, not chained yet: no link, their rows counted as waiting.
    forEachRow(db, QStringLiteral("SELECT Txn_Key FROM T_Audit_Pending"), [&](const QVariantList &r) {
        Link l;
        l.txnKey = text(r.value(0));
        v.link(std::move(l));
    });
    v.finish(first, prev, tail);
    return out;
}

AuditArchiveResult ArchiveAuditTrail(Database &db, const QString &beforeIso, const QString &file)
{
    AuditArchiveResult out;
    Transaction tx(db);
    // One archiving at a time (the embedded file's write lock does the
    // same): a second waits here, then finds the cut already archived and
    // writes no file and no record of its own.
    if (db.isPostgres())
        db.exec(QStringLiteral("LOCK TABLE T_Audit_Archive IN SHARE ROW EXCLUSIVE MODE"));
    // New transactions chain on while the old ones are written out; the
    // cut is a whole prefix of the chain: every link up to the first one
    // that began on or after the date.
    const QVariant firstKept = db.scalar(
        QStringLiteral("SELECT MIN(Chain_No) FROM T_Audit_Txn WHERE Chain_No IS NOT NULL AND Txn_Start >= ?"), {beforeIso});
    const qint64 upTo = firstKept.isNull()
                            ? db.scalar(QStringLiteral("SELECT COALESCE(MAX(Chain_No), 0) FROM T_Audit_Txn")).toLongLong()
                            : firstKept.toLongLong() - 1;
    QSqlQuery from = db.exec(QStringLiteral("SELECT Up_To_Chain_No, Last_Hash FROM T_Audit_Archive "
                                            "ORDER BY Up_To_Chain_No DESC LIMIT 1"));
    qint64 first = 1;
    QString prev = AuditGenesisHash();
    if (from.next()) {
        first = from.value(0).toLongLong() + 1;
        prev = from.value(1).toString();
    }
    if (upTo < first)
        return out;
    // The file is new and its owner's only (it holds what the trail holds:
    // names, citizen IDs); it is gone again unless the archiving commits.
    std::unique_ptr<GzipLines> archiveFile = GzipLines::createPrivate(file);
    struct Unless {
        const QString &file;
        bool committed = false;
        ~Unless()
        {
            if (!committed)
                QFile::remove(file);
        }
    } removeFile{file};
    GzipLines &gz = *archiveFile;
    gz.write(QJsonObject{{"kind", "velmora-welfare audit archive"}, {"first_chain_no", first}, {"prev_hash", prev},
                         {"up_to_chain_no", upTo}});
    QString last;
    forEachRow(db,
               QStringLiteral("SELECT %1 FROM T_Audit_Txn WHERE Chain_No BETWEEN %2 AND %3 ORDER BY Chain_No")
                   .arg(QLatin1String(kLinkColumns))
                   .arg(first)
                   .arg(upTo),
               [&](const QVariantList &r) {
                   gz.write(archiveLine("link", kLinkNames, 11, r));
                   ++out.links;
                   last = text(r.value(10));
               });
    forEachRow(db,
               QStringLiteral("SELECT %1 FROM T_Audit WHERE Txn_Key IN (SELECT Txn_Key FROM T_Audit_Txn "
                              "WHERE Chain_No BETWEEN %2 AND %3) ORDER BY Txn_Key, Audit_No")
                   .arg(QLatin1String(kRowColumns))
                   .arg(first)
                   .arg(upTo),
               [&](const QVariantList &r) {
                   gz.write(archiveLine("row", kRowNames, 9, r));
                   ++out.rows;
               });
    gz.close();
    // The file is complete before anything leaves the database.
    db.exec(QStringLiteral("DELETE FROM T_Audit WHERE Txn_Key IN (SELECT Txn_Key FROM T_Audit_Txn "
                           "WHERE Chain_No BETWEEN ? AND ?)"),
            {first, upTo});
    db.exec(QStringLiteral("DELETE FROM T_Audit_Txn WHERE Chain_No BETWEEN ? AND ?"), {first, upTo});
    db.exec(QStringLiteral("INSERT INTO T_Audit_Archive (Archive_No, Archived_At, Before_Date, Up_To_Chain_No, "
                           "Last_Hash, File_Name, Link_Count, Row_Count) SELECT COALESCE(MAX(Archive_No), 0) + 1, ?, ?, "
                           "?, ?, ?, ?, ? FROM T_Audit_Archive"),
            {nowUtc(db), beforeIso, upTo, last, file, out.links, out.rows});
    tx.commit();
    removeFile.committed = true;
    out.upToChainNo = upTo;
    out.lastHash = last;
    return out;
}

AuditVerifyResult VerifyAuditArchive(const QString &file)
{
    AuditVerifyResult out;
    Verifier v(out);
    GzipLines gz(file, "rb");
    QJsonObject o;
    if (!gz.read(o) || o.value(QLatin1String("kind")).toString() != QLatin1String("velmora-welfare audit archive"))
        throw std::runtime_error("not an audit archive file");
    const qint64 first = o.value(QLatin1String("first_chain_no")).toInteger();
    const QString prev = o.value(QLatin1String("prev_hash")).toString();
    const qint64 upTo = o.value(QLatin1String("up_to_chain_no")).toInteger();
    QString lastHash;
    while (gz.read(o)) {
        const QString kind = o.value(QLatin1String("kind")).toString();
        if (kind == QLatin1String("link")) {
            const QVariantList r = fieldsOf(o, kLinkNames, 11);
            v.link(linkFrom(r));
            lastHash = text(r.value(10));
        } else {
            v.row(fieldsOf(o, kRowNames, 9));
        }
    }
    v.finish(first, prev, std::make_pair(upTo, lastHash));
    return out;
}

} // namespace welfare
