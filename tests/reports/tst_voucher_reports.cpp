// The voucher report and the voucher detail report: what they list for each
// choice, their totals, and the sheets they export.
#include "ReportFixture.h"
#include "db/Database.h"
#include "ui/ReportGrid.h"
#include "vouchers/Rep_PVR.h"
#include "vouchers/Rep_Pvr_Detail.h"
#include "vouchers/VoucherReportService.h"

#include <QApplication>
#include <QGroupBox>

using namespace welfare;
using namespace welfare::test;

namespace {

using VS = VoucherReportCriteria::Status;

const QString kV1 = QStringLiteral("PVR2567/00001SC");   // two summaries, the first of two kinds
const QString kV2 = QStringLiteral("PVR2567/00002SC");   // no summaries
const QString kV3 = QStringLiteral("PVR2551/00001SC");   // cancelled, 2551
const QString kV4 = QStringLiteral("PVR2551/00002AG");   // another faculty, 2551

// Seeds one employee, five claims, four summaries and four vouchers. kV1, kV2 and the first
// summary take the fixture's default date, and the tests expect all three to share one day. kV3
// and kV4 carry their own dates in 2551.
void seedVouchers(ReportFixture &f)
{
    f.employee("HQ2566/000002", "00456", th(u"นาง"), th(u"สมหญิง"), th(u"รักงาน"), "AG", th(u"ภาควิชาพืชไร่"));
    // Every claim gets status "HQ". Kind "0" and kind "1" come out under two different labels in
    // the detail rows, and that is how one summary splits into two lines.
    const auto claim = [&](const char *id, const char *fact, double amount, const char *kind) {
        ClaimRow c;
        c.id = QLatin1String(id);
        c.fact = QLatin1String(fact);
        c.amount = amount;
        c.kind = QLatin1String(kind);
        c.status = QStringLiteral("HQ");
        f.claim(c);
    };
    // kV1's amount traced: C1 100 + C2 200.5 through the first summary, plus C3 50 through the
    // second, gives 350.50. C4 gives kV3 70, and C5 gives kV4 80.
    claim("C1", "SC", 100, "0");
    claim("C2", "SC", 200.5, "1");
    claim("C3", "SC", 50, "0");
    claim("C4", "SC", 70, "0");
    claim("C5", "AG", 80, "0");
    f.summary("HQ2567/000001SC", {"C1", "C2"}, "SC", "P");
    // This summary carries its own date, so its detail line shows that date and not the voucher's.
    f.summary("HQ2567/000002SC", {"C3"}, "SC", "P", "04/10/2566");
    f.summary("HQ2551/000001SC", {"C4"}, "SC", "A", "01/05/2551");
    f.summary("HQ2551/000002AG", {"C5"}, "AG", "P", "01/05/2551");
    // The faculty is stored in lower case. The "day" row, filtered on "SC", still finds kV1, so
    // the faculty match ignores case.
    f.voucher(kV1, {"HQ2567/000001SC", "HQ2567/000002SC"}, "sc");
    // With no summaries kV2 totals 0.00, yet the detail report still gives it one line and a
    // subtotal.
    f.voucher(kV2, {}, "SC");
    // Status "C" makes kV3 the cancelled voucher. It shows the cancel text in the status column
    // and the Active choice drops it, but its 70.00 still counts in voucherRows' total.
    f.voucher(kV3, {"HQ2551/000001SC"}, "SC", "12/05/2551", "C");
    f.voucher(kV4, {"HQ2551/000002AG"}, "AG", "20/06/2551");
}

} // namespace

// Needed so that QTest::addColumn and QFETCH can carry the criteria as a data column.
Q_DECLARE_METATYPE(welfare::VoucherReportCriteria)

class TestVoucherReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void vouchers_data();
    void vouchers();
    void voucherRows();
    void detailRows();
    void voucherWindow();
    void detailWindow();

private:
    std::unique_ptr<ExportHome> m_home;
};

// Each list fixes the order as well as the set: earlier date first, and kV1 before kV2 on their
// shared date.
void TestVoucherReports::vouchers_data()
{
    QTest::addColumn<VoucherReportCriteria>("criteria");
    QTest::addColumn<QStringList>("found");
    const auto make = [](std::optional<QString> fact, VS status, DateCriterion d) {
        return VoucherReportCriteria{fact, status, d};
    };
    QTest::newRow("year 2551, every faculty") << make({}, VS::All, {DatePart::Year, "2551"}) << QStringList{kV3, kV4};
    QTest::newRow("year 2551, one faculty") << make("SC", VS::All, {DatePart::Year, "2551"}) << QStringList{kV3};
    // A month choice matches month and year together, so kV4, dated in June, is left out.
    QTest::newRow("month and year only") << make({}, VS::All, {DatePart::Month, "05/2551"}) << QStringList{kV3};
    QTest::newRow("day") << make("SC", VS::All, {DatePart::Day, "05/10/2566"}) << QStringList{kV1, kV2};
    // Active leaves out only the cancelled kV3.
    QTest::newRow("normal") << make({}, VS::Active, {DatePart::All, {}}) << QStringList{kV4, kV1, kV2};
    QTest::newRow("cancelled") << make({}, VS::Cancelled, {DatePart::All, {}}) << QStringList{kV3};
}

void TestVoucherReports::vouchers()
{
    QFETCH(VoucherReportCriteria, criteria);
    QFETCH(QStringList, found);
    ReportFixture f;
    seedVouchers(f);
    QStringList got;
    // For the same criteria, both listings must select the same vouchers in the same order.
    for (const VoucherLine &l : ListVouchers(f.db, criteria))
        got << l.head.pvrNo;
    QCOMPARE(got, found);
    got.clear();
    // Detail lines repeat their voucher's head, so runs of equal numbers collapse to one. This
    // relies on each voucher's lines coming together.
    for (const VoucherDetailLine &l : ListVoucherDetails(f.db, criteria))
        if (got.isEmpty() || got.last() != l.head.pvrNo)
            got << l.head.pvrNo;
    QCOMPARE(got, found);
}

void TestVoucherReports::voucherRows()
{
    ReportFixture f;
    seedVouchers(f);
    // Text cells carry a leading apostrophe, so dates and codes such as "00345" stay text in the
    // sheet. Amounts have no apostrophe and two decimals. The total row adds every listed voucher,
    // cancelled ones included: 70.00 + 350.50 + 0.00 = 420.50.
    const QList<QStringList> rows = VoucherReportRows(ListVouchers(f.db, {QString("SC"), VS::All, {DatePart::All, {}}}));
    QCOMPARE(rows, (QList<QStringList>{
                       {"1", "'" + kV3, "'12/05/2551", "70.00", "'0012/2566", "'00345", "'12/05/2551", "'0789",
                        "'12/05/2551", th(u"ยกเลิก"), "'SC"},
                       {"2", "'" + kV1, "'05/10/2566", "350.50", "'0012/2566", "'00345", "'05/10/2566", "'0789",
                        "'05/10/2566", "", "'SC"},
                       {"3", "'" + kV2, "'05/10/2566", "0.00", "'0012/2566", "'00345", "'05/10/2566", "'0789",
                        "'05/10/2566", "", "'SC"},
                       {"", th(u"รวมจำนวนเงิน"), "", "420.50", "", "", "", "", "", "", ""}}));
    // An empty list gives no rows at all, not even a total row.
    QVERIFY(VoucherReportRows({}).isEmpty());
}

// A summary with claims of two kinds gives two lines; each voucher ends with
// its subtotal; a voucher without summaries is listed all the same.
void TestVoucherReports::detailRows()
{
    ReportFixture f;
    seedVouchers(f);
    const QList<QStringList> rows =
        VoucherDetailRows(ListVoucherDetails(f.db, {QString("SC"), VS::All, {DatePart::Day, "05/10/2566"}}));
    const QString out = th(u"ค่ารักษาพยาบาลคนไข้นอก"), in = th(u"ค่ารักษาพยาบาลคนไข้ใน");
    // The voucher head fills the first ten columns on its first line only. Later lines of the same
    // voucher start with ten empty cells.
    const QStringList head{"1", "SC", kV1, "'05/10/2566", "'0012/2566", "'00345", "'05/10/2566", "'0789", "'05/10/2566", ""};
    const QStringList head2{"2", "SC", kV2, "'05/10/2566", "'0012/2566", "'00345", "'05/10/2566", "'0789", "'05/10/2566", ""};
    const QStringList none(10);
    // Subtotal and total rows put their label in column 12, the column that carries the summary
    // number on detail lines.
    const QStringList sub(11);
    // kV2's one line has number 1, no summary or label, a bare apostrophe for its date and 0.00.
    // The grand total is 350.50 + 0.00.
    QCOMPARE(rows, (QList<QStringList>{
                       head + QStringList{"1", "HQ2567/000001SC", out, "'05/10/2566", "100.00"},
                       none + QStringList{"2", "HQ2567/000001SC", in, "'05/10/2566", "200.50"},
                       none + QStringList{"3", "HQ2567/000002SC", out, "'04/10/2566", "50.00"},
                       sub + QStringList{th(u"รวมใน PVR"), "", "", "350.50"},
                       head2 + QStringList{"1", "", "", "'", "0.00"},
                       sub + QStringList{th(u"รวมใน PVR"), "", "", "0.00"},
                       sub + QStringList{th(u"รวมจำนวนเงิน"), "", "", "350.50"}}));
}

// A faculty clerk: no faculty choice, the own faculty only; a typed cell
// reaches the sheet.
void TestVoucherReports::voucherWindow()
{
    ReportFixture f;
    seedVouchers(f);
    // A faculty clerk signed in to AG: the window must hide the faculty choice and list AG
    // vouchers only.
    f.session.entryMode = "FC";
    f.session.userFactCode = "AG";
    Script s;
    auto w = f.open<TfrmRep_PVR>();
    QVERIFY(find<QGroupBox>(w.get(), "GroupBox2")->isHidden());
    for (const char *on : {"RadioButton5", "RadioButton6", "RadioButton9"})
        QVERIFY2(find<QRadioButton>(w.get(), on)->isChecked(), on);
    QCOMPARE(find<QLineEdit>(w.get(), "edtEntry_Month")->text(), QStringLiteral("10/2566"));
    QVERIFY(find<QLineEdit>(w.get(), "edtEntry_Year")->isEnabled());
    choose(w.get(), "RadioButton13");
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    // Two grid rows: kV4 and the total row. Cells are addressed column first, then row; columns
    // count from zero, and row 1 is the first data row.
    QCOMPARE(grid->dataRowCount(), 2);
    QCOMPARE(grid->cell(1, 1), "'" + kV4);

    shot(w.get(), "voucher_report_fc");
    // Column 7 is the one showing "'0789". Editing it proves that the export writes the grid's
    // cells rather than querying again.
    grid->setCell(7, 1, QStringLiteral("'0999"));
    click(w.get(), "btnExp_Excel");
    const QString path = grid->lastExport();
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"ใบสำคัญ"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("portrait"));
    QCOMPARE(xlsxWidths(path), excelWidths({4, 12.5, 10.5, 14, 1.2, 7, 7, 8, 6.9, 9, 6}));
    // Title, then rows 2 and 3 empty (the reading stops at the first empty A).
    QCOMPARE(sheet::readSheet(path, 1, 1, 11), (QList<QStringList>{QStringList{th(u"รายงานสรุปใบสำคัญจ่าย (PV) ")} + QStringList(10)}));
    // Headers are on row 4 and data starts on row 5. Read back, the apostrophes are gone and the
    // amount reads as the number 80.
    const QList<QStringList> sheet = sheet::readSheet(path, 4, 1, 11);
    QCOMPARE(sheet.value(0), kVoucherReportHeaders);
    QCOMPARE(sheet.value(1), (QStringList{"1", kV4, "20/06/2551", "80", "0012/2566", "00345", "20/06/2551", "0999",
                                         "20/06/2551", "", "AG"}));
    // The total row's column A is empty, so the row is read with column B as the key.
    const QList<QStringList> total = sheet::readSheet(path, 6, 2, 11);
    QCOMPARE(total.value(0).value(1), th(u"รวมจำนวนเงิน"));
    QCOMPARE(total.value(0).value(3), QStringLiteral("80"));
    QCOMPARE(xlsxCellStyle(path, "D5").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "D5").align, QStringLiteral("right"));
    for (const char *centred : {"A5", "B5", "C5", "E5", "G5"})
        QCOMPARE(xlsxCellStyle(path, centred).align, QStringLiteral("center"));
    // The cell keeps a type attribute, so it is not stored as a plain number that would lose its
    // leading zero.
    QVERIFY(!xlsxCells(path).value("H5").type.isEmpty());   // "0999" stays text

    // Nothing found: the message, and the grid keeps what it showed.
    choose(w.get(), "RadioButton8");
    // This choice finds nothing for AG. The message must come exactly once, and the grid must keep
    // the previous result.
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
    QCOMPARE(grid->cell(1, 1), "'" + kV4);
    QVERIFY(s.prompt.errors.isEmpty());
}

void TestVoucherReports::detailWindow()
{
    ReportFixture f;
    seedVouchers(f);
    // In HQ mode the faculty choice is shown, and it opens on AG.
    f.session.entryMode = "HQ";
    Script s;
    auto w = f.open<TfrmRep_Pvr_Detail>();
    QVERIFY(!find<QGroupBox>(w.get(), "GroupBox2")->isHidden());
    QCOMPARE(find<QComboBox>(w.get(), "cmbFact_Code")->currentText(), th(u"AG คณะเกษตร"));
    choose(w.get(), "RadioButton4");
    choose(w.get(), "RadioButton11");
    type(w.get(), "edtEntry_Year", "2551");
    // Together these choices take both 2551 vouchers: kV3 of SC and kV4 of AG.
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    // Five rows: kV3 and its subtotal, kV4 and its subtotal, then the grand total 70 + 80 =
    // 150.00.
    QCOMPARE(grid->dataRowCount(), 5);
    QCOMPARE(grid->cell(2, 1), kV3);
    QCOMPARE(grid->cell(9, 1), th(u"ยกเลิก"));
    QCOMPARE(grid->cell(11, 2), th(u"รวมใน PVR"));
    QCOMPARE(grid->cell(14, 5), QStringLiteral("150.00"));
    shot(w.get(), "voucher_detail_hq");

    click(w.get(), "btnExp_Excel");
    const QString path = grid->lastExport();
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"ใบสำคัญ"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("landscape"));
    QCOMPARE(xlsxWidths(path), excelWidths({4, 5.6, 12.5, 10.5, 12.2, 7.5, 7, 9.5, 6.9, 8.72, 2.5, 12.6, 16.9, 16.9, 10}));
    // Column 12 is the key because it holds the summary number on detail lines and the label on
    // subtotal and total rows. Column A is empty on those rows.
    const QList<QStringList> sheet = sheet::readSheet(path, 4, 12, 15);
    QCOMPARE(sheet.value(0), kVoucherDetailHeaders);
    QCOMPARE(sheet.value(1).mid(0, 4), (QStringList{"1", "SC", kV3, "12/05/2551"}));
    QCOMPARE(sheet.value(2).value(11), th(u"รวมใน PVR"));
    QCOMPARE(sheet.value(2).value(14), QStringLiteral("70"));
    // Sheet rows run header 4, kV3 5, subtotal 6, kV4 7, subtotal 8, grand total 9, hence index 5.
    QCOMPARE(sheet.value(5).value(11), th(u"รวมจำนวนเงิน"));
    QCOMPARE(sheet.value(5).value(14), QStringLiteral("150"));
    // The amount format is on the amount column; the date column stays text.
    QCOMPARE(xlsxCellStyle(path, "O5").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "D5").format, QString());
    QVERIFY(!xlsxCells(path).value("D5").type.isEmpty());
    QVERIFY(s.prompt.errors.isEmpty());
}

WELFARE_DB_TEST_MAIN(TestVoucherReports)
#include "tst_voucher_reports.moc"
