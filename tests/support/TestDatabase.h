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

    Database &db() { return *m_db; }
    // Another connection to the same database (for races), same fixed clock.
    std::unique_ptr<Database> connect();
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
    std::unique_ptr<Database> m_db;
};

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
