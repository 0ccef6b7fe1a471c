// The work of each kind of user, done through their own login role on the
// shared database: whatever a group's windows write must go through with
// exactly the privileges the group holds. A grant missing for one kind of
// user shows here, where tests run as an administrator would not see it.
#include "TestDatabase.h"
#include "../claims/medical/tst_medical_entry_fixture.h"
#include "claims/core/ClaimEntry.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "db/Counters.h"
#include "db/Roles.h"
#include "flexben/FlexbenLoadService.h"
#include "staff/EmployeeService.h"
#include "app/LoginService.h"
#include "vouchers/VoucherService.h"

#include <QtTest>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

const char kPassword[] = "รหัสของฉัน-1";

std::unique_ptr<Database> user(TestDatabase &t, const QString &name, int level, const QString &fact)
{
    NewUser u;
    u.username = name;
    u.password = QString::fromUtf8(kPassword);
    u.level = level;
    u.factCode = fact;
    AddUser(t.owner(), u);
    UserLoginFailure failure = UserLoginFailure::None;
    auto db = OpenUserConnection(t.owner().settings(), name, u.password, &failure);
    if (db)
        db->setClock(t.owner().clock());
    return db;
}

void addFaculties(Database &owner)
{
    owner.exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('11', 'คณะแพทยศาสตร์'), ('12', 'คณะวิทยาศาสตร์'), "
               "('20', 'โรงพยาบาลมหาวิทยาลัย'), ('OP', 'สำนักงานอธิการบดี'), ('HQ', 'กองคลัง')");
}

Session sessionOf(const QString &name, const QString &fact, const QString &mode = QStringLiteral("FC"))
{
    Session s = test::ClerkSession(fact);
    s.loginUserName = name;
    s.entryMode = mode;
    return s;
}

} // namespace

class TestRoleOperations : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfUserDoesTheirWork()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        Database &owner = t.owner();
        addFaculties(owner);
        auto clerk = user(t, "clerk12", 3, "12");
        auto hr = user(t, "hr12", 5, "12");
        auto hospital = user(t, "ward", 1, "20");
        auto central = user(t, "central", 3, "OP");
        auto finance = user(t, "finance", 7, "HQ");
        QVERIFY(clerk && hr && hospital && central && finance);

        // HR enters an employee of the faculty, with the credit line and
        // family row the entry makes.
        EmployeeDraft draft;
        draft.employeeId = "12660001";
        draft.citizenId = "3100500123458";
        draft.title = "นาง";
        draft.firstName = "มาลี";
        draft.lastName = "ทองคำ";
        draft.position = "อาจารย์";
        draft.level = "7";
        draft.deptName = "ภาควิชาเคมี";
        draft.factChoice = "12  คณะวิทยาศาสตร์";
        draft.inDate = "01/10/2565";
        draft.healthType = "2";
        const StaffOutcome added = AddEmployee(*hr, draft);
        QVERIFY2(added.done, qPrintable(added.message));
        test::AddCreditLine(owner, added.hqId, "2567", 200000, 0, 0);
        const ClaimEmployee e{added.hqId, draft.citizenId, draft.employeeId, draft.title, draft.firstName,
                              draft.lastName, draft.healthType, draft.position};

        // The faculty clerk saves claims (numbering the year's first),
        // cancels one and sends the others in a control summary.
        SeedYearCounters(*clerk, "2567", "12");
        QStringList saved;
        for (const char *amounts : {"0:1000", "0:2000", "0:500"}) {
            const SavedClaim c = SaveMedicalClaim(*clerk, sessionOf("clerk12", "12"), test::Draft(e, "2567", amounts));
            QVERIFY2(c.saved(), qPrintable(c.message));
            saved << c.claimNo;
        }
        QVERIFY(CancelClaim(*clerk, MedicalCancelFamily(), saved.takeLast()).cancelled);
        const SendResult sent = SendSummary(*clerk, MedicalSummaryFamily(), sessionOf("clerk12", "12"), "12", {saved[0]});
        QVERIFY2(sent.ok(), qPrintable(sent.message));
        const SendResult second =
            SendSummary(*clerk, MedicalSummaryFamily(), sessionOf("clerk12", "12"), "12", {saved[1]});
        QVERIFY2(second.ok(), qPrintable(second.message));

        // The hospital saves an in-patient claim for the same employee.
        SeedYearCounters(*hospital, "2567", "20");
        const SavedClaim ward =
            SaveClaim(*hospital, sessionOf("ward", "20"), test::Draft(e, "2567", "0:3000", "20"), HospitalVariant());
        QVERIFY2(ward.saved(), qPrintable(ward.message));

        // Central finance withdraws one summary and makes a voucher of the other.
        QVERIFY(WithdrawSummary(*finance, second.summaryId).ok());
        SeedYearCounters(*central, "2567", "OP");
        VoucherRequest request;
        request.factCode = "12";
        request.summaryIds = {sent.summaryId};
        request.payee = "คณะวิทยาศาสตร์";
        const VoucherResult voucher = MakeVoucher(*central, sessionOf("central", "OP", "HQ"), request);
        QCOMPARE(voucher.message, QString());
        QCOMPARE(int(voucher.outcome), int(VoucherResult::Made));

        // What they did, as the owner sees it.
        QCOMPARE(owner.scalar("SELECT Berg_Doc_Status FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {saved[0]}).toString(),
                 QString("HQ"));
        QCOMPARE(owner.scalar("SELECT Berg_Doc_Status FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {saved[1]}).toString(),
                 QString("FC"));
        QCOMPARE(owner.scalar("SELECT Sent_Doc_Status FROM T_Sent_HQ_Detail WHERE Sent_HQ_Doc_ID = ?",
                              {sent.summaryId}).toString(),
                 QString("P"));
        QCOMPARE(owner.scalar("SELECT COUNT(*) FROM T_PV").toInt(), 1);
        // The running totals follow the users' writes, though no user may
        // write them.
        QCOMPARE(owner.scalar("SELECT SUM(Claim_Count) FROM T_Claim_Month_Total").toInt(),
                 owner.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt());

        // None of them may do another kind of user's writing.
        QVERIFY_THROWS_EXCEPTION(DbError, AddEmployee(*clerk, draft));
        QVERIFY_THROWS_EXCEPTION(DbError, MakeVoucher(*hospital, sessionOf("ward", "20", "HQ"), request));
    }

    // A faculty's users work on their faculty's rows alone, and their
    // operations still come out whole where rows of two faculties meet.
    void facultyUsersStayWithinTheirFaculty()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        Database &owner = t.owner();
        addFaculties(owner);
        auto clerk = user(t, "clerk12", 3, "12");
        auto clerk11 = user(t, "clerk11", 3, "11");
        auto hr = user(t, "hr12", 5, "12");
        auto hospital = user(t, "ward", 1, "20");
        auto finance = user(t, "finance", 7, "HQ");
        QVERIFY(clerk && clerk11 && hr && hospital && finance);
        const ClaimEmployee mine = test::AddEmployee(owner, "HQ2567/000001", "2", "12");
        const ClaimEmployee theirs = test::AddEmployee(owner, "HQ2567/000002", "2", "11", "สมศรี");
        for (const ClaimEmployee &e : {mine, theirs})
            test::AddCreditLine(owner, e.hqId, "2567", 20000, 0, 0);
        SeedYearCounters(*clerk, "2567", "12");

        // An employee ID is one in the whole university, though HR sees
        // only its own faculty's staff.
        EmployeeDraft draft;
        draft.employeeId = theirs.employeeId;
        draft.citizenId = "3100500123458";
        draft.title = "นาง";
        draft.firstName = "มาลี";
        draft.lastName = "ทองคำ";
        draft.position = "อาจารย์";
        draft.level = "7";
        draft.deptName = "ภาควิชาเคมี";
        draft.factChoice = "12  คณะวิทยาศาสตร์";
        draft.inDate = "01/10/2565";
        draft.healthType = "2";
        const StaffOutcome dup = AddEmployee(*hr, draft);
        QVERIFY(!dup.done);
        QVERIFY2(dup.message.contains("รหัสประจำตัวพนักงานนี้ มีในระบบแล้ว"), qPrintable(dup.message));
        QVERIFY2(!dup.message.contains(theirs.citizenId), qPrintable(dup.message));

        // Another faculty's employee cannot be charged.
        bool charged = false;
        try {
            charged = SaveMedicalClaim(*clerk, sessionOf("clerk12", "12"), test::Draft(theirs, "2567", "0:1000")).saved();
        } catch (const DbError &) {
        }
        QVERIFY(!charged);
        QCOMPARE(test::Used(owner, theirs.hqId, "2567"), 0.0);

        // A claim saved before the employee moved to another faculty still
        // gives its credit back when the faculty cancels it.
        const SavedClaim c = SaveMedicalClaim(*clerk, sessionOf("clerk12", "12"), test::Draft(mine, "2567", "0:1500"));
        QVERIFY2(c.saved(), qPrintable(c.message));
        owner.exec("UPDATE T_Emp_Gov_Histry SET Fact_code = '11' WHERE HQ_ID = ?", {mine.hqId});
        const CancelResult cancelled = CancelClaim(*clerk, MedicalCancelFamily(), c.claimNo);
        QVERIFY2(cancelled.cancelled, qPrintable(cancelled.message));
        QCOMPARE(cancelled.givenBack, 1500.0);
        QCOMPARE(test::Used(owner, mine.hqId, "2567"), 0.0);

        // The hospital's claim about 11's employee is 11's to see, not 12's.
        SeedYearCounters(*hospital, "2567", "20");
        const SavedClaim ward =
            SaveClaim(*hospital, sessionOf("ward", "20"), test::Draft(theirs, "2567", "0:3000", "20"), HospitalVariant());
        QVERIFY2(ward.saved(), qPrintable(ward.message));
        const QString claimSql = "SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_ID = ?";
        QCOMPARE(clerk11->scalar(claimSql, {ward.claimNo}).toInt(), 1);
        QCOMPARE(clerk->scalar(claimSql, {ward.claimNo}).toInt(), 0);

        // The flexible-benefit sheet is the whole university's: the central
        // division loads it, a faculty's user is told so.
        QVERIFY(!FlexbenScopeProblem(*clerk).isEmpty());
        QVERIFY(!FlexbenScopeProblem(*hr).isEmpty());
        QVERIFY(FlexbenScopeProblem(*finance).isEmpty());
        QVERIFY(FlexbenScopeProblem(*hospital).isEmpty());
        const FlexbenSaveResult load =
            SaveApplicants(*hr, {{"1", mine.citizenId, "นาย", "สมชาย", "ใจดี", "", "12", "", "01/10/2565", "2",
                                  "พนักงานส่วนงาน"}},
                           "2567");
        QVERIFY(!load.done);
        QCOMPARE(load.message, FlexbenScopeProblem(*hr));
    }
};

WELFARE_DB_TEST_MAIN(TestRoleOperations)
#include "tst_role_operations.moc"
