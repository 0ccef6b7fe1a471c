// The audit trail: a claim's life (saved, sent, paid; another cancelled)
// leaves rows that name the user and the workstation with the values before
// and after; a row or link changed, removed or moved afterwards is found by
// the verification; no user's login can write, empty or switch off the
// trail; archiving old rows keeps what is left verifiable.
#include "Race.h"
#include "TestDatabase.h"
#include "tst_audit_fixture.h"
#include "app/LoginService.h"
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/medical/MedicalClaimService.h"
#include "db/AuditTrail.h"
#include "db/Migrations.h"
#include "db/Roles.h"
#include "db/Transaction.h"
#include "vouchers/VoucherService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

using Work = test::ClaimLife;
Work doWork(TestDatabase &t) { return test::LiveClaims(t); }

// "action table key: old field → new field" for each audit row of the
// table whose key starts with `key`, in order, with who and where.
QStringList history(Database &db, const QString &table, const QString &key, const QString &field)
{
    QSqlQuery q = db.exec("SELECT a.Action, a.Old_Values, a.New_Values, x.App_User, x.Workstation "
                          "FROM T_Audit a JOIN T_Audit_Txn x ON x.Txn_Key = a.Txn_Key "
                          "WHERE a.Table_Name = ? AND a.Row_Key LIKE ? ORDER BY x.Chain_No, a.Audit_No",
                          {table, key + "%"});
    QStringList out;
    while (q.next()) {
        const auto value = [&](int column) {
            const QJsonValue v = QJsonDocument::fromJson(q.value(column).toString().toUtf8()).object().value(field);
            return v.isUndefined() ? QStringLiteral("-") : v.toVariant().toString();
        };
        out << QStringLiteral("%1 %2→%3 by %4 at %5")
                   .arg(q.value(0).toString(), value(1), value(2), q.value(3).toString(),
                        q.value(4).toString() == ApplicationName() ? QStringLiteral("here") : q.value(4).toString());
    }
    return out;
}

struct Ran {
    int code = -1;
    QString said;
};

// welfare-admin as the IT office runs it, as the owner.
Ran admin(TestDatabase &t, const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(WELFARE_ADMIN_PROGRAM), QStringList{"--database", t.url()} + args);
    if (!tool.waitForFinished(120000))
        return {};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError())};
}

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

qint64 lastLink(Database &owner) { return owner.scalar("SELECT MAX(Chain_No) FROM T_Audit_Txn").toLongLong(); }

// The owner removes the newest transaction's link and rows and moves the
// chain's recorded end back onto the link before: the chain left verifies.
void cutTail(Database &owner)
{
    const qint64 last = lastLink(owner);
    owner.exec("DELETE FROM T_Audit WHERE Txn_Key = (SELECT Txn_Key FROM T_Audit_Txn WHERE Chain_No = ?)", {last});
    owner.exec("DELETE FROM T_Audit_Txn WHERE Chain_No = ?", {last});
    owner.exec("UPDATE T_Audit_Chain SET Last_Chain_No = ?, Last_Hash = (SELECT Link_Hash FROM T_Audit_Txn "
               "WHERE Chain_No = ?) WHERE Id = 1",
               {last - 1, last - 1});
}

QString refusal(Database &db, const QString &sql)
{
    try {
        db.exec(sql);
        return QStringLiteral("done");
    } catch (const DbError &e) {
        return e.code();
    }
}

} // namespace

class TestAudit : public QObject {
    Q_OBJECT
private slots:
    void claimLifeLeavesItsTrail()
    {
        TestDatabase t;
        const Work w = doWork(t);
        Database &db = t.db();
        const QString by = QStringLiteral("by %1 at here").arg(test::kTestUser);
        QCOMPARE(history(db, "T_PAY_Health", w.sentClaim, "berg_doc_status"),
                 QStringList({"I -→FC " + by, "U FC→HQ " + by}));
        QCOMPARE(history(db, "T_PAY_Health", w.cancelledClaim, "berg_doc_status"),
                 QStringList({"I -→FC " + by, "U FC→NO " + by}));
        // The credit line (made by the fixture): 1,000 and 500 charged, the
        // 500 given back, then the summary's 1,000 passed on to the centre.
        const QStringList line = history(db, "T_Year_Cur_Health", "HQ2560/000001|2567", "fact_t_u_h");
        QCOMPARE(line.mid(1), QStringList({"U 0→1000 " + by, "U 1000→1500 " + by, "U 1500→1000 " + by,
                                           "U 1000→1000 " + by}));
        QCOMPARE(history(db, "T_Year_Cur_Health", "HQ2560/000001|2567", "hq_t_u_h").last(), "U 0→1000 " + by);
        QCOMPARE(history(db, "T_Sent_HQ_Detail", w.summaryId, "sent_doc_status"),
                 QStringList({"I -→A " + by, "U A→P " + by}));
        QCOMPARE(history(db, "T_PV", w.voucherNo, "sent_doc_status"), QStringList({"I -→A " + by}));
        // The server names the login as well; the embedded file its owner.
        if (CurrentEngine() == Engine::Postgres)
            QCOMPARE(db.scalar("SELECT COUNT(DISTINCT Db_User) FROM T_Audit_Txn WHERE Db_User = session_user").toInt(), 1);
        const AuditVerifyResult r = VerifyAuditTrail(test::OwnerOf(db));
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QVERIFY(r.links >= 5);
    }

    // What is done to the trail afterwards, and what the verification says
    // first. The owner's rights (or the file) stand for whoever got at it.
    void tamperingIsFound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("rehash");   // the rows' own hashes made again, by one who knows how
        QTest::addColumn<QString>("found");
        const QString creditRow = "Table_Name = 'T_Year_Cur_Health' AND Action = 'U' AND New_Values LIKE '%1500%'";
        QTest::newRow("row value changed")
            << "UPDATE T_Audit SET New_Values = replace(New_Values, '1500', '150') WHERE " + creditRow << false
            << "was changed";
        QTest::newRow("row value changed, its hash made again")
            << "UPDATE T_Audit SET New_Values = replace(New_Values, '1500', '150') WHERE " + creditRow << true
            << "its rows were changed or moved";
        QTest::newRow("rows swapped, their hashes made again")
            << "UPDATE T_Audit SET Audit_No = -Audit_No WHERE Audit_No IN (1, 2); "
               "UPDATE T_Audit SET Audit_No = 2 WHERE Audit_No = -1; UPDATE T_Audit SET Audit_No = 1 WHERE Audit_No = -2"
            << true << "its rows were changed or moved";
        QTest::newRow("row removed")
            << "DELETE FROM T_Audit WHERE Audit_No = (SELECT MAX(Audit_No) FROM T_Audit WHERE Table_Name = 'T_PV')"
            << false << "rows, ";
        QTest::newRow("link removed") << "DELETE FROM T_Audit_Txn WHERE Chain_No = 2" << false << "link 2 is missing";
        QTest::newRow("user of a link changed") << "UPDATE T_Audit_Txn SET App_User = 'someone' WHERE Chain_No = 3"
                                                << false << "link 3 (transaction";
        QTest::newRow("newest link removed with its rows")
            << "DELETE FROM T_Audit WHERE Txn_Key = (SELECT Txn_Key FROM T_Audit_Txn WHERE Chain_No = "
               "(SELECT MAX(Chain_No) FROM T_Audit_Txn)); "
               "DELETE FROM T_Audit_Txn WHERE Chain_No = (SELECT MAX(Chain_No) FROM T_Audit_Txn)"
            << false << "its recorded end";
    }
    void tamperingIsFound()
    {
        QFETCH(QString, sql);
        QFETCH(bool, rehash);
        QFETCH(QString, found);
        TestDatabase t;
        doWork(t);
        Database &owner = test::OwnerOf(t.db());
        QVERIFY(VerifyAuditTrail(owner).ok());
        for (const QString &statement : sql.split("; "))
            QVERIFY(owner.change(statement) >= 1);
        if (rehash) {
            QSqlQuery q = owner.exec("SELECT Audit_No, Txn_Key, Audit_Time, Table_Name, Row_Key, Action, Old_Values, "
                                     "New_Values FROM T_Audit");
            QList<std::pair<QVariant, QString>> hashes;
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < 8; ++i)
                    fields << (q.value(i).isNull() ? QString() : q.value(i).toString());
                hashes.append({q.value(0), AuditRowHash(fields)});
            }
            for (const auto &[no, hash] : hashes)
                owner.exec("UPDATE T_Audit SET Row_Hash = ? WHERE Audit_No = ?", {hash, no});
        }
        const AuditVerifyResult r = VerifyAuditTrail(owner);
        QVERIFY(!r.ok());
        QVERIFY2(r.firstBroken.contains(found), qPrintable(r.firstBroken));
    }

    // A user's own login, even an administrator's, reads the trail at most:
    // it cannot write, change, empty or switch it off, nor leave a change
    // out of the chain.
    void loginsCannotTouchTheTrail()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("logins are the shared database's");
        TestDatabase t;
        doWork(t);
        Database &admin = t.db();   // level 9
        const QString chained = admin.scalar("SELECT Txn_Key FROM T_Audit_Txn ORDER BY Chain_No LIMIT 1").toString();
        const QStringList attacks = {
            "INSERT INTO T_Audit (Txn_Key, Audit_Time, Table_Name, Action) VALUES ('x', 'x', 'x', 'I')",
            "UPDATE T_Audit SET New_Values = '{}'",
            "DELETE FROM T_Audit",
            "TRUNCATE T_Audit",
            "UPDATE T_Audit_Txn SET App_User = 'x'",
            "DELETE FROM T_Audit_Txn",
            "UPDATE T_Audit_Chain SET Last_Chain_No = 0",
            "ALTER TABLE T_PAY_Health DISABLE TRIGGER ALL",
            "DELETE FROM T_Audit_Pending",
            "INSERT INTO T_Audit_Pending (Txn_Key, Txn_Start) VALUES ('x', 'x')",
            "ALTER TABLE T_Audit_Pending DISABLE TRIGGER tg_welfare_audit_chain",
            "DROP TRIGGER tg_welfare_audit_t_pay_health_u ON T_PAY_Health",
            "SET session_replication_role = replica",
            "SELECT welfare_audit_chain_pending(true)",
            "SELECT nextval('t_audit_no_seq')",
        };
        for (const QString &sql : attacks)
            QVERIFY2(refusal(admin, sql) == QLatin1String("42501"), qPrintable(sql + ": " + refusal(admin, sql)));
        QCOMPARE(admin.scalar("SELECT COUNT(*) FROM T_Audit_Txn WHERE Txn_Key = ?", {chained}).toInt(), 1);

        // A change made after the chain was taken early is refused, not left out.
        admin.exec("BEGIN");
        admin.exec("SET LOCAL welfare.audit_chain_every TO '0'");
        admin.exec("SET CONSTRAINTS ALL IMMEDIATE");
        admin.exec("UPDATE T_Emp_Gov_Histry SET Emp_L_Name = 'ก' WHERE HQ_ID = 'HQ2560/000001'");
        QCOMPARE(refusal(admin, "UPDATE T_Emp_Gov_Histry SET Emp_L_Name = 'ข' WHERE HQ_ID = 'HQ2560/000001'"),
                 QStringLiteral("55000"));
        admin.exec("ROLLBACK");

        // Nor can a session's own settings keep its name off a change.
        admin.exec("BEGIN");
        admin.exec("SELECT set_config('welfare.audit_txn', txid_current()::text || '@' || "
                   "to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS.US'), true)");
        admin.exec("UPDATE T_Emp_Gov_Histry SET Emp_L_Name = 'ค' WHERE HQ_ID = 'HQ2560/000001'");
        admin.exec("COMMIT");
        ChainAuditNow(t.owner());
        QCOMPARE(t.owner()
                     .scalar("SELECT x.App_User FROM T_Audit a JOIN T_Audit_Txn x ON x.Txn_Key = a.Txn_Key "
                             "WHERE a.Table_Name = 'T_Emp_Gov_Histry' AND a.New_Values LIKE '%ค%'")
                     .toString(),
                 QString(test::kTestUser));

        // A clerk's login cannot even read it.
        auto nida = test::ClerkLogin(t);
        QVERIFY(nida);
        QCOMPARE(refusal(*nida, "SELECT COUNT(*) FROM T_Audit"), QStringLiteral("42501"));
        QVERIFY2(VerifyAuditTrail(t.owner()).ok(), qPrintable(VerifyAuditTrail(t.owner()).problems.join('\n')));
    }

    // A trail kept before transactions waited apart (row numbers as its
    // key, its last transaction waiting among the links) is brought over by
    // the upgrade and still verifies; the waiting one is chained after it.
    void earlierTrailIsBroughtOver()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the embedded file's trail kept its layout");
        TestDatabase t;
        doWork(t);
        Database &owner = test::OwnerOf(t.db());
        const qint64 links = VerifyAuditTrail(owner).links;
        for (const char *sql : {
                 "ALTER TABLE T_Audit DROP CONSTRAINT t_audit_pkey",
                 "ALTER TABLE T_Audit ADD PRIMARY KEY (Audit_No)",
                 "CREATE INDEX ix_t_audit_txn ON T_Audit (Txn_Key, Audit_No)",
                 "UPDATE T_Audit_Chain SET Last_Chain_No = Last_Chain_No - 1, Last_Hash = (SELECT Prev_Hash "
                 "FROM T_Audit_Txn WHERE Chain_No = (SELECT MAX(Chain_No) FROM T_Audit_Txn))",
                 "UPDATE T_Audit_Txn SET Chain_No = NULL, Row_Count = NULL, Rows_Hash = NULL, Prev_Hash = NULL, "
                 "Link_Hash = NULL WHERE Chain_No = (SELECT MAX(Chain_No) FROM T_Audit_Txn)",
                 "DROP TABLE T_Audit_Pending",
                 "CREATE CONSTRAINT TRIGGER tg_welfare_audit_chain AFTER INSERT ON T_Audit_Txn DEFERRABLE "
                 "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION welfare_audit_chain()",
                 "DELETE FROM T_Schema_Migration WHERE Migration_No >= 930 AND Migration_No < 1000"})
            owner.exec(QLatin1String(sql));
        QVERIFY(ApplyMigrations(owner) >= 1);
        QCOMPARE(owner.scalar("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 't_audit_pkey'")
                     .toString(),
                 QStringLiteral("PRIMARY KEY (txn_key, audit_no)"));
        QCOMPARE(owner.scalar("SELECT COUNT(*) FROM T_Audit_Txn WHERE Chain_No IS NULL").toInt(), 0);
        AuditVerifyResult r = VerifyAuditTrail(owner);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QCOMPARE(r.links, links - 1);
        QVERIFY(r.pending > 0);
        ChainAuditNow(owner);
        r = VerifyAuditTrail(owner);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QCOMPARE(r.links, links);
        QCOMPARE(r.pending, 0);
    }

    void archivedRowsLeaveAVerifiableChain()
    {
        TestDatabase t;
        const Work w = doWork(t);
        Database &owner = test::OwnerOf(t.db());
        const qint64 rows = owner.scalar("SELECT COUNT(*) FROM T_Audit").toLongLong();
        const QString file = QDir::temp().filePath(QStringLiteral("audit-%1.jsonl.gz").arg(QCoreApplication::applicationPid()));
        const AuditArchiveResult a = ArchiveAuditTrail(owner, "2200-01-01", file);
        QCOMPARE(a.rows, rows);
        QCOMPARE(owner.scalar("SELECT COUNT(*) FROM T_Audit").toLongLong(), 0);
        // Work goes on after the cut; the chain left behind starts from it.
        SaveMedicalClaim(t.db(), test::ClerkSession("12"), test::Draft(w.employee, "2567", "0:250"));
        ChainAuditNow(owner);
        AuditVerifyResult r = VerifyAuditTrail(owner);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QVERIFY(r.links >= 1);
        r = VerifyAuditArchive(file);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QCOMPARE(r.rows, rows);
        // Nothing archived twice; an empty cut archives nothing.
        QCOMPARE(ArchiveAuditTrail(owner, "2000-01-01", file + ".2").links, 0);
        QFile::remove(file);
    }

    // Two archivings of the same cut at once: one archives, the other finds
    // nothing left; one record, one file, and the chain still holds.
    void archivingsAtOnceArchiveOnce()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the embedded file takes one writer at a time");
        TestDatabase t;
        doWork(t);
        Database &owner = t.owner();
        // The archive record is held while both start, so both wait for it.
        auto hold = std::make_unique<Transaction>(owner);
        owner.exec("LOCK TABLE T_Audit_Archive IN SHARE ROW EXCLUSIVE MODE");
        const QString base = QDir::temp().filePath(QStringLiteral("audit-race-%1").arg(QCoreApplication::applicationPid()));
        QList<AuditArchiveResult> results(2);
        const test::RaceResult race = test::RaceBehind(t, std::move(hold), 2, true, [&](int n, Database &mine) {
            results[n] = ArchiveAuditTrail(mine, "2200-01-01", base + QString::number(n));
        });
        QVERIFY(race.allWaited);
        QCOMPARE(race.errors, QStringList());
        QCOMPARE(int(results[0].links > 0) + int(results[1].links > 0), 1);
        QCOMPARE(owner.scalar("SELECT COUNT(*) FROM T_Audit_Archive").toInt(), 1);
        QCOMPARE(int(QFile::exists(base + "0")) + int(QFile::exists(base + "1")), 1);
        const AuditVerifyResult r = VerifyAuditTrail(owner);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
        QFile::remove(base + "0");
        QFile::remove(base + "1");
    }

    // What the database's owner can do that the chain alone does not show,
    // and who names it, run as the nightly schedule runs them: audit-verify
    // with its witness file (which saw the head the night before), check.
    // A database left alone is reported clean by both.
    void ownersWorkIsNamed_data()
    {
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("named");   // empty: nothing found
        QTest::newRow("nothing: verify") << "" << "audit-verify" << "";
        QTest::newRow("nothing: check") << "" << "check" << "";
        QTest::newRow("tail cut, its end moved back")
            << "cut" << "audit-verify" << "first break: link $last is missing: the chain ends at link $before, "
                                          "but its head was link $last when witnessed at 20";
        QTest::newRow("head rewound, chained on again")
            << "rewind" << "audit-verify" << "first break: link $last is not the link witnessed at 20";
        QTest::newRow("trail trigger disabled")
            << "ALTER TABLE T_Year_Cur_Health DISABLE TRIGGER tg_welfare_audit_t_year_cur_health_u" << "check"
            << "audit trail: T_Year_Cur_Health tg_welfare_audit_t_year_cur_health_u: the trigger is disabled";
        QTest::newRow("chaining disabled")
            << "ALTER TABLE T_Audit_Pending DISABLE TRIGGER ALL" << "check"
            << "audit trail: T_Audit_Pending tg_welfare_audit_chain: the trigger is disabled";
        QTest::newRow("invariant trigger disabled")
            << "ALTER TABLE T_PAY_Health DISABLE TRIGGER tg_inv_claim_status" << "check"
            << "invariants: T_PAY_Health tg_inv_claim_status: the trigger is disabled";
        QTest::newRow("invariant trigger dropped") << "DROP TRIGGER tg_inv_counter_t_pvr_runno ON T_PVR_Runno" << "check"
                                                   << "invariants: T_PVR_Runno tg_inv_counter_t_pvr_runno: the "
                                                      "trigger is missing";
        QTest::newRow("a table's trail dropped")
            << "DROP TRIGGER tg_welfare_audit_t_pv_i ON T_PV; DROP TRIGGER tg_welfare_audit_t_pv_u ON T_PV; "
               "DROP TRIGGER tg_welfare_audit_t_pv_d ON T_PV"
            << "check" << "audit trail: T_PV: the table has none of its audit trail triggers";
    }
    void ownersWorkIsNamed()
    {
        QFETCH(QString, done);
        QFETCH(QString, command);
        QFETCH(QString, named);
        const bool pg = CurrentEngine() == Engine::Postgres;
        if (!pg && done.contains("DISABLE"))
            QSKIP("the embedded file's triggers cannot be switched off, only dropped");
        if (!pg)
            done.replace(QRegularExpression(" ON \\w+"), "");
        TestDatabase t;
        const Work w = doWork(t);
        Database &owner = test::OwnerOf(t.db());
        QTemporaryDir dir;
        const QString witness = dir.filePath("witness/FN_Velmora.heads");
        const QStringList verify{"audit-verify", "--witness", witness};
        Ran ran = admin(t, verify);
        QVERIFY2(ran.code == 0, qPrintable(ran.said));
        const qint64 last = lastLink(owner);
        const QString witnessed = owner.scalar("SELECT Link_Hash FROM T_Audit_Txn WHERE Chain_No = ?", {last}).toString();
        if (done == "cut" || done == "rewind") {
            cutTail(owner);
            QVERIFY(VerifyAuditTrail(owner).ok());   // the chain alone holds
            if (done == "rewind") {
                QVERIFY(SaveMedicalClaim(t.db(), test::ClerkSession("12"), test::Draft(w.employee, "2567", "0:1")).saved());
                ChainAuditNow(owner);
                QCOMPARE(lastLink(owner), last);
            }
        } else {
            for (const QString &statement : done.split("; ", Qt::SkipEmptyParts))
                owner.exec(statement);
        }
        ran = admin(t, command == "check" ? QStringList{"check"} : verify);
        named.replace("$last", QString::number(last)).replace("$before", QString::number(last - 1));
        if (named.isEmpty()) {
            QVERIFY2(ran.code == 0, qPrintable(ran.said));
            QVERIFY2(ran.said.contains(command == "check" ? "no difference found" : "the audit chain holds"),
                     qPrintable(ran.said));
        } else {
            QVERIFY2(ran.code == 1, qPrintable(ran.said));
            QVERIFY2(ran.said.contains(named), qPrintable(ran.said));
        }
        // The witness holds the heads it verified, for its owner only, in
        // a folder of its own.
        QCOMPARE(modeOf(witness), 0600);
        QCOMPARE(modeOf(dir.filePath("witness")), 0700);
        QFile f(witness);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList heads = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(heads.size(), named.isEmpty() && command == "audit-verify" ? 2 : 1);
        QVERIFY2(heads.first().endsWith(QStringLiteral("welfare audit head: database %1, link %2, hash %3")
                                            .arg(AuditDatabaseName(owner))
                                            .arg(last)
                                            .arg(witnessed)),
                 qPrintable(heads.first()));
    }

    // Each chaining writes its new head to the server's log, and the log's
    // lines stand in a witness file as they are: a tail cut after the last
    // witnessing, which only the log saw, is named by them.
    void serverLogKeepsTheHeads()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the server's log");
        // The test server's log: pg_virtualenv keeps it beside its settings.
        QStringList serverLogs;
        const QString settings = qEnvironmentVariable("PGSYSCONFDIR");
        if (!settings.isEmpty())
            for (const QFileInfo &f : QDir(QFileInfo(settings).dir().filePath("log")).entryInfoList({"*.log"}))
                serverLogs << f.filePath();
        if (serverLogs.isEmpty())
            QSKIP("the test server's log is not at hand");
        TestDatabase t;
        const Work w = doWork(t);
        Database &owner = test::OwnerOf(t.db());
        t.db().exec("SET welfare.audit_chain_every TO '1 hour'");
        QVERIFY(SaveMedicalClaim(t.db(), test::ClerkSession("12"), test::Draft(w.employee, "2567", "0:1")).saved());
        const Ran ran = admin(t, {"audit-verify"});   // chains the claim
        QVERIFY2(ran.code == 0, qPrintable(ran.said));
        const qint64 last = lastLink(owner);
        const QString head = QStringLiteral("welfare audit head: database %1, link %2, hash %3")
                                 .arg(AuditDatabaseName(owner))
                                 .arg(last)
                                 .arg(owner.scalar("SELECT Last_Hash FROM T_Audit_Chain").toString());
        QString logged;
        for (const QString &path : serverLogs) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                for (const QString &line : QString::fromUtf8(f.readAll()).split('\n'))
                    if (line.endsWith(head))
                        logged = line;
        }
        QVERIFY2(!logged.isEmpty(), qPrintable(head));

        QTemporaryDir dir;
        const QString log = dir.filePath("postgresql-15-main.log");
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(("2026-12-14 03:15:02.114 +07 [4242] fn_velmora_owner@FN_Velmora LOG:  " + head + "\n").toUtf8());
        f.write((logged + "\n").toUtf8());
        f.close();
        cutTail(owner);
        AuditVerifyResult r = VerifyAuditTrail(owner);
        QVERIFY(r.ok());
        WitnessAuditHead(owner, r, log);
        QCOMPARE(r.problems.size(), 1);
        QVERIFY2(r.firstBroken.contains(QStringLiteral("link %1 is missing").arg(last)), qPrintable(r.firstBroken));
        QVERIFY2(r.firstBroken.contains("witnessed at 2026-12-14 03:15:02.114 +07 (postgresql-15-main.log line 1)"),
                 qPrintable(r.firstBroken));
        // Another database's heads in the same file are not this one's.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString(head).replace("database " + AuditDatabaseName(owner), "database fn_velmora_drill").toUtf8() + "\n");
        f.close();
        r = VerifyAuditTrail(owner);
        WitnessAuditHead(owner, r, log);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
    }

    // An archive holds names and citizen IDs: written for its owner only in
    // a folder of its own, whatever the umask, never over another file; a
    // value changed in it afterwards is named by audit-verify --archive.
    void archiveIsPrivateAndTamperingIsFound()
    {
        TestDatabase t;
        const Work w = doWork(t);
        Database &owner = test::OwnerOf(t.db());
        QTemporaryDir dir;
        const QString file = dir.filePath("audit/2567/audit.jsonl.gz");
        const mode_t mask = ::umask(022);
        const AuditArchiveResult a = ArchiveAuditTrail(owner, "2200-01-01", file);
        ::umask(mask);
        QVERIFY(a.links > 0);
        QCOMPARE(modeOf(file), 0600);
        QCOMPARE(modeOf(dir.filePath("audit")), 0700);
        QCOMPARE(modeOf(dir.filePath("audit/2567")), 0700);
        const qint64 size = QFileInfo(file).size();
        // Work goes on; the next archiving named the same file is refused
        // and archives nothing.
        QVERIFY(SaveMedicalClaim(t.db(), test::ClerkSession("12"), test::Draft(w.employee, "2567", "0:1")).saved());
        ChainAuditNow(owner);
        const qint64 rows = owner.scalar("SELECT COUNT(*) FROM T_Audit").toLongLong();
        QVERIFY(rows > 0);
        QString refused;
        try {
            ArchiveAuditTrail(owner, "2200-01-01", file);
        } catch (const std::exception &e) {
            refused = QString::fromUtf8(e.what());
        }
        QVERIFY2(refused.contains(file), qPrintable(refused));
        QCOMPARE(QFileInfo(file).size(), size);
        QCOMPARE(owner.scalar("SELECT COUNT(*) FROM T_Audit").toLongLong(), rows);
        Ran ran = admin(t, {"audit-verify", "--archive", file});
        QVERIFY2(ran.code == 0, qPrintable(ran.said));

        // A credit line's used amount changed in the file: 1,500 made 1,400.
        QProcess gunzip;
        gunzip.start("gzip", {"-dc", file});
        QVERIFY(gunzip.waitForFinished());
        QByteArray lines = gunzip.readAllStandardOutput();
        const QByteArray key = "fact_t_u_h\\\":";
        qsizetype at = -1;
        for (qsizetype from = 0; at < 0 && (from = lines.indexOf(key, from)) >= 0; from += key.size()) {
            const qsizetype value = from + key.size() + (lines.at(from + key.size()) == ' ' ? 1 : 0);
            if (lines.mid(value, 4) == "1500")
                at = value;
        }
        QVERIFY(at > 0);
        lines.replace(at, 4, "1400");
        QFile tampered(dir.filePath("tampered.jsonl"));
        QVERIFY(tampered.open(QIODevice::WriteOnly));
        tampered.write(lines);
        tampered.close();
        ran = admin(t, {"audit-verify", "--archive", tampered.fileName()});
        QCOMPARE(ran.code, 1);
        QVERIFY2(ran.said.contains("first break: link ") && ran.said.contains("was changed"), qPrintable(ran.said));
    }
};

WELFARE_DB_TEST_MAIN(TestAudit)
#include "tst_audit.moc"
