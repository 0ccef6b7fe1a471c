#pragma once
// One connection to the welfare database, SQLite or PostgreSQL, and the only
// place that knows how the two engines differ.
#include "db/ConnectionSettings.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>

namespace welfare {

class Database;

// Makes the folder of an embedded file (its owner's only, when new) and the
// file itself readable and writable by its owner only.
void PrepareSqliteFile(const QString &path);

// The database server's "now". The program asks the server; a test installs
// a fixed clock, and the program's logic does not know the difference.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual QDateTime now(Database &db) = 0;
};
std::shared_ptr<ServerClock> MakeFixedClock(const QDateTime &at);

class Database {
public:
    // Opens the connection; throws DbError when it cannot be opened.
    static std::unique_ptr<Database> open(const ConnectionSettings &settings);
    static std::unique_ptr<Database> open(const QString &url);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Engine engine() const { return m_settings.engine; }
    bool isPostgres() const { return m_settings.engine == Engine::Postgres; }
    const ConnectionSettings &settings() const { return m_settings; }
    QSqlDatabase handle() const;

    // Runs one statement with positional ("?") bound values; throws DbError.
    // A statement with values is prepared once per connection and kept
    // (PostgreSQL would otherwise parse, plan and drop it on every call);
    // the returned query holds its own copy of the rows, so it stays valid
    // while the same statement runs again.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {});
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
    // Number of rows the statement changed.
    int change(const QString &sql, const QVariantList &binds = {});
    // Appends many rows to one table within the caller's transaction, as
    // fast as the engine takes them: COPY on PostgreSQL, INSERTs of many
    // rows each on SQLite. Values are sent as data, never as SQL text.
    void bulkInsert(const QString &table, const QStringList &columns, const QList<QVariantList> &rows);
    // For statements run many times with different values (bulk loads).
    QSqlQuery prepare(const QString &sql);
    static void run(QSqlQuery &prepared, const QVariantList &binds);

    // The server's time, read once per transaction: every row a write
    // stamps carries the same moment, as PostgreSQL's own clock does.
    QDateTime serverNow();
    void setClock(std::shared_ptr<ServerClock> clock);
    std::shared_ptr<ServerClock> clock() const { return m_clock; }
    // libpq's PGconn of a PostgreSQL connection (nothing on SQLite).
    void *nativePostgres() const;
    // The server this connection reached, of the several its settings may
    // list: "host", or "host:port" when they list more than one; "localhost"
    // for the embedded file.
    QString hostInUse() const;

    // Called by Transaction when it begins and ends.
    void transactionBegun();
    void transactionEnded();

    // Closes and opens the connection again (after the server dropped it);
    // statements prepared on the old connection are forgotten.
    void reopen();
    // True when the server is no longer there for this connection (it was
    // restarted, the backend was ended, the network cut). A statement that
    // finds it so outside a transaction reopens the connection and runs
    // again; inside one it fails with kConnectionLostMessage (nothing of the
    // transaction was kept) and the connection is reopened before the next
    // statement.
    bool connectionLost();
    // True when a PostgreSQL server of these settings answers at all (it may
    // still refuse a login).
    static bool serverAnswers(const ConnectionSettings &settings);
    // The program's user at this workstation, for the audit trail (the
    // embedded file's links; on a server, the name an owner's session
    // gives, the users' own logins being known to the server).
    void setAuditUser(const QString &user);
    const QString &auditUser() const { return m_auditUser; }
    // True once the database keeps the audit trail.
    bool keepsAuditTrail();
    // Read from a standby (a server in recovery): the commit time, in this
    // workstation's local time, of the last change it has replayed (an invalid
    // time while it has replayed none since it started). Nothing on a
    // primary or an embedded file.
    std::optional<QDateTime> standbyReplayTime();
    // How many prepared statements the connection keeps.
    int preparedStatements() const { return static_cast<int>(m_statements.size()); }

    // Dialect seam ------------------------------------------------------
    // Appended to a SELECT that reads rows about to be changed. SQLite needs
    // nothing: its write transactions already hold the database lock.
    QString forUpdate() const;
    // A case-insensitive prefix match of one column against one bound value
    // ("text%"), written so that the engine can use its index.
    QString prefixMatch(const QString &column) const;
    // "ORDER BY" term that sorts names in Thai dictionary order.
    QString thaiOrder(const QString &column) const;

private:
    void readWhole(QSqlQuery &q) const;
    explicit Database(const ConnectionSettings &settings);
    void openHandle();
    void configureSqlite();
    bool keptPrepared(const QString &sql) const;
    // PostgreSQL: the statement and its values in one round trip, planned
    // for these values and dropped at once; nothing when the connection
    // cannot take it now.
    std::optional<QSqlQuery> execOnServer(const QString &sql, const QVariantList &binds);
    QSqlQuery &cachedStatement(const QString &sql);
    QSqlQuery execOnce(const QString &sql, const QVariantList &binds);
    QVariant scalarOnce(const QString &sql, const QVariantList &binds);
    int changeOnce(const QString &sql, const QVariantList &binds);
    void bulkInsertOnce(const QString &table, const QStringList &columns, const QList<QVariantList> &rows);
    // Runs one statement's work with the reconnection rules above.
    template <class Work>
    auto reconnecting(const QString &sql, Work &&work) -> decltype(work());
    void runCached(QSqlQuery &q, const QString &sql, const QVariantList &binds);
    // Reopens a lost connection and records it in the error log (time,
    // reason, the host reached); a server that answers but refuses the
    // login again gives kLoginRevokedMessage.
    void reconnect(const QString &reason);

    struct Prepared {
        QSqlQuery query;
        quint64 lastUse = 0;
    };

    ConnectionSettings m_settings;
    QString m_connectionName;
    std::shared_ptr<ServerClock> m_clock;
    std::unordered_map<QString, Prepared> m_statements;
    quint64 m_uses = 0;
    int m_transactions = 0;
    bool m_lost = false; // a statement inside a transaction found the connection gone
    QString m_lostReason; // what the statement that found it so was told
    QDateTime m_transactionNow;
    QString m_auditUser;
    bool m_keepsAuditTrail = false;
};

} // namespace welfare
