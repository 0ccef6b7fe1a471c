// The staff lists: the health-right type report, the staff enquiry and the
// family report; who each lists, what the grid shows and what the sheet gets.
#include "StaffFixture.h"
#include "reports/Rep_Emp_Folk.h"
#include "reports/Rep_Emp_Histry.h"
#include "reports/StaffListService.h"
#include "ui/OptionGroup.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QGroupBox>

using namespace welfare;
using namespace welfare::test;

// TestStaffLists checks three staff reports against the staff seeded by seedStaff: HealthTypeRows
// directly, then TfrmRep_Emp_Histry, TfrmQuery_Emp_Histry and TfrmRep_Emp_Folk through their
// widgets and exported workbooks. Each test builds its own ReportFixture and sets
// session.entryMode and userFactCode before opening a window, because those decide which faculty
// choices the window allows. One ExportHome, made in initTestCase, is shared by every test.
class TestStaffLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void healthTypeRows_data();
    void healthTypeRows();
    void healthTypeReportAndExport();
    void facultyUserSeesOwnFacultyOnly();
    void staffEnquiry();
    void familyReport();
    void exportBeforeListing_data();
    void exportBeforeListing();

private:
    std::unique_ptr<ExportHome> m_home;
};

void TestStaffLists::healthTypeRows_data()
{
    QTest::addColumn<QString>("fact");   // empty: every faculty
    QTest::addColumn<QString>("type");   // empty: every type
    QTest::addColumn<QString>("first");  // with `last`: by name; "-": every name
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("found");    // employee IDs
    QTest::addColumn<QStringList>("credits");  // their "วงเงินค่ารักษา"
    // Active staff only: the resigned สมปอง (00125) is never listed.
    QTest::newRow("every faculty and type, by faculty")
        << "" << "" << "-" << "" << QStringList{"00126", "00123", "00124", "00127"}
        << QStringList{"20,000", "200,000", "20,000", th(u"ไม่มีวงเงิน")};
    // "SC" with type "2" narrows the list to one of the active staff.
    QTest::newRow("one faculty, type 2") << "SC" << "2" << "-" << "" << QStringList{"00124"}
                                         << QStringList{"20,000"};
    QTest::newRow("type 1") << "" << "1" << "-" << "" << QStringList{"00123"} << QStringList{"200,000"};
    // A first-name prefix with an empty family name filters on the first name only.
    QTest::newRow("first name prefix, empty family name")
        << "" << "" << th(u"ส") << "" << QStringList{"00123", "00124"} << QStringList{"200,000", "20,000"};
    QTest::newRow("both name prefixes") << "" << "" << th(u"สม") << th(u"รัก") << QStringList{"00124"}
                                        << QStringList{"20,000"};
    // The typed underscore is expected to match any one character, so "_ม" finds names whose
    // second character is ม.
    QTest::newRow("typed wildcard") << "" << "" << th(u"_ม") << "" << QStringList{"00126", "00123", "00124"}
                                    << QStringList{"20,000", "200,000", "20,000"};
    // With no rows returned, the loop never runs and both lists compare equal to empty ones.
    QTest::newRow("nothing of that type there") << "AG" << "1" << "-" << "" << QStringList{} << QStringList{};
}

void TestStaffLists::healthTypeRows()
{
    QFETCH(QString, fact);
    QFETCH(QString, type);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, found);
    QFETCH(QStringList, credits);
    ReportFixture f;
    seedStaff(f);
    StaffCriteria c;
    // An empty fact leaves factCode at its StaffCriteria default, which the rows take to mean
    // every faculty.
    if (!fact.isEmpty())
        c.factCode = fact;
    c.healthType = type;
    // "-" means no name filter; any other value turns byName on, even when the family name is
    // empty.
    c.byName = first != QLatin1String("-");
    c.firstName = c.byName ? first : QString();
    c.lastName = last;
    QStringList ids, limits, numbers;
    // Each row has 12 fields: 0 is the running number, 2 the employee ID and 10 the credit limit
    // text.
    for (const QStringList &r : HealthTypeRows(f.db, c, true)) {
        QCOMPARE(r.size(), 12);
        numbers << r[0];
        ids << r[2];
        limits << r[10];
    }
    QCOMPARE(ids, found);
    QCOMPARE(limits, credits);
    // Running numbers start at 1 and follow list order without gaps: four rows give "1" to "4".
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], QString::number(i + 1));
}

// "รูปแบบที่ 2" of one faculty, on screen and in the sheet: citizen IDs and
// dates as text, the credit line as an amount.
void TestStaffLists::healthTypeReportAndExport()
{
    ReportFixture f;
    seedStaff(f);
    // In "HQ" mode the faculty group is enabled, so the combo can be changed.
    f.session.entryMode = "HQ";
    Script s;
    auto w = f.open<TfrmRep_Emp_Histry>();
    QCOMPARE(w->windowTitle(), QStringLiteral("frmRep_Emp_Histry"));
    QComboBox *combo = find<QComboBox>(w.get(), "cmbFact_Code");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), th(u"AG คณะเกษตร"));   // the first faculty
    QVERIFY(find<QRadioButton>(w.get(), "RadioButton2")->isChecked());
    QVERIFY(find<QGroupBox>(w.get(), "GroupBox1")->isEnabled());
    combo->setCurrentIndex(combo->findText(th(u"SC คณะวิทยาศาสตร์")));
    // Option 2 lists only type 2, as the "2" in the single row shows; option 0 (used below) lists
    // every type.
    find<OptionGroup>(w.get(), "RadioGroup1")->choose(2);
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    QCOMPARE(grid->rowTexts(0), kHealthTypeHeaders);
    QCOMPARE(grid->dataRowCount(), 1);
    // The grid puts a leading apostrophe before the citizen ID and the date, so they stay text;
    // the credit line is shown with a thousands separator.
    QCOMPARE(grid->rowTexts(1), (QStringList{"1", "'3100500123456", "00124", th(u"นาย"), th(u"สมหญิง"), th(u"รักงาน"),
                                             th(u"นักวิชาการ"), "P3", "'15/01/2560", "2", "20,000"}));
    shot(w.get(), "rep_emp_histry");

    // Every faculty, every type; then export.
    choose(w.get(), "RadioButton1");
    // Choosing every faculty disables the combo.
    QVERIFY(!combo->isEnabled());
    find<OptionGroup>(w.get(), "RadioGroup1")->choose(0);
    click(w.get(), "btnSelect");
    QCOMPARE(grid->dataRowCount(), 4);
    // btnExp_ExcelClick returns the path of the workbook it wrote.
    const QString path = w->btnExp_ExcelClick();
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"พนักงาน"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("portrait"));
    QCOMPARE(xlsxWidths(path), excelWidths({4, 15.3, 14.6, 6.9, 9.8, 11, 20.3, 3.9, 8, 8.9, 9.5}));
    QCOMPARE(sheet::readSheet(path, 1, 1, 11).value(0).value(0), th(u"รายงานสถานภาพพนักงาน"));
    // Reading starts at sheet row 4, the header, over 11 columns: the header plus four data rows
    // make 5.
    const QList<QStringList> rows = sheet::readSheet(path, 4, 1, 11);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], kHealthTypeHeaders);
    // In the sheet the apostrophes are gone and the credit limit is the plain number 200000.
    QCOMPARE(rows[2], (QStringList{"2", "0123456789012", "00123", th(u"นาย"), th(u"สมชาย"), th(u"ใจดี"),
                                   th(u"นักวิชาการ"), "P3", "01/06/2550", "1", "200000"}));
    QCOMPARE(rows[4].value(10), th(u"ไม่มีวงเงิน"));
    const auto cells = xlsxCells(path);
    // B6 is the second data row's citizen ID (header in row 4, data from row 5); a non-empty type
    // means a text cell, which keeps the leading zero.
    QVERIFY(!cells.value("B6").type.isEmpty());   // the leading zero kept: text
    QCOMPARE(cells.value("K6").type, QString());             // a number
    QCOMPARE(xlsxCellStyle(path, "K6").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "K6").align, QStringLiteral("right"));
    QCOMPARE(xlsxCellStyle(path, "H6").align, QStringLiteral("center"));
    QCOMPARE(xlsxCellStyle(path, "F6").align, QStringLiteral("left"));

    // Nothing found: the message with its blank, the header and one empty row.
    choose(w.get(), "RadioButton2");
    // The OP faculty has no active staff in the seed data, which gives the empty case.
    combo->setCurrentIndex(combo->findText(th(u"OP สำนักงานอธิการบดี")));
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ ")});
    // An empty result leaves the header and one row of 11 empty cells; the message keeps its
    // trailing blank.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->rowTexts(1), QStringList(11));
    QVERIFY(s.prompt.errors.isEmpty());
}

// Opened from the faculty menu, the faculty is the user's own and fixed.
void TestStaffLists::facultyUserSeesOwnFacultyOnly()
{
    ReportFixture f;
    seedStaff(f);
    f.session.entryMode = "FC";
    f.session.userFactCode = "SC";
    Script s;
    auto w = f.open<TfrmRep_Emp_Histry>();
    QGroupBox *group = find<QGroupBox>(w.get(), "GroupBox1");
    // The group stays visible but disabled, so the user sees the fixed faculty without being able
    // to change it.
    QVERIFY(!group->isEnabled());
    QVERIFY(group->isVisible());
    QCOMPARE(find<QComboBox>(w.get(), "cmbFact_Code")->currentText(), th(u"SC คณะวิทยาศาสตร์"));
    choose(w.get(), "RadioButton1");   // not reachable by the user; still no widening
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    // Only the SC staff are listed; 00126, who belongs to AG, must not appear in column 2.
    QCOMPARE(grid->dataRowCount(), 3);
    for (int r = 1; r <= 3; ++r)
        QVERIFY(grid->cell(2, r) != QLatin1String("00126"));
    QVERIFY(s.prompt.messages.isEmpty() && s.prompt.errors.isEmpty());
}

// The enquiry narrows by name and shows the faculty; its date is plain text.
void TestStaffLists::staffEnquiry()
{
    ReportFixture f;
    seedStaff(f);
    f.session.entryMode = "HQ";
    Script s;
    auto w = f.open<TfrmQuery_Emp_Histry>();
    QCOMPARE(w->windowTitle(), QStringLiteral("frmQuery_Emp_Histry"));
    // By default RadioButton3 is checked and the first-name box is disabled; RadioButton4 enables
    // the name boxes.
    QVERIFY(find<QRadioButton>(w.get(), "RadioButton3")->isChecked());
    QVERIFY(!find<QLineEdit>(w.get(), "edtEmp_F_Name")->isEnabled());
    choose(w.get(), "RadioButton4");
    QVERIFY(find<QLineEdit>(w.get(), "edtEmp_L_Name")->isEnabled());
    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"ก"));
    choose(w.get(), "RadioButton1");
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    QCOMPARE(grid->rowTexts(0), kStaffEnquiryHeaders);
    QCOMPARE(grid->dataRowCount(), 1);
    QCOMPARE(grid->cell(2, 1), QStringLiteral("00126"));
    // The enquiry grid shows the date without the apostrophe used in the health-type grid.
    QCOMPARE(grid->cell(8, 1), QStringLiteral("03/03/2561"));
    // Column 11 holds the faculty code, which the health-type report does not have.
    QCOMPARE(grid->cell(11, 1), QStringLiteral("AG"));
    shot(w.get(), "query_emp_histry");
    const QString path = w->btnExp_ExcelClick();
    const QList<QStringList> rows = sheet::readSheet(path, 4, 1, 12);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], kStaffEnquiryHeaders);
    QCOMPARE(rows[1].value(11), QStringLiteral("AG"));
    // The enquiry exports 12 column widths, one more than the health-type report.
    QCOMPARE(xlsxWidths(path).size(), 12);

    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สมปอง"));   // resigned: not listed
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ ")});
    // The emptied first row has 12 cells here.
    QCOMPARE(grid->rowTexts(1), QStringList(12));
}

// Every record of the faculty, the resigned one too, with the family blocks
// in their columns; the sheet carries all 39 columns with their headers.
void TestStaffLists::familyReport()
{
    ReportFixture f;
    seedStaff(f);
    f.session.entryMode = "HQ";
    f.session.userFactCode = "AG";
    Script s;
    auto w = f.open<TfrmRep_Emp_Folk>();
    QLineEdit *fact = find<QLineEdit>(w.get(), "edtFact_Code");
    // In "HQ" mode the box starts at userFactCode and stays editable.
    QCOMPARE(fact->text(), QStringLiteral("AG"));
    QVERIFY(fact->isEnabled());
    // The appointment stamp reads as a Thai date on both engines.
    f.db.exec(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_In_date = ? WHERE HQ_ID = 'HQ2566/000001'"),
              {QDateTime(QDate(2007, 6, 1), QTime(0, 0))});
    // A non-midnight stamp keeps its time: 2012-05-02 08:30 reads "02/05/2555 08:30:00" (2012 +
    // 543), while the midnight stamp above reads only "01/06/2550".
    f.db.exec(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_In_date = ? WHERE HQ_ID = 'HQ2566/000003'"),
              {QDateTime(QDate(2012, 5, 2), QTime(8, 30))});
    type(w.get(), "edtFact_Code", "SC");
    choose(w.get(), "RadioButton2");   // by employee ID
    click(w.get(), "btnSelect_all");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    QCOMPARE(grid->columnCount(), 39);
    QCOMPARE(grid->rowTexts(0), kFamilyHeaders);
    QCOMPARE(grid->dataRowCount(), 4);
    QStringList ids;
    for (int r = 1; r <= 4; ++r)
        ids << grid->cell(1, r);
    // Sorted by employee ID, and unlike the health-type report the resigned 00125 is listed.
    QCOMPARE(ids, (QStringList{"00123", "00124", "00125", "00127"}));
    // สมหญิง: spouse and first child, parents empty.
    const QStringList row = grid->rowTexts(2);
    // Columns 0 to 11 hold the employee; 12 to 19 the parents; 20 to 23 the spouse; 24 to 28 the
    // first child; 29 to 38 the remaining blocks.
    QCOMPARE(row.mid(0, 12), (QStringList{"2", "00124", th(u"นาย"), th(u"สมหญิง"), th(u"รักงาน"), th(u"นักวิชาการ"),
                                          "P3", th(u"สำนักงานคณะ"), th(u"ภาควิชาเคมี"), "", "'3100500123456", "2"}));
    QCOMPARE(row.mid(12, 8), QStringList(8));
    QCOMPARE(row.mid(20, 4), (QStringList{"'0200000000001", th(u"นาง"), th(u"มาลี"), th(u"รักงาน")}));
    QCOMPARE(row.mid(24, 5), (QStringList{"'1200000000002", th(u"นาง"), th(u"น้องเอ"), th(u"รักงาน"), "01/02/2555"}));
    QCOMPARE(row.mid(29, 10), QStringList(10));
    // Row 3 is 00125, and column 14 falls in the parents' block.
    QCOMPARE(grid->cell(14, 3), th(u"บุญมี"));   // the resigned employee's father
    QCOMPARE(grid->cell(9, 1), QStringLiteral("01/06/2550"));
    QCOMPARE(grid->cell(9, 3), QStringLiteral("02/05/2555 08:30:00"));
    shot(w.get(), "rep_emp_folk");

    // BitBtn1Click is this window's export and returns the written path.
    const QString path = w->BitBtn1Click();
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"พนักงาน"));
    QCOMPARE(sheet::readSheet(path, 1, 1, 1).value(0).value(0), th(u"รายงานบุคคลในครอบครัวของพนักงาน"));
    const QList<QStringList> rows = sheet::readSheet(path, 4, 1, 39);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], kFamilyHeaders);   // AH to AM included
    // In the sheet the spouse's citizen ID loses its apostrophe but is still stored as text, as
    // the check on U6 (column 21, second data row) shows.
    QCOMPARE(rows[2].value(20), QStringLiteral("0200000000001"));
    QCOMPARE(rows[2].value(28), QStringLiteral("01/02/2555"));
    const auto cells = xlsxCells(path);
    QVERIFY(!cells.value("U6").type.isEmpty());
    // Header colour and borders over every data column, the last included.
    QCOMPARE(cells.value("AM4").style, cells.value("A4").style);
    QCOMPARE(cells.value("AM6").style != 0, true);
    // Only the first 11 widths are fixed by this test.
    QCOMPARE(excelWidths({4, 10.5, 6.8, 13, 13, 15, 6, 25, 25, 8.9, 15}), xlsxWidths(path).mid(0, 11));

    // Only names beginning with the box.
    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สมห"));
    click(w.get(), "btnSelect_all");
    QCOMPARE(grid->dataRowCount(), 4);   // "ทั้งหมด" still chosen: the box does not count
    // RadioButton5 makes the first-name box count, leaving only 00124.
    choose(w.get(), "RadioButton5");
    click(w.get(), "btnSelect_all");
    QCOMPARE(grid->dataRowCount(), 1);
    QCOMPARE(grid->cell(1, 1), QStringLiteral("00124"));

    // A code no faculty has: all 39 cells of row 1 emptied, the plain message.
    type(w.get(), "edtFact_Code", "ZZ");
    click(w.get(), "btnSelect_all");
    // This window's empty message has no trailing blank, unlike the one in the health-type report.
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->rowTexts(1), QStringList(39));
    QVERIFY(s.prompt.errors.isEmpty());

    // A faculty-level user lists the own faculty only.
    f.session.entryMode = "FC";
    auto own = f.open<TfrmRep_Emp_Folk>();
    // Opened in "FC" mode, the faculty box cannot be edited.
    QVERIFY(!find<QLineEdit>(own.get(), "edtFact_Code")->isEnabled());
}

void TestStaffLists::exportBeforeListing_data()
{
    // The window index picks the report: 0 is health-right types, 1 the staff enquiry, 2 the
    // family report.
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("title");
    QTest::newRow("health-right type report") << 0 << 11 << th(u"รายงานสถานภาพพนักงาน");
    QTest::newRow("staff enquiry") << 1 << 12 << th(u"รายงานสถานภาพพนักงาน");
    QTest::newRow("family report") << 2 << 39 << th(u"รายงานบุคคลในครอบครัวของพนักงาน");
}

// The title, the header row and one empty bordered row.
void TestStaffLists::exportBeforeListing()
{
    QFETCH(int, window);
    QFETCH(int, columns);
    QFETCH(QString, title);
    ReportFixture f;
    seedStaff(f);
    Script s;
    QString path;
    if (window == 2)
        path = f.open<TfrmRep_Emp_Folk>()->BitBtn1Click();
    else if (window == 1)
        path = f.open<TfrmQuery_Emp_Histry>()->btnExp_ExcelClick();
    else
        path = f.open<TfrmRep_Emp_Histry>()->btnExp_ExcelClick();
    QCOMPARE(sheet::readSheet(path, 1, 1, 1).value(0).value(0), title);
    // Before any listing the sheet has only the header row from row 4 on.
    const QList<QStringList> header = sheet::readSheet(path, 4, 1, columns);
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0].size(), columns);
    // A non-empty last header cell shows that the header spans every column.
    QVERIFY(!header[0].last().isEmpty());
    const auto cells = xlsxCells(path);
    // A5 is the single empty row, present only for its border style; A6 must not exist.
    QVERIFY(cells.contains("A5"));
    QVERIFY(cells.value("A5").style != 0);
    QVERIFY(!cells.contains("A6"));
    QVERIFY(s.prompt.errors.isEmpty());
}

WELFARE_DB_TEST_MAIN(TestStaffLists)
#include "tst_staff_lists.moc"
