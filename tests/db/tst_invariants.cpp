// What the database refuses at commit, whoever writes it: a user with write
// rights writing rows the program never would gets the Thai refusal and
// nothing changes; the program's own work passes, on data that was off
// before the checks came as well.
#include "TestDatabase.h"
#include "FamilyFixture.h"
#include "../vouchers/PaidClaimFixture.h"
#include "app/LoginService.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "db/IntegrityCheck.h"
#include "db/Invariants.h"
#include "db/Migrations.h"
#include "db/Transaction.h"
#include "ui/ErrorReport.h"
#include "vouchers/VoucherService.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

const QString kHq = QStringLiteral("HQ2560/000001");

// Every row of these tables is snapshotted before a bad write and compared after it, so a refused
// write that still left something behind in any of them fails the test; a table left off this list
// would go unchecked.
const QStringList kTables{"T_PAY_Health", "T_Year_Cur_Health", "T_Sent_HQ_Detail", "T_PV", "T_PV_Detail",
                          "T_Berg_Runno", "T_Sent_HQ_RunNo", "T_PVR_Runno"};

// Runs `statements` in one transaction of `db`; the refusal shown to the
// user, or an empty text when the transaction went through.
QString refusalOf(Database &db, const QStringList &statements)
{
    // The refusal may come from any statement or only at commit, so the statements and the commit
    // all sit inside the try.
    try {
        Transaction tx(db);
        for (const QString &s : statements)
            db.exec(s);
        tx.commit();
    } catch (const DbError &e) {
        // Only the text before the first carriage return is kept, so "A\rB" gives "A"; text
        // without one comes back whole.
        return ReportError(e).section(QLatin1Char('\r'), 0, 0);
    }
    // An empty result means the commit went through, so badWritesAreRefused then fails unless its
    // expected message is itself empty.
    return {};
}

} // namespace

class TestInvariants : public QObject {
    Q_OBJECT
    QTemporaryDir m_logs;

private slots:
    // Set once before any test function runs, so log files go to a temporary directory that is
    // removed with the test object.
    void initTestCase() { qputenv("WELFARE_LOG_DIR", m_logs.path().toUtf8()); }

    // Each bad write, the message the user sees, and nothing written.
    void badWritesAreRefused_data()
    {
        // Statements in "sql" are split on "; " exactly, so each must end in a semicolon followed
        // by a space and carry no such pair inside a literal. The placeholders ":hq", ":open",
        // ":sent", ":summary" and ":voucher" are replaced with the fixture's ids.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString credit = QString::fromUtf16(kCreditChangeRefusedMessage);
        const QString counter = QString::fromUtf16(kCounterRefusedMessage);
        QTest::newRow("credit charged without a claim")
            << "UPDATE T_Year_Cur_Health SET Fact_T_U_H = Fact_T_U_H + 100 WHERE HQ_ID = ':hq'" << credit;
        QTest::newRow("central credit raised without a send")
            << "UPDATE T_Year_Cur_Health SET HQ_T_U_H = HQ_T_U_H + 100 WHERE HQ_ID = ':hq'" << credit;
        QTest::newRow("claim inserted without its charge")
            << "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, T_M_Berg, M_Can_Berg, Berg_Doc_Status, "
               "Berg_Type_Code, Fact_Code) VALUES ('122567/0000090', ':hq', '2567', 300, 300, 'FC', 'FAE', '12')"
            << credit;
        // The charge is written this time, but 200 against a claim of 300 is still refused, so the
        // check compares the amounts and not only whether a charge exists.
        QTest::newRow("claim charged another amount")
            << "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, T_M_Berg, M_Can_Berg, Berg_Doc_Status, "
               "Berg_Type_Code, Fact_Code) VALUES ('122567/0000090', ':hq', '2567', 300, 300, 'FC', 'FAE', '12'); "
               "UPDATE T_Year_Cur_Health SET Fact_T_U_H = Fact_T_U_H + 200 WHERE HQ_ID = ':hq'"
            << credit;
        QTest::newRow("claim cancelled without its give-back")
            << "UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' WHERE Berg_Doc_ID = ':open'" << credit;
        // The matching give-back of 1000 on both columns comes with the cancellation, yet the
        // refusal expected is the claim-status one, not the credit one.
        QTest::newRow("sent claim cancelled")
            << "UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' WHERE Berg_Doc_ID = ':sent'; "
               "UPDATE T_Year_Cur_Health SET Fact_T_U_H = Fact_T_U_H - 1000, HQ_T_U_H = HQ_T_U_H - 1000 "
               "WHERE HQ_ID = ':hq'"
            << QString::fromUtf16(kClaimStatusRefusedMessage);
        QTest::newRow("paid summary withdrawn")
            << "UPDATE T_Sent_HQ_Detail SET Sent_Doc_Status = 'C' WHERE Sent_HQ_Doc_ID = ':summary'"
            << QString::fromUtf16(kSummaryStatusRefusedMessage);
        QTest::newRow("voucher to no status of its cycle")
            << "UPDATE T_PV SET Sent_Doc_Status = 'P' WHERE PVR_NO = ':voucher'"
            << QString::fromUtf16(kVoucherStatusRefusedMessage);
        // The voucher header and its detail row go in one transaction, so the refusal concerns the
        // fixture's summary now belonging to two vouchers.
        QTest::newRow("summary in two live vouchers")
            << "INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID, Order_No) VALUES ('PVR2567/0000912', ':summary', 1); "
               "INSERT INTO T_PV (PVR_NO, Sent_Doc_Status, Fact_Code) VALUES ('PVR2567/0000912', 'A', '12')"
            << QString::fromUtf16(kSummaryInTwoVouchersMessage);
        QTest::newRow("claim counter backwards")
            << "UPDATE T_Berg_Runno SET Run_No = Run_No - 1 WHERE Fact_Code = '12' AND Berg_Year = '2567'" << counter;
        // A claim numbered 7 is inserted, then the counter is set to 5, below a number already
        // issued.
        QTest::newRow("claim counter onto a number issued beyond it")
            << "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, M_Can_Berg, Berg_Doc_Status, Berg_Type_Code, "
               "Fact_Code) VALUES ('122567/0000007', ':hq', '2567', 10, 'FC', 'OTH', '12'); "
               "UPDATE T_Berg_Runno SET Run_No = 5 WHERE Fact_Code = '12' AND Berg_Year = '2567'"
            << counter;
        // Same shape for summaries: summary 512 exists while the counter is set to 4.
        QTest::newRow("summary counter behind a summary issued beyond it")
            << "INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Doc_Status, Sent_Doc_Type, Fact_Code) "
               "VALUES ('HQ2567/00000512', 'C', 'FAE', '12'); UPDATE T_Sent_HQ_RunNo SET Run_No = 4"
            << counter;
        QTest::newRow("voucher counter set back") << "UPDATE T_PVR_Runno SET Run_No = 1" << counter;
    }
    void badWritesAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        TestDatabase t;
        // Each data row starts from its own fresh database, with the fixture's paid-claim work
        // already done.
        const test::PaidClaimWork w = test::DoPaidClaimWork(t);
        QStringList statements;
        // s is taken by value so the chained replace calls can change it in place.
        for (QString s : sql.split("; "))
            statements << s.replace(":hq", kHq).replace(":open", w.openClaim).replace(":sent", w.sentClaim)
                              .replace(":summary", w.summaryId).replace(":voucher", w.voucherNo);
        // The write runs through the user connection t.db(), while both snapshots are read through
        // t.owner().
        const QStringList before = test::Rows(t.owner(), kTables);
        const QString shown = refusalOf(t.db(), statements);
        // A prefix match, with the text actually shown printed if it fails.
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QCOMPARE(test::Rows(t.owner(), kTables), before);
        // The connection is fit for the next piece of work.
        QVERIFY(CancelClaim(t.db(), w.openClaim).cancelled);
    }

    // Cancellation, withdrawal and voucher cancellation give back what the
    // saves and the send took; an in-patient claim reaches the central line
    // at its total; and the books still agree.
    void theProgramsCyclePasses()
    {
        TestDatabase t;
        const test::PaidClaimWork w = test::DoPaidClaimWork(t);
        Database &db = t.db();
        const Session clerk = test::ClerkSession("12");
        const SavedClaim hospital = SaveClaim(db, clerk, test::Draft(w.employee, "2567", "0:19000"), HospitalVariant());
        QVERIFY2(hospital.message.isEmpty(), qPrintable(hospital.message));
        QVERIFY(hospital.claimable < 19000);   // cut to what was left of the line
        QVERIFY(!SendSummary(db, InPatientSummaryFamily(), clerk, "12", {hospital.claimNo}).summaryId.isEmpty());
        QVERIFY(CancelClaim(db, w.openClaim).cancelled);
        QVERIFY(CancelVoucher(db, w.voucherNo).cancelled);
        QVERIFY(WithdrawSummary(db, w.summaryId, QString("12")).claimsReturned == 1);
        // The column name is formatted straight into the SQL, so only the constant names below are
        // passed; the HQ id is bound as a parameter.
        const auto line = [&](const char *column) {
            return db.scalar(QStringLiteral("SELECT %1 FROM T_Year_Cur_Health WHERE HQ_ID = ?").arg(column), {kHq})
                .toDouble();
        };
        // Amounts are compared in hundredths after rounding, so 19500.00 becomes 1950000 whatever
        // tiny error the double carries.
        QCOMPARE(qRound64(line("Fact_T_U_H") * 100), 1950000);
        QCOMPARE(qRound64(line("HQ_T_U_H") * 100), 1900000);
        // An empty result from the owner's integrity check is taken as the books agreeing.
        QVERIFY(CheckIntegrity(t.owner()).isEmpty());
    }

    // A credit line whose used amount disagreed with its claims before the
    // checks came keeps working: only the change is checked.
    void oldDifferencesStillWork()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = test::AddEmployee(db, kHq, "2", "12");
        test::AddCreditLine(db, kHq, "2567", 20000, 1234.56, 0);
        SeedYearCounters(db, "2567", "12");
        const SavedClaim saved = SaveMedicalClaim(db, test::ClerkSession("12"), test::Draft(e, "2567", "0:100"));
        QVERIFY2(saved.message.isEmpty(), qPrintable(saved.message));
        QVERIFY(CancelClaim(db, saved.claimNo).cancelled);
        // 123456 is 1234.56 in hundredths, the used amount the line was created with, so the save
        // and its cancellation left the old difference exactly as it was.
        QCOMPARE(qRound64(test::Used(db, kHq, "2567") * 100), 123456);
    }

    // A database from before the checks gets them on its upgrade, keeping
    // its rows.
    void existingDatabaseUpgradesInPlace()
    {
        TestDatabase t;
        const test::PaidClaimWork w = test::DoPaidClaimWork(t);
        Database &owner = t.owner();
        // Removing the checks, their record table and migration 920's entry returns the database
        // to its state before the checks, so exactly one migration is pending.
        DropInvariants(owner);
        owner.exec("DROP TABLE T_Credit_Change");
        owner.exec("DELETE FROM T_Schema_Migration WHERE Migration_No = 920");
        const QStringList before = test::Rows(owner, kTables);
        // Without the checks, setting the counter back commits with no refusal.
        QVERIFY(refusalOf(t.db(), {"UPDATE T_PVR_Runno SET Run_No = 1"}).isEmpty());
        // The comparison below needs the counter back at the value held in the snapshot taken
        // above.
        owner.exec("UPDATE T_PVR_Runno SET Run_No = 2");
        // Exactly one migration is applied, and the row comparison shows it changed none of the
        // listed tables.
        QCOMPARE(ApplyMigrations(owner), 1);
        QCOMPARE(test::Rows(owner, kTables), before);
        // After the upgrade, the same write is refused again.
        QVERIFY(refusalOf(t.db(), {"UPDATE T_PVR_Runno SET Run_No = 1"})
                    .startsWith(QString::fromUtf16(kCounterRefusedMessage)));
        QVERIFY(CancelClaim(t.db(), w.openClaim).cancelled);
    }

    // The users' roles own none of it: they can neither switch the checks
    // off nor reach their record.
    void usersCannotSetTheChecksAside_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("disable") << "ALTER TABLE T_PAY_Health DISABLE TRIGGER tg_inv_claim_status";
        QTest::newRow("disable all") << "ALTER TABLE T_Year_Cur_Health DISABLE TRIGGER ALL";
        QTest::newRow("drop") << "DROP TRIGGER tg_inv_counter_t_berg_runno ON T_Berg_Runno";
        QTest::newRow("replica") << "SET session_replication_role = replica";
        QTest::newRow("record") << "DELETE FROM T_Credit_Change";
        QTest::newRow("function") << "SELECT welfare_inv_credit_check()";
    }
    void usersCannotSetTheChecksAside()
    {
        // Roles, triggers and the SQLSTATE checked below belong to PostgreSQL, so other engines
        // skip these rows.
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        QFETCH(QString, sql);
        TestDatabase t;
        try {
            t.db().exec(sql);
            QFAIL("a user's role set the checks aside");
        } catch (const DbError &e) {
            // 42501 is PostgreSQL's insufficient-privilege SQLSTATE, so any other error, such as a
            // syntax error, fails the row.
            QVERIFY2(e.code() == "42501", qPrintable(e.code() + " " + e.text()));
        }
    }
};

WELFARE_DB_TEST_MAIN(TestInvariants)
#include "tst_invariants.moc"
