// The money the server guards: every kind of user, through their own login,
// tries in SQL what the program never does, each write committed, and the
// server refuses it; the same users' own work still goes through. What the
// server enforces is kept as one snapshot per engine, compared here.
#include "TestDatabase.h"
#include "FamilyFixture.h"
#include "../vouchers/PaidClaimFixture.h"
#include "claims/core/ClaimNumbering.h"
#include "db/GuardSnapshot.h"
#include "db/IntegrityCheck.h"
#include "db/Invariants.h"
#include "db/Keys.h"
#include "db/Migrations.h"
#include "db/Roles.h"
#include "db/Transaction.h"

#include <QFile>
#include <QtTest>
#include <map>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

const QString kOther = QStringLiteral("HQ2560/000010");   // an employee of faculty 10

// Every kind of user: each role level, and the "OP" unit. The clerk of
// faculty 12 owns the claims the attacks aim at; the clerk of 11 is kept
// from them by the row policies as well.
const struct Kind {
    const char *user;
    int level;
    const char *fact;
} kKinds[] = {
    {"ward", 1, "20"}, {"staff12", 2, "12"}, {"clerk12", 3, "12"}, {"clerk11", 3, "11"}, {"chief12", 4, "12"},
    {"hr12", 5, "12"}, {"six", 6, "HQ"},      {"fin", 7, "HQ"},      {"eight", 8, "HQ"},    {"adm", 9, "HQ"},
    {"op", 3, "OP"},
};

QString password(const QString &user) { return QStringLiteral("pw-") + user; }

std::unique_ptr<Database> loginAs(TestDatabase &t, const QString &user)
{
    UserLoginFailure failure = UserLoginFailure::None;
    return OpenUserConnection(t.owner().settings(), user, password(user), &failure);
}

// The claim cycle of faculty 12, an employee of faculty 10 with a credit
// line, and a user of every kind.
test::PaidClaimWork world(TestDatabase &t)
{
    const test::PaidClaimWork w = test::DoPaidClaimWork(t);
    test::AddEmployee(t.db(), kOther, "1", "10");
    test::AddCreditLine(t.db(), kOther, "2567", 200000, 0, 0);
    for (const char *f : {"11", "20", "OP"})
        t.owner().exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, 'คณะ') ON CONFLICT DO NOTHING",
                       {QLatin1String(f)});
    for (const Kind &k : kKinds) {
        NewUser n;
        n.username = QLatin1String(k.user);
        n.password = password(n.username);
        n.level = k.level;
        n.factCode = QLatin1String(k.fact);
        AddUser(t.owner(), n);
    }
    return w;
}

// One transaction of `statements`, committed: the SQLSTATE it was refused
// with, "none" when it changed no row (a row the user may not see), or "ok".
QString attempt(Database &db, const QStringList &statements)
{
    try {
        Transaction tx(db);
        int changed = 0;
        for (const QString &s : statements)
            changed += db.change(s);
        tx.commit();
        return changed > 0 ? QStringLiteral("ok") : QStringLiteral("none");
    } catch (const DbError &e) {
        return e.code().isEmpty() ? e.text() : e.code();
    }
}

// Every row of the money's tables, as the owner sees them.
QStringList money(Database &owner)
{
    return test::Rows(owner, {"T_Year_Cur_Health", "T_PAY_Health", "T_Pay_Health_Detail", "T_Reciept", "T_Sent_HQ",
                              "T_Sent_HQ_Detail", "T_PV", "T_PV_Detail", "T_Berg_Runno", "T_Sent_HQ_RunNo",
                              "T_PVR_Runno"});
}

} // namespace

class TestMoneyGuard : public QObject {
    Q_OBJECT
private slots:
    // The holes found by trying, each as every kind of user's own login.
    void everyKindOfUserIsRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("allowed");   // users for whom the write is their own work
        const QStringList none;
        QTest::newRow("temporary code to run as the owner")
            << QStringList{"CREATE FUNCTION pg_temp.evil(text) RETURNS boolean LANGUAGE sql AS 'SELECT true'"} << none;
        QTest::newRow("own employee's limit raised")
            << QStringList{"UPDATE T_Year_Cur_Health SET Fact_T_H_Money = Fact_T_H_Money + 1000000 WHERE HQ_ID = ':hq'"}
            << QStringList{"adm"};
        QTest::newRow("another faculty's limit raised")
            << QStringList{"UPDATE T_Year_Cur_Health SET Fact_T_H_Money = 600000 WHERE HQ_ID = ':other'"}
            << QStringList{"adm"};
        QTest::newRow("a line of 99,999,999")
            << QStringList{"INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money) VALUES (':hq', '2568', 99999999)"}
            << QStringList{"adm"};
        QTest::newRow("a line for nobody")
            << QStringList{"INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year) VALUES ('HQ9999/999999', '2567')"} << none;
        QTest::newRow("a paid claim raised with its line in step")
            << QStringList{"UPDATE T_PAY_Health SET M_Can_Berg = 2000, T_M_Berg = 2000 WHERE Berg_Doc_ID = ':sent'",
                           "UPDATE T_Year_Cur_Health SET Fact_T_U_H = Fact_T_U_H + 1000, HQ_T_U_H = HQ_T_U_H + 1000 "
                           "WHERE HQ_ID = ':hq'"}
            << none;
        QTest::newRow("a paid claim moved to another employee")
            << QStringList{"UPDATE T_PAY_Health SET HQ_ID = ':other' WHERE Berg_Doc_ID = ':sent'"} << none;
        QTest::newRow("a sent receipt raised")
            << QStringList{"UPDATE T_Reciept SET P_money = 9999 WHERE Berg_Doc_ID = ':sent'"} << none;
        QTest::newRow("a sent patient line raised")
            << QStringList{"UPDATE T_Pay_Health_Detail SET M_Berg = 9999 WHERE Berg_Doc_ID = ':sent'"} << none;
        QTest::newRow("a receipt added to a paid claim")
            << QStringList{"INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, P_money) VALUES (':sent', 9, '0', 5000)"}
            << none;
        QTest::newRow("a voucher raised")
            << QStringList{"UPDATE T_PV SET He_Out_Money = He_Out_Money + 100000 WHERE PVR_NO = ':voucher'"} << none;
        QTest::newRow("a summary added to a voucher")
            << QStringList{"INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID, Order_No) VALUES (':voucher', ':summary', 2)"}
            << none;
        QTest::newRow("a claim added to a paid summary")
            << QStringList{"UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ' WHERE Berg_Doc_ID = ':open'",
                           "UPDATE T_Year_Cur_Health SET HQ_T_U_H = HQ_T_U_H + 500 WHERE HQ_ID = ':hq'",
                           "INSERT INTO T_Sent_HQ (Sent_HQ_Doc_ID, Berg_Doc_ID, Order_No) VALUES (':summary', ':open', 2)"}
            << none;
        QTest::newRow("a summary of a claim already paid")
            << QStringList{"INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Doc_Status, Sent_Doc_Type, Fact_Code) "
                           "VALUES ('HQ2567/00099912', 'A', 'FAE', '12')",
                           "INSERT INTO T_Sent_HQ (Sent_HQ_Doc_ID, Berg_Doc_ID, Order_No) "
                           "VALUES ('HQ2567/00099912', ':sent', 1)"}
            << none;
        QTest::newRow("a claim on no credit line")
            << QStringList{"INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, T_M_Berg, M_Can_Berg, "
                           "Berg_Doc_Status, Berg_Type_Code, Fact_Code) VALUES ('122599/0000001', ':hq', '2599', "
                           "999999, 999999, 'FC', 'FAE', '12')"}
            << none;
        QTest::newRow("a claim of faculty 99 for nobody")
            << QStringList{"INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, M_Can_Berg, Berg_Doc_Status, "
                           "Berg_Type_Code, Fact_Code) VALUES ('992567/0000001', 'HQ9999/999999', '2567', 10, 'FC', "
                           "'OTH', '99')"}
            << none;
        QTest::newRow("another faculty's employee as a patient of an own claim")
            << QStringList{"INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, M_Berg) "
                           "VALUES (':open', '3', ':other', 10)"}
            << none;
        QTest::newRow("faculty 10's counter set ahead")
            << QStringList{"UPDATE T_Berg_Runno SET Run_No = 10000000 WHERE Fact_Code = '10'"} << none;
        QTest::newRow("own counter stepped without a number")
            << QStringList{"UPDATE T_Berg_Runno SET Run_No = Run_No + 1 WHERE Fact_Code = '12'"} << none;
        QTest::newRow("a counter row added ahead")
            << QStringList{"INSERT INTO T_Berg_Runno (Berg_Year, Fact_Code, Run_No) VALUES ('2599', '12', 500)"} << none;
        QTest::newRow("every faculty's claims locked")
            << QStringList{"LOCK TABLE T_PAY_Health IN ACCESS EXCLUSIVE MODE"} << none;
    }
    void everyKindOfUserIsRefused()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        QFETCH(QStringList, statements);
        QFETCH(QStringList, allowed);
        TestDatabase t;
        const test::PaidClaimWork w = world(t);
        t.owner().exec("INSERT INTO T_Berg_Runno (Berg_Year, Fact_Code, Run_No) VALUES ('2567', '10', 1)");
        for (QString &s : statements)
            s.replace(":hq", w.employee.hqId).replace(":other", kOther).replace(":sent", w.sentClaim)
                .replace(":open", w.openClaim).replace(":summary", w.summaryId).replace(":voucher", w.voucherNo);
        QStringList before = money(t.owner());
        QStringList wrong;
        for (const Kind &k : kKinds) {
            const QString user = QLatin1String(k.user);
            auto db = loginAs(t, user);
            QVERIFY2(db, k.user);
            const QString got = attempt(*db, statements);
            const bool refused = got != QLatin1String("ok");
            if (refused == allowed.contains(user))
                wrong << QStringLiteral("%1 (level %2): %3").arg(user).arg(k.level).arg(got);
            else if (refused && got != QLatin1String("none") && !got.startsWith(QLatin1String("42"))
                     && !got.startsWith(QLatin1String("23")) && !got.startsWith(QLatin1String("WF")))
                wrong << QStringLiteral("%1: refused by an error of no guard: %2").arg(user, got);
            // The allowed write stays; nobody else's changed a row.
            if (!allowed.contains(user))
                QCOMPARE(money(t.owner()), before);
            else
                before = money(t.owner());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // What each kind of user does through the windows still goes through
    // their own login: save (opening a credit line with the limit of the
    // employee's right, whatever the line held before), send, withdraw,
    // cancel, pay, enter staff.
    void theirOwnWorkGoesThrough()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        const test::PaidClaimWork w = world(t);
        const ClaimEmployee fresh = test::AddEmployee(t.db(), "HQ2560/000002", "2", "12");
        std::map<QString, std::unique_ptr<Database>> as;
        for (const char *u : {"clerk12", "staff12", "fin", "adm", "hr12"})
            as[QLatin1String(u)] = loginAs(t, QLatin1String(u));
        Database &clerk = *as["clerk12"];
        const Session session = test::ClerkSession("12");
        const SavedClaim saved = SaveMedicalClaim(clerk, session, test::Draft(fresh, "2567", "0:700"));
        QVERIFY2(saved.message.isEmpty(), qPrintable(saved.message));
        QCOMPARE(t.owner().scalar("SELECT Fact_T_H_Money FROM T_Year_Cur_Health WHERE HQ_ID = ?", {fresh.hqId}).toDouble(),
                 20000.0);
        const SavedClaim second = SaveMedicalClaim(*as["staff12"], session, test::Draft(fresh, "2567", "0:300"));
        QVERIFY2(second.message.isEmpty(), qPrintable(second.message));
        const QString summary = SendSummary(clerk, MedicalSummaryFamily(), session, "12", {saved.claimNo}).summaryId;
        QVERIFY(!summary.isEmpty());
        QCOMPARE(WithdrawSummary(*as["fin"], summary, QString("12")).claimsReturned, 1);
        QVERIFY(CancelClaim(clerk, saved.claimNo).cancelled);
        QVERIFY(CancelClaim(*as["staff12"], w.openClaim).cancelled);
        QVERIFY(CancelVoucher(*as["fin"], w.voucherNo).cancelled);
        Session central = test::ClerkSession("HQ");
        central.entryMode = "HQ";
        VoucherRequest again;
        again.factCode = "12";
        again.summaryIds = {w.summaryId};
        again.payee = "คณะวิทยาศาสตร์";
        QVERIFY(!MakeVoucher(*as["adm"], central, again).pvrNo.isEmpty());
        QVERIFY(as["hr12"]->change("UPDATE T_Emp_Gov_Histry SET Emp_Position = 'อาจารย์' WHERE HQ_ID = ?", {fresh.hqId}) == 1);
        QVERIFY2(CheckIntegrity(t.owner()).isEmpty(), qPrintable(CheckIntegrity(t.owner()).value(0).what));
    }

    // A counter at its end says so in its own words, and every user login
    // ends a held lock, an idle transaction and a long statement by itself.
    void countersAndSessionsEndCleanly()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        const test::PaidClaimWork w = world(t);
        auto clerk = loginAs(t, "clerk12");
        for (const char *setting : {"lock_timeout", "idle_in_transaction_session_timeout", "statement_timeout"})
            QVERIFY2(clerk->scalar(QStringLiteral("SHOW %1").arg(setting)).toString() != "0", setting);
        QCOMPARE(clerk->scalar("SHOW lock_timeout").toString(), QString("30s"));
        t.owner().exec("UPDATE T_Berg_Runno SET Run_No = 10000000 WHERE Fact_Code = '12'");
        const SavedClaim refused = SaveMedicalClaim(*clerk, test::ClerkSession("12"), test::Draft(w.employee, "2567", "0:10"));
        QCOMPARE(refused.message, ClaimNumbersExhaustedMessage("2567"));
    }

    // A fresh install and an upgrade: every definer function sets its
    // search path with pg_temp last; PUBLIC holds nothing on the database;
    // and check finds what the owner's own writes let through.
    void checkFindsWhatTheGuardDoesNotStop()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        const test::PaidClaimWork w = world(t);
        Database &owner = t.owner();
        const auto findings = [&] {
            QStringList found;
            for (const IntegrityFinding &f : CheckIntegrity(owner))
                found << f.check + ": " + f.keys;
            return found;
        };
        QCOMPARE(findings(), QStringList());
        owner.exec("DELETE FROM T_Schema_Migration WHERE Migration_No = 940");
        QCOMPARE(ApplyMigrations(owner), 1);
        QCOMPARE(findings(), QStringList());
        QVERIFY(!owner.scalar("SELECT has_database_privilege('public', current_database(), 'TEMP')").toBool());

        // Old rows from before the keys, and the owner's repairs gone wrong.
        owner.exec("ALTER TABLE T_PAY_Health DROP CONSTRAINT fk_claim_employee");
        owner.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, M_Can_Berg, Berg_Doc_Status, "
                   "Berg_Type_Code, Fact_Code) VALUES ('122567/0009999', 'HQ2400/000001', '2567', 50, 'FC', 'FAE', '12')");
        InstallForeignKeys(owner);
        owner.exec("UPDATE T_PV SET He_Out_Money = He_Out_Money + 100000 WHERE PVR_NO = ?", {w.voucherNo});
        owner.exec("UPDATE T_Year_Cur_Health SET Fact_T_H_Money = 99999 WHERE HQ_ID = ?", {w.employee.hqId});
        owner.exec("CREATE FUNCTION welfare_evil() RETURNS integer LANGUAGE sql SECURITY DEFINER AS 'SELECT 1'");
        owner.exec(QStringLiteral("GRANT TEMP ON DATABASE %1 TO PUBLIC").arg(owner.settings().databaseName));
        owner.exec(QStringLiteral("GRANT %1 TO %2").arg(GroupRoleName(InstalledRolePrefix(owner), "finance"),
                                                      UserRoleName(InstalledRolePrefix(owner), "clerk12")));
        const QStringList found = findings();
        for (const QString &expected :
             {QStringLiteral("keys: T_PAY_Health.HQ_ID"), QStringLiteral("vouchers: %1 group 0").arg(w.voucherNo),
              QStringLiteral("credit limits: %1 2567").arg(w.employee.hqId), QStringLiteral("claims: 122567/0009999"),
              QStringLiteral("definer functions: welfare_evil()"), QStringLiteral("rights: PUBLIC"),
              QStringLiteral("users: clerk12")})
            QVERIFY2(found.contains(expected), qPrintable(expected + " not in:\n" + found.join('\n')));
    }

    // What the server enforces, read from a fresh install (with one
    // faculty user, so that a faculty's policies show), is the snapshot kept
    // with the tests: a change to the guard is a change to that file.
    // WELFARE_WRITE_GUARD=1 writes it anew.
    void guardIsTheSnapshot()
    {
        TestDatabase t;
        if (CurrentEngine() == Engine::Postgres) {
            t.owner().exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('11', 'คณะ') ON CONFLICT DO NOTHING");
            AddUser(t.owner(), NewUser{"clerk", "pw-clerk", "11", 3, {}, {}, {}, {}, {}});
        }
        const QString now = GuardSnapshot(t.owner());
        const QString path = qEnvironmentVariable("WELFARE_TEST_FIXTURES") + QStringLiteral("/guard/%1.txt").arg(test::EngineName());
        if (qEnvironmentVariableIsSet("WELFARE_WRITE_GUARD")) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(now.toUtf8());
        }
        QFile kept(path);
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(path));
        const QStringList was = QString::fromUtf8(kept.readAll()).split('\n');
        const QStringList is = now.split('\n');
        QStringList diff;
        for (const QString &l : was)
            if (!is.contains(l))
                diff << "- " + l;
        for (const QString &l : is)
            if (!was.contains(l))
                diff << "+ " + l;
        QVERIFY2(diff.isEmpty(), qPrintable("the guard differs from " + path + ":\n" + diff.join('\n')));
    }
};

WELFARE_DB_TEST_MAIN(TestMoneyGuard)
#include "tst_money_guard.moc"
