#include "db/Database.h"
#include "common/Utility.h"
#include "db/AuditTrail.h"
#include "db/ErrorLog.h"
#include "db/PrivateFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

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

// Thai dictionary order for SQLite. A sort compares the same few thousand
// names over and over; their collation keys are made once and kept, so a
// comparison is two look-ups and a byte comparison.
struct ThaiCollation {
    QCollator collator{QLocale(QLocale::Thai, QLocale::Thailand)};
    QHash<QByteArray, QCollatorSortKey> keys;

    const QCollatorSortKey &key(const void *text, int length)
    {
        const QByteArray utf8 = QByteArray::fromRawData(static_cast<const char *>(text), length);
        auto it = keys.constFind(utf8);
        if (it != keys.constEnd())
            return *it;
        if (keys.size() > 50000)
            keys.clear();
        return *keys.insert(QByteArray(utf8.constData(), utf8.size()),
                            collator.sortKey(QString::fromUtf8(utf8)));
    }
};

int thaiCompare(void *collation, int la, const void *a, int lb, const void *b)
{
    auto *c = static_cast<ThaiCollation *>(collation);
    const QCollatorSortKey ka = c->key(a, la);
    return ka.compare(c->key(b, lb));
}

void deleteCollation(void *collation) { delete static_cast<ThaiCollation *>(collation); }

QString describe(const QSqlError &e) { return e.text().trimmed(); }

// The rows of one execution of a kept statement, copied out so that the
// statement can run again while the caller still reads them.
class BufferedResult : public QSqlResult {
public:
    // Rows read by libpq itself (see Database::execOnServer).
    BufferedResult(const QSqlDriver *driver, const QString &sql, QSqlRecord record, QList<QVariantList> rows,
                   int affected, bool select)
        : QSqlResult(driver), m_record(std::move(record)), m_rows(std::move(rows)), m_affected(affected)
    {
        setQuery(sql);
        setSelect(select);
        setActive(true);
    }
    BufferedResult(const QSqlDriver *driver, QSqlQuery &from, const QString &sql) : QSqlResult(driver)
    {
        setQuery(sql);
        setSelect(from.isSelect());
        setActive(true);
        if (from.isSelect()) {
            m_record = from.record();
            const int columns = m_record.count();
            while (from.next()) {
                QVariantList row;
                row.reserve(columns);
                for (int i = 0; i < columns; ++i)
                    row << from.value(i);
                m_rows << std::move(row);
            }
        } else {
            m_affected = from.numRowsAffected();
        }
    }

protected:
    QVariant data(int i) override { return m_rows.at(at()).value(i); }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString &) override { return false; }
    bool fetch(int i) override
    {
        if (i < 0 || i >= m_rows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(static_cast<int>(m_rows.size()) - 1); }
    int size() override { return isSelect() ? static_cast<int>(m_rows.size()) : -1; }
    int numRowsAffected() override { return m_affected; }
    QSqlRecord record() const override { return m_record; }

private:
    QSqlRecord m_record;
    QList<QVariantList> m_rows;
    int m_affected = -1;
};

// libpq's connection under the driver, or null.
PGconn *libpqConnection(const QSqlDatabase &db)
{
    const QVariant native = db.driver()->handle();
    // Qt names the handle's type after libpq's struct (pg_conn*), not its typedef.
    if (!native.isValid()
        || (qstrcmp(native.typeName(), "pg_conn*") != 0 && qstrcmp(native.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(native.data());
}

// Statements kept per connection. Texts built with a varying number of
// placeholders could grow the set without end; the least used go first.
constexpr int kKeptStatements = 256;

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
        PrepareSqliteFile(settings.sqlitePath);
        h = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->m_connectionName);
        h.setDatabaseName(settings.sqlitePath);
        h.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        h = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), db->m_connectionName);
        h.setHostName(settings.host);
        h.setPort(settings.hostPorts.isEmpty() ? settings.port : -1);   // else in the options
        h.setUserName(settings.user);
        h.setPassword(settings.password);
        h.setDatabaseName(settings.databaseName);
        try {
            h.setConnectOptions(settings.connectOptions());
        } catch (const std::exception &e) {
            throw DbError(QString::fromUtf8(e.what()), settings.host);
        }
    }
    db->openHandle();
    return db;
}

void *Database::nativePostgres() const { return isPostgres() ? libpqConnection(handle()) : nullptr; }

QString Database::hostInUse() const
{
    if (!isPostgres())
        return QStringLiteral("localhost");
    PGconn *conn = libpqConnection(handle());
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return m_settings.host;
    const QString host = QString::fromUtf8(PQhost(conn));
    return m_settings.host.contains(u',') ? host + QLatin1Char(':') + QString::fromUtf8(PQport(conn)) : host;
}

void PrepareSqliteFile(const QString &path)
{
    // The embedded file is one workstation user's: a new folder is theirs
    // alone, and the file (whose mode SQLite gives its journal files too)
    // is readable by them only.
    MakePrivateFolderFor(path);
    if (!QFileInfo::exists(path)) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void Database::openHandle()
{
    QSqlDatabase h = handle();
    if (!h.open())
        throw DbError(describe(h.lastError()), isPostgres() ? m_settings.host : m_settings.sqlitePath);
    if (!isPostgres())
        configureSqlite();
    else {   // "already exists, skipping" and the like are no news to anyone
        exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    if (isPostgres() && !m_auditUser.isEmpty())
        exec(QStringLiteral("SELECT set_config('welfare.app_user', ?, false)"), {m_auditUser});
}

void Database::setAuditUser(const QString &user)
{
    m_auditUser = user;
    if (isPostgres())
        exec(QStringLiteral("SELECT set_config('welfare.app_user', ?, false)"), {user});
}

bool Database::keepsAuditTrail()
{
    // Only a yes is kept: the trail arrives with a migration on this very
    // connection, and never goes.
    if (!m_keepsAuditTrail)
        m_keepsAuditTrail = KeepsAuditTrail(*this);
    return m_keepsAuditTrail;
}

void Database::reopen()
{
    m_statements.clear();
    m_transactions = 0;
    m_transactionNow = {};
    handle().close();
    openHandle();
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
        sqlite3_create_collation_v2(raw, "thai", SQLITE_UTF8, new ThaiCollation, thaiCompare, deleteCollation);
    }
}

Database::~Database()
{
    m_statements.clear();
    {
        QSqlDatabase h = QSqlDatabase::database(m_connectionName, false);
        if (h.isOpen())
            h.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

const char16_t kConnectionLostMessage[] =
    u"การติดต่อกับฐานข้อมูลขาดหายไป รายการนี้ยังไม่ได้บันทึก\rระบบติดต่อฐานข้อมูลใหม่แล้ว กรุณาทำรายการนี้อีกครั้ง";
const char16_t kConnectionLostAtCommitMessage[] =
    u"การติดต่อกับฐานข้อมูลขาดหายไประหว่างยืนยันการบันทึก\rกรุณาตรวจสอบว่ารายการนี้บันทึกแล้วหรือไม่ ก่อนทำรายการอีกครั้ง";
const char16_t kLoginRevokedMessage[] =
    u"ฐานข้อมูลไม่รับการเข้าสู่ระบบของท่านอีกต่อไป บัญชีผู้ใช้ของท่านอาจถูกระงับ หรือรหัสผ่านหรือสิทธิ์ถูกเปลี่ยน\r"
    u"รายการนี้ยังไม่ได้บันทึก กรุณาออกจากโปรแกรมแล้วเข้าสู่ระบบใหม่ หากยังเข้าไม่ได้ กรุณาแจ้งผู้ดูแลระบบ";
const char16_t kServerUnreachableMessage[] =
    u"ไม่สามารถติดต่อฐานข้อมูลได้ รายการนี้ยังไม่ได้บันทึก\rกรุณารอสักครู่แล้วทำรายการอีกครั้ง หรือแจ้งผู้ดูแลระบบ";

bool Database::connectionLost()
{
    if (!isPostgres())
        return false;
    PGconn *conn = libpqConnection(handle());
    return !conn || PQstatus(conn) != CONNECTION_OK;
}

std::optional<QDateTime> Database::standbyReplayTime()
{
    if (!isPostgres())
        return std::nullopt;
    // As an instant (seconds since the epoch): the server's time zone is not
    // the workstation's.
    QSqlQuery q = exec(QStringLiteral("SELECT pg_is_in_recovery(), "
                                      "floor(extract(epoch FROM pg_last_xact_replay_timestamp()))::bigint"));
    if (!q.next() || !q.value(0).toBool())
        return std::nullopt;
    if (q.value(1).isNull())
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(q.value(1).toLongLong()).toLocalTime();
}

bool Database::serverAnswers(const ConnectionSettings &settings)
{
    const QByteArray host = settings.host.toUtf8(), port = settings.portText().toUtf8(),
                     dbname = settings.databaseName.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
    const char *values[] = {host.constData(), port.constData(), dbname.constData(), "10", nullptr};
    return PQpingParams(keys, values, 0) == PQPING_OK;
}

void Database::reconnect(const QString &reason)
{
    try {
        reopen();
    } catch (const DbError &again) {
        WriteLogEntry(QStringLiteral("reconnection failed\n  reason: ") + LogLines(reason)
                      + QStringLiteral("\n  error: ") + LogLines(again.text()));
        // The server is there and refuses this login (its own words, which
        // libpq passes on): the user was disabled or changed while logged
        // in, which waiting will not mend. A server that is starting, full
        // or (after a failover) not yet the primary is only unreachable.
        static const QRegularExpression refused(
            QStringLiteral("password authentication failed|is not permitted to log in|role \"[^\"]*\" does not exist|"
                           "pg_hba\\.conf rejects|no pg_hba\\.conf entry"));
        if (isPostgres() && again.text().contains(refused) && serverAnswers(m_settings))
            throw DbError(QString::fromUtf16(kLoginRevokedMessage), {}, QStringLiteral("28000"),
                          reason + QLatin1Char('\n') + again.text());
        throw DbError(QString::fromUtf16(kServerUnreachableMessage), {}, QLatin1String(kConnectionLostCode),
                      reason + QLatin1Char('\n') + again.text());
    }
    PGconn *conn = libpqConnection(handle());
    WriteLogEntry(QStringLiteral("reconnected to %1:%2 as %3\n  reason: ")
                      .arg(conn ? QString::fromUtf8(PQhost(conn)) : m_settings.host,
                           conn ? QString::fromUtf8(PQport(conn)) : m_settings.portText(),
                           conn ? QString::fromUtf8(PQuser(conn)) : m_settings.user)
                  + LogLines(reason));
}

template <class Work>
auto Database::reconnecting(const QString &sql, Work &&work) -> decltype(work())
{
    if (m_lost && m_transactions == 0) {
        m_lost = false;
        try {
            reconnect(m_lostReason);
        } catch (const DbError &) {
            m_lost = true;
            throw;
        }
    }
    try {
        return work();
    } catch (const DbError &e) {
        if (e.code() == QLatin1String(kConnectionLostCode) || !connectionLost())
            throw;
        if (m_transactions == 0 && !sql.trimmed().startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive)) {
            // Nothing was open on the old connection: the same statement on
            // a new one is the same statement.
            try {
                reconnect(e.text());
            } catch (const DbError &) {
                m_lost = true;
                m_lostReason = e.text();
                throw;
            }
            return work();
        }
        m_lost = true;
        m_lostReason = e.text();
        const bool committing = sql.trimmed().startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive);
        throw DbError(QString::fromUtf16(committing ? kConnectionLostAtCommitMessage : kConnectionLostMessage), {},
                      QLatin1String(kConnectionLostCode), e.text());
    }
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds)
{
    return reconnecting(sql, [&] { return execOnce(sql, binds); });
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds)
{
    return reconnecting(sql, [&] { return scalarOnce(sql, binds); });
}

int Database::change(const QString &sql, const QVariantList &binds)
{
    return reconnecting(sql, [&] { return changeOnce(sql, binds); });
}

void Database::bulkInsert(const QString &table, const QStringList &columns, const QList<QVariantList> &rows)
{
    reconnecting(table, [&] { bulkInsertOnce(table, columns, rows); });
}

QSqlQuery Database::execOnce(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(handle());
    readWhole(q);
    // PostgreSQL cannot prepare utility statements (BEGIN, CREATE, ...);
    // a statement without values runs as it stands.
    if (binds.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(describe(q.lastError()), sql, q.lastError().nativeErrorCode());
        return q;
    }
    if (!keptPrepared(sql)) {
        if (auto once = execOnServer(sql, binds))
            return std::move(*once);
        if (!q.prepare(sql))
            throw DbError(describe(q.lastError()), sql);
        for (const QVariant &b : binds)
            q.addBindValue(boundValue(b));
        if (!q.exec())
            throw DbError(describe(q.lastError()), sql, q.lastError().nativeErrorCode());
        return q;
    }
    QSqlQuery &kept = cachedStatement(sql);
    runCached(kept, sql, binds);
    QSqlQuery out(new BufferedResult(handle().driver(), kept, sql));
    kept.finish();
    return out;
}

bool Database::keptPrepared(const QString &sql) const
{
    // PostgreSQL can use an index for LIKE only when it plans with the
    // pattern itself; a kept statement would after a few runs get a plan
    // made for any pattern, which reads the whole faculty. Such statements
    // go with their values to the server as an unnamed statement, planned
    // for those values (see execOnServer).
    return !isPostgres() || !sql.contains(QLatin1String(" LIKE "), Qt::CaseInsensitive);
}

namespace {

// PostgreSQL type numbers (pg_type.oid) and the value types Qt's driver
// gives them.
QMetaType::Type typeOfOid(Oid oid)
{
    switch (oid) {
    case 16: return QMetaType::Bool;
    case 20: return QMetaType::LongLong;
    case 21: case 23: case 26: return QMetaType::Int;
    case 700: case 701: case 1700: return QMetaType::Double;
    case 1082: return QMetaType::QDate;
    case 1083: case 1266: return QMetaType::QTime;
    case 1114: case 1184: return QMetaType::QDateTime;
    case 17: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

QVariant valueOf(const PGresult *r, int row, int column, QMetaType::Type type)
{
    if (PQgetisnull(r, row, column))
        return QVariant(QMetaType(type));
    const char *text = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    switch (type) {
    case QMetaType::Bool: return QVariant(text[0] == 't');
    case QMetaType::LongLong: return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case QMetaType::Int: return QVariant(QByteArray::fromRawData(text, length).toInt());
    case QMetaType::Double: return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case QMetaType::QDate: return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case QMetaType::QTime: return QVariant(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case QMetaType::QDateTime:
        return QVariant(QDateTime::fromString(QString::fromLatin1(text, length).replace(u' ', u'T'), Qt::ISODate));
    case QMetaType::QByteArray: {
        size_t n = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &n);
        const QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(n));
        PQfreemem(raw);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

// "?" placeholders as $1, $2, ... outside quoted text and names.
QByteArray numberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

} // namespace

std::optional<QSqlQuery> Database::execOnServer(const QString &sql, const QVariantList &binds)
{
    PGconn *conn = isPostgres() ? libpqConnection(handle()) : nullptr;
    if (!conn)
        return std::nullopt;
    // The driver reads a result row by row and leaves the end of the last
    // one unread; the next statement reads it first, as the driver's own next
    // statement would (a query still open without its rows loses them, as it
    // does there).
    while (PQtransactionStatus(conn) == PQTRANS_ACTIVE) {
        PGresult *pending = PQgetResult(conn);
        if (!pending)
            break;
        PQclear(pending);
    }
    std::vector<QByteArray> values(size_t(binds.size()));
    std::vector<const char *> pointers(size_t(binds.size()), nullptr);
    std::vector<int> lengths(size_t(binds.size()), 0), formats(size_t(binds.size()), 0);
    for (qsizetype i = 0; i < binds.size(); ++i) {
        const QVariant v = boundValue(binds.at(i));
        if (v.isNull())
            continue;
        QByteArray &text = values[size_t(i)];
        switch (v.typeId()) {
        case QMetaType::Bool: text = v.toBool() ? "true" : "false"; break;
        case QMetaType::Double: text = QByteArray::number(v.toDouble(), 'g', 17); break;
        case QMetaType::QDate: text = v.toDate().toString(Qt::ISODate).toLatin1(); break;
        case QMetaType::QTime: text = v.toTime().toString(Qt::ISODateWithMs).toLatin1(); break;
        case QMetaType::QDateTime: text = v.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); break;
        case QMetaType::QByteArray: text = v.toByteArray(); formats[size_t(i)] = 1; break;
        default: text = v.toString().toUtf8();
        }
        pointers[size_t(i)] = text.constData();
        lengths[size_t(i)] = int(text.size());
    }
    PGresult *r = PQexecParams(conn, numberedPlaceholders(sql).constData(), int(binds.size()), nullptr,
                               pointers.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const QString message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
        const QString code = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
        PQclear(r);
        if (PQstatus(conn) != CONNECTION_OK)
            m_statements.clear();
        throw DbError(message, sql, code);
    }
    QSqlRecord record;
    QList<QVariantList> rows;
    if (status == PGRES_TUPLES_OK) {
        const int columns = PQnfields(r);
        std::vector<QMetaType::Type> types;
        for (int c = 0; c < columns; ++c) {
            types.push_back(typeOfOid(PQftype(r, c)));
            record.append(QSqlField(QString::fromUtf8(PQfname(r, c)), QMetaType(types.back())));
        }
        const int count = PQntuples(r);
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << valueOf(r, i, c, types[size_t(c)]);
            rows << std::move(row);
        }
    }
    const char *tuples = PQcmdTuples(r);
    const int affected = tuples && *tuples ? QByteArray(tuples).toInt() : -1;
    PQclear(r);
    QSqlQuery out(new BufferedResult(handle().driver(), sql, record, std::move(rows), affected,
                                     status == PGRES_TUPLES_OK));
    return out;
}

QSqlQuery &Database::cachedStatement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        if (m_statements.size() >= size_t(kKeptStatements)) {
            auto oldest = m_statements.begin();
            for (auto i = m_statements.begin(); i != m_statements.end(); ++i)
                if (i->second.lastUse < oldest->second.lastUse)
                    oldest = i;
            m_statements.erase(oldest);
        }
        QSqlQuery q(handle());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw DbError(describe(q.lastError()), sql);
        it = m_statements.emplace(sql, Prepared{std::move(q), 0}).first;
    }
    it->second.lastUse = ++m_uses;
    return it->second.query;
}

void Database::runCached(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, boundValue(binds.at(i)));
    if (q.exec())
        return;
    const QSqlError error = q.lastError();
    // A statement that failed is prepared afresh next time; when the
    // connection itself is gone, so are all the statements prepared on it.
    if (error.type() == QSqlError::ConnectionError || !handle().isOpen())
        m_statements.clear();
    else
        m_statements.erase(sql);
    throw DbError(describe(error), sql, error.nativeErrorCode());
}

void Database::readWhole(QSqlQuery &q) const
{
    // Qt's PostgreSQL driver reads a forward-only result row by row from the
    // server and throws the rest away when another statement runs on the
    // connection, so a caller that looks something up while it walks a list
    // would silently lose the list's remaining rows. There the result is
    // fetched whole; SQLite keeps each statement's place on its own.
    q.setForwardOnly(!isPostgres());
}

QSqlQuery Database::prepare(const QString &sql)
{
    QSqlQuery q(handle());
    readWhole(q);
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

namespace {

// One value in PostgreSQL's COPY text format.
void appendCopyValue(QByteArray &out, const QVariant &v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    QByteArray text;
    if (v.typeId() == QMetaType::Double)
        text = QByteArray::number(v.toDouble(), 'g', 17);
    else   // the same text a bound value would carry
        text = StripControlCharacters(v.toString()).toUtf8();
    for (const char c : std::as_const(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

} // namespace

void Database::bulkInsertOnce(const QString &table, const QStringList &columns, const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return;
    const QString head = QStringLiteral("%1 (%2)").arg(table, columns.join(QStringLiteral(", ")));
    PGconn *conn = isPostgres() ? libpqConnection(handle()) : nullptr;
    if (conn) {
        // The server refuses COPY into a table with row-level security for
        // anyone but its owner; such a user's rows go in as INSERTs,
        // checked row by row. (Asked past the kept statements: a load
        // leaves none behind.)
        const QByteArray name = table.toUtf8();
        const char *values[] = {name.constData()};
        PGresult *r = PQexecParams(conn, "SELECT row_security_active($1::text)", 1, nullptr, values, nullptr,
                                   nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        const bool secured = ok && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
        const QString error = ok ? QString() : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQclear(r);
        if (!ok)
            throw DbError(error, QStringLiteral("SELECT row_security_active(...)"));
        if (secured)
            conn = nullptr;
    }
    if (conn) {
        const QString sql = QStringLiteral("COPY %1 FROM STDIN").arg(head);
        PGresult *started = PQexec(conn, sql.toUtf8().constData());
        const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
        PQclear(started);
        if (!copying)
            throw DbError(QString::fromUtf8(PQerrorMessage(conn)).trimmed(), sql);
        QByteArray chunk;
        bool sent = true;
        for (const QVariantList &row : rows) {
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (i)
                    chunk += '\t';
                appendCopyValue(chunk, row.at(i));
            }
            chunk += '\n';
            if (chunk.size() > (1 << 20)) {
                sent = sent && PQputCopyData(conn, chunk.constData(), int(chunk.size())) == 1;
                chunk.clear();
            }
        }
        if (!chunk.isEmpty())
            sent = sent && PQputCopyData(conn, chunk.constData(), int(chunk.size())) == 1;
        PQputCopyEnd(conn, sent ? nullptr : "client failed to send");
        QString error;
        while (PGresult *r = PQgetResult(conn)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty())
                error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
        }
        if (!error.isEmpty() || !sent)
            throw DbError(error.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : error, sql);
        return;
    }
    // SQLite takes up to 32,766 values per statement (PostgreSQL 65,535); a
    // hundred rows a statement already removes nearly all the
    // per-statement cost.
    const int perStatement = std::max(1, std::min(100, 30000 / std::max(1, int(columns.size()))));
    const QString one = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    for (qsizetype at = 0; at < rows.size(); at += perStatement) {
        const qsizetype n = std::min<qsizetype>(perStatement, rows.size() - at);
        QStringList tuples(n, one);
        QVariantList binds;
        binds.reserve(n * columns.size());
        for (qsizetype r = at; r < at + n; ++r)
            binds += rows.at(r);
        change(QStringLiteral("INSERT INTO %1 VALUES %2").arg(head, tuples.join(QLatin1Char(','))), binds);
    }
}

QVariant Database::scalarOnce(const QString &sql, const QVariantList &binds)
{
    if (binds.isEmpty() || !keptPrepared(sql)) {
        QSqlQuery q = exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    QSqlQuery &q = cachedStatement(sql);
    runCached(q, sql, binds);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

int Database::changeOnce(const QString &sql, const QVariantList &binds)
{
    if (binds.isEmpty() || !keptPrepared(sql))
        return exec(sql, binds).numRowsAffected();
    QSqlQuery &q = cachedStatement(sql);
    runCached(q, sql, binds);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QDateTime Database::serverNow()
{
    if (m_transactions == 0)
        return m_clock->now(*this);
    if (!m_transactionNow.isValid())
        m_transactionNow = m_clock->now(*this);
    return m_transactionNow;
}

void Database::setClock(std::shared_ptr<ServerClock> clock)
{
    m_clock = std::move(clock);
    m_transactionNow = {};
}

void Database::transactionBegun()
{
    if (m_transactions++ == 0)
        m_transactionNow = {};
}

void Database::transactionEnded()
{
    if (m_transactions > 0 && --m_transactions == 0)
        m_transactionNow = {};
}

QString Database::forUpdate() const { return isPostgres() ? QStringLiteral(" FOR UPDATE") : QString(); }

QString Database::prefixMatch(const QString &column) const
{
    // PostgreSQL keeps codes and names in citext, whose LIKE cannot use a
    // btree index; the lower-case pattern index serves this form instead.
    if (isPostgres())
        return QStringLiteral("lower(%1::text) LIKE lower(?::text)").arg(column);
    return column + QStringLiteral(" LIKE ?");
}

QString Database::thaiOrder(const QString &column) const
{
    // Compared as plain text, PostgreSQL sorts through the collation's
    // sort keys instead of lower-casing both sides of every comparison.
    if (isPostgres())
        return column + QStringLiteral("::text COLLATE thai");
    return column + QStringLiteral(" COLLATE thai");
}

} // namespace welfare
