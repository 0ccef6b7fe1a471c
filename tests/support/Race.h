#pragma once
// Two or more connections doing the same write at once: each in a thread of
// its own, all held at one lock until every one of them waits for it.
#include "TestDatabase.h"
#include "db/Transaction.h"

#include <QMutex>
#include <QStringList>
#include <QThread>

#include <functional>

namespace welfare::test {

struct RaceResult {
    bool allWaited = false;   // every connection waited for the held lock
    QStringList errors;       // what any of them threw
};

// Runs `work(n, connection)` for n = 0 .. count - 1 at once, on connections
// of their own (the owner's when `asOwner`), while `hold` keeps a lock they
// all need; it is committed once all of them wait for it.
inline RaceResult RaceBehind(TestDatabase &t, std::unique_ptr<Transaction> hold, int count, bool asOwner,
                             const std::function<void(int, Database &)> &work)
{
    RaceResult out;
    QMutex guard;
    QList<QThread *> threads;
    for (int n = 0; n < count; ++n)
        threads << QThread::create([&, n] {
            try {
                auto mine = asOwner ? t.connectOwner() : t.connect();
                work(n, *mine);
            } catch (const std::exception &e) {
                QMutexLocker lock(&guard);
                out.errors << QString::fromUtf8(e.what());
            }
        });
    for (QThread *th : threads)
        th->start();
    out.allWaited = t.waitForLockWaiters(count);
    hold->commit();
    hold.reset();
    for (QThread *th : threads) {
        th->wait();
        delete th;
    }
    return out;
}

} // namespace welfare::test
