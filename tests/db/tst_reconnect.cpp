#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

int backendOf(Database &db) { return db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(); }

// Ends the connection's server process, as a server restart or an
// administrator's pg_terminate_backend does.
void cut(TestDatabase &t, Database &victim)
{
    const int pid = backendOf(victim);
    auto admin = t.connectOwner();
    QVERIFY(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    for (int i = 0; i < 100 && admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt();
         ++i)
        QThread::msleep(20);
}

void addVersionRow(Database &db, const QString &text)
{
    db.exec(QStringLiteral("INSERT INTO T_Version (Version_NO) VALUES (?)"), {text});
}

int versionRows(Database &db, const QString &text)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Version WHERE Version_NO = ?"), {text}).toInt();
}

} // namespace

class TestReconnect : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (welfare::test::CurrentEngine() != Engine::Postgres)
            QSKIP("an embedded file has no connection to lose");
    }

    // Between two saves the server went away: the next statement reopens the
    // connection and runs as if nothing had happened.
    void betweenTwoSaves()
    {
        TestDatabase t;
        auto db = t.connectOwner();
        const int before = backendOf(*db);
        cut(t, *db);
        {
            Transaction tx(*db);
            addVersionRow(*db, QStringLiteral("after the cut"));
            tx.commit();
        }
        QCOMPARE(versionRows(*db, QStringLiteral("after the cut")), 1);
        QVERIFY(backendOf(*db) != before);
        QVERIFY(!db->connectionLost());
    }

    // In the middle of a save: the save fails with the Thai message (no
    // statement text), keeps nothing, and the next save works.
    void inTheMiddleOfASave()
    {
        TestDatabase t;
        auto db = t.connectOwner();
        try {
            Transaction tx(*db);
            addVersionRow(*db, QStringLiteral("half"));
            cut(t, *db);
            addVersionRow(*db, QStringLiteral("half 2"));
            tx.commit();
            QFAIL("a save on a cut connection went through");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QString::fromUtf16(kConnectionLostMessage));
            QCOMPARE(e.code(), QLatin1String(kConnectionLostCode));
        }
        {
            Transaction tx(*db);
            addVersionRow(*db, QStringLiteral("again"));
            tx.commit();
        }
        QCOMPARE(versionRows(t.owner(), QStringLiteral("half")), 0);
        QCOMPARE(versionRows(t.owner(), QStringLiteral("again")), 1);
    }

    // While the server cannot be reached the action fails in Thai, and once
    // it is back the next one works.
    void serverNotBackYet()
    {
        TestDatabase t;
        auto db = t.connectOwner();
        ConnectionSettings other = db->settings();
        other.databaseName = qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"));
        auto admin = Database::open(other);
        const QString allow = QStringLiteral("ALTER DATABASE ") + db->settings().databaseName + QStringLiteral(" ALLOW_CONNECTIONS ");
        try {
            Transaction tx(*db);
            addVersionRow(*db, QStringLiteral("x"));
            cut(t, *db);
            // The database refuses new connections for a moment.
            admin->exec(allow + QStringLiteral("false"));
            addVersionRow(*db, QStringLiteral("y"));
            QFAIL("a save on a cut connection went through");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QString::fromUtf16(kConnectionLostMessage));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, versionRows(*db, QStringLiteral("x")));
        try {
            versionRows(*db, QStringLiteral("x"));
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QString::fromUtf16(kServerUnreachableMessage));
        }
        admin->exec(allow + QStringLiteral("true"));
        QCOMPARE(versionRows(*db, QStringLiteral("x")), 0);
    }
};

WELFARE_DB_TEST_MAIN(TestReconnect)
#include "tst_reconnect.moc"
