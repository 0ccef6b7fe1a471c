// The credit-line enquiries: the in-patient balance enquiry with its
// statement, and one employee's claim history with its sheet.
#include "ControlPlaces.h"
#include "ReportFixture.h"
#include "SpreadsheetProgram.h"
#include "reports/BalanceService.h"
#include "reports/BalanceStatement.h"
#include "reports/Q_Hospital.h"
#include "report/PagePainter.h"
#include "reports/Query_Health.h"
#include "ui/StringGrid.h"

#include <QDateEdit>

using namespace welfare;
using namespace welfare::test;

namespace {

// The employee written by ReportFixture's constructor. Every helper below writes for this
// employee.
const QString kHq = QStringLiteral("HQ2566/000001");

void detail(ReportFixture &f, const QString &claim, int folk, double amount)
{
    // Health_In_Out_t is always '0' here, whatever the claim's kind. The amount fills both M_Berg
    // and HM_Can_Berg.
    OwnerOf(f.db).exec(QStringLiteral("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, Health_In_Out_t, M_Berg, "
                             "HM_Can_Berg) VALUES (?, ?, ?, '0', ?, ?)"),
              {claim, QString::number(folk), kHq, amount, amount});
}

void claim(ReportFixture &f, const QString &id, const QString &type, const QString &date, const QString &status,
           const QString &kind = QStringLiteral("0"))
{
    // Only id, type, date, status and kind vary. The amount stays 100 and the faculty stays SC.
    ClaimRow c;
    c.id = id;
    c.type = type;
    c.dateBerg = date;
    c.status = status;
    c.kind = kind;
    f.claim(c);
}

void creditLine(ReportFixture &f, double limit, double used, double flexben, double copay = 0, double copayUsed = 0)
{
    // Writes the credit-line row for year 2567 only; copay and copay used default to 0.
    OwnerOf(f.db).exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, M_Flexben, "
                             "Fact_T_Copay, Fact_U_Copay) VALUES (?, '2567', ?, ?, ?, ?, ?)"),
              {kHq, limit, used, flexben, copay, copayUsed});
}

} // namespace

// Each slot builds its own ReportFixture, so no test sees another's rows.
class TestBalance : public QObject {
    Q_OBJECT
private slots:
    void balanceWithoutCreditLine_data();
    void balanceWithoutCreditLine();
    void balanceFromCreditLine();
    void historyRows();
    void hospitalEnquiryAndStatement_data();
    void hospitalEnquiryAndStatement();
    void historyWindowAndSheet();
};

// Expected texts when no credit-line row exists. The hospital enquiry shows two decimals and the
// history shows none; type 3 shows words in place of a figure.
void TestBalance::balanceWithoutCreditLine_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("hospital");
    QTest::addColumn<QString>("history");
    QTest::newRow("type 1") << "1" << "200,000.00" << "200,000";
    QTest::newRow("type 2") << "2" << "20,000.00" << "20,000";
    QTest::newRow("type 3") << "3" << "ไม่จำกัดวงเงิน" << "ไม่มีวงเงิน";
}

void TestBalance::balanceWithoutCreditLine()
{
    QFETCH(QString, type);
    QFETCH(QString, hospital);
    QFETCH(QString, history);
    ReportFixture f;
    const BalanceTexts h = HospitalBalance(f.db, kHq, "2567", type);
    QCOMPARE((QStringList{h.m1, h.flexben, h.m2, h.m3, h.copay1, h.copay2, h.copay3}),
             (QStringList{hospital, "0.00", "0.00", hospital, "0.00", "0.00", "0.00"}));
    const BalanceTexts q = HistoryBalance(f.db, kHq, "2567", type);
    // With nothing used, the remainder m3 equals the credit m1.
    QCOMPARE((QStringList{q.m1, q.flexben, q.m2, q.m3}), (QStringList{history, "0", "0", history}));
}

void TestBalance::balanceFromCreditLine()
{
    ReportFixture f;
    // Worked numbers: 20,000 − 15,000 used − 5,000 flexben leaves m3 at 0.00, and copay 3,000 −
    // 1,200.50 leaves 1,799.50.
    creditLine(f, 20000, 15000, 5000, 3000, 1200.5);
    const BalanceTexts h = HospitalBalance(f.db, kHq, "2567", "2");
    QCOMPARE((QStringList{h.m1, h.flexben, h.m2, h.m3, h.copay1, h.copay2, h.copay3}),
             (QStringList{"20,000.00", "5,000.00", "15,000.00", "0.00", "3,000.00", "1,200.50", "1,799.50"}));
    // A type "3" employee has no limit to show, whatever the row holds.
    const BalanceTexts q = HistoryBalance(f.db, kHq, "2567", "3");
    QCOMPARE((QStringList{q.m1, q.flexben, q.m2, q.m3}), (QStringList{"ไม่มีวงเงิน", "5,000.00", "15,000.00", "ไม่มีวงเงิน"}));
    // The credit-line row is for 2567 only, so a 2566 enquiry for type 1 falls back to the full
    // 200,000.
    QCOMPARE(HospitalBalance(f.db, kHq, "2566", "1").m3, QStringLiteral("200,000.00"));
}

// One row per patient; only open or sent medical and in-patient claims,
// by month then day; the children's total stands in column 7.
void TestBalance::historyRows()
{
    ReportFixture f;
    claim(f, "FAE2", "FAE", "03/10/2566", "FC");
    detail(f, "FAE2", 0, 100);
    detail(f, "FAE2", 5, 40.5);
    claim(f, "HPE1", "HPE", "20/01/2567", "HQ", "1");
    detail(f, "HPE1", 6, 1000);
    // A lowercase "fc" status still counts: this claim is the first row expected below.
    claim(f, "FAE3", "FAE", "02/01/2567", "fc");
    detail(f, "FAE3", 4, -20);   // an excess larger than the patient's amount
    // These types are left out of the history, as is the "NO" status claim that follows.
    for (const char *other : {"COP1", "EDU1", "OTH1", "OVM1"}) {
        claim(f, other, QString::fromLatin1(other).left(3), "01/01/2567", "FC");
        detail(f, other, 0, 7);
    }
    claim(f, "FAE9", "FAE", "01/01/2567", "NO");
    detail(f, "FAE9", 0, 9);
    const QList<QStringList> rows = HistoryRows(ClaimHistory(f.db, kHq, "2567"));
    // The order is month then day: 02/01 and 20/01 come before 03/10. FAE2 has two patients, so it
    // gives two rows. Column 7 of the total is −20 + 40.50 + 1,000 = 1,020.50, and the grand total
    // is 100 + 1,020.50 = 1,120.50. The leading ' on the dates keeps them as text in the sheet.
    const QList<QStringList> expected{
        {"1", "FAE3", "คนไข้นอก", "0.00", "0.00", "0.00", "0.00", "-20.00", "0.00", "0.00", "'02/01/2567", "คณะ"},
        {"2", "HPE1", "คนไข้ใน", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1,000.00", "'20/01/2567", "มหาวิทยาลัย"},
        {"3", "FAE2", "คนไข้นอก", "100.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "'03/10/2566", "คณะ"},
        {"4", "FAE2", "คนไข้นอก", "0.00", "0.00", "0.00", "0.00", "0.00", "40.50", "0.00", "'03/10/2566", "คณะ"},
        {"", "", "รวม", "100.00", "0.00", "0.00", "0.00", "1,020.50", "", "", "", ""},
        {"", "", "", "", "", "", "รวมทั้งสิ้น", "1,120.50", "", "", "", ""},
    };
    QCOMPARE(rows, expected);
    // An empty history still yields a total row, with zeros.
    QCOMPARE(HistoryRows({}).first()[3], QStringLiteral("0.00"));
}

void TestBalance::historyWindowAndSheet()
{
    ExportHome home;
    ReportFixture f;
    // This has no WHERE clause, but only the constructor's employee exists at this point. Type 2
    // gives the 20,000 credit checked below.
    f.db.exec("UPDATE T_Emp_Gov_Histry SET Emp_H_Type = '2', Emp_SSN = '3100500123456', Emp_Position = ?",
              {th(u"นักวิชาการ")});
    f.db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
              "VALUES (?, '4', ?, ?, ?, '15/06/2550')",
              {kHq, th(u"ด.ช."), th(u"ก้อง"), th(u"ใจดี")});
    claim(f, "FAE1", "FAE", "03/10/2566", "FC");
    detail(f, "FAE1", 0, 100);
    detail(f, "FAE1", 4, 50);
    creditLine(f, 20000, 150, 0);
    Script s;
    auto w = f.open<TfrmQuery_Health>();
    // The search matches on the first-name prefix. Column 7 of the result grid holds HQ_ID.
    click(w.get(), "btnSelect_Name");
    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สม"));
    click(w.get(), "btnSelect");
    auto *search = find<StringGrid>(w.get(), "StringGrid2");
    QCOMPARE(search->cell(7, 1), kHq);
    search->selectDataRow(1);
    click(w.get(), "btnOk2");
    QCOMPARE(find<QLineEdit>(w.get(), "edtEmp_Name")->text(), th(u"นายสมชาย ใจดี"));
    QCOMPARE(find<QLineEdit>(w.get(), "edtT_U_H")->text(), QStringLiteral("20,000"));
    // 20,000 − 150 used − 0 flexben = 19,850.00.
    QCOMPARE(find<QLineEdit>(w.get(), "edtM3")->text(), QStringLiteral("19,850.00"));
    auto *grid = find<StringGrid>(w.get(), "StringGrid1");
    // The header, two patient rows, the total and the grand total make 5 rows. Row 3 is the total,
    // and its column 7 is the child's 50.00.
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->cell(7, 3), QStringLiteral("50.00"));

    // The comma expression waits only when the folder is set, so the window has painted before it
    // is grabbed.
    if (!qEnvironmentVariableIsEmpty("WELFARE_SAMPLE_DIR") && (QTest::qWait(200), true))
        w->grab().save(qEnvironmentVariable("WELFARE_SAMPLE_DIR") + "/Query_Health.png");
    click(w.get(), "btnShow_Flok");
    QCOMPARE(find<QLineEdit>(w.get(), "edtEF_F_Name_4")->text(), th(u"ก้อง"));
    // The stored 15/06/2550 is a Buddhist-era date: 2550 − 543 = 2007.
    QCOMPARE(find<QDateEdit>(w.get(), "edtEF_Birthday4")->date(), QDate(2007, 6, 15));
    // Birthdays read in the Buddhist era; children not registered show none.
    const auto birthdays = [&w] {
        QStringList out;
        for (const char *name : {"edtEF_Birthday4", "edtEF_Birthday5", "edtEF_Birthday6"})
            out << find<QDateEdit>(w.get(), name)->text().trimmed();
        return out;
    };
    QCOMPARE(birthdays(), (QStringList{"15/06/2550", "", ""}));
    QCOMPARE(find<QLineEdit>(w.get(), "edtM_Pay4")->text(), QStringLiteral("20,000"));

    const QString path = w->btnExp_Excel2Click();
    QCOMPARE(xlsxWorkbookSheetName(path), QStringLiteral("พนักงาน"));
    CheckOpensInSpreadsheetProgram(path, QStringLiteral("FAE1"));
    // back[4] is sheet row 5, the first claim. Its amounts come back as "100" and "0" because the
    // cells are numbers.
    const QList<QStringList> back = sheet::readSheet(path, 1, 1, 12);
    QCOMPARE(back[1][0], th(u"รายงานประวัติการเบิกค่ารักษาพยาบาล ณ วันที่ 5 ตุลาคม พ.ศ.2566"));
    QCOMPARE(back[2][0], th(u"รหัสประจำตัวพนักงาน : 00123  ชื่อ-นามสกุล :นายสมชาย ใจดี  ตำแหน่ง :นักวิชาการ"));
    QCOMPARE(back[3], kHistoryHeaders);
    QCOMPARE(back[4].mid(1, 4), (QStringList{"FAE1", th(u"คนไข้นอก"), "100", "0"}));
    QCOMPARE(back[4][10], QStringLiteral("03/10/2566"));   // kept as text
    QCOMPARE(xlsxCells(path).value("K5").type, QStringLiteral("inlineStr"));
    QCOMPARE(xlsxCellStyle(path, "D5").format, QStringLiteral("#,##0.00_);(#,##0.00)"));
    QCOMPARE(xlsxCellStyle(path, "C5").align, QStringLiteral("center"));
    QVERIFY(xlsxPart(path, "xl/workbook.xml").contains("$1:$5"));
    QCOMPARE(xlsxOrientation(path), QStringLiteral("landscape"));
    // Line styles under rows 5 (first claim), 6 (last claim) and 8 (last row).
    const QByteArray styles = xlsxPart(path, "xl/styles.xml");
    QVERIFY(styles.contains("<bottom style=\"double\">"));
    const auto cells = xlsxCells(path);
    // D5 is the first claim, D6 the last claim, D7 the total and D8 the grand total. The total
    // shares the first claim's style.
    QVERIFY(cells.value("D6").style != cells.value("D5").style);
    QVERIFY(cells.value("D8").style != cells.value("D6").style);
    QVERIFY(cells.value("D7").style == cells.value("D5").style);

    // The next employee, without children, shows no birthday of the last one's.
    f.employee("HQ9", "00900", th(u"นาง"), th(u"สมศรี"), th(u"ไร้บุตร"), "SC", "");
    click(w.get(), "btnSelect_Name");
    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สมศรี"));
    click(w.get(), "btnSelect");
    // The same search grid is reused for the second lookup.
    search->selectDataRow(1);
    click(w.get(), "btnOk2");
    click(w.get(), "btnShow_Flok");
    QCOMPARE(birthdays(), (QStringList{"", "", ""}));
}

void TestBalance::hospitalEnquiryAndStatement_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("credit");      // edtT_U_H, and edtM1 / edtM3 without a credit line
    QTest::addColumn<QString>("printed");     // "สิทธิในการเบิกวงเงิน" on the statement
    QTest::newRow("type 1") << "1" << "200,000.00" << "200,000.00";
    // For type 3 the enquiry shows words, but the statement prints 20,000.00.
    QTest::newRow("type 3") << "3" << "ไม่จำกัดวงเงิน" << "20,000.00";
}

// Any faculty's employee; without a credit line the type's credit is both
// credit and remainder; the statement carries the boxes as shown.
void TestBalance::hospitalEnquiryAndStatement()
{
    QFETCH(QString, type);
    QFETCH(QString, credit);
    QFETCH(QString, printed);
    ReportFixture f;
    // This faculty code matches none of the fixture's faculties, yet the search still lists
    // employees of every faculty.
    f.session.userFactCode = QStringLiteral("40");
    f.db.exec("UPDATE T_Emp_Gov_Histry SET Emp_H_Type = ?, Emp_SSN = '3100500123456', Emp_Position = ?",
              {type, th(u"นักวิชาการเงินและบัญชีชำนาญการพิเศษ")});
    f.employee("HQ2", "00200", th(u"นาง"), th(u"กานดา"), th(u"มีสุข"), "AG", "");
    f.employee("HQ3", "00300", th(u"นาย"), th(u"เก่า"), th(u"ลาออก"), "AG", "");
    // With status 'R', HQ3 drops out of the search. That leaves two rows, HQ2 (กานดา) before kHq
    // (สมชาย) in name order.
    f.db.exec("UPDATE T_Emp_Gov_Histry SET Emp_Status = 'R' WHERE HQ_ID = 'HQ3'");
    Script s;
    auto w = f.open<TfrmQ_Hospital>();
    auto *grid = find<StringGrid>(w.get(), "StringGrid2");
    // An empty name lists every active employee of every faculty, by name.
    click(w.get(), "btnSelect");
    QCOMPARE(s.prompt.messages, QStringList());
    QCOMPARE(grid->dataRowCount(), 2);
    QCOMPARE((QStringList{grid->cell(7, 1), grid->cell(7, 2)}), (QStringList{"HQ2", kHq}));
    find<QLineEdit>(w.get(), "edtEmp_F_Name")->setText(th(u"สมชาย"));
    click(w.get(), "btnSelect");
    QCOMPARE(grid->cell(8, 1), QStringLiteral("SC"));
    grid->selectDataRow(1);
    // Button places are recorded before the balance opens, so any move can be detected afterwards.
    const auto closed = ButtonPlaces(*w);
    click(w.get(), "btnOk2");
    // The balance opens beside the search without moving its buttons.
    QCOMPARE(MovedButtons(closed, ButtonPlaces(*w)), QStringList());
    const auto text = [&](const char *name) { return find<QLineEdit>(w.get(), name)->text(); };
    QCOMPARE((QStringList{text("edtT_U_H"), text("edtM1"), text("edtMFlexBen"), text("edtM2"), text("edtM3"),
                          text("edtCo_Pay1"), text("edtFact_Name")}),
             (QStringList{credit, credit, "0.00", "0.00", credit, "0.00", th(u"คณะวิทยาศาสตร์")}));

    if (!qEnvironmentVariableIsEmpty("WELFARE_SAMPLE_DIR") && (QTest::qWait(200), true))
        w->grab().save(qEnvironmentVariable("WELFARE_SAMPLE_DIR") + "/Q_Hospital-" + type + ".png");
    // The fixed clock 2023-10-05 14:05:09 appears as 05/10/2566 (2023 + 543) with the time
    // 14:05:09, and also in the document name.
    f.db.setClock(MakeFixedClock(QDateTime(QDate(2023, 10, 5), QTime(14, 5, 9))));
    click(w.get(), "btnPrint_Res");
    QVERIFY2(s.prompt.errors.isEmpty(), qPrintable(s.prompt.errors.join(" | ")));
    QCOMPARE(s.preview.shown().size(), size_t(1));
    // Saved or printed under the document, the employee and the day.
    QCOMPARE(s.preview.shown().front().documentName, th(u"ใบแสดงยอดคงเหลือ 00123 05-10-2566"));
    const report::PageModel &pages = s.preview.shown().front().pages;
    QCOMPARE(pages.size(), size_t(1));
    const QStringList texts = report::pageTexts(pages[0]);
    for (const QString &expected : {th(u"ใบแสดงยอดคงเหลือ สวัสดิการค่ารักษาพยาบาล"), th(u"นายสมชาย  ใจดี"), QStringLiteral("00123"),
                                    QStringLiteral("3100500123456"), th(u"คณะวิทยาศาสตร์"), printed,
                                    th(u"ยอดวงเงินในปี : 2567"), th(u"วันที่ประมวลผล :05/10/2566    : เวลา 14:05:09 น."),
                                    th(u"ยอดวงเงิน CO-Pay ในปี : 2567")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // For type 1, "200,000.00" appears as credit, remainder and printed right, so 3 times. For
    // type 3 the words appear twice, since the printed right is a separate figure.
    QCOMPARE(texts.count(credit), type == "1" ? 3 : 2);   // credit and remainder (and the printed right)

    // A copy to look at.
    if (!qEnvironmentVariableIsEmpty("WELFARE_SAMPLE_DIR"))
        report::savePdf(pages, qEnvironmentVariable("WELFARE_SAMPLE_DIR") + "/balance-statement-" + type + ".pdf");
}

WELFARE_DB_TEST_MAIN(TestBalance)
#include "tst_balance.moc"
