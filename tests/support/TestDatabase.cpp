#include "TestDatabase.h"
#include "db/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace welfare::test {

namespace {
Engine g_engine = Engine::Sqlite;
QAtomicInt g_serial;

ConnectionSettings serverSettings(const QString &dbName)
{
    ConnectionSettings s;
    s.engine = Engine::Postgres;
    s.host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    s.port = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    s.user = qEnvironmentVariable("PGUSER");
    s.password = qEnvironmentVariable("PGPASSWORD");
    s.databaseName = dbName;
    return s;
}

QString urlOf(const ConnectionSettings &s)
{
    QUrl u;
    u.setScheme(QStringLiteral("postgresql"));
    u.setHost(s.host);
    u.setPort(s.port);
    u.setUserName(s.user);
    u.setPassword(s.password);
    u.setPath(QLatin1Char('/') + s.databaseName);
    return u.toString();
}
} // namespace

Engine CurrentEngine() { return g_engine; }
QString EngineName() { return g_engine == Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"); }

TestDatabase::TestDatabase(const QDateTime &now) : m_now(now)
{
    if (g_engine == Engine::Sqlite) {
        m_url = m_dir.filePath(QStringLiteral("welfare.sqlite"));
    } else {
        m_pgName = QStringLiteral("welfare_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_serial.fetchAndAddRelaxed(1));
        auto admin = Database::open(serverSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName);
        admin->exec(QStringLiteral("CREATE DATABASE ") + m_pgName);
        m_url = urlOf(serverSettings(m_pgName));
    }
    m_db = connect();
    CreateSchema(*m_db);
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    if (!m_pgName.isEmpty()) {
        try {
            auto admin = Database::open(serverSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
            for (const QString &name : QStringList{m_pgName} + m_otherPgNames)
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
        } catch (...) {
        }
    }
}

ConnectionSettings TestDatabase::emptyDatabase()
{
    const int n = g_serial.fetchAndAddRelaxed(1);
    if (g_engine == Engine::Sqlite)
        return ConnectionSettings::fromUrl(m_dir.filePath(QStringLiteral("empty_%1.sqlite").arg(n)));
    const QString name = QStringLiteral("welfare_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
    auto admin = Database::open(serverSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    admin->exec(QStringLiteral("CREATE DATABASE ") + name);
    m_otherPgNames << name;
    return serverSettings(name);
}

std::unique_ptr<Database> TestDatabase::connect()
{
    auto db = Database::open(m_url);
    db->setClock(MakeFixedClock(m_now));
    return db;
}

bool TestDatabase::waitForLockWaiters(int count)
{
    if (CurrentEngine() != Engine::Postgres) {
        // SQLite shows no one waiting for its lock; a pause lets the
        // others reach it.
        QThread::msleep(300);
        return true;
    }
    // A connection of its own: statistics read inside a transaction stay
    // as they were at its first read.
    auto watcher = connect();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        const int waiting = watcher->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity "
                                                           "WHERE datname = current_database() AND wait_event_type = ?"),
                                            {QStringLiteral("Lock")})
                                .toInt();
        if (waiting >= count)
            return true;
        QThread::msleep(20);
    }
    return false;
}

void TestDatabase::setNow(const QDateTime &now)
{
    m_now = now;
    m_db->setClock(MakeFixedClock(now));
}

int RunForEachEngine(int argc, char **argv, const std::function<int(int, char **)> &run)
{
    // WELFARE_ENGINE=sqlite or =postgres runs one engine only.
    const QString only = qEnvironmentVariable("WELFARE_ENGINE");
    int failures = 0;
    if (only != QLatin1String("postgres")) {
        g_engine = Engine::Sqlite;
        failures += run(argc, argv);
    }
    if (!qEnvironmentVariableIsEmpty("PGHOST") && only != QLatin1String("sqlite")) {
        g_engine = Engine::Postgres;
        failures += run(argc, argv);
    }
    return failures;
}

} // namespace welfare::test
