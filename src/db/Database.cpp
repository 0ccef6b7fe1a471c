#include "db/Database.h"
#include "common/Utility.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <sqlite3.h>

namespace welfare {

namespace {

class QueryClock : public ServerClock {
public:
    QDateTime now(Database &db) override
    {
        const QString sql = db.isPostgres()
            ? QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
            : QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
        return QDateTime::fromString(db.scalar(sql).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

class FixedClock : public ServerClock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now(Database &) override { return m_at; }

private:
    QDateTime m_at;
};

int thaiCompare(void *collator, int la, const void *a, int lb, const void *b)
{
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lb);
    return static_cast<QCollator *>(collator)->compare(sa, sb);
}

void deleteCollator(void *collator) { delete static_cast<QCollator *>(collator); }

QString describe(const QSqlError &e) { return e.text().trimmed(); }

// Bound text without what no column can hold (PostgreSQL text cannot hold
// NUL; the driver would cut the statement short at it).
QVariant boundValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && !v.isNull()) {
        const QString text = v.toString();
        const QString kept = StripControlCharacters(text);
        return kept.size() == text.size() ? v : QVariant(kept);
    }
    return v;
}

} // namespace

std::shared_ptr<ServerClock> MakeFixedClock(const QDateTime &at) { return std::make_shared<FixedClock>(at); }

Database::Database(const ConnectionSettings &settings)
    : m_settings(settings),
      m_connectionName(QStringLiteral("welfare-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_clock(std::make_shared<QueryClock>())
{
}

std::unique_ptr<Database> Database::open(const QString &url)
{
    ConnectionSettings s;
    try {
        s = ConnectionSettings::fromUrl(url);
    } catch (const std::exception &e) {
        throw DbError(QString::fromUtf8(e.what()), MaskedUrl(url));
    }
    return open(s);
}

std::unique_ptr<Database> Database::open(const ConnectionSettings &settings)
{
    std::unique_ptr<Database> db(new Database(settings));
    QSqlDatabase h;
    if (settings.engine == Engine::Sqlite) {
        QDir().mkpath(QFileInfo(settings.sqlitePath).absolutePath());
        h = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->m_connectionName);
        h.setDatabaseName(settings.sqlitePath);
        h.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        h = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), db->m_connectionName);
        h.setHostName(settings.host);
        h.setPort(settings.port);
        h.setUserName(settings.user);
        h.setPassword(settings.password);
        h.setDatabaseName(settings.databaseName);
    }
    if (!h.open())
        throw DbError(describe(h.lastError()), settings.engine == Engine::Sqlite ? settings.sqlitePath : settings.host);
    if (settings.engine == Engine::Sqlite)
        db->configureSqlite();
    else   // "already exists, skipping" and the like are no news to anyone
        db->exec(QStringLiteral("SET client_min_messages TO warning"));
    return db;
}

void Database::configureSqlite()
{
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA busy_timeout=15000"));
    const QVariant v = handle().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
        auto *raw = *static_cast<sqlite3 *const *>(v.data());
        // Names sort in Thai dictionary order, as the PostgreSQL ICU collation does.
        auto *collator = new QCollator(QLocale(QLocale::Thai, QLocale::Thailand));
        sqlite3_create_collation_v2(raw, "thai", SQLITE_UTF8, collator, thaiCompare, deleteCollator);
    }
}

Database::~Database()
{
    {
        QSqlDatabase h = QSqlDatabase::database(m_connectionName, false);
        if (h.isOpen())
            h.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    // PostgreSQL cannot prepare utility statements (BEGIN, CREATE, ...);
    // a statement without values runs as it stands.
    if (binds.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(describe(q.lastError()), sql, q.lastError().nativeErrorCode());
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(describe(q.lastError()), sql);
    for (const QVariant &b : binds)
        q.addBindValue(boundValue(b));
    if (!q.exec())
        throw DbError(describe(q.lastError()), sql, q.lastError().nativeErrorCode());
    return q;
}

QSqlQuery Database::prepare(const QString &sql)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(describe(q.lastError()), sql);
    return q;
}

void Database::run(QSqlQuery &prepared, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        prepared.bindValue(i, boundValue(binds.at(i)));
    if (!prepared.exec())
        throw DbError(describe(prepared.lastError()), prepared.lastQuery(), prepared.lastError().nativeErrorCode());
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = exec(sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

int Database::change(const QString &sql, const QVariantList &binds)
{
    return exec(sql, binds).numRowsAffected();
}

QDateTime Database::serverNow() { return m_clock->now(*this); }

void Database::setClock(std::shared_ptr<ServerClock> clock) { m_clock = std::move(clock); }

QString Database::forUpdate() const { return isPostgres() ? QStringLiteral(" FOR UPDATE") : QString(); }

QString Database::prefixMatch(const QString &column) const
{
    // PostgreSQL keeps codes and names in citext, whose LIKE cannot use a
    // btree index; the lower-case pattern index serves this form instead.
    if (isPostgres())
        return QStringLiteral("lower(%1::text) LIKE lower(?::text)").arg(column);
    return column + QStringLiteral(" LIKE ?");
}

QString Database::thaiOrder(const QString &column) const { return column + QStringLiteral(" COLLATE thai"); }

} // namespace welfare
