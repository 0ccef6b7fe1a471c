// The flexible-benefit applicant report: who is listed for a year and a
// faculty, in what order, and the sheet it exports.
#include "ReportFixture.h"
#include "db/Database.h"
#include "reports/FlexbenReportService.h"
#include "reports/Rep_Flexible_Benifit.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QGroupBox>

using namespace welfare;
using namespace welfare::test;

namespace {

// Adds six employees with one T_Year_Cur_Health row each, plus the fixture employee's year row. An
// M_Flexben of 0 or NULL must keep an employee out of every listing.
void seedApplicants(ReportFixture &f)
{
    const QString chem = th(u"ภาควิชาเคมี"), phys = th(u"ภาควิชาฟิสิกส์");
    // Adds an employee through the fixture, then that employee's year row with Fact_T_H_Money
    // fixed at 20000. flexben is a QVariant so that a null can be bound.
    const auto emp = [&](const char *hq, const char *empId, const QString &first, const char *fact,
                         const QString &dept, const char *year, const QVariant &flexben) {
        f.employee(QLatin1String(hq), QLatin1String(empId), th(u"นาย"), first, th(u"ทดสอบ"), QLatin1String(fact), dept);
        f.db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, M_Flexben) "
                                 "VALUES (?, ?, 20000, ?)"),
                  {QLatin1String(hq), QLatin1String(year), flexben});
    };
    // HQ2566/000001 (00123, สมชาย, chemistry, SC) comes from the fixture.
    f.db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, M_Flexben) VALUES "
                             "('HQ2566/000001', '2567', 5000)"));
    // A zero amount is excluded.
    emp("HQ2566/000010", "0100", th(u"ชาตรี"), "SC", chem, "2567", 0);
    // A default QVariant binds SQL NULL, which is also excluded.
    emp("HQ2566/000011", "0101", th(u"ชูใจ"), "SC", chem, "2567", QVariant());
    emp("HQ2566/000012", "0102", th(u"กมล"), "SC", chem, "2567", 2000);
    // The only physics employee, sorted after the chemistry ones within SC.
    emp("HQ2566/000013", "0103", th(u"บุญมา"), "SC", phys, "2567", 1000);
    emp("HQ2566/000014", "0104", th(u"เกษม"), "AG", th(u"ภาควิชาพืชไร่"), "2567", 3000);
    // Listed only for the other year.
    emp("HQ2566/000015", "0105", th(u"ดวงใจ"), "SC", chem, "2566", 1000);
    // One who has left since is listed all the same.
    f.db.exec(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_Status = 'E' WHERE HQ_ID = 'HQ2566/000013'"));
    // Active users exist for SC and AG only, and these two decide which faculties the
    // central-level combo offers.
    OwnerOf(f.db).exec(QStringLiteral("INSERT INTO T_USER (ID, Username, U_Status, Fact_Code) VALUES "
                             "(1, 'a', 'A', 'SC'), (2, 'b', 'A', 'AG')"));
}

} // namespace

class TestFlexbenReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void applicants_data();
    void applicants();
    void windowAtCentralLevel();
    void windowAtFacultyLevel();

private:
    std::unique_ptr<ExportHome> m_home;
};

// Worked order for SC: chemistry before physics, and within chemistry 0102 before 00123 by first
// name. 0100 (zero) and 0101 (NULL) drop out. Every faculty puts AG's 0104 before the SC group.
void TestFlexbenReport::applicants_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("fact");   // empty: every faculty
    QTest::addColumn<QStringList>("found");
    // Within a faculty: department, then first name, in Thai dictionary order.
    QTest::newRow("one faculty, amounts above zero only")
        << "2567" << "SC" << QStringList{"0102", "00123", "0103"};
    QTest::newRow("every faculty, by faculty code") << "2567" << ""
                                                    << QStringList{"0104", "0102", "00123", "0103"};
    QTest::newRow("another year") << "2566" << "SC" << QStringList{"0105"};
    // A two-digit year matches no Pay_Year, so there is no partial match.
    QTest::newRow("incomplete year finds nothing") << "25" << "SC" << QStringList{};
}

void TestFlexbenReport::applicants()
{
    QFETCH(QString, year);
    QFETCH(QString, fact);
    QFETCH(QStringList, found);
    ReportFixture f;
    seedApplicants(f);
    QStringList got;
    // An empty fact becomes nullopt, meaning every faculty. Only empId is compared, so the order
    // check runs on IDs.
    for (const FlexbenApplicant &a :
         ListFlexbenApplicants(f.db, year, fact.isEmpty() ? std::nullopt : std::optional<QString>(fact)))
        got << a.empId;
    QCOMPARE(got, found);
}

void TestFlexbenReport::windowAtCentralLevel()
{
    ReportFixture f;
    seedApplicants(f);
    f.session.entryMode = "HQ";
    Script s;
    auto w = f.open<TfrmRep_Flexible_Benifit>();
    // The title is the bare form name.
    QCOMPARE(w->windowTitle(), QStringLiteral("frmRep_Flexible_Benifit"));
    QCOMPARE(find<QLineEdit>(w.get(), "edtPay_Year")->text(), QStringLiteral("2567"));
    QVERIFY(!find<QGroupBox>(w.get(), "GroupBox2")->isHidden());
    QComboBox *combo = find<QComboBox>(w.get(), "cmbFact_Code");
    QCOMPARE(combo->count(), 2);   // faculties with an active user; OP has none
    // The combo starts on the first faculty by code.
    QCOMPARE(combo->currentText(), th(u"AG คณะเกษตร"));
    // RadioButton4 lists every faculty, giving the four applicants with no total row.
    choose(w.get(), "RadioButton4");
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    QCOMPARE(grid->dataRowCount(), 4);
    // The grid holds the employee ID with a leading apostrophe; the export below holds it without
    // one.
    QCOMPARE(grid->rowTexts(2), (QStringList{"2", "HQ2566/000012", "'0102", th(u"นาย"), th(u"กมล"), th(u"ทดสอบ"),
                                             th(u"ภาควิชาเคมี")}));
    shot(w.get(), "flexben_hq");

    // Column 6 of row 1 is overwritten in the grid before exporting. The sheet shows the edited
    // department, so the export copies the grid rather than rereading the database.
    grid->setCell(6, 1, th(u"ภาควิชาใหม่"));
    click(w.get(), "btnExp_Excel");
    const QString path = grid->lastExport();
    QCOMPARE(xlsxWorkbookSheetName(path), QStringLiteral("Receipt"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("landscape"));
    QCOMPARE(xlsxWidths(path), excelWidths({5, 18, 21, 12, 18, 18, 60}));
    QCOMPARE(sheet::readSheet(path, 1, 1, 7).value(0).value(0), th(u"รายงานค่ารักษาพยาบาลแยกตามญาติ "));
    // From sheet row 4: the header plus the four applicants.
    const QList<QStringList> rows = sheet::readSheet(path, 4, 1, 7);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], kFlexbenHeaders);
    QCOMPARE(rows[1], (QStringList{"1", "HQ2566/000014", "0104", th(u"นาย"), th(u"เกษม"), th(u"ทดสอบ"),
                                   th(u"ภาควิชาใหม่")}));
    // rows[3] is the third applicant. C7 is the same cell in the sheet, stored with a cell type
    // and no number format, so its leading zeros survive.
    QCOMPARE(rows[3].value(2), QStringLiteral("00123"));   // leading zeros kept
    QVERIFY(!xlsxCells(path).value("C7").type.isEmpty());  // as text
    QCOMPARE(xlsxCellStyle(path, "C7").format, QString());

    // No applicants: the message with its blank; header and one empty row.
    type(w.get(), "edtPay_Year", "2540");
    // A year with no applicants. This message ends with a space.
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ ")});
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->rowTexts(0), kFlexbenHeaders);
    // The header is kept, followed by one row of seven empty cells.
    QCOMPARE(grid->rowTexts(1), QStringList(7));
    QVERIFY(s.prompt.errors.isEmpty());
}

// A faculty-level user sees only the own faculty; an export before any
// listing still carries the title and headers.
void TestFlexbenReport::windowAtFacultyLevel()
{
    // Faculty mode with the user's faculty SC: the faculty group is both hidden and disabled.
    ReportFixture f;
    seedApplicants(f);
    f.session.entryMode = "FC";
    f.session.userFactCode = "SC";
    Script s;
    auto w = f.open<TfrmRep_Flexible_Benifit>();
    QVERIFY(find<QGroupBox>(w.get(), "GroupBox2")->isHidden());
    QVERIFY(!find<QGroupBox>(w.get(), "GroupBox2")->isEnabled());
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    // Exporting before any listing writes the header row at sheet row 4 and nothing after it.
    click(w.get(), "btnExp_Excel");
    QCOMPARE(sheet::readSheet(grid->lastExport(), 4, 1, 7), (QList<QStringList>{kFlexbenHeaders}));
    choose(w.get(), "RadioButton4");   // not reachable by the user; still no widening
    click(w.get(), "btnSelect");
    // Still only SC's three applicants, even with the every-faculty button chosen
    // programmatically.
    QCOMPARE(grid->dataRowCount(), 3);
    // Row 2, column 2: 00123 with the grid's apostrophe.
    QCOMPARE(grid->cell(2, 2), QStringLiteral("'00123"));
    QVERIFY(s.said().isEmpty() && s.prompt.errors.isEmpty());
}

WELFARE_DB_TEST_MAIN(TestFlexbenReport)
#include "tst_flexben_report.moc"
