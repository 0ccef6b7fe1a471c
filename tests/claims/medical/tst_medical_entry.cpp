// Medical claim entry: credit-line arithmetic, claim numbers, receipts and
// the all-or-nothing save, on SQLite and PostgreSQL.
#include "TestDatabase.h"
#include "tst_medical_entry_fixture.h"

#include "claims/core/CreditLine.h"
#include "claims/core/ClaimChecks.h"
#include "claims/core/ReceiptGrid.h"
#include "common/Money.h"
#include "db/Counters.h"
#include "db/DbError.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QSet>
#include <QThread>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

// Every database test builds its own TestDatabase, which is why each save can expect run number
// 0000001 and an empty counter. Data-driven slots run once per newRow.
class TestMedicalEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "engine:" << EngineName(); }

    // The columns are the health-right type, whether a line exists with its limit, used and
    // flexible-benefit amounts, the receipts as folk:amount pairs, and the expected refusal text.
    // For saved claims they also give the remaining credit before (B), the claimable amount (D),
    // the line's used amount afterwards and the per-patient folk:total:claimable rows.
    void claimAgainstCreditLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hasLine");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("used");
        QTest::addColumn<double>("flexben");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QString>("refusal");     // empty: saved
        QTest::addColumn<double>("before");       // B
        QTest::addColumn<double>("claimable");    // D
        QTest::addColumn<double>("newUsed");
        QTest::addColumn<QString>("patients");    // folk:M_Berg:HM_Can_Berg

        const QString exhausted = QString::fromUtf16(kExhaustedMessage);
        // Remaining is 20000 − 0 − 19000 = 1000 against receipts of 3000. The 2000 excess is taken
        // from the last receipt's patient, the father, whose 2000 drops to 0. Self keeps 1000 and
        // the line ends at 20000.
        QTest::newRow("worked example: father of the last receipt bears the excess")
            << "2" << true << 20000.0 << 19000.0 << 0.0 << "0:1000,1:2000" << "" << 1000.0 << 1000.0 << 20000.0
            << "0:1000:1000,1:2000:0";
        // 400 + 600 equals the 1000 left, so each patient keeps the full amount.
        QTest::newRow("exactly the remaining credit is no excess")
            << "2" << true << 20000.0 << 19000.0 << 0.0 << "0:400,3:600" << "" << 1000.0 << 1000.0 << 20000.0
            << "0:400:400,3:600:600";
        // Flexible benefit comes off the limit: 20000 − 5000 − 0 leaves 15000. A 16000 receipt
        // therefore claims 15000, and used becomes 15000.
        QTest::newRow("flexible benefit reduces the line")
            << "2" << true << 20000.0 << 0.0 << 5000.0 << "0:16000" << "" << 15000.0 << 15000.0 << 15000.0
            << "0:16000:15000";
        // 2000 remains against 3500 in receipts, an excess of 1500. The father's 500 absorbs only
        // 500 of it, so the other 1000 is taken from self, whose 3000 becomes 2000.
        QTest::newRow("excess beyond the last patient moves to the one before")
            << "2" << true << 20000.0 << 18000.0 << 0.0 << "0:3000,1:500" << "" << 2000.0 << 2000.0 << 20000.0
            << "0:3000:2000,1:500:0";
        // With no line, a type 2 line of 20000 is created first, so a 25000 receipt claims 20000.
        QTest::newRow("first claim of a type 2 employee creates the line")
            << "2" << false << 0.0 << 0.0 << 0.0 << "0:25000" << "" << 20000.0 << 20000.0 << 20000.0
            << "0:25000:20000";
        // Type 1 starts with 200000 remaining, so 1500.50 is claimed whole.
        QTest::newRow("first claim of a type 1 employee")
            << "1" << false << 0.0 << 0.0 << 0.0 << "0:1500.50" << "" << 200000.0 << 1500.5 << 1500.5
            << "0:1500.5:1500.5";
        // Type 3 reports 2000000000 as remaining, and 120000 across two patients is claimed in
        // full.
        QTest::newRow("type 3 is unlimited")
            << "3" << false << 0.0 << 0.0 << 0.0 << "0:50000,4:70000" << "" << 2000000000.0 << 120000.0 << 120000.0
            << "0:50000:50000,4:70000:70000";
        // 15000 used + 5000 flexible benefit leaves nothing, so the claim is refused and used
        // stays 15000.
        QTest::newRow("used plus flexible benefit reaches the line")
            << "2" << true << 20000.0 << 15000.0 << 5000.0 << "0:100" << exhausted << 0.0 << 0.0 << 15000.0 << "";
        // 20000 − 19999.996 = 0.004 is under half a satang, so the line counts as used up.
        QTest::newRow("used within half a satang of the line is exhausted")
            << "2" << true << 20000.0 << 19999.996 << 0.0 << "0:100" << exhausted << 0.0 << 0.0 << 19999.996 << "";
        QTest::newRow("unknown health-right type without a line is refused")
            << "9" << false << 0.0 << 0.0 << 0.0 << "0:100" << QString::fromUtf16(kBadHealthTypeMessage) << 0.0
            << 0.0 << 0.0 << "";
        // An existing line is used as is, whatever the type code.
        QTest::newRow("unknown type with an existing line uses the line")
            << "9" << true << 20000.0 << 0.0 << 0.0 << "0:100" << "" << 20000.0 << 100.0 << 100.0 << "0:100:100";
    }
    // Saves one draft against pay year 2567. On refusal it checks that no claim table changed;
    // otherwise it checks the header, detail, receipt and line rows the save wrote.
    void claimAgainstCreditLine()
    {
        QFETCH(QString, type);
        QFETCH(bool, hasLine);
        QFETCH(double, limit);
        QFETCH(double, used);
        QFETCH(double, flexben);
        QFETCH(QString, receipts);
        QFETCH(QString, refusal);
        QFETCH(double, before);
        QFETCH(double, claimable);
        QFETCH(double, newUsed);
        QFETCH(QString, patients);

        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, QStringLiteral("HQ2566/000001"), type);
        if (hasLine)
            AddCreditLine(db, e.hqId, QStringLiteral("2567"), limit, used, flexben);
        // Taken before the save, so a refused claim can be compared table by table.
        const QStringList before0 = Snapshot(db);

        const SavedClaim s = SaveMedicalClaim(db, ClerkSession(), Draft(e, QStringLiteral("2567"), receipts));
        QCOMPARE(s.message, refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(Snapshot(db), before0);
            return;
        }
        // Excess is checked as total minus claimable, for example 3000 − 1000 = 2000 in the worked
        // example.
        const double total = Receipts(receipts).total();
        // The number is faculty 12, budget year 2567, a slash and run number 1 padded to seven
        // digits.
        QCOMPARE(s.claimNo, QStringLiteral("122567/0000001"));
        QVERIFY(SameAmount(s.remainingBefore, before));
        QVERIFY(SameAmount(s.claimable, claimable));
        QVERIFY(SameAmount(s.excess, total - claimable));
        QVERIFY2(SameAmount(Used(db, e.hqId, "2567"), newUsed), qPrintable(QString::number(Used(db, e.hqId, "2567"))));

        // T_M_Berg holds the receipt total, Vong_M_Befor the remaining B and M_Can_Berg the
        // claimable D. Both dates read 05/10/2566, the session's current date and the draft's
        // claim date 2023-10-05 written in the Buddhist era (2023 + 543 = 2566).
        QSqlQuery c = db.exec("SELECT T_M_Berg, Vong_M_Befor, M_Can_Berg, Berg_Doc_Status, Ent_From, Berg_Type_Code, "
                              "Date_Ent, Time_Ent, Date_berg, Fact_Code, Ent_User FROM T_PAY_Health");
        QVERIFY(c.next());
        QVERIFY(SameAmount(c.value(0).toDouble(), total));
        QVERIFY(SameAmount(c.value(1).toDouble(), before));
        QVERIFY(SameAmount(c.value(2).toDouble(), claimable));
        QCOMPARE(QStringList({c.value(3).toString(), c.value(4).toString(), c.value(5).toString(), c.value(6).toString(),
                              c.value(7).toString(), c.value(8).toString(), c.value(9).toString(), c.value(10).toString()}),
                 QStringList({"FC", "HRR", "FAE", "05/10/2566", "09:30:00", "05/10/2566", "12", "clerk"}));

        QStringList stored;
        // One detail row per patient, ordered by folk code and formatted like the patients column.
        // QString::number drops trailing zeros, so 1500.50 appears as 1500.5.
        QSqlQuery d = db.exec("SELECT Emp_Folk, M_Berg, HM_Can_Berg FROM T_Pay_Health_Detail ORDER BY Emp_Folk");
        while (d.next())
            stored << QStringLiteral("%1:%2:%3").arg(d.value(0).toString(), QString::number(d.value(1).toDouble()),
                                                     QString::number(d.value(2).toDouble()));
        QCOMPARE(stored.join(','), patients);
        // Each folk:amount pair has exactly one colon, so the colon count equals the number of
        // receipts.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Reciept").toInt(), receipts.count(':'));
        // A newly created line takes its health and copay amounts from HealthRightOf for both the
        // faculty and HQ totals, with HQ_T_U_H and Fact_U_Copay at zero.
        if (!hasLine) {
            const auto right = HealthRightOf(type);
            QSqlQuery l = db.exec("SELECT Fact_T_H_Money, HQ_T_H_Money, HQ_T_U_H, Fact_T_Copay, Hq_T_Copay, Fact_U_Copay "
                                  "FROM T_Year_Cur_Health");
            QVERIFY(l.next());
            QCOMPARE(l.value(0).toDouble(), right->health);
            QCOMPARE(l.value(1).toDouble(), right->health);
            QCOMPARE(l.value(2).toDouble(), 0.0);
            QCOMPARE(l.value(3).toDouble(), right->copay);
            QCOMPARE(l.value(4).toDouble(), right->copay);
            QCOMPARE(l.value(5).toDouble(), 0.0);
        }
    }

    // The first claim takes the last 1000 of the line, so used goes from 19000 to 20000. After
    // that both the start check and the save refuse, and only one header row exists.
    void exhaustedLineRefusesTheNextClaim()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        AddCreditLine(db, e.hqId, "2567", 20000, 19000, 0);
        QVERIFY(StartHealthLineClaim(db, e, "2567").message.isEmpty());
        QVERIFY(SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:1000,1:2000")).saved());
        QCOMPARE(StartHealthLineClaim(db, e, "2567").message, QString::fromUtf16(kExhaustedMessage));
        QCOMPARE(SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:10")).message,
                 QString::fromUtf16(kExhaustedMessage));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt(), 1);
    }

    void claimNumbers()
    {
        // The formatting alone: faculty code, year, a slash, then the run number padded to seven
        // digits.
        QCOMPARE(ClaimNumber("12", "2551", 15), QStringLiteral("122551/0000015"));
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "1");
        const Session s = ClerkSession("12", "2552");
        // Charged to 2551's line while the budget year is 2552: the number says 2552.
        QCOMPARE(SaveMedicalClaim(db, s, Draft(e, "2551", "0:100")).claimNo, QStringLiteral("122552/0000001"));
        // After one save, the counter for year 2552 and faculty 12 offers 2 next.
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2552", "12"}).value(), 2LL);
        QCOMPARE(SaveMedicalClaim(db, s, Draft(e, "2552", "0:100")).claimNo, QStringLiteral("122552/0000002"));
        // The header keeps the pay year that was charged (2551) even though its number carries the
        // session's budget year.
        QCOMPARE(db.scalar("SELECT Pay_Year FROM T_PAY_Health WHERE Berg_Doc_ID = '122552/0000001'").toString(),
                 QStringLiteral("2551"));

        // A run number past seven digits is refused and nothing is kept.
        welfare::test::OwnerOf(db).exec("UPDATE T_Berg_Runno SET Run_No = 10000000");
        // Run_No now holds 10000000, eight digits. The save must fail with a message naming seven
        // digits, and Snapshot, including T_Berg_Runno, must be unchanged.
        const QStringList before = Snapshot(db);
        const SavedClaim full = SaveMedicalClaim(db, s, Draft(e, "2552", "0:100"));
        QVERIFY(!full.saved());
        QVERIFY(full.message.contains(QStringLiteral("7 หลัก")));
        QCOMPARE(Snapshot(db), before);
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<QString>("payYear");
        QTest::addColumn<bool>("claimDate");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QString>("message");
        QTest::newRow("year 2550") << "2550" << true << "0:100" << "กรุณาใส่ปีที่ตัดเงินให้ถูกต้อง";
        QTest::newRow("no claim date") << "2567" << false << "0:100" << "กรุณาใส่วันที่เบิกด้วย";
        QTest::newRow("no receipts") << "2567" << true << "" << "กรุณาใส่จำนวนเงินด้วย";
        QTest::newRow("fine") << "2567" << true << "0:100" << "";
        // Corrections on the same patient net 100 − 30 = 70 and pass.
        QTest::newRow("a correction lowers a receipt") << "2567" << true << "4:100,4:-30" << "";
        // Patient 4 nets 50 − 80 = −30 while the claim total is still 70 and no running sum goes
        // negative. The refusal therefore comes from one patient falling below zero.
        QTest::newRow("corrected below nothing") << "2567" << true << "0:100,4:50,4:-80"
                                                 << "กรุณาใส่จำนวนเงินให้ถูกต้องด้วย";
    }
    // CheckClaimDraft needs no database. Only the pay year, the claim date and the receipts vary,
    // on an employee of health-right type 1.
    void checksBeforeSaving()
    {
        QFETCH(QString, payYear);
        QFETCH(bool, claimDate);
        QFETCH(QString, receipts);
        QFETCH(QString, message);
        ClaimDraft d = Draft(ClaimEmployee{"HQ1", {}, {}, {}, {}, {}, "1", {}}, payYear, receipts);
        // A null QDate stands for a claim date that was never entered.
        if (!claimDate)
            d.claimDate = QDate();
        QCOMPARE(CheckClaimDraft(d), message);
    }

    void receiptChecks_data()
    {
        QTest::addColumn<int>("folk");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QDate>("claimDate");
        QTest::addColumn<QString>("message");
        // 2007-10-01 is 01/10/2550 in the Buddhist era. A receipt is accepted up to a claim date
        // of 2008-10-02 and refused from 2008-10-03, the date the late message quotes.
        const QDate receipt(2007, 10, 1); // 01/10/2550
        const QString late = QStringLiteral("วันที่ใบเสร็จ(01/10/2550)เกิน หนึ่งปี จากวันที่เบิก(03/10/2551)\r"
                                            "ไม่สามารถนำมาเบิกได้");
        // Amount text with a thousands separator and decimals is accepted.
        QTest::newRow("one year and a day is still accepted") << 0 << receipt << "1,000.00" << "ศิริราช"
                                                              << QDate(2008, 10, 2) << "";
        QTest::newRow("a day later is refused") << 0 << receipt << "1000" << "ศิริราช" << QDate(2008, 10, 3) << late;
        QTest::newRow("dated on the claim day") << 0 << receipt << "10" << "ศิริราช" << receipt << "";
        QTest::newRow("dated after the claim") << 0 << QDate(2027, 9, 1) << "10" << "ศิริราช" << QDate(2026, 12, 12)
                                               << "วันที่ใบเสร็จต้องไม่เกินวันที่เบิก";
        QTest::newRow("zero amount") << 0 << receipt << "0" << "ศิริราช" << receipt << "กรุณาใส่จำนวนเงินค่ารักษาด้วย";
        // A negative amount passes this check. Whether the patient's total stays above zero is
        // left to CheckClaimDraft, as checksBeforeSaving shows.
        QTest::newRow("negative amount corrects an earlier receipt") << 0 << receipt << "-50" << "ศิริราช" << receipt
                                                                     << "";
        // 0.004 is under one satang and counts as no amount, the same as zero or text that is not
        // a number.
        QTest::newRow("below one satang") << 0 << receipt << "0.004" << "ศิริราช" << receipt
                                          << "กรุณาใส่จำนวนเงินค่ารักษาด้วย";
        QTest::newRow("not an amount") << 0 << receipt << "abc" << "ศิริราช" << receipt
                                       << "กรุณาใส่จำนวนเงินค่ารักษาด้วย";
        // A hospital name of only spaces counts as empty.
        QTest::newRow("no hospital") << 0 << receipt << "10" << "  " << receipt << "กรุณาใส่ชื่อโรงพยาบาลด้วย";
        // Folk 4 has no family row for this employee, so the receipt is refused with a request to
        // register the person.
        QTest::newRow("unregistered first child") << 4 << receipt << "10" << "ศิริราช" << receipt
                                                  << "ไม่พบข้อมูลบุตรลำดับที่ 1\rให้แจ้งฝ่ายการเจ้าหน้าที่คณะ บันทึกข้อมูลเพิ่มเติม";
        QTest::newRow("registered mother") << 2 << receipt << "10" << "ศิริราช" << receipt << "";
    }
    // Every case uses one type 2 employee with only a mother row (folk 2). A receipt comes back
    // exactly when the message is empty. For the mother, the display name and birthday come from
    // her T_Emp_Folk row.
    void receiptChecks()
    {
        QFETCH(int, folk);
        QFETCH(QDate, date);
        QFETCH(QString, amount);
        QFETCH(QString, hospital);
        QFETCH(QDate, claimDate);
        QFETCH(QString, message);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        AddFamily(db, e.hqId, 2, "แม่");
        const PreparedReceipt p = PrepareReceipt(db, e, {folk, date, amount, hospital, claimDate});
        QCOMPARE(p.message, message);
        QCOMPARE(p.receipt.has_value(), message.isEmpty());
        if (folk == 2 && p.receipt) {
            QCOMPARE(p.receipt->displayName, QStringLiteral("นางแม่ ใจดี"));
            QCOMPARE(p.receipt->birthday, QStringLiteral("01/01/2500"));
        }
    }

    // Folk 0 has no family row at first. The first prepared receipt creates one from the employee
    // record, and a second receipt reuses it, so exactly one row remains.
    void ownFamilyRowIsCreatedWithTheFirstReceipt()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2566/000001", "2");
        const PreparedReceipt p = PrepareReceipt(db, e, {0, QDate(2023, 9, 1), "100", "ศิริราช", QDate(2023, 10, 5)});
        QVERIFY(p.receipt);
        QCOMPARE(p.receipt->displayName, QStringLiteral("นายสมชาย  ใจดี"));
        QCOMPARE(db.scalar("SELECT EF_F_Name FROM T_Emp_Folk WHERE HQ_ID = ? AND Emp_Folk = '0'", {e.hqId}).toString(),
                 QStringLiteral("สมชาย"));
        QVERIFY(PrepareReceipt(db, e, {0, QDate(2023, 9, 1), "100", "ศิริราช", QDate(2023, 10, 5)}).receipt);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Emp_Folk").toInt(), 1);
    }

    void receiptDateRangeIsTheBudgetYear()
    {
        // Budget year 2552 is Gregorian 2009 (2552 − 543), running from 1 October of the year
        // before to 30 September.
        QCOMPARE(ReceiptDateRange("2552"), std::make_pair(QDate(2008, 10, 1), QDate(2009, 9, 30)));
    }

    void receiptGridAddAndRemove()
    {
        ReceiptSet set = Receipts("0:1000,1:250.50,0:500");
        StringGrid grid;
        ResetReceiptGrid(grid);
        // The grid has ten columns, and the last is hidden at width 0.
        QCOMPARE(grid.columnCount(), 10);
        QCOMPARE(grid.columnWidth(9), 0);
        ShowReceipts(grid, set);
        // Three receipts make four rows: a header and one row each.
        QCOMPARE(grid.rowCount(), 4);
        // Cells are addressed column first. Column 1 of row 2 is the father's patient text, and
        // column 2 of row 1 is the date 2023-09-01 in the Buddhist era.
        QCOMPARE(grid.cell(1, 2), QStringLiteral("บิดา(") + ")");
        QCOMPARE(grid.cell(2, 1), QStringLiteral("01/09/2566"));
        // 1000 + 250.50 + 500 = 1750.50 overall, and self alone is 1000 + 500 = 1500.
        QVERIFY(SameAmount(set.total(), 1750.50));
        QVERIFY(SameAmount(set.patientTotal(0), 1500));

        QVERIFY(set.remove(1)); // the father's only receipt
        ShowReceipts(grid, set);
        QCOMPARE(grid.rowCount(), 3);
        // The self 500 receipt has moved up to row 2. Column 0 holds its row number and the amount
        // shows two decimals.
        QCOMPARE(grid.rowTexts(2).mid(0, 4), QStringList({"2", grid.cell(1, 2), "01/09/2566", "500.00"}));
        QVERIFY(!set.hasPatient(1));
        QVERIFY(set.hasPatient(0));
        // Index 5 is out of range and is reported as false rather than removing anything.
        QVERIFY(!set.remove(5));

        // Amounts that leave float residue still count as nothing left.
        ReceiptSet cents = Receipts("0:0.1,0:0.2");
        // Both receipts are removed at index 0. Whatever residue 0.1 + 0.2 − 0.1 − 0.2 leaves in
        // doubles, the patient and the set still count as empty.
        cents.remove(0);
        cents.remove(0);
        QVERIFY(!cents.hasPatient(0));
        QVERIFY(cents.isEmpty());
        // An empty set still shows the header plus one blank row of ten empty cells.
        ShowReceipts(grid, cents);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.rowTexts(1), QStringList(10, QString()));
        // A receipt added to the empty set fills that blank row instead of adding a new one.
        // Column 5 carries its folk code 3.
        cents.add(Receipts("3:10").receipts().first());
        ShowReceipts(grid, cents);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.cell(5, 1), QStringLiteral("3"));
    }

    void failureMidwayLeavesNothing()
    {
        TestDatabase t;
        Database &db = t.db();
        // A trigger aborts any receipt insert whose hospital is FAIL, written in PL/pgSQL on
        // PostgreSQL and with RAISE(ABORT) on SQLite. The save then fails partway through.
        if (db.isPostgres()) {
            t.owner().exec("CREATE FUNCTION fail_receipt() RETURNS trigger AS $f$ BEGIN "
                    "IF NEW.Hospital_Name = 'FAIL' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $f$ "
                    "LANGUAGE plpgsql");
            t.owner().exec("CREATE TRIGGER fail_receipt BEFORE INSERT ON T_Reciept FOR EACH ROW EXECUTE FUNCTION fail_receipt()");
        } else {
            t.owner().exec("CREATE TRIGGER fail_receipt BEFORE INSERT ON T_Reciept WHEN NEW.Hospital_Name = 'FAIL' "
                    "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        }
        // The first employee has no line, so the save would create one. The other has a line with
        // 1000 used, so the save would update it. The claim counter is seeded before the snapshot.
        const ClaimEmployee first = AddEmployee(db, "HQ2566/000001", "2");
        const ClaimEmployee other = AddEmployee(db, "HQ2566/000002", "1");
        AddCreditLine(db, other.hqId, "2567", 200000, 1000, 0);
        SeedCounter(db, Counter::Claim, {"2567", "12"});
        const QStringList before = Snapshot(db);
        for (const ClaimEmployee &e : {first, other}) {
            ClaimDraft d = Draft(e, "2567", "0:100,0:200");
            // The second receipt is replaced by a copy whose hospital is FAIL. Removing it before
            // adding the copy keeps the bad receipt last.
            Receipt bad = d.receipts.receipts().last();
            bad.hospital = "FAIL";
            d.receipts.remove(1);
            d.receipts.add(bad);
            // The failure must surface as DbError, and Snapshot must match. So no line, counter,
            // header, detail or receipt change survives for either employee.
            QVERIFY_THROWS_EXCEPTION(DbError, SaveMedicalClaim(db, ClerkSession(), d));
            QCOMPARE(Snapshot(db), before);
        }
        // The connection is usable afterwards and the number was not lost.
        QCOMPARE(SaveMedicalClaim(db, ClerkSession(), Draft(first, "2567", "0:100")).claimNo,
                 QStringLiteral("122567/0000001"));
    }

    void concurrentSavesKeepNumbersAndLines()
    {
        TestDatabase t;
        Database &db = t.db();
        QList<ClaimEmployee> staff;
        for (int i = 1; i <= 3; ++i)
            staff << AddEmployee(db, QStringLiteral("HQ2566/00000%1").arg(i), "2");
        // Type 2 lines cap at 20000, and the third employee's line at 20000 − 5000 = 15000. Each
        // claim is 1234.56 + 999.99 = 2234.55, so lines fill up and later saves are refused with a
        // message, not an exception.
        AddCreditLine(db, staff[2].hqId, "2567", 20000, 0, 5000); // one line already there, with flexben
        const int threads = 8;
        // 8 threads × 6 = 48 attempts on PostgreSQL and 8 × 4 = 32 on SQLite.
        const int perThread = db.isPostgres() ? 6 : 4;
        QAtomicInt failures;
        QList<QThread *> workers;
        for (int w = 0; w < threads; ++w)
            workers << QThread::create([&, w] {
                try {
                    // Each thread saves through its own connection from t.connect().
                    auto conn = t.connect();
                    for (int i = 0; i < perThread; ++i) {
                        // (w + i) % 3 spreads each thread's saves over all three employees, so
                        // every line is written by several threads.
                        const ClaimEmployee &e = staff[(w + i) % staff.size()];
                        SaveMedicalClaim(*conn, ClerkSession(), Draft(e, "2567", "0:1234.56,1:999.99"));
                    }
                } catch (const std::exception &ex) {
                    qWarning() << ex.what();
                    // Only exceptions count as failures, because refusals for a used-up line come
                    // back as messages.
                    failures.fetchAndAddRelaxed(1);
                }
            });
        for (QThread *th : workers)
            th->start();
        // Every thread is joined before it is deleted, and all are joined before any count is
        // read.
        for (QThread *th : workers) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        const int saved = db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt();
        QVERIFY(saved > 0);
        QSet<QString> numbers;
        QSqlQuery q = db.exec("SELECT Berg_Doc_ID FROM T_PAY_Health");
        while (q.next())
            numbers.insert(q.value(0).toString());
        // Every number from 1 to saved must be present. With only saved rows in the table, this
        // means no run number was skipped or issued twice.
        for (int n = 1; n <= saved; ++n)
            QVERIFY2(numbers.contains(ClaimNumber("12", "2567", n)), qPrintable(ClaimNumber("12", "2567", n)));
        // The counter must offer exactly the next number after the last one issued.
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2567", "12"}).value(), saved + 1LL);
        for (const ClaimEmployee &e : staff) {
            // A line's used amount must equal the claimable total of that employee's headers not
            // marked NO, and must stay at or below limit minus flexible benefit. The detail rows'
            // claimable amounts must add up to the same total.
            const double sum = db.scalar("SELECT COALESCE(SUM(M_Can_Berg), 0) FROM T_PAY_Health WHERE HQ_ID = ? "
                                         "AND Berg_Doc_Status <> 'NO'", {e.hqId}).toDouble();
            const auto line = CreditLine::read(db, e.hqId, "2567");
            QVERIFY(line);
            QVERIFY2(SameAmount(line->used, sum), qPrintable(QStringLiteral("%1 %2").arg(line->used).arg(sum)));
            QVERIFY(!AmountBelow(line->limit - line->flexben, line->used));
            const double details = db.scalar("SELECT SUM(d.HM_Can_Berg) FROM T_Pay_Health_Detail d "
                                             "WHERE d.HQ_ID = ?", {e.hqId}).toDouble();
            QVERIFY(SameAmount(details, sum));
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Pay_Health_Detail WHERE HM_Can_Berg < 0").toInt(), 0);
        }
    }
};

WELFARE_DB_TEST_MAIN(TestMedicalEntry)
#include "tst_medical_entry.moc"
