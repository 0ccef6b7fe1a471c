#pragma once
// A fresh welfare database per test: an SQLite file in a temporary folder, or
// a new PostgreSQL database on the server named by PGHOST and friends.
#include "db/Database.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace welfare::test {

// The engine the current run of a test class works on (see WELFARE_DB_TEST_MAIN).
Engine CurrentEngine();
QString EngineName();

class TestDatabase {
public:
    // Creates the database and its schema; the clock is fixed at `now`.
    explicit TestDatabase(const QDateTime &now = QDateTime(QDate(2023, 10, 5), QTime(9, 30, 0)));
    ~TestDatabase();

    // The connection the code under test works through: on PostgreSQL the
    // login role of an administrator (level 9) user, as the program logs in,
    // never the schema's owner; on SQLite the file.
    Database &db() { return *m_db; }
    // The owner's connection, for what the program itself never writes
    // (faculties, users, reference rows, demo data): the fixtures' side.
    // The same connection as db() on SQLite.
    Database &owner() { return m_owner ? *m_owner : *m_db; }
    // Another connection to the same database as db() (for races), same
    // fixed clock.
    std::unique_ptr<Database> connect();
    // Another connection of the owner's.
    std::unique_ptr<Database> connectOwner();
    const QString &url() const { return m_url; }
    // A second, empty database on the same engine (no schema), dropped with
    // this one: a target for restores.
    ConnectionSettings emptyDatabase();
    void setNow(const QDateTime &now);
    // For races: returns once `count` sessions wait for a lock another
    // holds (PostgreSQL), or after a short pause on SQLite, where waiting
    // cannot be seen; false when they never got there.
    bool waitForLockWaiters(int count);

private:
    QTemporaryDir m_dir;
    QString m_url;
    QString m_pgName;
    QStringList m_otherPgNames;
    QDateTime m_now;
    std::unique_ptr<Database> m_owner;
    std::unique_ptr<Database> m_db;
};

// The user the PostgreSQL tests log in as.
inline constexpr char kTestUser[] = "tester";
inline constexpr char kTestPassword[] = "tester-pw";

// The owner's connection of the test database that `db` (its db()) belongs
// to, for fixtures that are handed only the connection under test; `db`
// itself on SQLite or for any other connection.
Database &OwnerOf(Database &db);

// Whether the server's foreign key `name` stands (never on the embedded
// file, and not where a test stands for old data loaded before the keys).
inline bool KeyInForce(Database &db, const char *name)
{
    return db.isPostgres()
           && db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE conname = ?"), {QLatin1String(name)}).toInt() > 0;
}

// For rows a fixture puts in directly: the faculty and the employee they
// name, added by the owner when missing, as the foreign keys want them.
// Fixtures that care who the employee is add them themselves.
inline void EnsureFaculty(Database &db, const QString &fact)
{
    if (!fact.isEmpty() && KeyInForce(db, "fk_claim_faculty"))
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                         {fact, QStringLiteral("คณะ ") + fact});
}
inline void EnsureEmployee(Database &db, const QString &hqId, const QString &fact = {})
{
    EnsureFaculty(db, fact);
    if (!hqId.isEmpty() && (KeyInForce(db, "fk_claim_employee") || KeyInForce(db, "fk_credit_employee")))
        OwnerOf(db).exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, Fact_code, Emp_Status) VALUES (?, ?, 'A') "
                                        "ON CONFLICT DO NOTHING"),
                         {hqId, fact.isEmpty() ? QVariant() : QVariant(fact)});
}

int RunForEachEngine(int argc, char **argv, const std::function<int(int, char **)> &run);

} // namespace welfare::test

// Runs the test class on SQLite, then again on PostgreSQL when PGHOST is set.
#define WELFARE_DB_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char **argv)                                                         \
    {                                                                                       \
        QApplication app(argc, argv);                                                       \
        return welfare::test::RunForEachEngine(argc, argv, [](int c, char **v) {           \
            TestClass t;                                                                    \
            return QTest::qExec(&t, c, v);                                                  \
        });                                                                                 \
    }
