// Claim saves that meet a conflict the server breaks off (a deadlock on
// PostgreSQL, a database held too long by another workstation on SQLite)
// run again and land once, with one number used.
#include "FamilyFixture.h"
#include "TestDatabase.h"

#include "claims/education/EducationClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "db/Counters.h"
#include "db/Transaction.h"

#include <QApplication>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

namespace {

const QString kHq = QStringLiteral("HQ2550/000001");

// The next write meets one conflict: on PostgreSQL the claim's insert
// reports a deadlock once; on SQLite another workstation holds the database
// longer than the saving connection waits for it.
class OneConflict {
public:
    explicit OneConflict(TestDatabase &t)
    {
        Database &db = t.db();
        if (db.isPostgres()) {
            t.owner().exec("CREATE SEQUENCE test_conflicts");
            t.owner().exec("GRANT USAGE ON SEQUENCE test_conflicts TO PUBLIC");
            t.owner().exec("CREATE FUNCTION test_conflict_once() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF nextval('test_conflicts') = 1 THEN "
                    "RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01'; END IF; RETURN NEW; END $$");
            t.owner().exec("CREATE TRIGGER test_conflict_once BEFORE INSERT ON T_PAY_Health "
                    "FOR EACH ROW EXECUTE FUNCTION test_conflict_once()");
            return;
        }
        db.exec("PRAGMA busy_timeout=100");
        m_holder = QThread::create([&t, this] {
            auto other = t.connect();
            Transaction tx(*other);
            m_holding.release();
            QThread::msleep(400);
            tx.commit();
        });
        m_holder->start();
        m_holding.acquire();
    }
    ~OneConflict()
    {
        if (m_holder) {
            m_holder->wait();
            delete m_holder;
        }
    }

private:
    QThread *m_holder = nullptr;
    QSemaphore m_holding;
};

// Saves one claim of the family; returns its number or the refusal.
QString saveOne(Database &db, const QString &family)
{
    if (family == "education") {
        const PreparedTuition p =
            PrepareTuitionLine(db, kHq, "15/06/2551", {0, "1", "2551", "ป.1", "โรงเรียนสาธิต", "1,500"});
        if (!p.line)
            return p.message;
        const SavedEducationClaim s = SaveEducationClaim(db, FamilyClerk(), {kHq, QDate(2008, 6, 15), {*p.line}});
        return s.saved() ? s.claimNo : s.message;
    }
    OtherWelfareDraft d;
    d.factCode = "05";
    d.hqId = kHq;
    d.claimDate = QDate(2008, 6, 15);
    d.kindCode = "S";
    d.beneficiary = "0";
    d.amountText = "800";
    const SavedOtherWelfareClaim s = SaveOtherWelfareClaim(db, FamilyClerk(), d);
    return s.claimNo.isEmpty() ? s.message : s.claimNo;
}

} // namespace

class TestFamilySaveRetry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << EngineName(); }

    void savedOnceAfterAConflict_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("education") << "education";
        QTest::newRow("other welfare") << "other welfare";
    }
    void savedOnceAfterAConflict()
    {
        QFETCH(QString, family);
        TestDatabase t(QDateTime(QDate(2008, 6, 15), QTime(10, 0, 0)));
        Database &db = t.db();
        AddStaff(db, kHq, "1234", "2");
        AddChild(db, kHq, 4, "แรก", "01/01/2545");
        welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('05', '2551', 7)");
        QString claimNo;
        {
            OneConflict conflict(t);
            try {
                claimNo = saveOne(db, family);
            } catch (const std::exception &e) {
                QFAIL(e.what());
            }
        }
        QCOMPARE(claimNo, QString("052551/0000007"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt(), 1);
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2551", "05"}).value(), 8LL);
    }
};

WELFARE_DB_TEST_MAIN(TestFamilySaveRetry)
#include "tst_family_save_retry.moc"
