// Co-pay, over-limit and in-patient claims on the shared entry mechanism:
// start tests, credit arithmetic, shared numbering, the all-or-nothing save
// and the duplicate-receipt look-up, on SQLite and PostgreSQL.
#include "TestDatabase.h"
#include "../medical/tst_medical_entry_fixture.h"

#include "claims/core/ClaimEntry.h"
#include "claims/copay/CoPayClaimService.h"
#include "claims/copay/CoPayForm.h"
#include "claims/inpatient/InPatientClaimService.h"
#include "claims/medical/MedicalClaimService.h"
#include "claims/overlimit/OverLimitClaimService.h"
#include "common/Money.h"
#include "db/Counters.h"
#include "db/Migrations.h"
#include "report/PagePainter.h"

#include <QApplication>
#include <QThread>
#include <QtTest>

using namespace welfare;
using namespace welfare::test;

namespace {

// Writes one yearly credit line for an employee. The limit goes into both the faculty and
// head-office totals and the co-pay grant into both co-pay totals. Used medical money and used
// co-pay go only into the faculty columns, and the head-office used columns are fixed at 0. The
// order of the bound values follows the placeholders, with limit and copay each bound twice.
void AddLines(Database &db, const QString &hqId, const QString &year, double limit, double used, double flexben,
              double copay, double copayUsed)
{
    db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, HQ_T_H_Money, HQ_T_U_H, "
            "Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, M_Flexben) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?)",
            {hqId, year, limit, used, limit, copay, copayUsed, copay, flexben});
}

// Lists a claim's patient rows as "folk:amount:payable", sorted by patient number and joined by
// commas, or gives an empty string when the claim has no rows. QString::number drops trailing
// zeros, so 3000.0 prints as "3000" and matches expectations such as "0:3000:3000".
QString Patients(Database &db, const QString &claimNo)
{
    QStringList out;
    QSqlQuery d = db.exec("SELECT Emp_Folk, M_Berg, HM_Can_Berg, Health_In_Out_t FROM T_Pay_Health_Detail "
                          "WHERE Berg_Doc_ID = ? ORDER BY Emp_Folk", {claimNo});
    while (d.next())
        out << QStringLiteral("%1:%2:%3").arg(d.value(0).toString(), QString::number(d.value(1).toDouble()),
                                              QString::number(d.value(2).toDouble()));
    return out.join(',');
}

// Lists a claim's receipts as "order:folk:date:amount:hospital" in entry order. The date is taken
// as the stored text, so the expected strings carry it in the stored dd/MM/yyyy form.
QString Receipts(Database &db, const QString &claimNo)
{
    QStringList out;
    QSqlQuery r = db.exec("SELECT Order_Doc, Emp_Folk, Date_Doc, P_money, Hospital_Name FROM T_Reciept "
                          "WHERE Berg_Doc_ID = ? ORDER BY Order_Doc", {claimNo});
    while (r.next())
        out << QStringLiteral("%1:%2:%3:%4:%5").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                    QString::number(r.value(3).toDouble()), r.value(4).toString());
    return out.join(',');
}

// T_M_Berg|Vong_M_Befor|M_Can_Berg|type|in-out|faculty|status
QString ClaimRow(Database &db, const QString &claimNo)
{
    // Returns eight '|'-joined fields, with Pay_Year after the status. The three amounts use 'g'
    // with 12 significant digits, so an unlimited line of 2000000000 prints in full instead of as
    // 2e+09 under the default precision of 6.
    QSqlQuery c = db.exec("SELECT T_M_Berg, Vong_M_Befor, M_Can_Berg, Berg_Type_Code, Health_In_Out_t, Fact_Code, "
                          "Berg_Doc_Status, Pay_Year FROM T_PAY_Health WHERE Berg_Doc_ID = ?", {claimNo});
    // A claim number with no header row yields an empty string, which lets a comparison against an
    // expected row fail visibly instead of reading an invalid query.
    if (!c.next())
        return {};
    return QStringList{QString::number(c.value(0).toDouble(), 'g', 12), QString::number(c.value(1).toDouble(), 'g', 12),
                       QString::number(c.value(2).toDouble(), 'g', 12), c.value(3).toString(), c.value(4).toString(),
                       c.value(5).toString(), c.value(6).toString(), c.value(7).toString()}
        .join('|');
}

// Reads only the faculty-side used co-pay. With no matching row, the invalid scalar converts to 0.
double CoPayUsed(Database &db, const QString &hqId, const QString &year)
{
    return db.scalar("SELECT Fact_U_Copay FROM T_Year_Cur_Health WHERE HQ_ID = ? AND Pay_Year = ?", {hqId, year})
        .toDouble();
}

// Joins the form's four figure-block texts in a fixed order: remaining before, this claim,
// remaining after, then excess. One string such as "5,000.00|8,000.00|0.00|3,000.00" can then
// check the whole block at once.
QString Block(const ClaimFormData &d)
{
    return QStringList{d.block.remainingBefore, d.block.thisClaim, d.block.remainingAfter, d.block.excess}.join('|');
}


// Where a text is drawn: its box narrowed to the text's width by alignment.
QRectF Drawn(const report::TextItem &t)
{
    // The box keeps its height, and only the horizontal extent shrinks to the measured text width.
    // For example, a right-aligned 12 mm text in a box spanning 10–50 mm is taken as 38–50 mm. A
    // centred one is taken as 24–36 mm, and a left-aligned one as 10–22 mm.
    const double w = report::textWidthMm(t.font, t.text);
    QRectF r = t.box;
    if (t.alignment & Qt::AlignRight)
        r.setLeft(r.right() - w);
    else if (t.alignment & Qt::AlignHCenter)
        r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
    else
        r.setWidth(w);
    return r;
}

// Every text fits its box and no two texts are drawn over each other.
QStringList Collisions(const report::PageModel &pages)
{
    // Compares texts only within the same page, skipping blank or whitespace-only ones. Each pair
    // is checked once because j starts after i.
    QStringList out;
    for (const report::Page &page : pages) {
        QList<const report::TextItem *> texts;
        for (const report::PageItem &item : page.items)
            if (const auto *t = std::get_if<report::TextItem>(&item); t && !t->text.trimmed().isEmpty())
                texts << t;
        for (int i = 0; i < texts.size(); ++i) {
            const QRectF a = Drawn(*texts[i]);
            // A 0.5 mm allowance keeps rounding in the width measurement from being reported as
            // overflow.
            if (a.width() > texts[i]->box.width() + 0.5)
                out << QStringLiteral("too wide: %1 (%2 mm in %3)").arg(texts[i]->text).arg(a.width()).arg(texts[i]->box.width());
            for (int j = i + 1; j < texts.size(); ++j) {
                const QRectF both = a.intersected(Drawn(*texts[j]));
                // An overlap counts only when the shared area is wider than 0.3 mm and taller than
                // 1 mm. Boxes that merely touch, or neighbouring lines whose boxes brush
                // vertically, are not reported.
                if (both.width() > 0.3 && both.height() > 1.0)
                    out << QStringLiteral("overlap: %1 / %2").arg(texts[i]->text, texts[j]->text);
            }
        }
    }
    return out;
}

} // namespace

// Data-driven Qt tests in which every test function builds its own TestDatabase, so no state
// carries from one row or test into the next.
class TestEntryVariants : public QObject {
    Q_OBJECT
private slots:
    // Logging the engine lets a failure be tied to SQLite or PostgreSQL, since the same suite runs
    // on both.
    void initTestCase() { qInfo() << "engine:" << EngineName(); }

    void coPayStart_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hasLine");
        // The five numbers map to AddLines in the order limit, used, flexible benefit, co-pay
        // grant and co-pay used.
        QTest::addColumn<QList<double>>("line"); // limit, used, flexben, copay, copay used
        QTest::addColumn<QString>("message");
        const QString first = QString::fromUtf16(kCoPayHealthFirstMessage);
        // Type 1 is expected to be refused with its own message even with no credit line present.
        QTest::newRow("type 1 is refused before anything is read")
            << "1" << false << QList<double>{} << QString::fromUtf16(kCoPayType1Message);
        QTest::newRow("no credit line") << "2" << false << QList<double>{} << first;
        // A type 3 employee with a 2,000,000,000 limit and only 50,000 used is told to use the
        // medical line first, since that line is never reached.
        QTest::newRow("type 3 never uses up its line")
            << "3" << true << QList<double>{2000000000, 50000, 0, 0, 0} << first;
        QTest::newRow("medical line not used up") << "2" << true << QList<double>{20000, 19999.99, 0, 25000, 0} << first;
        // Per this row, 15,000 used plus 5,000 flexible benefit reaches the 20,000 limit, so the
        // co-pay claim may start. An empty message means the start is allowed.
        QTest::newRow("flexible benefit counts as used")
            << "2" << true << QList<double>{20000, 15000, 5000, 25000, 0} << "";
        QTest::newRow("co-pay partly used") << "2" << true << QList<double>{20000, 20000, 0, 25000, 20000} << "";
        QTest::newRow("co-pay used up") << "2" << true << QList<double>{20000, 20000, 0, 25000, 25000}
                                        << QString::fromUtf16(kExhaustedMessage);
        // Used co-pay above the 25,000 grant is treated the same as exactly used up.
        QTest::newRow("co-pay used beyond the grant") << "2" << true << QList<double>{20000, 20000, 0, 25000, 25000.5}
                                                      << QString::fromUtf16(kExhaustedMessage);
    }
    // Runs every start row against a type taken from the row, always for year 2552. The returned
    // text is compared directly, so an empty expected message means the start succeeded.
    void coPayStart()
    {
        QFETCH(QString, type);
        QFETCH(bool, hasLine);
        QFETCH(QList<double>, line);
        QFETCH(QString, message);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", type);
        if (hasLine)
            AddLines(db, e.hqId, "2552", line[0], line[1], line[2], line[3], line[4]);
        QCOMPARE(StartCoPayClaim(db, e, "2552"), message);
    }

    // Saving with the line as the clerk last saw it; every refusal leaves the
    // database as it was.
    void coPaySave_data()
    {
        QTest::addColumn<bool>("hasLine");
        QTest::addColumn<QList<double>>("line");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("claim");
        QTest::addColumn<QString>("patients");
        QTest::addColumn<double>("copayUsed");
        QTest::addColumn<QString>("block");
        // With 20,000 of the 25,000 co-pay used, 5,000 is left. Receipts of 3,000 and 5,000 total
        // 8,000, so the claim pays 5,000. Patient 0 is paid in full (3,000), and patient 1 gets
        // the remaining 2,000 of their 5,000. The co-pay line ends at 25,000, and the excess shown
        // is 8,000 − 5,000 = 3,000.
        QTest::newRow("worked example: 8,000 against 5,000 left")
            << true << QList<double>{20000, 20000, 0, 25000, 20000} << true << "0:3000,1:5000" << ""
            << "8000|5000|5000|COP|0|12|FC|2552" << "0:3000:3000,1:5000:2000" << 25000.0
            << "5,000.00|8,000.00|0.00|3,000.00";
        QTest::newRow("exactly what is left")
            << true << QList<double>{20000, 20000, 0, 25000, 20000} << true << "0:2000,4:3000" << ""
            << "5000|5000|5000|COP|0|12|FC|2552" << "0:2000:2000,4:3000:3000" << 25000.0
            << "5,000.00|5,000.00|0.00|0.00";
        // The medical line is full only through flexible benefit and no co-pay is used, so all
        // 25,000 is left. A claim of 1,234.56 is paid whole, leaving 25,000 − 1,234.56 =
        // 23,765.44.
        QTest::newRow("within the line")
            << true << QList<double>{20000, 15000, 5000, 25000, 0} << true << "0:1234.56" << ""
            << "1234.56|25000|1234.56|COP|0|12|FC|2552" << "0:1234.56:1234.56" << 1234.56
            << "25,000.00|1,234.56|23,765.44|0.00";
        QTest::newRow("no credit line") << false << QList<double>{} << true << "0:100"
                                        << QString::fromUtf16(kCoPayNoLineMessage) << "" << "" << 0.0 << "";
        // The line is refused at save time because the co-pay was used up after the clerk opened
        // the entry.
        QTest::newRow("co-pay used up meanwhile") << true << QList<double>{20000, 20000, 0, 25000, 25000} << true
                                                  << "0:100" << QString::fromUtf16(kCoPayUsedUpMessage) << "" << ""
                                                  << 25000.0 << "";
        // The medical used amount dropped back to 18,000 after the entry was opened, so the save
        // re-checks the precondition and refuses.
        QTest::newRow("medical line given back meanwhile") << true << QList<double>{20000, 18000, 0, 25000, 0} << true
                                                           << "0:100" << QString::fromUtf16(kCoPayHealthFirstMessage)
                                                           << "" << "" << 0.0 << "";
        // Without a numbering row for year 2552 and faculty 12, the save must refuse before
        // writing or charging anything.
        QTest::newRow("missing number row charges nothing")
            << true << QList<double>{20000, 20000, 0, 25000, 0} << false << "0:100"
            << QString::fromUtf16(kMissingClaimCounterMessage) << "" << "" << 0.0 << "";
    }
    // Every row uses a type 2 employee and a session for faculty 12 and year 2552. Only rows whose
    // refusal is empty go on to check the stored claim and the printed form.
    void coPaySave()
    {
        QFETCH(bool, hasLine);
        QFETCH(QList<double>, line);
        QFETCH(bool, counter);
        QFETCH(QString, receipts);
        QFETCH(QString, refusal);
        QFETCH(QString, claim);
        QFETCH(QString, patients);
        QFETCH(double, copayUsed);
        QFETCH(QString, block);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", "2");
        if (hasLine)
            AddLines(db, e.hqId, "2552", line[0], line[1], line[2], line[3], line[4]);
        // Seeds the claim counter under the same year and faculty as the session. The expected
        // number 122552/0000001 shows the faculty code, then the year, then the sequence.
        if (counter)
            SeedCounter(db, Counter::Claim, {"2552", "12"});
        // A snapshot of the whole database taken before saving lets a refused save be checked for
        // leaving no partial rows behind.
        const QStringList before = Snapshot(db);
        const SavedClaim s = SaveClaim(db, ClerkSession("12", "2552"), Draft(e, "2552", receipts), CoPayVariant());
        QCOMPARE(s.message, refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(Snapshot(db), before);
            return;
        }
        QCOMPARE(s.claimNo, QStringLiteral("122552/0000001"));
        QCOMPARE(ClaimRow(db, s.claimNo), claim);
        QCOMPARE(Patients(db, s.claimNo), patients);
        // Rebuilds the expected receipts from the typed list, numbering them from 1 in typed
        // order. The date 01/09/2566 and the hospital are the ones the Draft helper gives every
        // receipt.
        QStringList expected; // every receipt in its order, as typed
        const QStringList typed = receipts.split(',');
        for (int i = 0; i < typed.size(); ++i)
            expected << QStringLiteral("%1:%2:01/09/2566:%3:ศิริราช")
                            .arg(i + 1)
                            .arg(typed[i].section(':', 0, 0), typed[i].section(':', 1, 1));
        QCOMPARE(Receipts(db, s.claimNo), expected.join(','));
        // Amounts are compared with SameAmount rather than exact equality, since sums such as
        // 1234.56 come back as doubles.
        QVERIFY(SameAmount(CoPayUsed(db, e.hqId, "2552"), copayUsed));
        // The medical used amount must equal what AddLines wrote, showing that a co-pay save reads
        // the medical line but never charges it.
        QCOMPARE(Used(db, e.hqId, "2552"), line[1]); // the medical line is only read
        // The form is built from the figures the save returned, namely the remaining amount before
        // the claim and the total. It is then checked both as data and as rendered text.
        const ClaimFormData form = CoPayFormAfterSave(
            db, s.claimNo, EntryFormValues{"2", "20,000", 0, false, "2552", s.remainingBefore, s.total});
        QCOMPARE(Block(form), block);
        // Each of the four block figures must appear verbatim among the first page's texts, so the
        // renderer prints the same strings the form data holds.
        const QStringList texts = report::pageTexts(RenderCoPayForm(form).at(0));
        for (const QString &b : block.split('|'))
            QVERIFY2(texts.contains(b), qPrintable(b));
        QCOMPARE(form.yearLabel, QStringLiteral("สรุปการเบิกค่ารักษาพยาบาลสำหรับ CO-Pay เฉพาะส่วนมหาวิทยาลัยร่วมจ่าย ปีงบประมาณ 2552"));
        QVERIFY(texts.contains(QStringLiteral("เฉพาะส่วนมหาวิทยาลัยร่วมจ่าย ปีงบประมาณ 2552")));
        // The reprint reads the same figures from the stored claim.
        QCOMPARE(Block(CoPayFormForReprint(db, s.claimNo)), block);
    }


    // The co-pay form, right after saving and again from the stored claim,
    // with long names and amounts in the millions.
    void coPayFormFitsItsBoxes_data()
    {
        // The two rows run the same layout check on the form built right after saving and on the
        // form rebuilt from the stored claim.
        QTest::addColumn<bool>("reprint");
        QTest::newRow("after saving") << false;
        QTest::newRow("reprint") << true;
    }
    void coPayFormFitsItsBoxes()
    {
        QFETCH(bool, reprint);
        TestDatabase t;
        Database &db = t.db();
        // Long names, position and faculty name stress the widest boxes on the form.
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", "2", "12", QStringLiteral("ประเสริฐศักดิ์"));
        db.exec("UPDATE T_Emp_Gov_Histry SET Emp_L_Name = 'ศรีสุวรรณวงศ์ไพบูลย์', Emp_Position = 'นักวิชาการเงินและบัญชีชำนาญการ', "
                "Emp_SSN = '3100000000011'");
        // The faculty name is changed through OwnerOf(db) rather than the clerk connection used
        // elsewhere in this test.
        OwnerOf(db).exec("UPDATE T_Fact SET Fact_Name = 'คณะวิศวกรรมศาสตร์และสถาปัตยกรรมศาสตร์'");
        AddLines(db, e.hqId, "2552", 20000, 20000, 0, 25000, 0);
        SeedCounter(db, Counter::Claim, {"2552", "12"});
        // Receipts of 1,234,567.89 and 8,000 make a total of 1,242,567.89, pushing the figures
        // into the millions.
        const SavedClaim saved = SaveClaim(db, ClerkSession("12", "2552"), Draft(e, "2552", "0:1234567.89,0:8000"),
                                           CoPayVariant());
        QVERIFY(saved.saved());
        const ClaimFormData form = reprint ? CoPayFormForReprint(db, saved.claimNo)
                                           : CoPayFormAfterSave(db, saved.claimNo,
                                                                EntryFormValues{"2", "20,000", 0, true, "2552",
                                                                                saved.remainingBefore, saved.total});
        const report::PageModel pages = RenderCoPayForm(form);
        // The form must stay on a single page even with the long texts.
        QCOMPARE(int(pages.size()), 1);
        QVERIFY(report::pageTexts(pages.at(0)).contains(QStringLiteral("1,242,567.89")));
        const QStringList problems = Collisions(pages);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }


    // The over-limit and in-patient titles are longer than the medical one;
    // the heading box gives them room beside the claim number.
    void longTitlesFitTheHeading_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *f : {"over-limit", "over-limit reprint", "in-patient"})
            QTest::newRow(f) << f;
    }
    void longTitlesFitTheHeading()
    {
        QFETCH(QString, form);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", "2");
        SeedCounter(db, Counter::Claim, {"2552", "12"});
        const Session s = ClerkSession("12", "2552");
        const ClaimDraft d = Draft(e, "2552", "0:1000");
        // The same entry values serve both variants. The 20,000 remaining and 1,000 total match
        // the single 1,000 receipt.
        const EntryFormValues v{"2", "20,000", 0, true, "2552", 20000, 1000};
        ClaimFormData data;
        if (form == "in-patient")
            data = HospitalFormAfterSave(db, SaveClaim(db, s, d, HospitalVariant()).claimNo, v);
        else {
            const QString no = SaveClaim(db, s, d, OverLimitVariant()).claimNo;
            data = form.endsWith("reprint") ? OverLimitFormForReprint(db, no) : OverLimitFormAfterSave(db, no, v);
        }
        const report::PageModel pages = RenderLongTitleForm(data);
        QVERIFY(report::pageTexts(pages.at(0)).contains(data.title));
        // Only collisions touching the title or the claim number count here, so unrelated overlaps
        // elsewhere on the form do not fail this test.
        QStringList problems;
        for (const QString &p : Collisions(pages))
            if (p.contains(data.title) || p.contains(QStringLiteral("122552/0000001")))
                problems << p;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void receiptYearRule_data()
    {
        QTest::addColumn<QDate>("receipt");
        QTest::addColumn<bool>("accepted");
        // The claim date is 16 October 2009, shown as 16/10/2552 in the Buddhist Era. A receipt of
        // 15 October the previous year is the last one accepted, and one a day earlier is refused.
        QTest::newRow("15/10/2551 on a claim of 16/10/2552") << QDate(2008, 10, 15) << true;
        QTest::newRow("14/10/2551 on a claim of 16/10/2552") << QDate(2008, 10, 14) << false;
    }
    // PrepareReceipt takes folk 0, the receipt date, amount "100", hospital and claim date. An
    // accepted receipt carries a value, while a refused one carries only the message with both
    // dates in Buddhist Era form.
    void receiptYearRule()
    {
        QFETCH(QDate, receipt);
        QFETCH(bool, accepted);
        TestDatabase t;
        const ClaimEmployee e = AddEmployee(t.db(), "HQ2551/000001", "2");
        const PreparedReceipt p = PrepareReceipt(t.db(), e, {0, receipt, "100", "ศิริราช", QDate(2009, 10, 16)});
        QCOMPARE(p.receipt.has_value(), accepted);
        if (!accepted)
            QCOMPARE(p.message, QStringLiteral("วันที่ใบเสร็จ(14/10/2551)เกิน หนึ่งปี จากวันที่เบิก(16/10/2552)\r"
                                               "ไม่สามารถนำมาเบิกได้"));
    }

    void overLimitStart_data()
    {
        QTest::addColumn<bool>("hasLine");
        QTest::addColumn<QList<double>>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("no credit line")
            << false << QList<double>{}
            << "ต้องเบิค่ารักษาเต็มวงเงินก่อน จึงจะสามารถเบิกเกินวงเงินได้\rError 1 (Not Have A Record Data)";
        // A shortfall of 0.01 on a 20,000 line is enough to refuse an over-limit start. The
        // message shows the limit and the used amount with two decimals.
        QTest::newRow("one satang short")
            << true << QList<double>{20000, 19999.99, 0, 0, 0}
            << "ต้องเบิกใช้วงเงินเต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้\rปี 2552\rวงเงินค่ารักษา 20,000.00\r"
               "วงเงินที่ใช้ไป 19,999.99";
        // Unlike the co-pay start, this row expects refusal even though 15,000 used plus 5,000
        // flexible benefit reaches the limit. The message lists only the 15,000 as used.
        QTest::newRow("capped by the flexible benefit")
            << true << QList<double>{20000, 15000, 5000, 25000, 25000}
            << "ต้องเบิกใช้วงเงินเต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้\rปี 2552\rวงเงินค่ารักษา 20,000.00\r"
               "วงเงินที่ใช้ไป 15,000.00";
        QTest::newRow("co-pay not used up")
            << true << QList<double>{20000, 20000, 0, 25000, 20000}
            << "ต้องเบิกใช้วงเงิน CO-PAY เต็มจำนวนก่อน จึงจะสามารถเบิกเกินวงเงินได้\rปี 2552\rวงเงิน CO-PAY 25,000.00\r"
               "วงเงิน CO-PAY ที่ใช้ไป 20,000.00";
        QTest::newRow("both used up") << true << QList<double>{20000, 20000, 0, 25000, 25000} << "";
        // With no co-pay grant (0 of 0), a fully used medical line alone lets the over-limit claim
        // start.
        QTest::newRow("type 1 without co-pay") << true << QList<double>{200000, 200000, 0, 0, 0} << "";
    }
    // Every row uses a type 2 employee and year 2552. An empty expected message means the
    // over-limit claim may start.
    void overLimitStart()
    {
        QFETCH(bool, hasLine);
        QFETCH(QList<double>, line);
        QFETCH(QString, message);
        TestDatabase t;
        const ClaimEmployee e = AddEmployee(t.db(), "HQ2551/000001", "2");
        if (hasLine)
            AddLines(t.db(), e.hqId, "2552", line[0], line[1], line[2], line[3], line[4]);
        QCOMPARE(StartOverLimitClaim(t.db(), e, "2552"), message);
    }

    // Medical and over-limit claims of a faculty share one sequence, and the
    // over-limit claim never touches the credit line.
    void overLimitSharesTheNumbersAndLeavesTheLine_data()
    {
        QTest::addColumn<bool>("medicalFirst");
        QTest::newRow("medical first") << true;
        QTest::newRow("over-limit first") << false;
    }
    // Two employees are used so the medical claim and the over-limit claim come from different
    // people but the same faculty sequence. Only the over-limit employee gets a credit line.
    void overLimitSharesTheNumbersAndLeavesTheLine()
    {
        QFETCH(bool, medicalFirst);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee m = AddEmployee(db, "HQ2551/000001", "2");
        const ClaimEmployee o = AddEmployee(db, "HQ2551/000002", "2");
        AddLines(db, o.hqId, "2552", 20000, 20000, 0, 25000, 25000);
        const Session s = ClerkSession("12", "2552");
        // The || concatenation works on both SQLite and PostgreSQL, so one query captures the
        // three used columns before and after.
        const QVariant before = db.scalar("SELECT Fact_T_U_H || '|' || Fact_U_Copay || '|' || HQ_T_U_H "
                                          "FROM T_Year_Cur_Health WHERE HQ_ID = ?", {o.hqId});
        QString medicalNo, overNo;
        for (int step = 0; step < 2; ++step) {
            // On step 0 the medical claim runs when medicalFirst is true, otherwise the over-limit
            // claim runs. Step 1 runs the other. Whichever saves first must receive sequence 1.
            if ((step == 0) == medicalFirst)
                medicalNo = SaveMedicalClaim(db, s, Draft(m, "2552", "0:100")).claimNo;
            else
                overNo = SaveClaim(db, s, Draft(o, "2552", "0:1000,1:2500"), OverLimitVariant()).claimNo;
        }
        QCOMPARE(medicalFirst ? medicalNo : overNo, QStringLiteral("122552/0000001"));
        QCOMPARE(medicalFirst ? overNo : medicalNo, QStringLiteral("122552/0000002"));
        // Receipts of 1,000 and 2,500 give a 3,500 total, fully payable. The remaining-before
        // field is 0 because the line is not charged.
        QCOMPARE(ClaimRow(db, overNo), QStringLiteral("3500|0|3500|OVM|0|12|FC|2552"));
        QCOMPARE(Patients(db, overNo), QStringLiteral("0:1000:1000,1:2500:2500"));
        QCOMPARE(db.scalar("SELECT Fact_T_U_H || '|' || Fact_U_Copay || '|' || HQ_T_U_H FROM T_Year_Cur_Health "
                           "WHERE HQ_ID = ?", {o.hqId}),
                 before);
        // The remaining-before value passed is 0, matching the stored row, while the block is
        // expected to show fixed text in place of both remaining figures.
        const ClaimFormData form = OverLimitFormAfterSave(
            db, overNo, EntryFormValues{"2", "20,000", 0, false, "2552", 0, 3500});
        QCOMPARE(Block(form), QStringLiteral("ไม่ตัดวงเงิน|3,500.00|ไม่ตัดวงเงิน|0.00"));
        const QStringList texts = report::pageTexts(RenderLongTitleForm(form).at(0));
        QVERIFY(texts.contains(QStringLiteral("ใบเบิกสวัสดิการค่ารักษาพยาบาลกรณีเกินวงเงิน (ไม่ตัดวงเงิน)")));
        QVERIFY(!texts.contains(QStringLiteral("Flexible Benefit")));
        // The reprint rebuilt from the stored claim must produce exactly the same block as the
        // form made right after saving.
        QCOMPARE(Block(OverLimitFormForReprint(db, overNo)), Block(form));
    }

    void hospitalClaims_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("claim");
        QTest::addColumn<double>("lineLimit");
        // The counter row for hospital faculty 40 holds 5, and the saved claim is numbered
        // 402552/0000005. The counter therefore holds the next number to issue.
        QTest::newRow("fifth claim of the hospital") << "2" << true << "0:1500" << ""
                                                     << "1500|20000|1500|HPE|1|40|FC|2552" << 20000.0;
        // A type 3 employee's line is written with the 2,000,000,000 limit and is reported as
        // unlimited on the form.
        QTest::newRow("unlimited employee keeps an unlimited line") << "3" << true << "0:30000" << ""
                                                                   << "30000|2000000000|30000|HPE|1|40|FC|2552"
                                                                   << 2000000000.0;
        QTest::newRow("missing number row charges nothing") << "2" << false << "0:1500"
                                                            << QString::fromUtf16(kMissingClaimCounterMessage) << ""
                                                            << 0.0;
    }
    // The employee belongs to faculty 12 while the session and the draft use faculty 40. This
    // separates the faculty that records the claim from the employee's own faculty.
    void hospitalClaims()
    {
        QFETCH(QString, type);
        QFETCH(bool, counter);
        QFETCH(QString, receipts);
        QFETCH(QString, refusal);
        QFETCH(QString, claim);
        QFETCH(double, lineLimit);
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", type, "12"); // employee of faculty 12
        OwnerOf(db).exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('40', 'โรงพยาบาลมหาวิทยาลัย')");
        // The numbering row is written directly with Run_No 5, not through SeedCounter, so the
        // expected number depends on that value.
        if (counter)
            welfare::test::OwnerOf(db).exec("INSERT INTO T_Berg_Runno (Fact_Code, Berg_Year, Run_No) VALUES ('40', '2552', 5)");
        const QStringList before = Snapshot(db);
        ClaimDraft d = Draft(e, "2552", receipts, "40");
        // In-out "1" marks an in-patient claim. The stored header and every detail row must carry
        // it.
        d.inOut = "1";
        const SavedClaim s = SaveClaim(db, ClerkSession("40", "2552"), d, HospitalVariant());
        QCOMPARE(s.message, refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(Snapshot(db), before);
            return;
        }
        QCOMPARE(s.claimNo, QStringLiteral("402552/0000005"));
        QCOMPARE(ClaimRow(db, s.claimNo), claim);
        // No credit line was added before the save, so the row read here is the one the hospital
        // save left, with the limit depending on the employee type.
        QCOMPARE(db.scalar("SELECT Fact_T_H_Money FROM T_Year_Cur_Health WHERE HQ_ID = ?", {e.hqId}).toDouble(),
                 lineLimit);
        QCOMPARE(db.scalar("SELECT DISTINCT Health_In_Out_t FROM T_Pay_Health_Detail").toString(), QStringLiteral("1"));
        const ClaimFormData form = HospitalFormAfterSave(
            db, s.claimNo, EntryFormValues{type, "20,000", 0, true, "2552", s.remainingBefore, s.total});
        const QStringList texts = report::pageTexts(RenderLongTitleForm(form).at(0));
        QVERIFY(texts.contains(QStringLiteral("ใบเบิกสวัสดิการพนักงานมหาวิทยาลัย(ส่วนงาน)(โรงพยาบาลบันทึก)")));
        // The faculty printed is the employee's own, not faculty 40 that recorded the claim.
        QVERIFY(texts.contains(QStringLiteral("คณะวิทยาศาสตร์"))); // the employee's own faculty
        QVERIFY(texts.contains(QStringLiteral("คนไข้ใน")));
        if (type == "3")
            QCOMPARE(Block(form), QStringLiteral("ไม่จำกัดวงเงิน|30,000.00|ไม่จำกัดวงเงิน|0.00"));
    }

    // Two claims are saved for the same employee in 2567, and the second is cancelled by setting
    // its status to 'NO'. Each probe below then changes one field of a stored receipt to show
    // which fields take part in the match.
    void duplicateReceipts()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", "1");
        const ClaimEmployee other = AddEmployee(db, "HQ2551/000002", "1");
        const QString live = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:1000,1:250")).claimNo;
        const QString gone = SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:777")).claimNo;
        OwnerOf(db).exec("UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' WHERE Berg_Doc_ID = ?", {gone});
        // Builds a single receipt through the fixture's receipt parser. The default hospital and
        // the 1 September 2023 date match what the saved drafts stored.
        auto receipt = [](int folk, double amount, const QString &hospital = "ศิริราช", QDate date = QDate(2023, 9, 1)) {
            Receipt r = Receipts(QStringLiteral("%1:%2").arg(folk).arg(amount), date).receipts().first();
            r.hospital = hospital;
            return r;
        };
        const ReceiptSet none;
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(0, 1000), none), live);
        // 250.004 matches the stored 250, while 1000.01 below does not, so amounts are compared to
        // the satang.
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(1, 250.004), none), live);
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(0, 1000, "ศิริราช", QDate(2023, 9, 2)), none), QString());
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(0, 1000.01), none), QString());
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(0, 1000, "รามา"), none), QString());
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(1, 1000), none), QString());     // another patient
        QCOMPARE(FindDuplicateReceipt(db, other, receipt(0, 1000), none), QString()); // another employee
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(0, 777), none), QString());      // cancelled claim
        // Receipts already typed into the current entry are searched too. A match there is
        // reported by its position in that entry (item 2 here) instead of by claim number.
        ReceiptSet entered;
        entered.add(receipt(3, 50));
        entered.add(receipt(0, 60, "รามา"));
        QCOMPARE(FindDuplicateReceipt(db, e, receipt(0, 60, "รามา"), entered),
                 QStringLiteral("ที่กำลังบันทึกนี้ (รายการที่ 2)"));
        // The confirmation text embeds the claim number found, here the first claim numbered for
        // year 2567.
        QCOMPARE(DuplicateReceiptQuestion(live),
                 QStringLiteral("ใบเสร็จนี้อาจเบิกไปแล้วในใบเบิกเลขที่ 122567/0000001 ต้องการบันทึกต่อหรือไม่"));
    }


    // The look-up reads receipts through their date-and-hospital index, not
    // the whole table.
    void duplicateLookUpUsesTheIndex()
    {
        TestDatabase t;
        Database &db = t.db();
        // EXPLAIN needs a complete statement, so each '?' is replaced in turn by a quoted literal.
        // The order is date, hospital, patient, amount, employee.
        QString sql = QLatin1String(kDuplicateReceiptSql);
        for (const char *v : {"01/09/2566", "ศิริราช", "0", "1000", "HQ2551/000001"})
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, QStringLiteral("'%1'").arg(QString::fromUtf8(v)));
        QStringList plan;
        if (db.isPostgres()) {
            // With sequential scans off, PostgreSQL picks the index whenever it can use it, so the
            // test checks usability rather than cost.
            db.exec("SET enable_seqscan = off"); // a tiny table would be read whole anyway
            QSqlQuery q = db.exec("EXPLAIN " + sql);
            while (q.next())
                plan << q.value(0).toString();
        } else {
            QSqlQuery q = db.exec("EXPLAIN QUERY PLAN " + sql);
            while (q.next())
                plan << q.value(3).toString();
        }
        QVERIFY2(plan.join('\n').contains("ix_t_reciept_date_doc_hospital"), qPrintable(plan.join('\n')));
    }

    // Eight workstations save co-pay claims for the same employees at once:
    // the used co-pay equals the claims' payable parts and never passes the
    // grant; numbers stay unique.
    void concurrentCoPaySaves()
    {
        TestDatabase t;
        Database &db = t.db();
        // SQLite is skipped because the check relies on concurrent writers blocking on row locks.
        if (!db.isPostgres())
            QSKIP("the race needs a server with row locks");
        QList<ClaimEmployee> staff;
        for (int i = 1; i <= 3; ++i) {
            staff << AddEmployee(db, QStringLiteral("HQ2551/00000%1").arg(i), "2");
            // The three employees start with 1,000, 2,000 and 3,000 of their 25,000 co-pay used,
            // so each has a different amount left.
            AddLines(db, staff.last().hqId, "2552", 20000, 20000, 0, 25000, 1000.0 * i);
        }
        SeedCounter(db, Counter::Claim, {"2552", "12"});
        QAtomicInt failures;
        QList<QThread *> workers;
        for (int w = 0; w < 8; ++w)
            workers << QThread::create([&, w] {
                try {
                    auto conn = t.connect();
                    // Eight threads making eight saves each give 64 attempts spread by (w + i) %
                    // 3, so each employee gets 21 or 22 claims of 1,234.56 + 999.99 = 2,234.55.
                    // That is far more than the 24,000 or less each has left.
                    for (int i = 0; i < 8; ++i)
                        SaveClaim(*conn, ClerkSession("12", "2552"),
                                  Draft(staff[(w + i) % staff.size()], "2552", "0:1234.56,1:999.99"), CoPayVariant());
                } catch (const std::exception &ex) {
                    qWarning() << ex.what();
                    failures.fetchAndAddRelaxed(1);
                }
            });
        for (QThread *th : workers)
            th->start();
        // Each thread is waited for before it is deleted, so no QThread is destroyed while
        // running.
        for (QThread *th : workers) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        const int saved = db.scalar("SELECT COUNT(*) FROM T_PAY_Health").toInt();
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT Berg_Doc_ID) FROM T_PAY_Health").toInt(), saved);
        // Refused saves create no rows, so the counter must have advanced exactly once per stored
        // claim and now hold the next number, saved + 1.
        QCOMPARE(PeekNumber(db, Counter::Claim, {"2552", "12"}).value(), saved + 1LL);
        for (int i = 0; i < staff.size(); ++i) {
            const double sum = db.scalar("SELECT COALESCE(SUM(M_Can_Berg), 0) FROM T_PAY_Health WHERE HQ_ID = ? "
                                         "AND Berg_Type_Code = 'COP' AND Berg_Doc_Status <> 'NO'", {staff[i].hqId})
                                   .toDouble();
            const double used = CoPayUsed(db, staff[i].hqId, "2552");
            // The used co-pay must equal the starting amount plus the payable parts of all live
            // co-pay claims. A lost update under the race would break this equality.
            QVERIFY2(SameAmount(used, 1000.0 * (i + 1) + sum), qPrintable(QStringLiteral("%1 %2").arg(used).arg(sum)));
            QVERIFY(SameAmount(used, 25000)); // 64 claims of 2,234.55 use every line up
            // This query is not limited to one employee, so each pass re-checks that no detail row
            // anywhere was paid a negative amount when a line ran out.
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Pay_Health_Detail WHERE HM_Can_Berg < 0").toInt(), 0);
        }
    }

    void duplicateIndexMigrationKeepsRows()
    {
        TestDatabase t;
        Database &db = t.db();
        const ClaimEmployee e = AddEmployee(db, "HQ2551/000001", "1");
        SaveMedicalClaim(db, ClerkSession(), Draft(e, "2567", "0:1000"));
        // As a database made before the index: drop it and its record.
        OwnerOf(db).exec("DROP INDEX IF EXISTS ix_t_reciept_date_doc_hospital");
        // Removing the records for migrations 500 to 599 makes ApplyMigrations treat the index
        // migration as pending again, while the receipt row saved above stays in place.
        OwnerOf(db).exec("DELETE FROM T_Schema_Migration WHERE Migration_No >= 500 AND Migration_No < 600");
        QVERIFY(ApplyMigrations(OwnerOf(db)) >= 1);
        const QString sql = db.isPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_t_reciept_date_doc_hospital'")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ix_t_reciept_date_doc_hospital'");
        QCOMPARE(db.scalar(sql).toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Reciept").toInt(), 1);
    }
};

// Builds the test's main entry point for the TestEntryVariants class.
WELFARE_DB_TEST_MAIN(TestEntryVariants)
#include "tst_entry_variants.moc"
