// The education enquiries: one employee's tuition lines of a year, and the
// list of a year's education claims with its total and its sheet.
#include "ControlPlaces.h"
#include "StaffFixture.h"
#include "db/Migrations.h"
#include "reports/EducationReportService.h"
#include "reports/Query_Edu_Son.h"
#include "reports/Rep_Edu_Son.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QGroupBox>

using namespace welfare;
using namespace welfare::test;

namespace {

// Inserts one education claim header into T_PAY_Health. The amount fills both T_M_Berg and
// M_Can_Berg, and all dates and times are fixed. Berg_Type_Code is always 'EDU'. Year and kind
// have defaults, so callers pass them only for the exceptional claims. The bound values follow the
// column order: kind comes before fact, matching Health_In_Out_t before Fact_Code.
void eduClaim(ReportFixture &f, const char *id, const char *hq, const char *fact, const char *status, double amount,
              const char *year = "2567", const char *kind = "E")
{
    OwnerOf(f.db).exec(QStringLiteral("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, Date_Ent, Time_Ent, "
                             "T_M_Berg, M_Can_Berg, Berg_Doc_Status, Health_In_Out_t, Fact_Code, Berg_Type_Code) "
                             "VALUES (?, ?, ?, '05/10/2566', '05/10/2566', '09:00:00', ?, ?, ?, ?, ?, 'EDU')"),
              {QLatin1String(id), QLatin1String(hq), QLatin1String(year), amount, amount, QLatin1String(status),
               QLatin1String(kind), QLatin1String(fact)});
}

// Inserts one tuition line of a claim, and order sets the line's Order_Doc within the claim.
// Title, surname, birthday, term, education year and school are fixed, so only child name, amount
// and level vary between lines.
void tuition(ReportFixture &f, const char *id, int order, const QString &child, double amount, const char *level)
{
    OwnerOf(f.db).exec(QStringLiteral("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, P_money, EF_Surname, EF_F_Name, "
                             "EF_L_Name, EF_Birthday, Edu_Level, Edu_Term, Edu_Year, School_Name) "
                             "VALUES (?, ?, '4', ?, ?, ?, ?, '01/02/2555', ?, '1', '2566', ?)"),
              {QLatin1String(id), order, amount, th(u"ด.ช."), child, th(u"ใจดี"), QString::fromUtf8(level),
               th(u"โรงเรียนสาธิต")});
}

// สมชาย (SC): claims 1 (two lines), 2 (sent), 3 (cancelled) and one of 2566;
// สมปอง (SC, resigned): claim 4; กมล (AG): one claim; and a medical claim.
void seedClaims(ReportFixture &f)
{
    // Staff rows come first, because every claim below names its employee by HQ_ID.
    seedStaff(f);
    // Claim 1's amount equals the sum of its two lines: 600.5 + 400 = 1000.5.
    eduClaim(f, "SC2567/0000001", "HQ2566/000001", "SC", "FC", 1000.5);
    tuition(f, "SC2567/0000001", 1, th(u"เอก"), 600.5, "ป.1");
    tuition(f, "SC2567/0000001", 2, th(u"โท"), 400, "ป.3");
    eduClaim(f, "SC2567/0000002", "HQ2566/000001", "SC", "HQ", 2000);
    tuition(f, "SC2567/0000002", 1, th(u"เอก"), 2000, "ป.2");
    // Status "NO" marks the cancelled claim. It still has a line, so the enquiry test proves
    // cancelled lines are dropped, not merely absent.
    eduClaim(f, "SC2567/0000003", "HQ2566/000001", "SC", "NO", 500);
    tuition(f, "SC2567/0000003", 1, th(u"เอก"), 500, "ป.2");
    // Same employee in the other year; only the "another year" row lists it.
    eduClaim(f, "SC2566/0000009", "HQ2566/000001", "SC", "FC", 900, "2566");
    tuition(f, "SC2566/0000009", 1, th(u"เอก"), 900, "อ.3");
    eduClaim(f, "SC2567/0000004", "HQ2566/000003", "SC", "FC", 700);
    tuition(f, "SC2567/0000004", 1, th(u"ตรี"), 700, "ม.1");
    // The AG claim has no tuition lines, yet the claim report lists it, so the listing does not
    // depend on lines existing.
    eduClaim(f, "AG2567/0000001", "HQ2566/000004", "AG", "HQ", 300);
    // Differs from the listed claims only in kind "0" instead of the default, and no expected list
    // contains it.
    eduClaim(f, "SC2567/0000005", "HQ2566/000001", "SC", "FC", 50, "2567", "0");
}

} // namespace

// Each test builds its own ReportFixture and seed, so tests share no database rows. Only m_home
// lives across them: it is created in initTestCase and released when the object is destroyed.
class TestEducationReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void claimRows_data();
    void claimRows();
    void reportWindowAndExport();
    void enquiryFindsResignedEmployee();
    void yearIndexOnDatabaseWithClaims();

private:
    std::unique_ptr<ExportHome> m_home;
};

// Totals are the sums of the listed amounts: every faculty 300 + 1000.5 + 2000 + 700 = 4000.50, SC
// alone 3700.50. By employee ID, the two claims of 00123 come first, then 00125's, then the AG
// employee 00126; ties keep claim-number order.
void TestEducationReports::claimRows_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("fact");   // empty: every faculty
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("claims");
    QTest::addColumn<QString>("total");
    // Cancelled and medical claims are never listed.
    QTest::newRow("every faculty by claim number")
        << "2567" << "" << int(EducationOrder::ClaimNo)
        << QStringList{"AG2567/0000001", "SC2567/0000001", "SC2567/0000002", "SC2567/0000004"} << "4,000.50";
    QTest::newRow("one faculty") << "2567" << "SC" << int(EducationOrder::ClaimNo)
                                 << QStringList{"SC2567/0000001", "SC2567/0000002", "SC2567/0000004"} << "3,700.50";
    QTest::newRow("by name") << "2567" << "" << int(EducationOrder::Name)
                             << QStringList{"AG2567/0000001", "SC2567/0000001", "SC2567/0000002", "SC2567/0000004"}
                             << "4,000.50";
    QTest::newRow("by employee ID, claim number within")
        << "2567" << "" << int(EducationOrder::EmployeeId)
        << QStringList{"SC2567/0000001", "SC2567/0000002", "SC2567/0000004", "AG2567/0000001"} << "4,000.50";
    QTest::newRow("another year") << "2566" << "" << int(EducationOrder::ClaimNo) << QStringList{"SC2566/0000009"}
                                  << "900.00";
    // A year without claims yields no rows at all, so this total is never compared.
    QTest::newRow("nothing") << "2560" << "" << int(EducationOrder::ClaimNo) << QStringList{} << "";
}

void TestEducationReports::claimRows()
{
    QFETCH(QString, year);
    QFETCH(QString, fact);
    QFETCH(int, order);
    QFETCH(QStringList, claims);
    QFETCH(QString, total);
    ReportFixture f;
    seedClaims(f);
    const QList<QStringList> rows = EducationClaimRows(
        f.db, year, fact.isEmpty() ? std::nullopt : std::optional<QString>(fact), static_cast<EducationOrder>(order));
    QStringList got;
    // The last row is always the total line, so the loop stops one short. Column 1 holds the claim
    // number.
    for (int i = 0; i + 1 < rows.size(); ++i)
        got << rows[i][1];
    QCOMPARE(got, claims);
    // With no claims the result must be empty, not a lone total row.
    if (claims.isEmpty()) {
        QVERIFY(rows.isEmpty());
        return;
    }
    // The total line has eight cells: the label in column 4, the thousands-separated total in
    // column 5, and the rest empty.
    QCOMPARE(rows.last(), (QStringList{"", "", "", "", th(u"รวมทั้งสิ้น "), total, "", ""}));
}

// "ทุกคณะ" on screen and in the sheet; the export's rows 1 to 3 name what
// was listed.
void TestEducationReports::reportWindowAndExport()
{
    ReportFixture f;
    seedClaims(f);
    // The central entry mode makes the faculty box editable; the FC mode at the end of this test
    // fixes it.
    f.session.entryMode = "HQ";
    // s records what the window says and any error prompts, read through said() and prompt.errors.
    Script s;
    auto w = f.open<TfrmRep_Edu_Son>();
    QCOMPARE(w->windowTitle(), th(u"รายงานการเบิกสวัสดิการค่าเล่าเรียนบุตร"));
    QLineEdit *year = find<QLineEdit>(w.get(), "edtPay_Year");
    // The window opens on a different year than most seeded claims, so the year is typed before
    // listing.
    QCOMPARE(year->text(), QStringLiteral("2566"));
    QLineEdit *fact = find<QLineEdit>(w.get(), "edtFact_Code1");
    QCOMPARE(fact->text(), QStringLiteral("SC"));
    QVERIFY(fact->isEnabled());
    QVERIFY(find<QRadioButton>(w.get(), "RadioButton5")->isChecked());
    type(w.get(), "edtPay_Year", "2567");
    // RadioButton4 selects every faculty and disables the faculty box, which is why the third
    // title row says all.
    choose(w.get(), "RadioButton4");
    QVERIFY(!fact->isEnabled());
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid2");
    QCOMPARE(grid->rowTexts(0), kEducationClaimHeaders);
    // Four claims plus the total line.
    QCOMPARE(grid->dataRowCount(), 5);
    QCOMPARE(grid->rowTexts(1), (QStringList{"1", "AG2567/0000001", "00126", th(u"นายกมล  เกษตร"), "05/10/2566",
                                             "300.00", th(u"ธาราวดี"), "AG"}));
    // cell takes column, then row. This is column 6 of row 2, the row of SC2567/0000001.
    QCOMPARE(grid->cell(6, 2), th(u"คณะ"));
    QCOMPARE(grid->cell(5, 5), QStringLiteral("4,000.50"));
    shot(w.get(), "rep_edu_son");

    // btnOk2Click writes the sheet and returns its path.
    const QString path = w->btnOk2Click();
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"พนักงาน"));
    const QList<QStringList> titles = sheet::readSheet(path, 1, 1, 1);
    QCOMPARE(titles.value(0).value(0), th(u"รายงานใบเบิกสวัสดิการค่าเล่าเรียนบุตร ปีที่เบิก : 2567"));
    QCOMPARE(titles.value(1).value(0), th(u"เรียงข้อมูลตาม : เลขที่ใบเบิก"));
    QCOMPARE(titles.value(2).value(0), th(u"หน่วยงาน : ทั้งหมด"));
    const QList<QStringList> rows = sheet::readSheet(path, 4, 5, 8);   // key: the date column, total included
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0], kEducationClaimHeaders);
    // The sheet holds the raw amount. The grid's "1,000.50" matches the number format checked on
    // F6, which is this same value at sheet row 6.
    QCOMPARE(rows[2].value(5), QStringLiteral("1000.5"));
    QCOMPARE(rows[5], (QStringList{"", "", "", "", th(u"รวมทั้งสิ้น "), "4000.5", "", ""}));
    QCOMPARE(xlsxCellStyle(path, "F6").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "F6").align, QStringLiteral("right"));
    QCOMPARE(xlsxCellStyle(path, "E6").align, QStringLiteral("center"));
    QCOMPARE(xlsxCellStyle(path, "D6").align, QStringLiteral("left"));
    QCOMPARE(xlsxWidths(path), excelWidths({4, 12.2, 14.6, 21.6, 9.8, 11, 10.6, 10.5}));

    // One faculty, by employee ID; changing the choice after listing does
    // not change what the export says it holds.
    choose(w.get(), "RadioButton5");
    // RadioButton5 picks the single faculty and RadioButton3 orders by employee ID. Three SC
    // claims plus the total give four rows.
    choose(w.get(), "RadioButton3");
    click(w.get(), "btnSelect");
    QCOMPARE(grid->dataRowCount(), 4);
    // Choosing every faculty after the listing must not reach the titles, which still say SC and
    // employee-ID order. The export describes the criteria of the last listing.
    choose(w.get(), "RadioButton4");
    const QList<QStringList> titles2 = sheet::readSheet(w->btnOk2Click(), 1, 1, 1);
    QCOMPARE(titles2.value(1).value(0), th(u"เรียงข้อมูลตาม : รหัสประจำตัวพนักงาน"));
    QCOMPARE(titles2.value(2).value(0), th(u"หน่วยงาน : SC"));

    // Nothing that year: row 1 emptied, the plain message.
    type(w.get(), "edtPay_Year", "2560");
    // A year without claims.
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
    // The grid falls back to the header plus one row of eight empty cells.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->rowTexts(1), QStringList(8));
    QVERIFY(s.prompt.errors.isEmpty());

    // Outside the central level the faculty is the user's own, fixed.
    f.session.entryMode = "FC";
    auto own = f.open<TfrmRep_Edu_Son>();
    QVERIFY(!find<QGroupBox>(own.get(), "GroupBox2")->isEnabled());
    QCOMPARE(find<QLineEdit>(own.get(), "edtFact_Code1")->text(), QStringLiteral("SC"));
}

// The employee search finds staff of every status; the details show the
// year's tuition lines claim by claim in line order, cancelled ones left out.
void TestEducationReports::enquiryFindsResignedEmployee()
{
    ReportFixture f;
    seedClaims(f);
    f.session.entryMode = "HQ";
    Script s;
    auto w = f.open<TfrmQuery_Edu_Son>();
    // Same default year as the report window; the claims are mostly in the next year, which is
    // typed.
    QCOMPARE(find<QLineEdit>(w.get(), "edtPay_Year")->text(), QStringLiteral("2566"));
    type(w.get(), "edtPay_Year", "2567");
    StringGrid *found = find<StringGrid>(w.get(), "StringGrid2");
    QWidget *panel = find<QGroupBox>(w.get(), "Panel2");

    // Only SC: กมล of AG is not found.
    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"กมล"));
    // The search is bounded by faculty SC, so the AG employee's name finds nothing and the
    // not-found message is said once.
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
    // Clears the recorded messages, so the later said() check sees only its own message.
    s.prompt.clear();

    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สมปอง"));
    click(w.get(), "btnSelect");
    // The resigned employee 00125 is still found. Column 2 of the result row holds the employee
    // ID.
    QCOMPARE(found->dataRowCount(), 1);
    QCOMPARE(found->cell(2, 1), QStringLiteral("00125"));
    found->selectDataRow(1);
    // Button positions are taken before the details open and compared after, so any button pushed
    // aside by the panel shows up in MovedButtons.
    const auto closed = test::ButtonPlaces(*w);
    click(w.get(), "btnOk2");
    QVERIFY(panel->isVisible());
    // The details open below without moving a button under the clerk's hand.
    QCOMPARE(test::MovedButtons(closed, test::ButtonPlaces(*w)), QStringList());
    QCOMPARE(find<QLineEdit>(w.get(), "edtEmp_Name")->text(), th(u"นายสมปอง ลาออก"));
    QCOMPARE(find<QLineEdit>(w.get(), "edtT_U_H")->text(), QStringLiteral("20,000.00"));
    QCOMPARE(find<QLineEdit>(w.get(), "edtFact_Name")->text(), th(u"คณะวิทยาศาสตร์"));
    StringGrid *lines = find<StringGrid>(w.get(), "StringGrid1");
    QCOMPARE(lines->rowTexts(0), kTuitionLineHeaders);
    // The child's name is title, first name, two spaces and surname. Only claim 4 belongs to this
    // employee, so it is the sole line.
    QCOMPARE(lines->rowTexts(1), (QStringList{"1", "SC2567/0000004", th(u"ด.ช.ตรี  ใจดี"), "700.00", "01/02/2555",
                                              th(u"ม.1"), "1", "2566", th(u"โรงเรียนสาธิต")}));

    // Every faculty, by employee ID: สมชาย's lines of 2567, the cancelled claim left out.
    choose(w.get(), "RadioButton4");
    // RadioButton2 switches the search to employee ID, typed into edtEMP_ID.
    find<QRadioButton>(w.get(), "RadioButton2")->click();
    type(w.get(), "edtEMP_ID", "00123");
    click(w.get(), "btnSelect");
    found->selectDataRow(1);
    click(w.get(), "btnOk2");
    // The panel title carries the typed year directly after the colon.
    QCOMPARE(panel->property("title").toString(), th(u"รายละเอีดยการเบิกค่าเล่าเรียนบุตร ปีที่เบิก :2567"));
    QStringList seen;
    // Collects claim number (column 1) and amount (column 3) per line. Claim 1's lines come in
    // Order_Doc order, then claim 2. Cancelled claim 3, the other year's claim 9 and the line-less
    // claim 5 do not appear.
    for (int r = 1; r <= lines->dataRowCount(); ++r)
        seen << lines->cell(1, r) + QLatin1Char(' ') + lines->cell(3, r);
    QCOMPARE(seen, (QStringList{"SC2567/0000001 600.50", "SC2567/0000001 400.00", "SC2567/0000002 2,000.00"}));
    // edtT_U_H differs by employee: 20,000.00 for 00125 earlier, 200,000.00 for 00123 here.
    QCOMPARE(find<QLineEdit>(w.get(), "edtT_U_H")->text(), QStringLiteral("200,000.00"));
    shot(w.get(), "query_edu_son");

    // No lines that year: the message, and the panel goes.
    type(w.get(), "edtPay_Year", "2560");
    // The year changes without a new search. btnOk2 reloads the details of the same employee,
    // finds no lines and hides the panel.
    click(w.get(), "btnOk2");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
    QVERIFY(!panel->isVisible());
    QVERIFY(s.prompt.errors.isEmpty());
}

// The year index reaches a database that already holds claims, and the
// report answers the same afterwards.
void TestEducationReports::yearIndexOnDatabaseWithClaims()
{
    ReportFixture f;
    seedClaims(f);
    // Dropping the index and deleting its migration record makes migration 880 pending again on a
    // database that already holds claims.
    OwnerOf(f.db).exec(QStringLiteral("DROP INDEX ix_t_pay_health_year_kind"));
    OwnerOf(f.db).exec(QStringLiteral("DELETE FROM T_Schema_Migration WHERE Migration_No = 880"));
    // Exactly one migration runs: the one just unrecorded.
    QCOMPARE(ApplyMigrations(OwnerOf(f.db)), 1);
    // Five rows: the four non-cancelled education claims of the year plus the total.
    QCOMPARE(EducationClaimRows(f.db, "2567", std::nullopt, EducationOrder::ClaimNo).size(), 5);
    // A second run finds the migration recorded and applies none.
    QCOMPARE(ApplyMigrations(OwnerOf(f.db)), 0);
}

WELFARE_DB_TEST_MAIN(TestEducationReports)
#include "tst_education_reports.moc"
