// Cancelling the claims of every family: only an open claim of the window's
// own family changes, its stored claimable part goes back once to the
// family's credit column, and a refusal writes nothing.
#include "ControlPlaces.h"
#include "FamilyFixture.h"
#include "TestDatabase.h"

#include "claims/core/ClaimCancelWindow.h"
#include "claims/copay/Cancel_Berg_COP.h"
#include "claims/overlimit/Cancel_Berg_Over_Vong_Money.h"
#include "claims/otherwelfare/Cancel_Other_Health.h"
#include "claims/education/Cancel_Son_Stu.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/education/EducationClaimService.h"
#include "claims/medical/Cancel_Berg.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/otherwelfare/OtherWelfareService.h"
#include "claims/overlimit/OverLimitClaimService.h"
#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QtTest>
#include <memory>

using namespace welfare;
using namespace welfare::test;

namespace {

// Maps a family code to its cancel family. Any code other than EDU, COP, OTH or OVM, including the
// "FAE" used by the medical data row, falls through to the medical family.
const CancelFamily &familyNamed(const QString &name)
{
    if (name == QLatin1String("EDU"))
        return EducationCancelFamily();
    if (name == QLatin1String("COP"))
        return CoPayCancelFamily();
    if (name == QLatin1String("OTH"))
        return OtherWelfareCancelFamily();
    if (name == QLatin1String("OVM"))
        return OverLimitCancelFamily();
    return MedicalCancelFamily();
}

// Reads one credit column of the employee's 2551 year row. The column name is spliced into the SQL
// text and the employee ID is bound, so only the fixed column names used in this file should be
// passed.
double column(Database &db, const char *name, const QString &hqId = QStringLiteral("HQ2550/000001"))
{
    return db.scalar(QStringLiteral("SELECT %1 FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = '2551'")
                         .arg(QLatin1String(name)),
                     {hqId})
        .toDouble();
}

// Builds the cancel window for a family code with the same fallback to the medical window as
// familyNamed. The caller owns the result, and windowMainPath wraps it in a unique_ptr.
ChildWindow *makeWindow(const QString &family, const WindowContext &c)
{
    if (family == QLatin1String("EDU"))
        return new TfrmCancel_Son_Stu(c);
    if (family == QLatin1String("COP"))
        return new TfrmCancel_Berg_COP(c);
    if (family == QLatin1String("OTH"))
        return new TfrmCancel_Other_Health(c);
    if (family == QLatin1String("OVM"))
        return new TfrmCancel_Berg_Over_Vong_Money(c);
    return new TfrmCancel_Berg(c);
}

} // namespace

class TestFamilyCancel : public QObject {
    Q_OBJECT
private slots:
    // Each row cancels claim 052551/0000003 through the family named in the first column. "status"
    // and "entFrom" are the claim's Berg_Doc_Status and Ent_From, and "yearRow" says whether a
    // credit line exists. The last two columns are the faculty columns expected afterwards when
    // the cancel succeeds.
    void cancellation_data()
    {
        QTest::addColumn<QString>("family");     // the window's family
        QTest::addColumn<QString>("claimType");  // the claim's Berg_Type_Code
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("entFrom");
        QTest::addColumn<bool>("yearRow");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<double>("healthUsedAfter");
        QTest::addColumn<double>("copayUsedAfter");
        // The line starts at Fact_T_U_H 7,000 and Fact_U_Copay 25,000; the claim's claimable part is 5,000.
        QTest::newRow("co-pay 5,000 with 25,000 used leaves 20,000")
            << "COP" << "COP" << "FC" << "HRR" << true << true << 7000.0 << 20000.0;
        // Runs the medical family, reached through the fallback. The 5,000 claimable part comes
        // off Fact_T_U_H: 7,000 − 5,000 = 2,000. The co-pay column stays at 25,000.
        QTest::newRow("medical gives back to the health column") << "FAE" << "HPE" << "FC" << "HRR" << true << true
                                                                 << 2000.0 << 25000.0;
        // Education, other welfare and over-limit claims only change status, so both faculty
        // columns keep their starting 7,000 and 25,000.
        QTest::newRow("education: status only") << "EDU" << "EDU" << "FC" << "" << true << true << 7000.0 << 25000.0;
        QTest::newRow("other welfare: status only") << "OTH" << "OTH" << "FC" << "" << true << true << 7000.0 << 25000.0;
        QTest::newRow("over-limit: status only") << "OVM" << "OVM" << "FC" << "HRR" << true << true << 7000.0 << 25000.0;
        // With no credit line the cancel still succeeds. The used amounts in this row are never
        // read, because the check takes the no-year-row branch.
        QTest::newRow("co-pay without a year row still cancels") << "COP" << "COP" << "FC" << "HRR" << false << true
                                                                 << 0.0 << 0.0;
        // An open claim must have status FC. A claim already sent (HQ) or already cancelled (NO)
        // gets the refusal and nothing is written.
        QTest::newRow("sent claim refused") << "COP" << "COP" << "HQ" << "HRR" << true << false << 7000.0 << 25000.0;
        QTest::newRow("cancelled claim refused") << "EDU" << "EDU" << "NO" << "" << true << false << 7000.0 << 25000.0;
        // The claim's type must belong to the window's family. A medical claim offered to the
        // co-pay family is refused even though its status and source match.
        QTest::newRow("medical claim refused by the co-pay window") << "COP" << "FAE" << "FC" << "HRR" << true << false
                                                                    << 7000.0 << 25000.0;
        // The co-pay family only takes claims whose Ent_From is HRR. The same claim with an empty
        // source is refused.
        QTest::newRow("co-pay claim from another source refused") << "COP" << "COP" << "FC" << "" << true << false
                                                                  << 7000.0 << 25000.0;
        QTest::newRow("education claim refused by the other-welfare window")
            << "OTH" << "EDU" << "FC" << "" << true << false << 7000.0 << 25000.0;
    }
    // Each row gets a fresh TestDatabase, so no state carries over between rows.
    void cancellation()
    {
        QFETCH(QString, family);
        QFETCH(QString, claimType);
        QFETCH(QString, status);
        QFETCH(QString, entFrom);
        QFETCH(bool, yearRow);
        QFETCH(bool, cancelled);
        QFETCH(double, healthUsedAfter);
        QFETCH(double, copayUsedAfter);
        TestDatabase t;
        Database &db = t.db();
        // One employee is on file; the year row, when present, starts with Fact_T_U_H 7,000 and
        // Fact_U_Copay 25,000.
        AddStaff(db, "HQ2550/000001", "1234", "2");
        if (yearRow)
            AddYearRow(db, "HQ2550/000001", "2551", 7000, 25000);
        // Seeds the claim counter for faculty 05, year 2551 through the owner connection. A cancel
        // that touched the counter would show up as a difference in the table snapshot.
        welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('05', '2551', 9)");
        const QString no = "052551/0000003";
        // Adds the claim under test with a 5,000 claimable part and two patient lines.
        // Other-welfare claims get kind "M"; every other type gets "0".
        AddClaim(db, no, "HQ2550/000001", claimType, "05", 5000, "0:3000,4:2500", status, entFrom,
                 claimType == "OTH" ? "M" : "0");
        // A second open claim of the same employee and type must stay FC. This proves the cancel
        // only touches the claim number it was given.
        AddClaim(db, "052551/0000004", "HQ2550/000001", claimType, "05", 700, "0:700", "FC", entFrom);
        // Snapshots every claim-related table so that a refusal can be checked to write nothing at
        // all.
        const QStringList before = Rows(db, ClaimTables());
        const CancelFamily &f = familyNamed(family);

        // The result carries a flag and the message the window would show.
        const CancelResult r = CancelClaim(db, f, no);
        QCOMPARE(r.cancelled, cancelled);
        // On a refusal the message must be the refusal text and the snapshot must be identical, so
        // no partial write is allowed.
        if (!cancelled) {
            QCOMPARE(r.message, QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
            QCOMPARE(Rows(db, ClaimTables()), before);
            return;
        }
        // The success message names the claim number and keeps two spaces after it; the comparison
        // is exact.
        QCOMPARE(r.message, QStringLiteral("ทำการยกเลิกใบเบิกเลขที่ 052551/0000003  เรียบร้อยแล้วครับ"));
        QCOMPARE(Status(db, no), QStringLiteral("NO"));
        QCOMPARE(Status(db, "052551/0000004"), QStringLiteral("FC"));
        // The central columns must read 1,000 and 2,000 whichever family ran, so only the faculty
        // columns may move.
        if (yearRow) {
            QVERIFY(SameAmount(column(db, "Fact_T_U_H"), healthUsedAfter));
            QVERIFY(SameAmount(column(db, "Fact_U_Copay"), copayUsedAfter));
            QVERIFY(SameAmount(column(db, "HQ_T_U_H"), 1000));
            QVERIFY(SameAmount(column(db, "Hq_U_Copay"), 2000));
        } else {
            // A cancel must not create a credit line where none existed.
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Year_Cur_Health").toInt(), 0);
        }
        // Details, receipts, counters and summaries are as they were; the claim only changed status.
        Database &owner = OwnerOf(db);   // puts back what the cancellation changed, behind its back
        owner.exec("UPDATE T_Year_Cur_Health SET Fact_T_U_H = 7000, Fact_U_Copay = 25000");
        owner.exec("UPDATE T_PAY_Health SET Berg_Doc_Status = ? WHERE Berg_Doc_ID = ?", {status, no});
        QCOMPARE(Rows(db, ClaimTables()), before);
        owner.exec("UPDATE T_Year_Cur_Health SET Fact_T_U_H = ?, Fact_U_Copay = ?", {healthUsedAfter, copayUsedAfter});
        owner.exec("UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' WHERE Berg_Doc_ID = ?", {no});

        // A second cancellation (another workstation, a stale window) gives nothing back again.
        const QStringList after = Rows(db, ClaimTables());
        // The claim is now NO, so the same refusal as a sent claim must come back, with no second
        // credit return.
        const CancelResult again = CancelClaim(db, f, no);
        QVERIFY(!again.cancelled);
        QCOMPARE(again.message, QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        QCOMPARE(Rows(db, ClaimTables()), after);
        // A cancelled claim can no longer be loaded as open or found by its number in the
        // faculty's search.
        QVERIFY(!LoadOpenClaim(db, f, no));
        QVERIFY(SearchOpenClaims(db, f, "05", CancelSearchBy::ClaimNo, no).isEmpty());
    }

    // Lists go by the claim's own faculty, not the employee's current one.
    void search_data()
    {
        // "faculty" is the faculty searched, "by" is a CancelSearchBy value and "text" is the
        // prefix typed; an empty text with ClaimNo lists every match.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("faculty");
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Claim 0000002 was entered for faculty 03, so a faculty-03 search finds it even though
        // its employee is listed elsewhere.
        QTest::newRow("other welfare of faculty 03 for an employee of 05")
            << "OTH" << "03" << int(CancelSearchBy::ClaimNo) << "" << QStringList{"052551/0000002"};
        QTest::newRow("not under the employee's faculty") << "OTH" << "05" << int(CancelSearchBy::ClaimNo) << ""
                                                         << QStringList{};
        // Employee 000003 has ID 12345, which also starts with 1234, but that claim belongs to
        // faculty 07. Only 0000001 of faculty 05 is found.
        QTest::newRow("education by employee ID prefix 1234") << "EDU" << "05" << int(CancelSearchBy::EmployeeId)
                                                              << "1234" << QStringList{"052551/0000001"};
        // Employee 000002's first name starts with the prefix. Of its two education claims only
        // 0000005 is open; 0000006 is NO and is skipped.
        QTest::newRow("education by first-name prefix") << "EDU" << "05" << int(CancelSearchBy::FirstName) << "มาน"
                                                        << QStringList{"052551/0000005"};
        QTest::newRow("first name matches only its beginning") << "EDU" << "05" << int(CancelSearchBy::FirstName)
                                                               << "ชาย" << QStringList{};
        // Claims 0000003 and 0000004 are both co-pay of faculty 05. Only 0000003, entered from
        // HRR, is listed.
        QTest::newRow("co-pay only from its own entry") << "COP" << "05" << int(CancelSearchBy::ClaimNo) << "05"
                                                        << QStringList{"052551/0000003"};
        // The number prefix also matches 0000001 to 0000006, but only 0000007 is an over-limit
        // claim.
        QTest::newRow("over-limit") << "OVM" << "05" << int(CancelSearchBy::ClaimNo) << "052551/000000"
                                    << QStringList{"052551/0000007"};
    }
    void search()
    {
        QFETCH(QString, family);
        QFETCH(QString, faculty);
        QFETCH(int, by);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestDatabase t;
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "1");
        AddStaff(db, "HQ2550/000002", "5678", "2", "05", "มานี");
        AddStaff(db, "HQ2550/000003", "12345", "2", "07");
        AddClaim(db, "052551/0000001", "HQ2550/000001", "EDU", "05", 100, "4:100", "FC", "", "E");
        AddClaim(db, "052551/0000002", "HQ2550/000001", "OTH", "03", 100, "0:100", "FC", "", "S");
        AddClaim(db, "052551/0000003", "HQ2550/000002", "COP", "05", 100, "0:100", "FC", "HRR");
        AddClaim(db, "052551/0000004", "HQ2550/000002", "COP", "05", 100, "0:100", "FC", "");
        AddClaim(db, "052551/0000005", "HQ2550/000002", "EDU", "05", 100, "5:100", "FC", "", "E");
        AddClaim(db, "052551/0000006", "HQ2550/000002", "EDU", "05", 100, "5:100", "NO", "", "E");
        AddClaim(db, "052551/0000007", "HQ2550/000002", "OVM", "05", 100, "0:100", "FC", "HRR");
        AddClaim(db, "072551/0000001", "HQ2550/000003", "EDU", "07", 100, "4:100", "FC", "", "E");
        QStringList got;
        // The int column is cast back to CancelSearchBy for the call.
        const auto rows = SearchOpenClaims(db, familyNamed(family), faculty, CancelSearchBy(by), text);
        for (const OpenClaimRow &r : rows)
            got << r.claimNo;
        QCOMPARE(got, found);
        // Checks the other-welfare row carries the kind's name, and that its grid texts from the
        // eighth onward are exactly the two shown.
        if (family == "OTH" && !rows.isEmpty()) {
            QCOMPARE(rows[0].kindName, QStringLiteral("เงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน"));
            QCOMPARE(rows[0].gridTexts().mid(7), QStringList({"1", "200,000"}));
        }
    }

    // Each family's window: search, look, answer the question, cancel.
    void windowMainPath_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("patientBox");  // the patient amount box that shows the claim's amount
        QTest::addColumn<double>("copayUsedAfter");
        // "mode" is the clerk's entry mode. The patient box name ends in the patient key the claim
        // is stored under: 4 for education, 0 for the rest.
        QTest::newRow("TfrmCancel_Son_Stu") << "EDU" << "FC" << "edtP_Money4" << 25000.0;
        QTest::newRow("TfrmCancel_Berg_COP FC") << "COP" << "FC" << "edtP_Money0" << 20000.0;
        QTest::newRow("TfrmCancel_Berg_COP HQ") << "COP" << "HQ" << "edtP_Money0" << 20000.0;
        QTest::newRow("TfrmCancel_Other_Health") << "OTH" << "" << "edtP_Money0" << 25000.0;
        QTest::newRow("TfrmCancel_Berg_Over_Vong_Money") << "OVM" << "HQ" << "edtP_Money0" << 25000.0;
    }
    void windowMainPath()
    {
        QFETCH(QString, family);
        QFETCH(QString, mode);
        QFETCH(QString, patientBox);
        QFETCH(double, copayUsedAfter);
        TestDatabase t;
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "2");
        AddChild(db, "HQ2550/000001", 4, "เด็กดี", "01/01/2545");
        AddYearRow(db, "HQ2550/000001", "2551", 7000, 25000);
        // Takes the last character of the box name as the patient key, e.g. "edtP_Money4" gives
        // "4". The claim's detail becomes "4:5000" and checkbox CheckBox4 must be ticked.
        const QString patient = patientBox.right(1);
        // Co-pay and over-limit claims are entered from HRR, as their families require. The last
        // argument picks the claim's kind per family.
        AddClaim(db, "052551/0000003", "HQ2550/000001", family, "05", 5000, patient + ":5000", "FC",
                 family == "COP" || family == "OVM" ? "HRR" : "", family == "OTH" ? "D" : family == "EDU" ? "E" : "1");
        // The scripted prompt records every message, question and error, and hands out queued
        // answers to questions.
        ScriptedPrompt prompt;
        std::unique_ptr<ChildWindow> w(makeWindow(family, WindowContext{FamilyClerk("05", "2551", mode), &db}));
        w->resize(1200, 760);
        w->show();
        // A missing button ends the run through qFatal rather than dereferencing null.
        auto button = [&](const char *name) {
            auto *b = w->findChild<QPushButton *>(name);
            if (!b)
                qFatal("no button %s", name);
            return b;
        };
        auto box = [&](const QString &name) { return w->findChild<QLineEdit *>(name); };
        // Only windows with a start button are clicked into the search panel. The others are
        // expected to open with Panel2 already shown.
        if (auto *start = w->findChild<QPushButton *>("btnSearch_data1")) {
            // The heading and its buttons keep their place when the search panel opens.
            const auto before = test::ButtonPlaces(*w);
            start->click();
            QCOMPARE(test::MovedButtons(before, test::ButtonPlaces(*w)), QStringList());
        }
        QVERIFY(w->findChild<QWidget *>("Panel2")->isVisible());
        QVERIFY(!w->findChild<QWidget *>("Panel3")->isVisible());
        // The education window has no faculty box, so a missing box is only accepted for EDU.
        if (QLineEdit *fact = box("edtFact_Code")) {
            QCOMPARE(fact->text(), QStringLiteral("05"));
            // Co-pay: editable in "HQ" only; other welfare: always; both upper-case what is typed.
            QCOMPARE(fact->isEnabled(), family == "OTH" || mode == "HQ");
        } else {
            QCOMPARE(family, QStringLiteral("EDU"));
        }
        // Choosing search by employee ID enables the ID box and disables the claim-number box.
        w->findChild<QRadioButton *>("RadioButton3")->click();
        QVERIFY(box("edtEMP_ID2")->isEnabled());
        QVERIFY(!box("edtBerg_Doc_ID2")->isEnabled());
        // No employee ID starts with 9, so the search shows the refusal message. Pressing OK with
        // no listed row shows it again.
        box("edtEMP_ID2")->setText("9");
        button("btnSearch2")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        button("btnOK2")->click();
        QCOMPARE(prompt.messages.takeLast(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        // "12" is a prefix of 1234, so exactly the one open claim is listed. Its 5,000 amount is
        // shown as "5,000.00".
        box("edtEMP_ID2")->setText("12");
        button("btnSearch2")->click();
        auto *grid = w->findChild<StringGrid *>("StringGrid1");
        QCOMPARE(grid->dataRowCount(), 1);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("052551/0000003"));
        QCOMPARE(grid->cell(4, 1), QStringLiteral("5,000.00"));
        // The other-welfare grid has one more column, holding the claim kind's description.
        QCOMPARE(grid->columnCount(), family == "OTH" ? 11 : 10);
        if (family == "OTH")
            QCOMPARE(grid->cell(10, 1), QStringLiteral("เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ"));
        // Picking the listed row and pressing OK fills Panel3 from the stored claim. The claim
        // date 10/06/2551 is taken from the claim as AddClaim stored it.
        grid->selectDataRow(1);
        button("btnOK2")->click();
        QVERIFY(w->findChild<QWidget *>("Panel3")->isVisible());
        QCOMPARE(box("edtBerg_Doc_ID1")->text(), QStringLiteral("052551/0000003"));
        QCOMPARE(box("edtEMP_ID3")->text(), QStringLiteral("1234"));
        QCOMPARE(box("edtDate_berg")->text(), QStringLiteral("10/06/2551"));
        QCOMPARE(box(patientBox)->text(), QStringLiteral("5,000.00"));
        QVERIFY(w->findChild<QCheckBox *>("CheckBox" + patient)->isChecked());
        // A patient not on the claim shows a zero in the same form beside it.
        QCOMPARE(box(QStringLiteral("edtP_Money%1").arg(patient == "4" ? 5 : 1))->text(), QStringLiteral("0.00"));
        QCOMPARE(box("edtSum_Berg")->text(), QStringLiteral("5,000.00"));
        QCOMPARE(box("edtM_Can_Berg")->text(), QStringLiteral("5,000.00"));
        // Only the co-pay and over-limit windows have a pay-year box.
        QCOMPARE(box("edtPay_Year") != nullptr, family == "COP" || family == "OVM");
        if (family == "OTH") {
            QCOMPARE(box("edtHealth_In_Out_t")->text(), QStringLiteral("D"));
            QCOMPARE(box("edtHealth_Desc")->text(), QStringLiteral("เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ"));
        }
        if (family == "EDU")
            QVERIFY(!w->findChild<QCheckBox *>("CheckBox0"));
        // With WELFARE_SHOTS set, the filled window is saved as a picture named after family and
        // mode.
        const QByteArray dir = qgetenv("WELFARE_SHOTS");
        if (!dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + "/cancel_" + family + mode + ".png");

        // The first save is answered no: the question must name the claim and the status must stay
        // FC.
        prompt.answers << false;
        button("btnSave3")->click();
        QCOMPARE(prompt.questions.takeLast(), QStringLiteral("ยืนยันการบันทึก การยกเลิกใบเบิก เลขที่ ((052551/0000003))"));
        QCOMPARE(Status(db, "052551/0000003"), QStringLiteral("FC"));
        // The second save is expected to cancel. Only co-pay gives 5,000 back to Fact_U_Copay
        // (25,000 → 20,000); Fact_T_U_H stays at 7,000 for all five windows.
        button("btnSave3")->click();
        QVERIFY(prompt.messages.contains(QStringLiteral("ทำการยกเลิกใบเบิกเลขที่ 052551/0000003  เรียบร้อยแล้วครับ")));
        QCOMPARE(Status(db, "052551/0000003"), QStringLiteral("NO"));
        QVERIFY(SameAmount(column(db, "Fact_U_Copay"), copayUsedAfter));
        QVERIFY(SameAmount(column(db, "Fact_T_U_H"), 7000));
        QVERIFY(!w->findChild<QWidget *>("Panel3")->isVisible());
        // Education and other welfare search again and stay on the list; the others go back to the start.
        const bool again = family == "EDU" || family == "OTH";
        // For education and other welfare the search reruns. The claim is now NO, so it is no
        // longer found and the last message is the refusal.
        QCOMPARE(w->findChild<QWidget *>("Panel2")->isVisible(), again);
        if (again)
            QCOMPARE(prompt.messages.last(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        QVERIFY(prompt.errors.isEmpty());
    }

    void facultyTypedInLowerCaseIsSearchedInUpperCase()
    {
        TestDatabase t;
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "2", "AB");
        AddClaim(db, "AB2551/0000001", "HQ2550/000001", "COP", "AB", 800, "0:800", "FC", "HRR");
        ScriptedPrompt prompt;
        // The clerk belongs to faculty 05 in HQ mode, so the faculty box is editable while the
        // claim is at faculty AB.
        TfrmCancel_Berg_COP w(WindowContext{FamilyClerk("05", "2551", "HQ"), &db});
        w.show();
        // The window must be active for the focus and the Tab key to reach the faculty box.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QPushButton *>("btnSearch_data1")->click();
        auto *fact = w.findChild<QLineEdit *>("edtFact_Code");
        fact->setFocus();
        fact->setText("ab");
        // Leaving the box with Tab upper-cases "ab" to "AB", and the search then finds the AB
        // claim with no message.
        QTest::keyClick(fact, Qt::Key_Tab);
        QCOMPARE(fact->text(), QStringLiteral("AB"));
        w.findChild<QPushButton *>("btnSearch2")->click();
        QCOMPARE(w.findChild<StringGrid *>("StringGrid1")->cell(1, 1), QStringLiteral("AB2551/0000001"));
        QVERIFY(prompt.messages.isEmpty());
    }

    // Two workstations cancel the same co-pay claim at once: one wins, the
    // credit goes back exactly once.
    void concurrentCancellationGivesBackOnce()
    {
        // SQLite serialises writers through one file, so the race is only run against PostgreSQL.
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("needs several server connections");
        TestDatabase t;
        Database &db = t.db();
        AddStaff(db, "HQ2550/000001", "1234", "2");
        // Fact_U_Copay starts at 25,000. Twelve claims of 1,000 each should bring it to 25,000 −
        // 12 × 1,000 = 13,000.
        AddYearRow(db, "HQ2550/000001", "2551", 0, 25000);
        const int claims = 12;
        // Claim numbers are zero-padded to seven digits, e.g. 052551/0000001.
        for (int i = 1; i <= claims; ++i)
            AddClaim(db, QStringLiteral("052551/%1").arg(i, 7, 10, QLatin1Char('0')), "HQ2550/000001", "COP", "05",
                     1000, "0:1000", "FC", "HRR");
        const int workers = 4;
        QAtomicInt wins, failures;
        QList<QThread *> threads;
        for (int w = 0; w < workers; ++w)
            threads << QThread::create([&] {
                try {
                    auto conn = t.connect();
                    for (int i = 1; i <= claims; ++i)
                        if (CancelClaim(*conn, CoPayCancelFamily(), QStringLiteral("052551/%1").arg(i, 7, 10, QLatin1Char('0')))
                                .cancelled)
                            wins.fetchAndAddRelaxed(1);
                } catch (const std::exception &e) {
                    // Any exception in a thread is counted as a failure. The test demands none, so
                    // losers must be refused rather than fail.
                    qWarning() << e.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        // All threads start before any is waited for, so their cancels overlap. The threads are
        // deleted only after wait returns, and the lambdas' captured locals outlive them.
        for (QThread *th : threads)
            th->start();
        for (QThread *th : threads) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        // Exactly twelve wins across all threads means each claim was cancelled by one workstation
        // only.
        QCOMPARE(wins.loadRelaxed(), claims);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health WHERE Berg_Doc_Status = 'NO'").toInt(), claims);
        QVERIFY(SameAmount(column(db, "Fact_U_Copay"), 25000 - 1000 * claims));
    }
};

WELFARE_DB_TEST_MAIN(TestFamilyCancel)
#include "tst_family_cancel.moc"
