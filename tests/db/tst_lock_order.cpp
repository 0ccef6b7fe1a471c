// The global lock order and the retry of transactions the server breaks off.
#include "TestDatabase.h"

#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QApplication>
#include <QAtomicInt>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

using namespace welfare;
using welfare::test::TestDatabase;

namespace {

void addLine(Database &db, const QString &hqId, const QString &payYear, double used = 0)
{
    test::EnsureEmployee(db, hqId);
    db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H) "
            "VALUES (?, ?, 5000, ?, 5000, 0)",
            {hqId, payYear, used});
}

} // namespace

class TestLockOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << test::EngineName(); }

    void retry_data()
    {
        QTest::addColumn<QString>("code");       // the failure's code on this engine
        QTest::addColumn<int>("failures");       // how many attempts fail with it
        QTest::addColumn<int>("attempts");       // attempts made
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("conflictMessage");   // the Thai message rather than the error itself
        // The failure codes differ by engine: Postgres reports SQLSTATEs, while SQLite reports its
        // own numeric result codes, so each row picks the code of the engine under test.
        const bool pg = test::CurrentEngine() == Engine::Postgres;
        const QString deadlock = pg ? "40P01" : "5";
        const QString serialization = pg ? "40001" : "517";   // SQLITE_BUSY_SNAPSHOT
        QTest::newRow("no failure") << deadlock << 0 << 1 << true << false;
        QTest::newRow("deadlock once") << deadlock << 1 << 2 << true << false;
        QTest::newRow("serialization failure until the last attempt")
            << serialization << kTransactionAttempts - 1 << kTransactionAttempts << true << false;
        // With 99 failures every attempt throws, so the retries run out after kTransactionAttempts
        // and the caller gets ConflictMessage() as its text instead of the server's error.
        QTest::newRow("deadlock every time") << deadlock << 99 << kTransactionAttempts << false << true;
        QTest::newRow("unique key violation is not retried") << (pg ? "23505" : "2067") << 99 << 1 << false << false;
        // An empty code stands for the program's own error: it is thrown once and passed straight
        // out, so made ends at 1.
        QTest::newRow("the program's own error is not retried") << QString() << 99 << 1 << false << false;
    }

    // Each attempt writes a row and fails or commits: only the committing
    // attempt's row stays.
    void retry()
    {
        QFETCH(QString, code);
        QFETCH(int, failures);
        QFETCH(int, attempts);
        QFETCH(bool, succeeds);
        QFETCH(bool, conflictMessage);
        TestDatabase t;
        Database &db = t.db();
        int made = 0;
        try {
            // Each call of the lambda is one attempt with its own Transaction, so an attempt that
            // throws before commit() leaves no row behind.
            const int result = RetryOnConflict(db, [&] {
                Transaction tx(db);
                ++made;
                // Each attempt writes a different Pay_Year, for example 2501 on the first and 2502
                // on the second, so the rows of separate attempts never share a key.
                addLine(db, "HQ2560/000001", QString::number(2500 + made));
                // For example, with failures = 1 the first attempt throws and the second commits,
                // which returns 2 and matches attempts.
                if (made <= failures)
                    throw DbError("broken off", "UPDATE ...", code);
                tx.commit();
                return made;
            });
            QVERIFY(succeeds);
            QCOMPARE(result, attempts);
        } catch (const DbError &e) {
            QVERIFY(!succeeds);
            QCOMPARE(e.text() == ConflictMessage(), conflictMessage);
        }
        QCOMPARE(made, attempts);
        // Only the committing attempt's row may remain, so the count is 1 on success and 0 when
        // every attempt was rolled back.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health").toInt(), succeeds ? 1 : 0);
    }

    // Two transactions lock two lines in opposite orders: the server breaks
    // one off as a deadlock, and the retry lands it.
    void realDeadlockIsRetried()
    {
        if (test::CurrentEngine() != Engine::Postgres)
            QSKIP("SQLite writers take the database lock up front and never deadlock");
        TestDatabase t;
        addLine(t.db(), "HQ2560/000001", "2567");
        addLine(t.db(), "HQ2560/000002", "2567");
        QSemaphore firstLocked;
        QAtomicInt attempts;
        QAtomicInt failures;
        const auto worker = [&](QString first, QString second) {
            return QThread::create([&, first, second] {
                try {
                    auto db = t.connectOwner();   // only a superuser may shorten the deadlock wait
                    // A short deadlock_timeout makes the server find the deadlock within about
                    // 50ms instead of waiting for the default.
                    db->exec("SET deadlock_timeout = '50ms'");
                    // met is captured by reference and outlives each attempt, so only the first
                    // attempt waits at the meeting point. A retry goes straight on without waiting
                    // for the other thread.
                    bool met = false;
                    RetryOnConflict(*db, [&] {
                        attempts.fetchAndAddRelaxed(1);
                        Transaction tx(*db);
                        db->exec("UPDATE T_Year_Cur_Health SET HQ_T_U_H = HQ_T_U_H + 1 WHERE HQ_ID = ?", {first});
                        if (!met) {   // both hold their first line before either asks for its second
                            met = true;
                            // The meeting point works like this: each thread releases 1 and then
                            // blocks until it can take 2. That only happens once both threads have
                            // released. Each thread then puts 2 back so the other can also take 2,
                            // for example A 1, B 2, A takes 2 and returns 2, and B takes 2.
                            firstLocked.release();
                            firstLocked.acquire(2);
                            firstLocked.release(2);
                        }
                        db->exec("UPDATE T_Year_Cur_Health SET HQ_T_U_H = HQ_T_U_H + 1 WHERE HQ_ID = ?", {second});
                        tx.commit();
                    });
                } catch (const std::exception &e) {
                    qWarning() << e.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        };
        QThread *a = worker("HQ2560/000001", "HQ2560/000002");
        QThread *b = worker("HQ2560/000002", "HQ2560/000001");
        a->start();
        b->start();
        a->wait();
        b->wait();
        delete a;
        delete b;
        QCOMPARE(failures.loadRelaxed(), 0);
        // Each thread makes one attempt. The server breaks off one of them, which retries once, so
        // there are 3 attempts in all.
        QCOMPARE(attempts.loadRelaxed(), 3);
        // Both lines start at 0 and each thread adds 1 to both, so the total is 4 only if both
        // transactions committed.
        QCOMPARE(t.db().scalar("SELECT SUM(HQ_T_U_H) FROM T_Year_Cur_Health").toInt(), 4);
    }

    void lockCreditLines_data()
    {
        QTest::addColumn<QStringList>("keys");   // HQ_ID/Pay_Year pairs
        QTest::addColumn<int>("found");
        QTest::newRow("none") << QStringList() << 0;
        QTest::newRow("named in reverse order") << QStringList{"HQ2560/000002", "2567", "HQ2560/000001", "2567"} << 2;
        // The same line named twice in a different case is expected to be locked and counted once.
        QTest::newRow("named twice, other case") << QStringList{"hq2560/000001", "2567", "HQ2560/000001", "2567"} << 1;
        // No line exists for 2566, so only the 2567 line is found.
        QTest::newRow("one missing") << QStringList{"HQ2560/000001", "2566", "HQ2560/000001", "2567"} << 1;
    }
    void lockCreditLines()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, found);
        TestDatabase t;
        addLine(t.db(), "HQ2560/000001", "2567");
        addLine(t.db(), "HQ2560/000002", "2567");
        QList<CreditLineKey> lines;
        // Keys are read as consecutive pairs, and a trailing key with no partner is ignored.
        for (qsizetype i = 0; i + 1 < keys.size(); i += 2)
            lines.append({keys[i], keys[i + 1]});
        // The lock is taken inside an open transaction, which holds it until the transaction ends.
        Transaction tx(t.db());
        QCOMPARE(LockCreditLines(t.db(), lines), found);
    }
};

WELFARE_DB_TEST_MAIN(TestLockOrder)
#include "tst_lock_order.moc"
