// The claim register and the control-summary register: what they list for
// each choice, what the windows show, print and export.
#include "ReportFixture.h"
#include "db/Database.h"
#include "reports/Rep_Berg_Doc_ID.h"
#include "reports/Rep_Sum_Doc_Con.h"
#include "reports/RegisterService.h"
#include "report/PagePainter.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QGroupBox>

using namespace welfare;
using namespace welfare::test;

namespace {

using CS = ClaimRegisterCriteria::Status;
using CT = ClaimRegisterCriteria::Type;
using SS = SummaryRegisterCriteria::Status;

// Serves as both claim date and entry date of "today", in the criteria and in the seeded claims.
const QString kToday = QStringLiteral("05/10/2566");

// Claims of two faculties: three of today at SC (one of each status and
// type), one claimed earlier, one at AG, and three of 2552.
void seedClaims(ReportFixture &f)
{
    // The AG employee gives AG claims their own HQ_ID; all other claims use the fixture's
    // HQ2566/000001.
    f.employee("HQ2566/000002", "00456", th(u"นาง"), th(u"สมหญิง"), th(u"รักงาน"), "AG", th(u"ภาควิชาพืชไร่"));
    // Fills one ClaimRow and stores it through f.claim. HQ_ID follows the faculty, and entry time
    // defaults to 09:00:00.
    const auto c = [&](const char *id, const char *fact, const char *berg, const char *ent, double amount,
                       const char *status, const char *kind, const char *type, const char *time = "09:00:00") {
        ClaimRow r;
        r.id = QLatin1String(id);
        r.fact = QLatin1String(fact);
        r.hqId = r.fact == u"AG" ? QStringLiteral("HQ2566/000002") : QStringLiteral("HQ2566/000001");
        r.dateBerg = QLatin1String(berg);
        r.dateEnt = QLatin1String(ent);
        r.amount = amount;
        r.status = QLatin1String(status);
        r.kind = QLatin1String(kind);
        r.type = QLatin1String(type);
        r.timeEnt = QLatin1String(time);
        f.claim(r);
    };
    // C1 to C3 differ in entry time, which orders the register within a day: C2 at 09, C1 at 10,
    // C3 at 11.
    c("C1", "SC", "05/10/2566", "05/10/2566", 100, "FC", "0", "FAE", "10:00:00");
    c("C2", "SC", "05/10/2566", "05/10/2566", 200.5, "HQ", "1", "COP", "09:00:00");
    c("C3", "SC", "05/10/2566", "05/10/2566", 300, "NO", "0", "OVM", "11:00:00");
    // Claimed earlier but entered today, so only criteria that accept any claim date reach it.
    c("C4", "SC", "01/09/2566", "05/10/2566", 400, "FC", "0", "FAE");
    c("C5", "AG", "05/10/2566", "05/10/2566", 500, "FC", "0", "FAE");
    c("C6", "SC", "03/03/2552", "10/03/2552", 600, "HQ", "0", "FAE");
    // The only kind "E" claim, found by the patient-kind row.
    c("C7", "SC", "20/03/2552", "21/03/2552", 700, "FC", "E", "FAE");
    // The claim date falls in the earlier year but the entry in the next. It matches the claim
    // year yet sorts last, and it alone matches entry month 01/2553.
    c("C8", "SC", "20/04/2552", "02/01/2553", 800, "FC", "0", "FAE");
}

// Reduces register lines to claim numbers for list comparison.
QStringList ids(const QList<ClaimRegisterLine> &lines)
{
    QStringList out;
    for (const ClaimRegisterLine &l : lines)
        out << l.bergDocId;
    return out;
}

} // namespace

// Registering the criteria structs lets QTest::addColumn and QFETCH carry them.
Q_DECLARE_METATYPE(welfare::ClaimRegisterCriteria)
Q_DECLARE_METATYPE(welfare::SummaryRegisterCriteria)

class TestRegisters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<ExportHome>(); }
    void claimRegister_data();
    void claimRegister();
    void claimRegisterRows();
    void claimRegisterWindowAtFacultyLevel();
    void claimRegisterWindowAtCentralLevel();
    void summaryRegister_data();
    void summaryRegister();
    void summaryRegisterWindow();

private:
    std::unique_ptr<ExportHome> m_home;
};

void TestRegisters::claimRegister_data()
{
    QTest::addColumn<ClaimRegisterCriteria>("criteria");
    QTest::addColumn<QStringList>("found");
    const DateCriterion today{DatePart::Day, kToday};
    const DateCriterion all{DatePart::All, {}};
    // Arguments follow the struct's field order: claim date, entry date, faculty, status, patient
    // kind, claim type. The defaults mean no status, kind or type filter.
    const auto make = [&](DateCriterion claim, DateCriterion entry, std::optional<QString> fact, CS status = CS::All,
                          std::optional<QString> kind = {}, CT type = CT::All) {
        return ClaimRegisterCriteria{claim, entry, fact, status, kind, type};
    };
    // Ordered by entry time: C2, C1, C3. Equal times fall back to claim number, as C2 before C4
    // and C2 before C5 show in later rows.
    QTest::newRow("opening defaults: dated and entered today") << make(today, today, "SC")
                                                               << QStringList{"C2", "C1", "C3"};
    // Normal excludes status NO, which only C3 has.
    QTest::newRow("normal leaves out cancelled") << make(today, today, "SC", CS::Normal) << QStringList{"C2", "C1"};
    QTest::newRow("cancelled only") << make(today, today, "SC", CS::Cancelled) << QStringList{"C3"};
    QTest::newRow("entered today, any claim date") << make(all, today, "SC") << QStringList{"C2", "C4", "C1", "C3"};
    QTest::newRow("every faculty") << make(today, today, std::nullopt) << QStringList{"C2", "C5", "C1", "C3"};
    // Only March claim dates qualify; C8 was claimed in April.
    QTest::newRow("claim month 03/2552") << make({DatePart::Month, "03/2552"}, all, "SC") << QStringList{"C6", "C7"};
    QTest::newRow("claim year, by entry year then month then day")
        << make({DatePart::Year, "2552"}, all, "SC") << QStringList{"C6", "C7", "C8"};
    QTest::newRow("entry month") << make(all, {DatePart::Month, "01/2553"}, "SC") << QStringList{"C8"};
    QTest::newRow("co-pay only") << make(all, all, "SC", CS::All, {}, CT::CoPay) << QStringList{"C2"};
    QTest::newRow("over-limit only") << make(all, all, "SC", CS::All, {}, CT::OverMoney) << QStringList{"C3"};
    QTest::newRow("one patient kind") << make(all, all, "SC", CS::All, QString("E")) << QStringList{"C7"};
    // Lower-case "ag" still matches AG, so the faculty match ignores case.
    QTest::newRow("faculty code in another case") << make(today, today, "ag") << QStringList{"C5"};
    // A partly typed day matches nothing.
    QTest::newRow("partly typed day finds nothing") << make({DatePart::Day, "05/10/25"}, all, "SC") << QStringList{};
}

void TestRegisters::claimRegister()
{
    QFETCH(ClaimRegisterCriteria, criteria);
    QFETCH(QStringList, found);
    ReportFixture f;
    seedClaims(f);
    QCOMPARE(ids(ListClaimRegister(f.db, criteria)), found);
}

void TestRegisters::claimRegisterRows()
{
    ReportFixture f;
    seedClaims(f);
    const DateCriterion today{DatePart::Day, kToday};
    // Lists SC's claims of today and formats them as grid rows.
    const QList<QStringList> rows =
        ClaimRegisterRows(ListClaimRegister(f.db, {today, today, QString("SC"), CS::All, {}, CT::All}));
    const QString out = th(u"ค่ารักษาพยาบาลคนไข้นอก"), in = th(u"ค่ารักษาพยาบาลคนไข้ใน");
    const QString t = th(u"นาย"), n = th(u"สมชาย"), l = th(u"ใจดี");
    // Each row holds: number, claim, employee ID, title, first and last name, claim date with a
    // leading apostrophe, formatted amount, status text, kind text, entry date with apostrophe,
    // and type text. The total line sums every listed row, including cancelled C3: 200.5 + 100 +
    // 300 = 600.50.
    QCOMPARE(rows, (QList<QStringList>{
                       {"1", "C2", "00123", t, n, l, "'05/10/2566", "200.50", th(u"มหาวิทยาลัย"), in, "'05/10/2566", "CO-PAY"},
                       {"2", "C1", "00123", t, n, l, "'05/10/2566", "100.00", th(u"คณะ"), out, "'05/10/2566", "Normal"},
                       {"3", "C3", "00123", t, n, l, "'05/10/2566", "300.00", th(u"ยกเลิก"), out, "'05/10/2566",
                        "OVER MONEY"},
                       {"", "", "", "", "", "", th(u"รวมจำนวนเงินห"), "600.50", "", "", "", ""}}));
    // No lines give no rows, not even a total, and an unknown status code gives empty text.
    QVERIFY(ClaimRegisterRows({}).isEmpty());
    QCOMPARE(ClaimStatusText("xx"), QString());
}

// A faculty clerk's register: no faculty choice, today's claims of the own
// faculty, a cell typed over before the export reaches the sheet.
void TestRegisters::claimRegisterWindowAtFacultyLevel()
{
    ReportFixture f;
    seedClaims(f);
    f.session.entryMode = "FC";
    Script s;
    auto w = f.open<TfrmRep_Berg_Doc_ID>();
    QVERIFY(find<QGroupBox>(w.get(), "GroupBox2")->isHidden());
    for (const char *on : {"RadioButton1", "RadioButton9", "RadioButton5", "RadioButton6", "RadioButton14",
                           "RadioButton16"})
        QVERIFY2(find<QRadioButton>(w.get(), on)->isChecked(), on);
    QVERIFY(!find<QComboBox>(w.get(), "cmbHealth_In_Out_t")->isEnabled());
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    // The first listing gives the same three claims as the opening-defaults data row, plus the
    // total line.
    QCOMPARE(grid->dataRowCount(), 4);
    QCOMPARE(grid->cell(1, 1), QStringLiteral("C2"));
    // The total line is row 4, with the label in column 6 and the sum in column 7.
    QCOMPARE(grid->cell(6, 4), th(u"รวมจำนวนเงินห"));
    QCOMPARE(grid->cell(7, 4), QStringLiteral("600.50"));

    // Entry date "ทั้งหมด" disables its boxes; the claim-date "ทั้งหมด" leaves them.
    choose(w.get(), "RadioButton13");
    QVERIFY(!find<QLineEdit>(w.get(), "edtEntry_Date")->isEnabled());
    choose(w.get(), "RadioButton12");
    QVERIFY(find<QLineEdit>(w.get(), "edtDate_berg_date")->isEnabled());
    // RadioButton2 selects the claim month and RadioButton7 the normal status. With entry date
    // left at all, C6 and C7 qualify (C8 is April), so the total is 600 + 700.
    choose(w.get(), "RadioButton2");
    type(w.get(), "edtDate_berg_Month", "03/2552");
    choose(w.get(), "RadioButton7");
    click(w.get(), "btnSelect");
    QCOMPARE(grid->dataRowCount(), 3);
    QCOMPARE(grid->cell(1, 2), QStringLiteral("C7"));
    shot(w.get(), "claim_register_fc");

    // Column 5 of row 1 (the last name on C6) is overwritten before the export, and sheet row 5
    // carries the edit.
    grid->setCell(5, 1, th(u"แก้ในตาราง"));
    click(w.get(), "btnExp_Excel");
    QVERIFY(s.prompt.errors.isEmpty());
    const QString path = grid->lastExport();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"พนักงาน"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("portrait"));
    // Only the first eleven widths are compared.
    QCOMPARE(xlsxWidths(path).mid(0, 11), excelWidths({4, 12.2, 14.6, 6.9, 9.8, 11, 8, 10.5, 9.3, 10.5, 9.5}));
    // Sheet rows 1 to 3 carry the title and criteria in columns A, D and H, row 4 the headers,
    // then the claims. Dates lose their apostrophe and amounts are raw.
    const QList<QStringList> sheet = sheet::readSheet(path, 1, 1, 12);
    QCOMPARE(sheet.value(0).value(0), th(u"รายงานใบเบิกสวัสดิการ ฯ"));
    QCOMPARE(sheet.value(1).value(0), th(u"วันที่บันทึกข้อมูล : ทั้งหมด"));
    QCOMPARE(sheet.value(1).value(3), th(u"เดือนที่เบิก : 03/2552"));
    QCOMPARE(sheet.value(1).value(7), th(u"สถานะใบเบิก : ปกติ"));
    QCOMPARE(sheet.value(2).value(0), th(u"หน่วยงาน : SC คณะวิทยาศาสตร์"));
    QCOMPARE(sheet.value(2).value(7), th(u"ชนิดใบเบิก : ทั้งหมด"));
    QCOMPARE(sheet.value(3), kClaimRegisterHeaders);
    QCOMPARE(sheet.value(4), (QStringList{"1", "C6", "00123", th(u"นาย"), th(u"สมชาย"), th(u"แก้ในตาราง"),
                                         "03/03/2552", "600", th(u"มหาวิทยาลัย"), th(u"ค่ารักษาพยาบาลคนไข้นอก"),
                                         "10/03/2552", "Normal"}));
    // The total sits at sheet row 7, after C6 and C7 at rows 5 and 6. H7 has no cell type, so it
    // is stored as a number.
    const QList<QStringList> total = sheet::readSheet(path, 7, 7, 12);
    QCOMPARE(total.value(0).value(6), th(u"รวมจำนวนเงินห"));
    QCOMPARE(total.value(0).value(7), QStringLiteral("1300"));
    QCOMPARE(xlsxCells(path).value("H7").type, QString());   // a number
    QCOMPARE(xlsxCellStyle(path, "H5").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "H5").align, QStringLiteral("right"));
    for (const char *centred : {"A5", "B5", "C5", "G5"})
        QCOMPARE(xlsxCellStyle(path, centred).align, QStringLiteral("center"));
    QCOMPARE(xlsxCellStyle(path, "D5").align, QStringLiteral("left"));

    // Nothing found: the header stays, row 1 is emptied, the message has its blank.
    type(w.get(), "edtDate_berg_Month", "12/2540");
    // A month without claims. The header row stays in place.
    click(w.get(), "btnSelect");
    QCOMPARE(s.said(), QStringList{th(u"ไม่พบข้อมูลที่ต้องการ ")});
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->cell(1, 0), th(u"เลขที่ใบเบิก"));
    QCOMPARE(grid->rowTexts(1), QStringList(12));
}

// At the central level the first listing covers the first faculty by code
// until every faculty is chosen.
void TestRegisters::claimRegisterWindowAtCentralLevel()
{
    ReportFixture f;
    seedClaims(f);
    f.session.entryMode = "HQ";
    Script s;
    auto w = f.open<TfrmRep_Berg_Doc_ID>();
    QVERIFY(!find<QGroupBox>(w.get(), "GroupBox2")->isHidden());
    // The combo starts on AG, the first faculty by code, and the first listing covers only AG: C5
    // plus the total.
    QCOMPARE(find<QComboBox>(w.get(), "cmbFact_Code")->currentText(), th(u"AG คณะเกษตร"));
    click(w.get(), "btnSelect");
    ReportGrid *grid = find<ReportGrid>(w.get(), "StringGrid1");
    QCOMPARE(grid->dataRowCount(), 2);
    QCOMPARE(grid->cell(1, 1), QStringLiteral("C5"));
    // Every faculty disables the combo. RadioButton15 enables the kind combo, and choosing
    // in-patient leaves only C2.
    choose(w.get(), "RadioButton4");
    QVERIFY(!find<QComboBox>(w.get(), "cmbFact_Code")->isEnabled());
    choose(w.get(), "RadioButton15");
    QComboBox *kind = find<QComboBox>(w.get(), "cmbHealth_In_Out_t");
    QVERIFY(kind->isEnabled());
    kind->setCurrentIndex(kind->findText(th(u"1 ค่ารักษาพยาบาลคนไข้ใน")));
    click(w.get(), "btnSelect");
    QCOMPARE(grid->dataRowCount(), 2);
    QCOMPARE(grid->cell(1, 1), QStringLiteral("C2"));
    click(w.get(), "btnExp_Excel");
    shot(w.get(), "claim_register_hq");
    // The export titles show today's entry and claim dates, every faculty and the chosen kind.
    const QList<QStringList> sheet = sheet::readSheet(grid->lastExport(), 1, 1, 12);
    QCOMPARE(sheet.value(1).value(0), th(u"วันที่บันทึกข้อมูล : 05/10/2566"));
    QCOMPARE(sheet.value(1).value(3), th(u"วันที่เบิก : 05/10/2566"));
    QCOMPARE(sheet.value(2).value(0), th(u"หน่วยงาน : ทั้งหมด"));
    QCOMPARE(sheet.value(2).value(7), th(u"ชนิดใบเบิก : ค่ารักษาพยาบาลคนไข้ใน"));
    QVERIFY(s.said().isEmpty());
}

namespace {

// Summaries: S1 (A) with an out- and an in-patient claim, S2 paid, S3 of AG
// withdrawn, S4 sent a month earlier.
void seedSummaries(ReportFixture &f)
{
    // S1 to S3 get no sent date and are found by today's day criteria, and edtSent_date2 shows
    // today; S4 passes its own date.
    seedClaims(f);
    // C1 (kind 0) and C2 (kind 1) make S1 appear as two register lines.
    f.summary("HQ2567/000001SC", {"C1", "C2"}, "SC", "A");
    f.summary("HQ2567/000002SC", {"C6"}, "SC", "P");
    f.summary("HQ2567/000003AG", {"C5"}, "AG", "C");
    f.summary("HQ2567/000004SC", {"C7"}, "SC", "A", "30/09/2566");
}

} // namespace

// Each found entry is a control number and a patient kind. Statuses map A to active, P to paid and
// C to cancelled.
void TestRegisters::summaryRegister_data()
{
    QTest::addColumn<SummaryRegisterCriteria>("criteria");
    QTest::addColumn<QStringList>("found");   // summary id + kind
    const DateCriterion today{DatePart::Day, kToday};
    const auto make = [](DateCriterion d, std::optional<QString> fact, SS status,
                         std::optional<QString> kind = {}) { return SummaryRegisterCriteria{d, fact, status, kind}; };
    QTest::newRow("all of today, one line per patient kind")
        << make(today, {}, SS::All) << QStringList{"HQ2567/000001SC 0", "HQ2567/000001SC 1", "HQ2567/000002SC 0",
                                                   "HQ2567/000003AG 0"};
    QTest::newRow("normal") << make(today, {}, SS::Active) << QStringList{"HQ2567/000001SC 0", "HQ2567/000001SC 1"};
    QTest::newRow("cancelled") << make(today, {}, SS::Cancelled) << QStringList{"HQ2567/000003AG 0"};
    QTest::newRow("paid") << make(today, {}, SS::Paid) << QStringList{"HQ2567/000002SC 0"};
    QTest::newRow("normal and paid, never cancelled")
        << make(today, {}, SS::ActiveOrPaid) << QStringList{"HQ2567/000001SC 0", "HQ2567/000001SC 1",
                                                          "HQ2567/000002SC 0"};
    QTest::newRow("typed faculty") << make(today, QString("AG"), SS::All) << QStringList{"HQ2567/000003AG 0"};
    QTest::newRow("one kind") << make(today, {}, SS::All, QString("1")) << QStringList{"HQ2567/000001SC 1"};
    // Only S4 was sent in that month, and its claim C7 gives kind E.
    QTest::newRow("by month") << make({DatePart::Month, "09/2566"}, {}, SS::All) << QStringList{"HQ2567/000004SC E"};
    // Every date with SC and active status: S1's two lines and S4. Paid S2 and AG's S3 are left
    // out.
    QTest::newRow("every date") << make({DatePart::All, {}}, QString("SC"), SS::Active)
                                << QStringList{"HQ2567/000001SC 0", "HQ2567/000001SC 1", "HQ2567/000004SC E"};
}

void TestRegisters::summaryRegister()
{
    QFETCH(SummaryRegisterCriteria, criteria);
    QFETCH(QStringList, found);
    ReportFixture f;
    seedSummaries(f);
    QStringList got;
    // Each line is identified by its control number plus its kind, separated by one space.
    for (const SummaryRegisterLine &l : ListSummaryRegister(f.db, criteria))
        got << l.summaryId + ' ' + l.kind;
    QCOMPARE(got, found);
}

void TestRegisters::summaryRegisterWindow()
{
    ReportFixture f;
    seedSummaries(f);
    f.session.entryMode = "FC";   // the register does not read it
    Script s;
    auto w = f.open<TfrmRep_Sum_Doc_Con>();
    // Opening state: RadioButton1 and RadioButton4 checked, the faculty and month boxes disabled,
    // the sum at 0, and the detail panel hidden.
    QVERIFY(find<QRadioButton>(w.get(), "RadioButton1")->isChecked());
    QVERIFY(find<QRadioButton>(w.get(), "RadioButton4")->isChecked());
    QVERIFY(!find<QLineEdit>(w.get(), "edtFact_Code")->isEnabled());
    QVERIFY(!find<QLineEdit>(w.get(), "edtSent_Month")->isEnabled());
    QCOMPARE(find<QLineEdit>(w.get(), "edtSum_mon1")->text(), QStringLiteral("0"));
    QVERIFY(find<QWidget>(w.get(), "Panel2")->isHidden());

    click(w.get(), "btnSelect");
    ReportGrid *list = find<ReportGrid>(w.get(), "StringGrid1");
    // Four lines and no total row; the total goes to edtSum_mon1 instead.
    QCOMPARE(list->dataRowCount(), 4);
    QCOMPARE(list->rowTexts(3), (QStringList{"3", "HQ2567/000002SC", "SC", th(u"คณะวิทยาศาสตร์"),
                                             th(u"ค่ารักษาพยาบาลคนไข้นอก"), "600.00", "'05/10/2566", "P",
                                             th(u"ทำใบสำคัญจ่ายแล้ว")}));
    // Status text is empty for status A (row 1) but filled for cancelled S3 (row 4).
    QCOMPARE(list->cell(8, 1), QString());
    QCOMPARE(list->cell(8, 4), th(u"ยกเลิก"));
    // Sum of all four lines, cancelled included: 100 + 200.5 + 600 + 500 = 1,400.50.
    QCOMPARE(find<QLineEdit>(w.get(), "edtSum_mon1")->text(), QStringLiteral("1,400.50"));

    shot(w.get(), "summary_register_list");
    // The claims of the first summary, then its document printed again.
    list->selectDataRow(1);
    // The detail view follows the selected list row.
    click(w.get(), "btnShow_Datail");
    QVERIFY(!find<QWidget>(w.get(), "Panel2")->isHidden());
    QCOMPARE(find<QLineEdit>(w.get(), "edtSent_HQ_Doc_ID")->text(), QStringLiteral("HQ2567/000001SC"));
    QCOMPARE(find<QLineEdit>(w.get(), "edtSent_date2")->text(), kToday);
    // The detail holds both claims of S1, although the selected line is its kind-0 line: 100 +
    // 200.5 = 300.50.
    QCOMPARE(find<StringGrid>(w.get(), "StringGrid2")->dataRowCount(), 2);
    QCOMPARE(find<QLineEdit>(w.get(), "edtSum_Select")->text(), QStringLiteral("300.50"));
    shot(w.get(), "summary_register_detail");

    // A listing that finds nothing keeps the list, and the reprint still
    // acts on the row shown.
    choose(w.get(), "RadioButton5");
    // RadioButton5 enables the faculty box, and XX matches no summary.
    type(w.get(), "edtFact_Code", "XX");
    click(w.get(), "btnSelect");
    // This window's message goes to prompt.messages, without the trailing blank used by the other
    // registers.
    QCOMPARE(s.prompt.messages, QStringList{th(u"ไม่พบข้อมูลที่ต้องการ")});
    // The failed listing leaves the old list and its sum untouched.
    QCOMPARE(list->dataRowCount(), 4);
    QCOMPARE(find<QLineEdit>(w.get(), "edtSum_mon1")->text(), QStringLiteral("1,400.50"));
    // The reprint uses row 1, still shown, and hides the detail panel. It opens one preview whose
    // first page holds the kind heading, the control number, the faculty and both claims.
    click(w.get(), "btnPrin_Doc_Con");
    QVERIFY(find<QWidget>(w.get(), "Panel2")->isHidden());
    QCOMPARE(s.preview.shown().size(), size_t(1));
    const QStringList texts = report::pageTexts(s.preview.lastPages().at(0));
    QVERIFY2(texts.contains(th(u"สรุปใบเบิก -ค่ารักษาพยาบาลคนไข้นอก")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(th(u"เลขที่ควบคุมใบเบิก : HQ2567/000001SC")));
    QVERIFY(texts.contains(th(u"คณะวิทยาศาสตร์(SC)")));
    QVERIFY(texts.contains(QStringLiteral("C1")) && texts.contains(QStringLiteral("C2")));
    // Saves the reprint pages as a PDF only when REPORT_SHOTS names a directory.
    if (const QString dir = qEnvironmentVariable("REPORT_SHOTS"); !dir.isEmpty())
        report::savePdf(s.preview.lastPages(), QDir(dir).filePath(QStringLiteral("summary_reprint.pdf")));

    // The export carries the criteria and the list.
    choose(w.get(), "RadioButton13");
    // RadioButton13 is chosen after the listing, yet the export's titles show its status choice
    // and the typed XX. This export reads its criteria at export time, while its rows are the list
    // still shown.
    click(w.get(), "btnExp_Excel");
    const QString path = list->lastExport();
    QCOMPARE(xlsxWorkbookSheetName(path), th(u"พนักงาน"));
    const QList<QStringList> sheet = sheet::readSheet(path, 1, 1, 9);
    QCOMPARE(sheet.value(0).value(0), th(u"รายงานสรุปใบเบิกสวัสดิการ ฯ"));
    QCOMPARE(sheet.value(1).value(0), th(u"วันที่ส่งข้อมูล :05/10/2566"));
    QCOMPARE(sheet.value(1).value(4), th(u"รหัสคณะ : XX"));
    QCOMPARE(sheet.value(2).value(0), th(u"ประเภทใบเบิก : ปกติและใบสำคัญจ่าย"));
    QCOMPARE(sheet.value(2).value(4), th(u"ชนิดใบเบิก : ทั้งหมด "));
    QCOMPARE(sheet.value(3), kSummaryRegisterHeaders);
    // Sheet row 7 is the third list line, with the raw amount and the date without apostrophe.
    QCOMPARE(sheet.value(6), (QStringList{"3", "HQ2567/000002SC", "SC", th(u"คณะวิทยาศาสตร์"),
                                         th(u"ค่ารักษาพยาบาลคนไข้นอก"), "600", "05/10/2566", "P",
                                         th(u"ทำใบสำคัญจ่ายแล้ว")}));
    QCOMPARE(xlsxCellStyle(path, "F5").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    for (const char *centred : {"A5", "B5", "C5", "E5", "G5", "H5"})
        QCOMPARE(xlsxCellStyle(path, centred).align, QStringLiteral("center"));

    // The date group's frame: all three boxes emptied, the year box enabled.
    choose(w.get(), "RadioButton11");
    // RadioButton11 switches the date group to the year box.
    QVERIFY(find<QLineEdit>(w.get(), "edtSent_Year")->isEnabled());
    QVERIFY(!find<QLineEdit>(w.get(), "edtSent_date")->isEnabled());
    QVERIFY(s.prompt.errors.isEmpty());
}

WELFARE_DB_TEST_MAIN(TestRegisters)
#include "tst_registers.moc"
