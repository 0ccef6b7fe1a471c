// Claims and sent summaries by month and welfare category, the health-right
// choice count, the sent-data enquiry, and their grids, sheets and charts.
#include "ReportFixture.h"
#include "SpreadsheetProgram.h"
#include "db/ClaimTotals.h"
#include "db/Migrations.h"
#include "db/Invariants.h"
#include "db/Transaction.h"
#include "reports/CategoryChart.h"
#include "reports/CategoryTally.h"
#include "reports/Rep_Berg_Heal_Type.h"
#include "reports/Rep_Fact_H_Type.h"
#include "reports/Rep_Fact_Sent_Hq.h"
#include "reports/Rep_MY_Sent_Hq.h"
#include "reports/StatisticsService.h"
#include "ui/ReportGrid.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

#include <thread>

using namespace welfare;
using namespace welfare::test;

namespace {

// Fills only the identity, category kind, entry date, amount and status of a claim, with status
// "FC" unless given. Every other ClaimRow field keeps its default, so a test that needs another
// employee sets hqId on the result before passing it to the fixture.
ClaimRow claimOf(const QString &id, const QString &kind, const QString &dateEnt, double amount,
                 const QString &status = QStringLiteral("FC"))
{
    ClaimRow c;
    c.id = id;
    c.kind = kind;
    c.dateEnt = dateEnt;
    c.amount = amount;
    c.status = status;
    return c;
}

// Counts and whole-satang amounts per "month|faculty|category", in any order
// and case, so that two ways of counting can be compared.
using Counted = QMap<QString, QPair<qint64, qint64>>;

// Builds each key from the month, faculty code and category code joined by '|', upper-cased so
// keys differing only in case merge into one entry. Amounts are kept as rounded hundredths, so
// 70.25 becomes 7025 and two ways of summing compare exactly instead of as doubles.
Counted counted(const QList<CategoryRow> &rows)
{
    Counted out;
    for (const CategoryRow &r : rows) {
        // operator[] creates a zero pair the first time a key appears; later rows with the same
        // key add to it.
        auto &v = out[(r.month + u'|' + r.factCode + u'|' + r.otherCode).toUpper()];
        v.first += r.count;
        // Each row is rounded before it is added, so one row never carries a fraction of a
        // hundredth into the sum.
        v.second += qRound64(r.amount * 100);
    }
    return out;
}

// The statistics counted straight from the claims, each claim under its
// employee's present faculty: what the running totals must always give.
Counted countedFromClaims(Database &db, const ClaimStatsCriteria &c, bool perFaculty)
{
    // Only claims with a Berg_Doc_ID are counted. A NULL status satisfies neither "<> 'NO'" nor "=
    // 'NO'" in SQL, so a claim whose status is lost is counted only under All.
    QString where = QStringLiteral("p.Berg_Doc_ID IS NOT NULL");
    switch (c.status) {
    case ClaimStatusChoice::All: break;
    case ClaimStatusChoice::Normal: where += QStringLiteral(" AND p.Berg_Doc_Status <> 'NO'"); break;
    case ClaimStatusChoice::Cancelled: where += QStringLiteral(" AND p.Berg_Doc_Status = 'NO'"); break;
    case ClaimStatusChoice::Faculty: where += QStringLiteral(" AND p.Berg_Doc_Status = 'FC'"); break;
    case ClaimStatusChoice::Hq: where += QStringLiteral(" AND p.Berg_Doc_Status = 'HQ'"); break;
    }
    QVariantList binds;
    // Date_Ent is text laid out as dd/mm/yyyy, so characters 7 to 10 are the year. The month key
    // read below is characters 4 to 10, the "mm/yyyy" part. An empty year adds no filter, which
    // means every year.
    if (!c.year.isEmpty()) {
        where += QStringLiteral(" AND substr(p.Date_Ent, 7, 4) = ?");
        binds << c.year;
    }
    // Both joins are LEFT joins, so a claim whose kind has no TR_Heal_Type row still counts with a
    // NULL category, and a claim without an employee row still counts with a NULL faculty. By
    // month the faculty column is the constant '' and the count is COUNT(p.HQ_ID), so a claim with
    // a NULL HQ_ID adds its amount but not its count. Per faculty, every claim row is counted.
    QSqlQuery q = db.exec(QStringLiteral("SELECT substr(p.Date_Ent, 4, 7), %1, h.Health_Other_Code, %2, SUM(p.M_Can_Berg) "
                                         "FROM T_PAY_Health p LEFT JOIN TR_Heal_Type h ON h.Health_In_Out_t = p.Health_In_Out_t "
                                         "LEFT JOIN T_Emp_Gov_Histry e ON e.HQ_ID = p.HQ_ID WHERE %3 GROUP BY 1, 2, 3")
                              .arg(perFaculty ? QStringLiteral("e.Fact_code") : QStringLiteral("''"),
                                   perFaculty ? QStringLiteral("COUNT(p.Berg_Doc_ID)") : QStringLiteral("COUNT(p.HQ_ID)"),
                                   where),
                          binds);
    QList<CategoryRow> rows;
    // The third CategoryRow field is left empty because counted() never reads it. A NULL category
    // or faculty becomes an empty string through toString().
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), QString(), q.value(2).toString(),
                     q.value(3).toLongLong(), q.value(4).toDouble()});
    return counted(rows);
}

// Every status choice, one year and every year, by month and by month and faculty.
void compareWithClaims(Database &db)
{
    // Each integer from 0 up to Hq's value is cast to a status choice. Each choice is tried for
    // one year and for every year (empty string), once by month and once by month and faculty.
    for (int status = 0; status <= int(ClaimStatusChoice::Hq); ++status)
        for (const QString &year : {QStringLiteral("2566"), QString()})
            for (bool perFaculty : {false, true}) {
                const ClaimStatsCriteria c{static_cast<ClaimStatusChoice>(status), year};
                const Counted totals =
                    counted(perFaculty ? ClaimsByMonthAndFaculty(db, c) : ClaimsByMonth(db, c));
                const Counted claims = countedFromClaims(db, c, perFaculty);
                // The combination and both maps are printed before QCOMPARE, because a bare
                // mismatch would not say which of the combinations failed.
                if (totals != claims) {
                    qWarning() << "status" << status << "year" << year << "per faculty" << perFaculty;
                    qWarning() << "totals" << totals;
                    qWarning() << "claims" << claims;
                }
                // In a helper, a failing QCOMPARE returns from this function only. The calling
                // test goes on running but is already marked failed.
                QCOMPARE(totals, claims);
            }
}

} // namespace

// QtTest runs each private slot as a test function in declaration order. Each *_data slot supplies
// the rows for the slot of the same name without the suffix.
class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void tally_data();
    void tally();
    void claimsByStatus_data();
    void claimsByStatus();
    void monthsOrderedByMonthText();
    void facultyPageRestartsNumbering();
    void sentSummariesCountDistinctSummaries();
    void healthTypeChoice();
    void sentEnquiry();
    void monthWindowGridSheetAndChart();
    void facultyPageSheetMerges();
    void emptyResultMessage();
    void totalsFollowEveryChange_data();
    void totalsFollowEveryChange();
    void totalsCountClaimSavedWhileEmployeeMoves();
    void migrationsOnDatabaseWithRows();
};

// Each row pairs a kind code with the index of the category pair it should land in; -1 means none
// of them.
void TestStatistics::tally_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("pair");
    QTest::newRow("out-patient") << "0" << 0;
    QTest::newRow("in-patient") << "1" << 1;
    QTest::newRow("education") << "E" << 2;
    QTest::newRow("other welfare") << "O" << 3;
    QTest::newRow("other code") << "X" << -1;
    QTest::newRow("no type row") << "" << -1;
}

// Adds the tested code as 2 claims worth 150.25, then one out-patient claim worth 10. Pair k must
// hold 2 when k is the expected pair, plus 1 for pair 0. For "0" that gives 3 in pair 0; for "X"
// pair 0 holds only 1, yet the total is still 3. So an unknown or empty code counts in the total
// alone. texts() gives a count and an amount text per pair, and from position 8 come the total's
// "3" and 150.25 + 10 = "160.25".
void TestStatistics::tally()
{
    QFETCH(QString, code);
    QFETCH(int, pair);
    CategoryTally t;
    t.add(code, 2, 150.25);
    t.add(QStringLiteral("0"), 1, 10);
    for (int k = 0; k < CategoryTally::kPairs - 1; ++k) {
        const qint64 count = (k == pair ? 2 : 0) + (k == 0 ? 1 : 0);
        QCOMPARE(t.pairs[k].count, count);
    }
    QCOMPARE(t.total().count, qint64(3));
    QCOMPARE(t.texts().mid(8), (QStringList{"3", "160.25"}));
}

// Expected figures for the first month of the year, worked from the claims in claimsByStatus. The
// FC claim is 100, the HQ claim 200 and the NO claim 1000. Normal keeps FC and HQ, giving 2 claims
// worth 300, and All gives 3 claims worth 1,300.
void TestStatistics::claimsByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("row");   // out-patient pair and the total pair of 01/2566
    QTest::newRow("normal") << int(ClaimStatusChoice::Normal) << QStringList{"2", "300.00", "2", "300.00"};
    QTest::newRow("cancelled") << int(ClaimStatusChoice::Cancelled) << QStringList{"1", "1,000.00", "1", "1,000.00"};
    QTest::newRow("all") << int(ClaimStatusChoice::All) << QStringList{"3", "1,300.00", "3", "1,300.00"};
    QTest::newRow("faculty") << int(ClaimStatusChoice::Faculty) << QStringList{"1", "100.00", "1", "100.00"};
    QTest::newRow("central") << int(ClaimStatusChoice::Hq) << QStringList{"1", "200.00", "1", "200.00"};
}

// The 5000 claim in the previous year must appear in no row. MonthRows yields one row per month,
// then a row of twelve empty cells, then the total row, whose number cell is empty. Columns 10 and
// 11 hold the total pair.
void TestStatistics::claimsByStatus()
{
    QFETCH(int, status);
    QFETCH(QStringList, row);
    ReportFixture f;
    f.claim(claimOf("FAE1", "0", "10/01/2566", 100, "FC"));
    f.claim(claimOf("FAE2", "0", "11/01/2566", 200, "HQ"));
    f.claim(claimOf("FAE3", "0", "12/01/2566", 1000, "NO"));
    f.claim(claimOf("FAE4", "0", "12/01/2565", 5000, "FC"));   // another year
    const QList<QStringList> rows =
        MonthRows(ClaimsByMonth(f.db, {static_cast<ClaimStatusChoice>(status), QStringLiteral("2566")}), true);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].mid(0, 4), (QStringList{"1", "01/2566", row[0], row[1]}));
    QCOMPARE(rows[0].mid(10), row.mid(2));
    QCOMPARE(rows[1], QStringList(12));
    QCOMPARE(rows[2].mid(0, 2), (QStringList{"", "รวมทั้งสิ้น"}));
    QCOMPARE(rows[2].mid(10), row.mid(2));
}

// Every year: months of different years are separate rows in the order of
// their "mm/yyyy" text; a kind without a TR_Heal_Type row counts only in the total.
void TestStatistics::monthsOrderedByMonthText()
{
    // Claim E's 50 has no category column. That is why the total row shows 5 claims worth 150
    // while the four category amounts add to only 100. Row 3 is the empty separator row, so it is
    // not checked.
    ReportFixture f;
    f.claim(claimOf("A", "0", "03/02/2565", 10));
    f.claim(claimOf("B", "1", "04/01/2566", 20));
    f.claim(claimOf("C", "E", "05/01/2565", 30));
    f.claim(claimOf("D", "M", "06/01/2565", 40));   // other welfare
    f.claim(claimOf("E", "Z", "07/01/2565", 50));   // no TR_Heal_Type row
    const QList<QStringList> rows = MonthRows(ClaimsByMonth(f.db, {ClaimStatusChoice::Normal, QString()}), true);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], (QStringList{"1", "01/2565", "0", "0.00", "0", "0.00", "1", "30.00", "1", "40.00", "3", "120.00"}));
    QCOMPARE(rows[1], (QStringList{"2", "01/2566", "0", "0.00", "1", "20.00", "0", "0.00", "0", "0.00", "1", "20.00"}));
    QCOMPARE(rows[2], (QStringList{"3", "02/2565", "1", "10.00", "0", "0.00", "0", "0.00", "0", "0.00", "1", "10.00"}));
    QCOMPARE(rows[4], (QStringList{"", "รวมทั้งสิ้น", "1", "10.00", "1", "20.00", "1", "30.00", "1", "40.00", "5", "150.00"}));
}

void TestStatistics::facultyPageRestartsNumbering()
{
    // Claim A belongs to the fixture's default employee, who falls under SC in the rows below.
    // Claim B belongs to HQ2 under AG, and claim C is under SC in the next month.
    ReportFixture f;
    f.employee("HQ2", "00200", th(u"นาง"), th(u"สมศรี"), th(u"ดีงาม"), "AG", th(u"พืชไร่"));
    ClaimRow a = claimOf("A", "0", "05/01/2566", 100);
    ClaimRow b = claimOf("B", "0", "05/01/2566", 50);
    b.hqId = "HQ2";
    ClaimRow c = claimOf("C", "1", "05/02/2566", 70);
    f.claim(a);
    f.claim(b);
    f.claim(c);
    // Within a month faculties run AG before SC and numbering starts again at 1. Each month ends
    // with its own subtotal row. The fourteen empty cells separate the months from the grand
    // total, which is 3 claims worth 100 + 50 + 70 = 220.
    const QList<QStringList> rows = MonthFacultyRows(ClaimsByMonthAndFaculty(f.db, {ClaimStatusChoice::Normal, "2566"}));
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows[0].mid(0, 6), (QStringList{"1", "01/2566", "AG", th(u"คณะเกษตร"), "1", "50.00"}));
    QCOMPARE(rows[1].mid(0, 6), (QStringList{"2", "01/2566", "SC", th(u"คณะวิทยาศาสตร์"), "1", "100.00"}));
    QCOMPARE(rows[2].mid(0, 6), (QStringList{"", "", "รวม ", "", "2", "150.00"}));
    QCOMPARE(rows[3].mid(0, 8), (QStringList{"1", "02/2566", "SC", th(u"คณะวิทยาศาสตร์"), "0", "0.00", "1", "70.00"}));
    QCOMPARE(rows[4].mid(0, 3), (QStringList{"", "", "รวม"}));
    QCOMPARE(rows[5], QStringList(14));
    QCOMPARE(rows[6].mid(2), (QStringList{"รวมทั้งสิ้น", "", "2", "150.00", "1", "70.00", "0", "0.00", "0", "0.00", "3", "220.00"}));
}

// One education summary of three claims counts once, with the sum of its
// payable amounts; paid summaries still count, withdrawn ones do not; a
// co-pay summary counts by its claims' patient kind.
void TestStatistics::sentSummariesCountDistinctSummaries()
{
    // The three education claims of 1000.5 each add to 3,001.5 in one summary. With P1's 300 that
    // makes 2 summaries worth 3,301.5 in the first month. W1's summary has status "C" and adds
    // nothing. C1's summary is sent in the next month and counts there as in-patient.
    ReportFixture f;
    for (const char *id : {"E1", "E2", "E3"})
        f.claim(claimOf(id, "E", "05/10/2566", 1000.5));
    f.claim(claimOf("P1", "0", "05/10/2566", 300));
    f.claim(claimOf("W1", "0", "05/10/2566", 999));
    f.claim(claimOf("C1", "1", "05/10/2566", 40));
    f.summary("HQ2567/000001SC", {"E1", "E2", "E3"}, "SC", "A", "06/10/2566");
    f.summary("HQ2567/000002SC", {"P1"}, "SC", "P", "07/10/2566");
    f.summary("HQ2567/000003SC", {"W1"}, "SC", "C", "07/10/2566");
    f.summary("HQ2567/000004SC", {"C1"}, "SC", "A", "08/11/2566");
    const QList<QStringList> rows = MonthRows(SentSummariesByMonth(f.db, "2566"), false);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], (QStringList{"1", "10/2566", "1", "300.00", "0", "0.00", "1", "3,001.50", "0", "0.00", "2", "3,301.50"}));
    QCOMPARE(rows[1].mid(0, 6), (QStringList{"2", "11/2566", "0", "0.00", "1", "40.00"}));
    QVERIFY(SentSummariesByMonth(f.db, "2565").isEmpty());

    // Script s collects the prompts the window shows. ExportHome provides the directory that
    // exports go to.
    ExportHome home;
    Script s;
    auto w = f.open<TfrmRep_MY_Sent_Hq>();
    type(w.get(), "edtEntry_Year", "2566");
    click(w.get(), "btnSelect");
    // The window's grid shows the same first data row as SentSummariesByMonth, so the window and
    // the function agree.
    QCOMPARE(find<ReportGrid>(w.get(), "StringGrid1")->rowTexts(2), rows[0]);
    // The comma expression waits 200 ms only when the sample directory is set, and && skips the
    // wait otherwise. The grab then shows the window fully painted.
    if (!qEnvironmentVariableIsEmpty("WELFARE_SAMPLE_DIR") && (QTest::qWait(200), true))
        w->grab().save(qEnvironmentVariable("WELFARE_SAMPLE_DIR") + "/Rep_MY_Sent_Hq.png");
    // The export returns the path of the workbook it wrote. The sheet stores plain numbers such as
    // 3001.5, while the grid's thousands separators and decimals come from the number formats
    // checked below: a whole-number format for the count column and a two-decimal format for the
    // amount column.
    const QString path = w->btnExp_ExcelClick();
    QCOMPARE(sheet::readSheet(path, 2, 1, 12).value(0).value(0), QStringLiteral("สรุปรายการเบิกเงินกองทุนสวัสดิการพนักงานมหาวิทยาลัย"));
    CheckOpensInSpreadsheetProgram(path, QStringLiteral("ค่าเล่าเรียนบุตร"));
    QCOMPARE(sheet::readSheet(path, 6, 2, 12),
             (QList<QStringList>{{"1", "10/2566", "1", "300", "0", "0", "1", "3001.5", "0", "0", "2", "3301.5"},
                                 {"2", "11/2566", "0", "0", "1", "40", "0", "0", "0", "0", "1", "40"}}));
    QCOMPARE(xlsxCellStyle(path, "K6").format, QStringLiteral("#,##0;(#,##0)"));
    QCOMPARE(xlsxCellStyle(path, "L7").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
}

void TestStatistics::healthTypeChoice()
{
    // The three AG employees are set to type '2'. The fixture's default employee under SC becomes
    // type '1' with status 'R', and HQ4 becomes type '3'. The SC row's 1 shows that status 'R'
    // does not remove an employee from the count.
    ReportFixture f;
    f.employee("HQ2", "00200", "", "a", "b", "AG", "");
    f.employee("HQ3", "00300", "", "c", "d", "AG", "");
    f.employee("HQ4", "00400", "", "e", "f", "AG", "");
    f.db.exec("UPDATE T_Emp_Gov_Histry SET Emp_H_Type = '2'");
    f.db.exec("UPDATE T_Emp_Gov_Histry SET Emp_H_Type = '1', Emp_Status = 'R' WHERE HQ_ID = 'HQ2566/000001'");
    f.db.exec("UPDATE T_Emp_Gov_Histry SET Emp_H_Type = '3' WHERE HQ_ID = 'HQ4'");
    // The type "3" employee counts in the second choice, so the choices add
    // up to the total.
    const QList<QStringList> rows = HealthTypeChoiceRows(f.db);
    QCOMPARE(rows, (QList<QStringList>{{"1", "AG", th(u"คณะเกษตร"), "0", "3", "3"},
                                       {"2", "SC", th(u"คณะวิทยาศาสตร์"), "1", "0", "1"}}));

    // The window lists them and copies the list to its sheet.
    ExportHome home;
    // btnSelect_all fills the grid, and BitBtn1Click writes the sheet and returns its path.
    Script s;
    auto w = f.open<TfrmRep_Fact_H_Type>();
    click(w.get(), "btnSelect_all");
    QCOMPARE(find<StringGrid>(w.get(), "StringGrid1")->rowTexts(1), rows[0]);
    const QString path = w->BitBtn1Click();
    QCOMPARE(xlsxWorkbookSheetName(path), QStringLiteral("พนักงาน"));
    // Reads from sheet row 2 on: two header lines, then the column headings, then the first data
    // row in row 5.
    const QList<QStringList> back = sheet::readSheet(path, 2, 1, 6);
    QCOMPARE(back.value(0).value(0), QStringLiteral("สรุปสมาชิกกองทุนสวัสดิการพนักงานมหาวิทยาลัย"));
    QCOMPARE(back.value(1).value(0), QStringLiteral("ข้อมูล ณ วันที่ 5 ตุลาคม พ.ศ.2566"));
    QCOMPARE(back.value(2), (QStringList{"No", th(u"รหัสคณะ"), th(u"ชื่อคณะ"), th(u"เลือกประเภท 1 "),
                                         th(u"เลือกประเภท 2"), th(u"รวม")}));
    QCOMPARE(back.value(3), (QStringList{"1", "AG", th(u"คณะเกษตร"), "0", "3", "3"}));
    QCOMPARE(xlsxCellStyle(path, "F6").format, QStringLiteral("#,##0;(#,##0)"));
    QCOMPARE(xlsxCellStyle(path, "B5").align, QStringLiteral("center"));
    QCOMPARE(xlsxCellStyle(path, "E5").align, QStringLiteral("right"));
    // excelWidths converts the expected character widths into the widths the workbook stores, so
    // the two compare directly.
    QCOMPARE(xlsxWidths(path), excelWidths({4.5, 7, 48, 11, 11, 11}));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("portrait"));
    // This check looks only for the text "$1:$4" in workbook.xml, where defined names such as
    // print titles are kept.
    QVERIFY(xlsxPart(path, "xl/workbook.xml").contains("$1:$4"));
    CheckOpensInSpreadsheetProgram(path, th(u"คณะวิทยาศาสตร์"));
}

void TestStatistics::sentEnquiry()
{
    // The first summary, under faculty "05", has X1 and X2 worth 120 + 30 = 150. The second, under
    // SC, has Y1 alone.
    ReportFixture f;
    f.claim(claimOf("X1", "0", "05/10/2566", 120));
    f.claim(claimOf("X2", "0", "05/10/2566", 30));
    f.claim(claimOf("Y1", "0", "05/10/2566", 7));
    f.summary("HQ2567/00000105", {"X1", "X2"}, "05", "C", "06/10/2566");
    f.summary("HQ2567/000002SC", {"Y1"}, "SC", "A", "06/10/2566");
    const auto lines = SentSummaries(f.db, {DatePart::Month, "10/2566"}, QStringLiteral("05"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].id, QStringLiteral("HQ2567/00000105"));
    QCOMPARE(lines[0].amount, 150.0);
    // std::nullopt for the faculty means any faculty, so the day search finds both summaries.
    QCOMPARE(SentSummaries(f.db, {DatePart::Day, "06/10/2566"}, std::nullopt).size(), 2);
    QVERIFY(SentSummaries(f.db, {DatePart::Year, "2565"}, std::nullopt).isEmpty());
    // A faculty code typed in lower case finds its summaries.
    const auto lower = SentSummaries(f.db, {DatePart::Month, "10/2566"}, QStringLiteral("sc"));
    QCOMPARE(lower.size(), 1);
    QCOMPARE(lower[0].id, QStringLiteral("HQ2567/000002SC"));

    // In the window, cell takes the column first and then the row. Data row 1 is the 'A' summary,
    // so the "05" summary with status 'C' is row 2, and its amount is 150.00.
    Script s;
    auto w = f.open<TfrmRep_Fact_Sent_Hq>();
    type(w.get(), "edtSent_date", "06/10/2566");
    click(w.get(), "btnSelect_Name");
    auto *grid = find<StringGrid>(w.get(), "StringGrid1");
    QCOMPARE(grid->dataRowCount(), 2);
    QCOMPARE(grid->cell(1, 2), QStringLiteral("HQ2567/00000105"));   // 'A' before 'C' on one day
    QCOMPARE(grid->cell(3, 2), QStringLiteral("150.00"));
    // Selecting the second data row and asking for detail lists its claims. The detail shows the
    // fixture's default employee on X1, and the sum field shows 120 + 30.
    grid->selectDataRow(2);
    click(w.get(), "btnShow_Detail");
    auto *detail = find<StringGrid>(w.get(), "StringGrid2");
    QCOMPARE(detail->rowTexts(1), (QStringList{"1", "X1", "05/10/2566", "00123", th(u"นายสมชาย ใจดี"), "120.00"}));
    QCOMPARE(find<QLineEdit>(w.get(), "edtSum_Berg_M")->text(), QStringLiteral("150.00"));
}

void TestStatistics::monthWindowGridSheetAndChart()
{
    ExportHome home;
    // One out-patient claim of 1234.5 in the first month and one education claim of 10 in the
    // second.
    ReportFixture f;
    f.claim(claimOf("A", "0", "05/01/2566", 1234.5));
    f.claim(claimOf("B", "E", "05/02/2566", 10));
    Script s;
    auto w = f.open<TfrmRep_Berg_Heal_Type>();
    type(w.get(), "edtEntry_Year", "2566");
    click(w.get(), "btnSelect");
    auto *grid = find<ReportGrid>(w.get(), "StringGrid1");
    // Two heading rows, two month rows, the empty row and the total row make six.
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->cell(10, 0), QStringLiteral("รวม"));
    QCOMPARE(grid->cell(3, 1), QStringLiteral("จำนวนเงิน "));
    QCOMPARE(grid->rowTexts(5).mid(0, 4), (QStringList{"", "รวมทั้งสิ้น", "1", "1,234.50"}));

    if (!qEnvironmentVariableIsEmpty("WELFARE_SAMPLE_DIR") && (QTest::qWait(200), true))
        w->grab().save(qEnvironmentVariable("WELFARE_SAMPLE_DIR") + "/Rep_Berg_Heal_Type.png");
    // The pieces run category by category and within each category month by month. Education's
    // second month is therefore piece 2 × 2 + 1 = 5, the "10.00". hoverText takes the same
    // category and month indices.
    auto *chart = w->findChild<CategoryChart *>(QStringLiteral("CategoryChart"));
    QVERIFY(chart);
    QCOMPARE(chart->legendTexts(), CategoryCaptions().mid(0, 4));
    QCOMPARE(chart->pieceTexts(), (QStringList{"1,234.50", "0.00", "0.00", "0.00", "0.00", "10.00", "0.00", "0.00"}));
    QCOMPARE(chart->hoverText(2, 1), th(u"ค่าเล่าเรียนบุตร 02/2566\n10.00 บาท (1 รายการ)"));
    // Each saved chart is checked only by its first four bytes: the PDF signature "%PDF" and the
    // PNG signature, which starts with byte 0x89.
    for (const char *name : {"chart.png", "chart.pdf"}) {
        const QString path = home.dir.filePath(QLatin1String(name));
        QVERIFY(chart->save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == (QByteArray(name).endsWith("pdf") ? QByteArray("%PDF") : QByteArray("\x89PNG")));
    }

    const QString path = w->btnExp_ExcelClick();
    // Rows 4 to 7 (the empty row 8 ends them), then the total of row 9.
    const QList<QStringList> back = sheet::readSheet(path, 4, 3, 12);
    QCOMPARE(back.size(), 4);
    QCOMPARE(back[0][2], QStringLiteral("คนไข้นอก"));
    QCOMPARE(back[1][3], QStringLiteral("จำนวนเงิน "));
    QCOMPARE(back[2].mid(0, 4), (QStringList{"1", "01/2566", "1", "1234.5"}));
    CheckOpensInSpreadsheetProgram(path, QStringLiteral("01/2566"));
    QCOMPARE(sheet::readSheet(path, 9, 2, 12).value(0).mid(0, 4), (QStringList{"", "รวมทั้งสิ้น", "1", "1234.5"}));
    QCOMPARE(xlsxCellStyle(path, "C6").format, QStringLiteral("#,##0;(#,##0)"));
    QCOMPARE(xlsxCellStyle(path, "D6").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "C4").align, QStringLiteral("centerContinuous"));
    QCOMPARE(xlsxCellStyle(path, "D4").align, QStringLiteral("centerContinuous"));
    QCOMPARE(xlsxCellStyle(path, "A4").align, QStringLiteral("center"));
    QCOMPARE(xlsxCellStyle(path, "K1").align, QString());   // title centred across A to J only
    // In xlsx, a cell without a type attribute holds a number, so an empty type shows D6 was not
    // written as text.
    QCOMPARE(xlsxCells(path).value("D6").type, QString());   // a number
}

void TestStatistics::facultyPageSheetMerges()
{
    // btnShow_Res2 builds the page by month and faculty, and btnExp_Excel2Click exports that page.
    ExportHome home;
    ReportFixture f;
    f.claim(claimOf("A", "0", "05/01/2566", 100));
    Script s;
    auto w = f.open<TfrmRep_Berg_Heal_Type>();
    click(w.get(), "btnShow_Res2");
    const QString path = w->btnExp_Excel2Click();
    const QByteArray xml = xlsxPart(path, "xl/worksheets/sheet1.xml");
    // The first four headings each span rows 4 and 5, while column E's heading must not start a
    // merge.
    for (const char *range : {"A4:A5", "B4:B5", "C4:C5", "D4:D5"})
        QVERIFY2(xml.contains(QByteArray("<mergeCell ref=\"") + range + "\""), range);
    QVERIFY(!xml.contains("<mergeCell ref=\"E4"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("landscape"));
    QVERIFY(xlsxPart(path, "xl/workbook.xml").contains("$1:$5"));
    // Headings are rows 4 and 5, so back[2] is the first data row in row 6, with the amount
    // written as the plain number 100.
    const QList<QStringList> back = sheet::readSheet(path, 4, 5, 14);
    QCOMPARE(back[0][3], QStringLiteral("ชื่อคณะ"));
    QCOMPARE(back[2].mid(0, 6), (QStringList{"1", "01/2566", "SC", th(u"คณะวิทยาศาสตร์"), "1", "100"}));

    CheckOpensInSpreadsheetProgram(path, th(u"แยกตามเดือนและคณะ"));
}

void TestStatistics::emptyResultMessage()
{
    // The fixture adds no claims, so selecting with an empty year finds nothing and shows exactly
    // one prompt. The grid keeps only its three rows.
    ReportFixture f;
    Script s;
    auto w = f.open<TfrmRep_MY_Sent_Hq>();
    click(w.get(), "btnSelect");
    QCOMPARE(s.prompt.messages, QStringList{th(u"ไม่พบข้อมูลที่ต้องการ ")});
    QCOMPARE(find<ReportGrid>(w.get(), "StringGrid1")->rowCount(), 3);
    auto v = f.open<TfrmRep_Fact_H_Type>();
    // Every employee row is deleted through the owner's connection. The second window then finds
    // nothing and adds the same prompt a second time.
    OwnerOf(f.db).exec("DELETE FROM T_Emp_Gov_Histry");
    click(v.get(), "btnSelect_all");
    QCOMPARE(s.prompt.messages, (QStringList{th(u"ไม่พบข้อมูลที่ต้องการ "), th(u"ไม่พบข้อมูลที่ต้องการ ")}));
}

// The running totals against the claims themselves after each kind of
// change a writer can make to claims or staff, one statement or many.
void TestStatistics::totalsFollowEveryChange_data()
{
    // Each row's statements run in order in a single owner transaction. When bulk is true, they
    // run between setting the totals aside and recounting them.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("bulk");   // inside a load that sets the totals aside
    QTest::newRow("as entered") << QStringList{} << false;
    QTest::newRow("sent to the central division")
        << QStringList{"UPDATE T_PAY_Health SET Berg_Doc_Status = 'HQ' WHERE Berg_Doc_Status = 'FC'"} << false;
    QTest::newRow("cancelled") << QStringList{"UPDATE T_PAY_Health SET Berg_Doc_Status = 'NO' WHERE Berg_Doc_ID = 'A'"}
                               << false;
    // With the status NULL, claim A falls out of every status choice except All, as
    // countedFromClaims shows.
    QTest::newRow("status lost") << QStringList{"UPDATE T_PAY_Health SET Berg_Doc_Status = NULL WHERE Berg_Doc_ID = 'A'"}
                                 << false;
    QTest::newRow("amount, date and kind changed")
        << QStringList{"UPDATE T_PAY_Health SET M_Can_Berg = 80.5, Date_Ent = '01/03/2565' WHERE Berg_Doc_ID = 'B'",
                       "UPDATE T_PAY_Health SET Health_In_Out_t = 'E' WHERE Berg_Doc_ID = 'A'"}
        << false;
    QTest::newRow("other columns only") << QStringList{"UPDATE T_PAY_Health SET Doc_No = '12'"} << false;
    QTest::newRow("claim deleted") << QStringList{"DELETE FROM T_PAY_Health WHERE Berg_Doc_ID = 'C'"} << false;
    QTest::newRow("claim given to another employee")
        << QStringList{"UPDATE T_PAY_Health SET HQ_ID = 'HQ2' WHERE Berg_Doc_ID = 'A'"} << false;
    QTest::newRow("employee moved to another faculty")
        << QStringList{"UPDATE T_Emp_Gov_Histry SET Fact_code = 'OP' WHERE HQ_ID = 'HQ2566/000001'"} << false;
    QTest::newRow("every employee moved at once")
        << QStringList{"UPDATE T_Emp_Gov_Histry SET Fact_code = CASE WHEN Fact_code = 'SC' THEN 'AG' ELSE 'SC' END"}
        << false;
    QTest::newRow("employee renumbered") << QStringList{"UPDATE T_Emp_Gov_Histry SET HQ_ID = 'HQ9' WHERE HQ_ID = 'HQ2'"}
                                         << false;
    QTest::newRow("employee deleted") << QStringList{"DELETE FROM T_Emp_Gov_Histry WHERE HQ_ID = 'HQ2'"} << false;
    // Claim D names HQ9, which has no staff row, and this inserts one in lower case for it.
    QTest::newRow("employee added for claims that had none")
        << QStringList{"INSERT INTO T_Emp_Gov_Histry (HQ_ID, Fact_code) VALUES ('hq9', 'OP')"} << false;
    QTest::newRow("faculty taken away and given back")
        << QStringList{"UPDATE T_Emp_Gov_Histry SET Fact_code = NULL WHERE HQ_ID = 'HQ2'",
                       "UPDATE T_Emp_Gov_Histry SET Fact_code = 'OP' WHERE HQ_ID = 'HQ2'"}
        << false;
    // L2 names HQ7, which has no staff row, and uses kind 'M'.
    QTest::newRow("bulk load")
        << QStringList{"INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Date_Ent, M_Can_Berg, Berg_Doc_Status, "
                       "Health_In_Out_t) VALUES ('L1', 'HQ2', '09/09/2566', 1.1, 'FC', '0'), "
                       "('L2', 'HQ7', '09/09/2566', 2.2, 'HQ', 'M')",
                       "UPDATE T_Emp_Gov_Histry SET Fact_code = 'OP' WHERE HQ_ID = 'HQ2'"}
        << true;
}

void TestStatistics::totalsFollowEveryChange()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, bulk);
    ReportFixture f;
    // Claims without an employee, and employees renumbered or deleted under
    // their claims: old data loaded before the server's keys, which the
    // totals must follow all the same.
    if (f.db.isPostgres())
        OwnerOf(f.db).exec(QStringLiteral("ALTER TABLE T_PAY_Health DROP CONSTRAINT fk_claim_employee, "
                                          "DROP CONSTRAINT fk_claim_faculty; ALTER TABLE T_Year_Cur_Health "
                                          "DROP CONSTRAINT fk_credit_employee"));
    // Claim B belongs to HQ2 under AG. Claim D's employee does not exist. Claim C is cancelled and
    // its kind has no type row, so it shows only under All and Cancelled. Claim E's 0.1 checks the
    // rounding of small amounts.
    f.employee("HQ2", "00200", "", "a", "b", "AG", "");
    ClaimRow b = claimOf("B", "1", "05/02/2566", 70.25, "HQ");
    b.hqId = "hq2";   // the employee ID in another case still finds its employee
    ClaimRow d = claimOf("D", "E", "07/01/2566", 12.5);
    d.hqId = "HQ9";   // no staff row
    f.claim(claimOf("A", "0", "05/01/2566", 100));
    f.claim(b);
    f.claim(claimOf("C", "Z", "06/01/2565", 5, "NO"));   // no TR_Heal_Type row
    f.claim(d);
    f.claim(claimOf("E", "M", "05/01/2566", 0.1));
    compareWithClaims(f.db);
    // Deletes, bulk loads and repairs are the owner's (welfare-admin's)
    // work; on the embedded file, where the owner's transaction is checked
    // like any other, the repairs set the checks aside.
    Database &owner = OwnerOf(f.db);
    // On SQLite the invariants are dropped before the transaction opens, so the statements below
    // are not rejected by them.
    if (!owner.isPostgres())
        DropInvariants(owner);
    Transaction tx(owner);
    std::optional<DeferredClaimTotals> deferred;
    if (bulk)
        deferred.emplace(owner);
    for (const QString &sql : statements)
        owner.exec(sql);
    // finish() runs before tx.commit(), inside the same transaction, so the recount commits
    // together with the statements it recounts.
    if (deferred)
        deferred->finish();
    tx.commit();
    // Compares again after the commit, through the test's own connection rather than the owner's.
    compareWithClaims(f.db);
}

// A claim saved on one workstation while another moves its employee to
// another faculty is counted under the new faculty: the move waits for the
// save to commit and then counts it too.
void TestStatistics::totalsCountClaimSavedWhileEmployeeMoves()
{
    ReportFixture f;
    // The test needs two connections writing at once, so it runs only on PostgreSQL.
    if (!f.db.isPostgres())
        QSKIP("SQLite lets one workstation write at a time");
    f.claim(claimOf("A", "0", "05/01/2566", 100));
    // The fixture writes its claims through the owner's connection.
    std::optional<Transaction> save(std::in_place, OwnerOf(f.db));
    f.claim(claimOf("B", "0", "05/01/2566", 30));
    std::atomic<bool> moved{false};
    // The thread opens its own connection and moves the default employee, the owner of both
    // claims, to OP. The atomic flag lets the main thread read safely whether the move has
    // committed.
    std::thread move([&] {
        auto other = Database::open(f.t.url());
        Transaction tx(*other);
        other->exec(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Fact_code = 'OP' WHERE HQ_ID = 'HQ2566/000001'"));
        tx.commit();
        moved = true;
    });
    // After 400 ms the move must still be waiting on the uncommitted save. The flag is read before
    // the commit, because afterwards the move is free to finish.
    QTest::qWait(400);
    const bool movedBeforeSave = moved;
    save->commit();
    move.join();
    // The check comes after join: a failing QVERIFY returns at once, and destroying a std::thread
    // that is still joinable calls std::terminate.
    QVERIFY(!movedBeforeSave);
    compareWithClaims(f.db);
    // One row under OP with both claims, A and B, shows the move counted the claim saved while it
    // waited.
    const QList<CategoryRow> rows = ClaimsByMonthAndFaculty(f.db, {ClaimStatusChoice::All, QString()});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].factCode, QStringLiteral("OP"));
    QCOMPARE(rows[0].count, qint64(2));
}

// The statistics migrations on a database that already holds claims,
// summaries and staff: the totals are counted from the rows there, and every
// statistic answers the same afterwards, from the totals alone.
void TestStatistics::migrationsOnDatabaseWithRows()
{
    ReportFixture f;
    f.employee("HQ2", "00200", "", "a", "b", "AG", "");
    ClaimRow moved = claimOf("B", "1", "05/02/2565", 70);
    moved.hqId = "HQ2";
    f.claim(claimOf("A", "0", "05/01/2566", 100));
    f.claim(moved);
    f.claim(claimOf("C", "Z", "06/01/2566", 5, "NO"));
    f.summary("HQ2567/000001SC", {"A"}, "SC", "A", "06/01/2566");
    // answers gathers, for each of the two criteria, the rows by month and then by month and
    // faculty, followed by the sent summaries and the health-type choices. Index 3 is therefore
    // the faculty rows for every status and every year.
    const auto answers = [&f] {
        QList<QList<QStringList>> out;
        for (const ClaimStatsCriteria &c : {ClaimStatsCriteria{ClaimStatusChoice::Normal, "2566"},
                                            ClaimStatsCriteria{ClaimStatusChoice::All, QString()}}) {
            out << MonthRows(ClaimsByMonth(f.db, c), true) << MonthFacultyRows(ClaimsByMonthAndFaculty(f.db, c));
        }
        out << MonthRows(SentSummariesByMonth(f.db, "2566"), false) << HealthTypeChoiceRows(f.db);
        return out;
    };
    const auto before = answers();
    // The first month in text order belongs to claim A, because "01/..." sorts before claim B's
    // "02/..." even though B's year is earlier.
    QCOMPARE(before[3].value(0).mid(0, 4), (QStringList{"1", "01/2566", "SC", th(u"คณะวิทยาศาสตร์")}));
    // As the database was before these migrations: no totals, no indexes.
    for (const char *index : {"ix_t_pay_health_ent_month_kind", "ix_t_emp_gov_histry_hq_fact",
                              "ix_t_emp_gov_histry_fact_h_type", "ix_t_pay_health_ent_year",
                              "ix_t_sent_hq_detail_sent_year", "ix_t_pay_health_year_kind"})
        OwnerOf(f.db).exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(index));
    {
        // The totals are set aside and their table dropped inside one transaction. setAside is
        // destroyed at the closing brace, after the commit.
        Transaction tx(OwnerOf(f.db));
        DeferredClaimTotals setAside(OwnerOf(f.db));   // its triggers gone, never counted again
        OwnerOf(f.db).exec(QStringLiteral("DROP TABLE T_Claim_Month_Total"));
        tx.commit();
    }
    // Removing the records of migrations numbered 750 and above makes ApplyMigrations run them
    // again. Its result must equal the number of such migrations, which means it returns how many
    // it applied.
    OwnerOf(f.db).exec(QStringLiteral("DELETE FROM T_Schema_Migration WHERE Migration_No >= 750"));
    const auto count = std::count_if(Migrations().begin(), Migrations().end(),
                                     [](const Migration &m) { return m.number >= 750; });
    QCOMPARE(ApplyMigrations(OwnerOf(f.db)), int(count));
    QCOMPARE(answers(), before);
    // The claims go on being counted.
    f.claim(claimOf("D", "0", "07/01/2566", 1));
    compareWithClaims(f.db);
    // Per month and faculty over every year reads the totals alone.
    OwnerOf(f.db).exec(QStringLiteral("ANALYZE"));
    QVariantList binds;
    const QString sql = ClaimsByMonthAndFacultyStatement(f.db, {ClaimStatusChoice::All, QString()}, binds);
    QString plan;
    // PostgreSQL returns each plan line in column 0. SQLite's EXPLAIN QUERY PLAN returns id,
    // parent, an unused column and the detail, so the detail is column 3.
    for (QSqlQuery q = f.db.exec((f.db.isPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql); q.next();)
        plan += q.value(f.db.isPostgres() ? 0 : 3).toString() + QLatin1Char('\n');
    // The plan must name neither the claims table nor a scan of the alias p, which shows the
    // statement is answered from the totals alone.
    QVERIFY2(!plan.contains(QStringLiteral("t_pay_health"), Qt::CaseInsensitive) && !plan.contains(QStringLiteral("SCAN p")),
             qPrintable(plan));
}

WELFARE_DB_TEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
