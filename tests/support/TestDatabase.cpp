/*
 * Creates one throwaway database per test on the engine chosen for the current run, and hands out
 * connections to it with a fixed clock. On SQLite every connection opens the same file and there
 * is no separate owner. On PostgreSQL a uniquely named database is created, the owner builds its
 * schema and adds a test user, and the connection under test logs in as that user. A process-wide
 * table links each test's connection under test to its owner's for OwnerOf. The destructor drops
 * every database and role the test made, and RunForEachEngine runs a whole test class once per
 * engine.
 */
#include "TestDatabase.h"
#include "db/Roles.h"
#include "db/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

namespace welfare::test {

namespace {
// Set only by RunForEachEngine before each run; every TestDatabase made during that run follows
// it.
Engine g_engine = Engine::Sqlite;
// Shared by the constructor and emptyDatabase, so each database this process makes gets its own
// number.
QAtomicInt g_serial;
QMutex g_ownersLock;
// Maps a test's db() connection to its owner connection. It is locked because OwnerOf can be
// called from race threads.
QHash<Database *, Database *> g_owners;

ConnectionSettings serverSettings(const QString &dbName)
{
    ConnectionSettings s;
    s.engine = Engine::Postgres;
    s.host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    // qEnvironmentVariableIntValue gives 0 when PGPORT is unset or not a number, and then the
    // default port 5432 is used.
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
        // The name joins the process id and the serial, as in welfare_test_4242_0 and then
        // welfare_test_4242_1, so tests and processes sharing one server do not collide. A
        // database left behind under that name is dropped before the create.
        m_pgName = QStringLiteral("welfare_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_serial.fetchAndAddRelaxed(1));
        auto admin = Database::open(serverSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName);
        admin->exec(QStringLiteral("CREATE DATABASE ") + m_pgName);
        m_url = urlOf(serverSettings(m_pgName));
    }
    if (g_engine == Engine::Sqlite) {
        m_db = connect();
        // SQLite has no roles: the one connection builds the schema and also serves as db(), while
        // m_owner stays null.
        CreateSchema(*m_db);
        return;
    }
    // The owner builds the schema, and the test user must be inserted before connect() below,
    // which logs in as that user.
    m_owner = connectOwner();
    CreateSchema(*m_owner);
    // The code under test runs as a user's login role, as the program does.
    // The user is one of the system's own (numbered from 980), so no list of
    // users shows it.
    m_owner->exec(QStringLiteral("INSERT INTO T_USER (ID, Username, Password, U_Status, section, User_Type) "
                                 "VALUES (990, ?, ?, 'A', 9, 'U9')"),
                  {QLatin1String(kTestUser), QLatin1String(kTestPassword)});
    m_db = connect();
    QMutexLocker lock(&g_ownersLock);
    // Registered so that fixtures handed only db() can reach the owner through OwnerOf.
    g_owners.insert(m_db.get(), m_owner.get());
}

Database &OwnerOf(Database &db)
{
    QMutexLocker lock(&g_ownersLock);
    // Falls back to db itself when it is not registered, which covers SQLite and any extra
    // connection.
    return *g_owners.value(&db, &db);
}

TestDatabase::~TestDatabase()
{
    {
        QMutexLocker lock(&g_ownersLock);
        // The entry is removed before the connections are freed, so OwnerOf cannot return the
        // owner after it is gone.
        g_owners.remove(m_db.get());
    }
    // Both connections close before the databases are dropped.
    m_db.reset();
    m_owner.reset();
    if (!m_pgName.isEmpty()) {
        try {
            auto admin = Database::open(serverSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
            for (const QString &name : QStringList{m_pgName} + m_otherPgNames) {
                // WITH (FORCE) also ends sessions still connected, such as connections a test took
                // from connect().
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
                // Roles belong to the server, not the database: each test
                // database's prefix names its own, which go with it.
                QSqlQuery q = admin->exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE starts_with(rolname, ?)"),
                                          {RolePrefixFor(name)});
                QStringList roles;
                while (q.next())
                    roles << QLatin1Char('"') + q.value(0).toString() + QLatin1Char('"');
                if (!roles.isEmpty())
                    admin->exec(QStringLiteral("DROP ROLE IF EXISTS ") + roles.join(QStringLiteral(", ")));
            }
        } catch (...) {
        }
    }
}

ConnectionSettings TestDatabase::emptyDatabase()
{
    // Takes a number from the same serial, so its name never matches the test's own database. On
    // SQLite only a path is returned; the file is not made here.
    const int n = g_serial.fetchAndAddRelaxed(1);
    if (g_engine == Engine::Sqlite)
        return ConnectionSettings::fromUrl(m_dir.filePath(QStringLiteral("empty_%1.sqlite").arg(n)));
    const QString name = QStringLiteral("welfare_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
    auto admin = Database::open(serverSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    admin->exec(QStringLiteral("CREATE DATABASE ") + name);
    // Recorded so that the destructor drops it as well.
    m_otherPgNames << name;
    return serverSettings(name);
}

std::unique_ptr<Database> TestDatabase::connect()
{
    // SQLite has no login roles, so a plain connection to the file stands for the user's
    // connection.
    if (g_engine == Engine::Sqlite)
        return connectOwner();
    UserLoginFailure failure = UserLoginFailure::None;
    auto db = OpenUserConnection(ConnectionSettings::fromUrl(m_url), QLatin1String(kTestUser),
                                 QLatin1String(kTestPassword), &failure);
    // A failed login throws, rather than handing the test a null connection.
    if (!db)
        throw DbError(QStringLiteral("the test user cannot log in"));
    // Each new connection gets the clock as of m_now, which includes any earlier setNow call.
    db->setClock(MakeFixedClock(m_now));
    return db;
}

std::unique_ptr<Database> TestDatabase::connectOwner()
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
    auto watcher = connectOwner();
    // Polls every 20 ms for at most 20 seconds. The count covers sessions in this database that
    // are waiting on any lock.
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
    // Connections already taken from connect() or connectOwner() keep the clock they were given.
    m_db->setClock(MakeFixedClock(now));
    if (m_owner)
        m_owner->setClock(MakeFixedClock(now));
}

int RunForEachEngine(int argc, char **argv, const std::function<int(int, char **)> &run)
{
    // WELFARE_ENGINE=sqlite or =postgres runs one engine only.
    const QString only = qEnvironmentVariable("WELFARE_ENGINE");
    // The failures of both runs are added, so the result is nonzero when either engine failed.
    int failures = 0;
    if (only != QLatin1String("postgres")) {
        g_engine = Engine::Sqlite;
        failures += run(argc, argv);
    }
    // PostgreSQL runs only when PGHOST is set. For example, with WELFARE_ENGINE unset and PGHOST
    // set, the class runs twice, SQLite first.
    if (!qEnvironmentVariableIsEmpty("PGHOST") && only != QLatin1String("sqlite")) {
        g_engine = Engine::Postgres;
        failures += run(argc, argv);
    }
    return failures;
}

} // namespace welfare::test
