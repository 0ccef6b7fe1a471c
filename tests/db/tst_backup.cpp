#include "TestDatabase.h"
#include "db/Roles.h"
#include "db/ErrorLog.h"
#include "db/Backup.h"
#include "db/DbError.h"
#include "db/DemoData.h"
#include "db/Migrations.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

QStringList tables(Database &db)
{
    QSqlQuery q = db.exec(db.isPostgres()
                              ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                               "WHERE table_schema = 'public' AND table_type = 'BASE TABLE'")
                              : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite_%'"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString().toLower();
    out.sort();
    return out;
}

// Every row of every table, as text, in a fixed order.
QMap<QString, QStringList> contents(Database &db)
{
    QMap<QString, QStringList> out;
    for (const QString &t : tables(db)) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + t);
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            rows << cells.join(QChar(0x1f));
        }
        rows.sort();
        out.insert(t, rows);
    }
    return out;
}

// One claim and its patient line, written together (of a kind that charges
// no credit line; its employee and faculty come with the test's database).
void addClaim(Database &db, int n)
{
    Transaction tx(db);
    const QString id = QStringLiteral("BK2567/%1").arg(n, 7, 10, QLatin1Char('0'));
    db.exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, T_M_Berg, M_Can_Berg, "
                           "Berg_Doc_Status, Fact_Code, Berg_Type_Code) VALUES (?, 'HQ1', '2567', ?, ?, 'FC', '12', 'OTH')"),
            {id, 100.0 + n, 100.0 + n});
    db.exec(QStringLiteral("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                           "HM_Can_Berg) VALUES (?, '0', 'HQ1', '0', ?, ?)"),
            {id, 100.0 + n, 100.0 + n});
    tx.commit();
}

int count(Database &db, const char *sql) { return db.scalar(QLatin1String(sql)).toInt(); }

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << welfare::test::EngineName(); }

    // A restore into an empty database gives back every row of every table,
    // Thai text and apostrophes included.
    void restoreGivesBackEveryTable()
    {
        TestDatabase t;
        test::EnsureEmployee(t.db(), "HQ1", "12");
        LoadDemoData(t.owner());
        for (int n = 1; n <= 3; ++n)
            addClaim(t.db(), n);
        {
            // In a transaction, as the program writes: the embedded file's
            // audit rows are chained at its commit, not by the restore's.
            Transaction tx(t.owner());
            t.owner().exec(QStringLiteral("UPDATE T_USER SET U_F_Name = ? WHERE Username = 'clerk'"),
                           {QStringLiteral("สมศรี'ดี")});
            tx.commit();
        }
        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("welfare_backup_%1.bak").arg(QCoreApplication::applicationPid()));
        BackupDatabase(t.owner(), file);
        QCOMPARE(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        const ConnectionSettings target = t.emptyDatabase();
        const RestoreReport report = RestoreDatabase(target, file);
        QCOMPARE(report.backupMigration, LatestMigration());
        QCOMPARE(report.upgradedBy, 0);
        auto restored = Database::open(target);
        const auto before = contents(t.owner());
        const auto after = contents(*restored);
        QCOMPARE(after.keys(), before.keys());
        for (const QString &table : before.keys())
            QVERIFY2(after.value(table) == before.value(table), qPrintable(table));
        if (restored->isPostgres()) {
            // Restored under another name, the database still grants PUBLIC
            // nothing: a user of the original roles (role_prefix) can make no
            // temporary object there for the owner's functions to meet.
            QVERIFY(!restored->scalar("SELECT has_database_privilege('public', current_database(), 'TEMP') "
                                      "OR has_database_privilege('public', current_database(), 'CONNECT')").toBool());
            ConnectionSettings asUsers = target;
            asUsers.rolePrefix = InstalledRolePrefix(t.owner());
            UserLoginFailure failure = UserLoginFailure::None;
            auto clerk = OpenUserConnection(asUsers, QStringLiteral("clerk"), kDemoPassword, &failure);
            QVERIFY(clerk);
            try {
                clerk->exec("CREATE FUNCTION pg_temp.evil(text) RETURNS boolean LANGUAGE sql AS 'SELECT true'");
                QFAIL("a user made a temporary function in the restored database");
            } catch (const DbError &e) {
                QCOMPARE(e.code(), QString("42501"));
            }
        }
        QFile::remove(file);
    }

    // Nothing changes when the target already holds a welfare database (until
    // told to overwrite it) or when the backup comes from a newer program.
    void restoreRefusals()
    {
        TestDatabase t;
        test::EnsureEmployee(t.db(), "HQ1", "12");
        LoadDemoData(t.owner());
        addClaim(t.db(), 1);
        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("welfare_refuse_%1.bak").arg(QCoreApplication::applicationPid()));
        BackupDatabase(t.owner(), file);

        // Over a database with data: refused; with force, the backup's rows.
        const ConnectionSettings busy = t.emptyDatabase();
        {
            auto db = Database::open(busy);
            CreateSchema(*db);
            LoadDemoData(*db);
            test::EnsureEmployee(*db, "HQ1", "12");
            addClaim(*db, 7);
        }
        QVERIFY_THROWS_EXCEPTION(DbError, RestoreDatabase(busy, file));
        {
            auto db = Database::open(busy);
            QCOMPARE(count(*db, "SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_ID = 'BK2567/0000007'"), 1);
        }
        RestoreOptions force;
        force.force = true;
        RestoreDatabase(busy, file, force);
        {
            auto db = Database::open(busy);
            QCOMPARE(count(*db, "SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_ID = 'BK2567/0000007'"), 0);
            QCOMPARE(count(*db, "SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_ID = 'BK2567/0000001'"), 1);
        }

        // From a newer program: refused before anything is written.
        t.owner().exec(QStringLiteral("INSERT INTO T_Schema_Migration (Migration_No) VALUES (?)"), {LatestMigration() + 1});
        BackupDatabase(t.owner(), file);
        const ConnectionSettings empty = t.emptyDatabase();
        try {
            RestoreDatabase(empty, file);
            QFAIL("a backup from a newer program was restored");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), SchemaTooNewMessage(LatestMigration() + 1, LatestMigration()));
        }
        auto db = Database::open(empty);
        QVERIFY(!SchemaExists(*db));
        QFile::remove(file);
    }

    // A damaged backup, cut off in its header or half-way through its rows,
    // restored with force over a database in use: one line says that
    // nothing was changed, the database keeps every row, and what the
    // server said goes to the log.
    void damagedBackupChangesNothing_data()
    {
        QTest::addColumn<double>("kept");
        QTest::newRow("header cut") << 0.02;
        QTest::newRow("rows cut") << 0.6;
    }

    void damagedBackupChangesNothing()
    {
        QFETCH(double, kept);
        QTemporaryDir logs;
        qputenv("WELFARE_LOG_DIR", logs.path().toUtf8());
        TestDatabase t;
        test::EnsureEmployee(t.db(), "HQ1", "12");
        LoadDemoData(t.owner());
        addClaim(t.db(), 1);
        const QString file = QDir(logs.path()).filePath(QStringLiteral("damaged.bak"));
        BackupDatabase(t.owner(), file);
        {
            QFile f(file);
            QVERIFY(f.resize(qMax<qint64>(64, qint64(f.size() * kept))));
        }
        const ConnectionSettings busy = t.emptyDatabase();
        {
            auto db = Database::open(busy);
            CreateSchema(*db);
            LoadDemoData(*db);
            test::EnsureEmployee(*db, "HQ1", "12");
            addClaim(*db, 7);
        }
        RestoreOptions force;
        force.force = true;
        try {
            RestoreDatabase(busy, file, force);
            QFAIL("a damaged backup was restored");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("nothing was changed")) && !e.text().contains(u'\n'),
                     qPrintable(e.text()));
        }
        auto db = Database::open(busy);
        QCOMPARE(count(*db, "SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_ID = 'BK2567/0000007'"), 1);
        QVERIFY(count(*db, "SELECT COUNT(*) FROM T_Emp_Gov_Histry") > 0);
        if (test::CurrentEngine() == Engine::Postgres) {
            QFile log(ErrorLogPath());
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(log.readAll().contains("restore of " + file.toUtf8()));
        }
        qunsetenv("WELFARE_LOG_DIR");
    }

    // A backup taken while a clerk keeps saving is a copy of one moment:
    // every claim in it has its patient line, and it holds some of the claims.
    void backupWhileWritingIsConsistent()
    {
        TestDatabase t;
        test::EnsureEmployee(t.db(), "HQ1", "12");
        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::thread writer([&] {
            auto db = t.connect();
            for (int n = 1; !stop; ++n) {
                addClaim(*db, n);
                written = n;
            }
        });
        while (written < 50)
            QThread::msleep(5);
        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("welfare_busy_%1.bak").arg(QCoreApplication::applicationPid()));
        BackupDatabase(t.owner(), file);
        const int atBackupEnd = written;
        QThread::msleep(50);
        stop = true;
        writer.join();
        QVERIFY(written > atBackupEnd);

        const ConnectionSettings target = t.emptyDatabase();
        RestoreDatabase(target, file);
        auto db = Database::open(target);
        const int claims = count(*db, "SELECT COUNT(*) FROM T_PAY_Health");
        // The writer counts a claim just after its commit: the copy may
        // hold one more than was counted when the backup ended.
        QVERIFY2(claims >= 50 && claims <= atBackupEnd + 1, qPrintable(QStringLiteral("%1 of %2").arg(claims).arg(atBackupEnd)));
        QCOMPARE(count(*db, "SELECT COUNT(*) FROM T_Pay_Health_Detail"), claims);
        QCOMPARE(count(*db, "SELECT COUNT(*) FROM T_PAY_Health p WHERE NOT EXISTS (SELECT 1 FROM T_Pay_Health_Detail d "
                            "WHERE d.Berg_Doc_ID = p.Berg_Doc_ID)"),
                 0);
        QFile::remove(file);
    }
};

WELFARE_DB_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
