// The band sequencer, masks and expressions, asserted on the page model.
#include "report/BandSequencer.h"
#include "report/Expression.h"
#include "report/LayoutFile.h"
#include "report/Preview.h"
#include "report/ReportLayout.h"
#include "report/RowSource.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace welfare::report;

namespace {

// Fixed print time passed through RunOptions, so the date-time footer can be rebuilt with
// systemDateTimeText(kNow) and compared exactly.
const QDateTime kNow(QDate(2024, 1, 15), QTime(9, 30, 0));
// No forced digit before the point, so a zero amount prints as ".00", as the mask and fieldText
// rows expect.
const QString kMask = QStringLiteral("#,###.00");

// A control summary as the faculty windows print it: page number, title,
// ruled column header, one group per claim, one detail per patient, a
// summary linked to the detail band and a print-date footer.
ReportLayout controlSummary()
{
    // Boxes are {x, y, width, height} in millimetres relative to their band. The position checks
    // add a 10 mm page margin on top of them. The name QuickRep2 is what a preview reports as the
    // document name.
    ReportLayout layout(QStringLiteral("QuickRep2"));
    const TextFont f14{QStringLiteral("AngsanaUPC"), 14};
    const TextFont bold{QStringLiteral("AngsanaUPC"), 16, true};
    // These heights drive the arithmetic in summaryMovesToNextPage. Of a 277 mm printable height,
    // the page header (8), title (30), column header (8) and page footer (8) leave 223 mm on page
    // 1.
    layout.addBand(BandKind::PageHeader, 8)
        .addSysData(SysDataKind::PageNumber, QStringLiteral("หน้า  "), {150, 0, 40, 6}, f14, Qt::AlignRight);
    Band& title = layout.addBand(BandKind::Title, 30);
    title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("มหาวิทยาลัย"), {80, 0, 30, 8}, bold, Qt::AlignHCenter);
    title.addLabel(QStringLiteral("QL_Title"), QStringLiteral("สรุปใบเบิก"), {60, 10, 70, 8}, bold, Qt::AlignHCenter);
    // Empty caption, filled in by setCaption in emptyDataSet.
    title.addLabel(QStringLiteral("QL_Doc"), QString(), {120, 20, 70, 8}, bold, Qt::AlignRight);
    Band& columns = layout.addBand(BandKind::ColumnHeader, 8);
    columns.frameTop = columns.frameBottom = true;
    columns.addLabel(QStringLiteral("QRLabel2"), QStringLiteral("ลำดับ"), {0, 1, 12, 6}, f14);
    columns.addLabel(QStringLiteral("QRLabel3"), QStringLiteral("เลขที่ใบเบิก"), {15, 1, 30, 6}, f14);
    columns.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("จำนวนเงินที่เบิก"), {160, 1, 30, 6}, f14, Qt::AlignRight);
    // A 7 mm group header keyed on the claim number. Together with the 6 mm detail band, each
    // one-patient claim from claims() takes 13 mm.
    Band& group = layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 7);
    group.addField(QStringLiteral("Order_No"), {0, 0, 12, 6}, f14, Qt::AlignHCenter);
    group.addField(QStringLiteral("Berg_Doc_ID"), {15, 0, 30, 6}, f14);
    // Spacing around the plus signs is irregular, so the expression parser has to accept it as
    // written.
    group.addExpression(QStringLiteral("Adoquery1.Emp_Surname +Adoquery1.Emp_F_Name+'  '+ Adoquery1.Emp_L_Name"),
                        {50, 0, 80, 6}, f14);
    group.addField(QStringLiteral("M_Can_Berg"), {160, 0, 30, 6}, f14, Qt::AlignRight, kMask);
    // The name "Detail" is what the summary's linkBand refers to below.
    Band& detail = layout.addBand(BandKind::Detail, 6, QStringLiteral("Detail"));
    detail.addExpression(QStringLiteral("Adoquery1.Folk_name+'-'+  Adoquery1.EF_F_Name"), {60, 0, 80, 6}, f14);
    detail.addField(QStringLiteral("HM_Can_Berg"), {160, 0, 30, 6}, f14, Qt::AlignRight, kMask);
    Band& summary = layout.addBand(BandKind::Summary, 60);
    // Because of the link, the summary is only placed where one more detail band (6 mm) fits as
    // well as its own 60 mm. Otherwise it goes to a new page.
    summary.linkBand = QStringLiteral("Detail");
    summary.addLabel(QStringLiteral("QRLabel9"), QStringLiteral("รวมทั้งสิ้น"), {120, 0, 30, 6}, bold);
    // Lower-case data-set prefix. The sum covers HM_Can_Berg of every detail row, not only the
    // rows of one group.
    summary.addExpression(QStringLiteral("SUM(adoquery1.HM_Can_Berg)"), {160, 0, 30, 6}, bold, Qt::AlignRight, kMask);
    // Two rectangles 0.3 mm tall, one millimetre apart, drawn under the total's column.
    summary.addShape(ShapeKind::Rectangle, {160, 7, 30, 0.3});
    summary.addShape(ShapeKind::Rectangle, {160, 8, 30, 0.3});
    layout.addBand(BandKind::PageFooter, 8)
        .addSysData(SysDataKind::DateTime, QStringLiteral("วันที่พิมพ์  "), {0, 1, 60, 6}, f14);
    return layout;
}

// Claims of one patient each, numbered from 1.
QList<QVariantMap> claims(int count, double amount = 100)
{
    // Each row is its own claim. Order_No is i and Berg_Doc_ID is zero-padded to seven digits (i =
    // 3 gives "122567/0000003"). Both amounts equal amount, so n rows sum to n × amount. EF_F_Name
    // is empty, so the detail expression ends with "-".
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({{QStringLiteral("Order_No"), i},
                     {QStringLiteral("Berg_Doc_ID"), QStringLiteral("122567/%1").arg(i, 7, 10, QChar(u'0'))},
                     {QStringLiteral("Emp_Surname"), QStringLiteral("นาย")},
                     {QStringLiteral("Emp_F_Name"), QStringLiteral("สมชาย")},
                     {QStringLiteral("Emp_L_Name"), QStringLiteral("ใจดี")},
                     {QStringLiteral("M_Can_Berg"), amount},
                     {QStringLiteral("Folk_name"), QStringLiteral("ตนเอง")},
                     {QStringLiteral("EF_F_Name"), QString()},
                     {QStringLiteral("HM_Can_Berg"), amount}});
    return rows;
}

// Rows are moved into a ListRowSource and run with the fixed time, so every test sees the same
// date text.
PageModel run(const ReportLayout& layout, QList<QVariantMap> rows)
{
    ListRowSource source(std::move(rows));
    return runReport(layout, source, RunOptions{kNow});
}

QStringList columnHeadings()
{
    // Column header captions in band order, for comparing against page texts.
    return {QStringLiteral("ลำดับ"), QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("จำนวนเงินที่เบิก")};
}

} // namespace

// The slots cover three areas: mask and expression formatting, band sequencing on the page model,
// and reading rows and layouts from a database or JSON.
class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void mask_data();
    void mask();
    void fieldText_data();
    void fieldText();
    void expression_data();
    void expression();
    void badExpression_data();
    void badExpression();

    void sumRunsAcrossGroups();
    void summaryMovesToNextPage_data();
    void summaryMovesToNextPage();
    void groupHeaderNotRepeatedOnNewPage();
    void emptyDataSet();
    void singleBandPlanPrintsOnePagePerRow_data();
    void singleBandPlanPrintsOnePagePerRow();
    void captionKeptForNextPreview();
    void headerBandsSeeTheCurrentRow();
    void autoSizedBoxKeepsAnchoredEdge();

    void queryIsReadFromFirstRow();
    void layoutFromData();
    void badLayoutFile_data();
    void badLayoutFile();
};

void TestReportEngine::mask_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << kMask << ".00";
    QTest::newRow("half") << 0.5 << kMask << ".50";
    QTest::newRow("millions") << 1234567.5 << kMask << "1,234,567.50";
    QTest::newRow("thousand exactly") << 1000.0 << kMask << "1,000.00";
    QTest::newRow("negative") << -1234.5 << kMask << "-1,234.50";
    // 0.125 is exact in binary floating point, so this row checks half-up rounding itself rather
    // than representation noise.
    QTest::newRow("rounds half up") << 0.125 << kMask << ".13";
    // 999.996 rounds to 1000.00, so the thousands comma has to be placed after rounding, not
    // before.
    QTest::newRow("rounds to a new thousand") << 999.996 << kMask << "1,000.00";
    // -0.004 rounds to zero, and the expected text carries no minus sign.
    QTest::newRow("tiny negative is no minus") << -0.004 << kMask << ".00";
    QTest::newRow("forced digit") << 0.0 << "0.00" << "0.00";
    // kMoneyMask comes from the engine's header. Unlike kMask, it prints a zero as "0.00".
    QTest::newRow("money: a zero is 0.00") << 0.0 << kMoneyMask << "0.00";
    QTest::newRow("money: below one baht") << 0.5 << kMoneyMask << "0.50";
    QTest::newRow("money: thousands") << 1234567.5 << kMoneyMask << "1,234,567.50";
    QTest::newRow("no decimals") << 1234.6 << "#,##0" << "1,235";
    // With only optional decimals, 5.0 loses both its decimals and the point.
    QTest::newRow("optional decimals") << 5.0 << "#.##" << "5";
}

void TestReportEngine::mask()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // Calls formatMask directly, without running a report.
    QCOMPARE(formatMask(value, mask), expected);
}

// A data field with the summary's mask, through the whole engine.
void TestReportEngine::fieldText_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");   // empty: nothing printed
    QTest::newRow("floating") << "M_Can_Berg" << QVariant(1234567.5) << "1,234,567.50";
    // An integer QVariant still goes through the mask.
    QTest::newRow("integer") << "M_Can_Berg" << QVariant(0) << ".00";
    // The row's key is M_Can_Berg, so this passes only if column lookup ignores case.
    QTest::newRow("column named in other case") << "m_can_BERG" << QVariant(12.5) << "12.50";
    // Text values are printed as they are, not reformatted by the mask.
    QTest::newRow("text column unchanged") << "M_Can_Berg" << QVariant(QStringLiteral("1,200")) << "1,200";
    QTest::newRow("document number text") << "M_Can_Berg" << QVariant(QStringLiteral("122567/0000001")) << "122567/0000001";
    // A typed null double prints nothing, unlike a zero, which prints ".00".
    QTest::newRow("null prints nothing") << "M_Can_Berg" << QVariant(QMetaType(QMetaType::Double)) << "";
    QTest::newRow("missing column prints nothing") << "No_Such_Column" << QVariant(5.0) << "";
}

void TestReportEngine::fieldText()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    ReportLayout layout;
    Band& detail = layout.addBand(BandKind::Detail, 6);
    // The "[" label always prints, so the page exists and holds at least one text even when the
    // field prints nothing.
    detail.addLabel(QStringLiteral("L"), QStringLiteral("["), {0, 0, 5, 6});
    detail.addField(column, {10, 0, 30, 6}, {}, Qt::AlignRight, kMask);
    // The row holds only M_Can_Berg, whatever column name the test row asks for.
    const PageModel pages = run(layout, {{{QStringLiteral("M_Can_Berg"), value}}});
    QCOMPARE(pages.size(), size_t(1));
    const QStringList texts = pageTexts(pages[0]);
    QCOMPARE(texts, (expected.isEmpty() ? QStringList{"["} : QStringList{"[", expected}));
}

void TestReportEngine::expression_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("employee name")
        << "Adoquery1.Emp_Surname+Adoquery1.Emp_F_Name+'  ' + Adoquery1.Emp_L_Name" << "นายสมชาย  ใจดี";
    QTest::newRow("data set in other case")
        << "adoquery1.EF_Surname+Adoquery1.EF_F_Name+'  ' +Adoquery1.EF_L_Name" << "นางมาลี  ใจดี";
    QTest::newRow("relation with dash")
        << "Adoquery1.Folk_name+' - '+  Adoquery1.EF_Surname +Adoquery1.EF_F_Name" << "คู่สมรส - นางมาลี";
    QTest::newRow("literal first") << "'เรียน  คุณ'  +  Adoquery1.U_F_Name" << "เรียน  คุณสมหญิง";
    // The integer 7 is joined as the text "7"; no mask applies inside an expression.
    QTest::newRow("number joined as text") << "'ลำดับ  '  + Adoquery1.ID" << "ลำดับ  7";
    // Two single quotes inside a literal stand for one quote.
    QTest::newRow("doubled quote") << "'O''Neil'" << "O'Neil";
    // An unknown column contributes an empty string instead of failing.
    QTest::newRow("missing column adds nothing") << "Adoquery1.Nope+'-'+Adoquery1.Emp_L_Name" << "-ใจดี";
    // Leading whitespace before a lone column reference is accepted.
    QTest::newRow("lone column") << " Adoquery1.Section_Name" << "งานคลัง";
}

void TestReportEngine::expression()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // Shared row for every expression case; the data-set prefix is left out of the keys.
    const QVariantMap row{{"Emp_Surname", "นาย"}, {"Emp_F_Name", "สมชาย"}, {"Emp_L_Name", "ใจดี"},
                          {"EF_Surname", "นาง"}, {"EF_F_Name", "มาลี"}, {"EF_L_Name", "ใจดี"},
                          {"Folk_name", "คู่สมรส"}, {"U_F_Name", "สมหญิง"}, {"ID", 7},
                          {"Section_Name", "งานคลัง"}};
    ReportLayout layout;
    layout.addBand(BandKind::Detail, 6).addExpression(expression, {0, 0, 100, 6});
    const PageModel pages = run(layout, {row});
    QCOMPARE(pageTexts(pages.at(0)), QStringList{expected});
}

void TestReportEngine::badExpression_data()
{
    QTest::addColumn<QString>("expression");
    // Only the Adoquery1 prefix (in any case) is accepted, so a second data set is expected to be
    // an error.
    QTest::newRow("other data set") << "ADOQuery2.Emp_F_Name";
    QTest::newRow("unclosed quote") << "'abc";
    QTest::newRow("dangling plus") << "Adoquery1.A +";
    QTest::newRow("missing plus") << "Adoquery1.A Adoquery1.B";
    QTest::newRow("unclosed SUM") << "SUM(Adoquery1.P_Money";
    // Whitespace only counts as an invalid expression.
    QTest::newRow("empty") << "  ";
}

void TestReportEngine::badExpression()
{
    QFETCH(QString, expression);
    ReportLayout layout;
    layout.addBand(BandKind::Detail, 6).addExpression(expression, {0, 0, 100, 6});
    // The error is expected as a LayoutError thrown when the report runs.
    QVERIFY_THROWS_EXCEPTION(LayoutError, run(layout, claims(1)));
}

// The claim-form plan: a group per claim with a footer showing SUM, which
// is never reset, so the second footer carries both claims.
void TestReportEngine::sumRunsAcrossGroups()
{
    ReportLayout layout(QStringLiteral("QuickRep1"));
    layout.addBand(BandKind::Title, 20).addLabel(QStringLiteral("QRLabel1"), QStringLiteral("ใบเบิก"), {0, 0, 50, 8});
    // The third argument names the group footer band declared below as "Totals".
    layout.addGroupHeader(QStringLiteral("Adoquery1.Berg_Doc_ID"), 8, QStringLiteral("Totals"))
        .addField(QStringLiteral("Berg_Doc_ID"), {0, 0, 40, 6});
    layout.addBand(BandKind::Detail, 6).addField(QStringLiteral("P_Money"), {100, 0, 30, 6}, {}, Qt::AlignRight, kMask);
    Band& footer = layout.addBand(BandKind::GroupFooter, 10, QStringLiteral("Totals"));
    footer.addLabel(QStringLiteral("QRLabel2"), QStringLiteral("รวม"), {60, 0, 20, 6});
    footer.addExpression(QStringLiteral("SUM(Adoquery1.P_Money)"), {100, 0, 30, 6}, {}, Qt::AlignRight, kMask);
    footer.addField(QStringLiteral("Berg_Doc_ID"), {140, 0, 40, 6});

    // Group A1 sums 100.25 + 200 = 300.25. Because SUM is never reset, B2's footer shows 300.25 +
    // 1000 = 1,300.25.
    const QList<QVariantMap> rows{{{"Berg_Doc_ID", "A1"}, {"P_Money", 100.25}},
                                  {{"Berg_Doc_ID", "A1"}, {"P_Money", 200}},
                                  {{"Berg_Doc_ID", "B2"}, {"P_Money", 1000}}};
    const PageModel pages = run(layout, rows);
    QCOMPARE(pages.size(), size_t(1));
    // Each footer shows its own group's last row next to the running total.
    QCOMPARE(pageTexts(pages[0]),
             (QStringList{"ใบเบิก", "A1", "100.25", "200.00", "รวม", "300.25", "A1",
                          "B2", "1,000.00", "รวม", "1,300.25", "B2"}));
}

void TestReportEngine::summaryMovesToNextPage_data()
{
    QTest::addColumn<int>("claimCount");
    QTest::addColumn<int>("extraPatients");
    QTest::addColumn<int>("pageCount");
    // Page 1 has 223 mm between column header and page footer; each claim
    // takes 13 mm, each further patient 6 mm, and the summary needs its own
    // 60 mm plus 6 mm for the detail band it is linked to.
    QTest::newRow("summary still fits") << 12 << 0 << 1;
    // 13 claims take 169 mm, and 169 + 66 = 235 > 223, so the summary moves to page 2.
    QTest::newRow("summary pushed over") << 13 << 0 << 2;
    // 156 + 6 = 162 mm still fits the extra patient. The summary alone would fit too (162 + 60 =
    // 222), but with its linked 6 mm it needs 228 > 223, so it moves.
    QTest::newRow("only the linked band does not fit") << 12 << 1 << 2;
}

void TestReportEngine::summaryMovesToNextPage()
{
    QFETCH(int, claimCount);
    QFETCH(int, extraPatients);
    QFETCH(int, pageCount);
    QList<QVariantMap> rows = claims(claimCount, 100);
    for (int i = 0; i < extraPatients; ++i)
        rows.append(rows.constLast());
    const ReportLayout layout = controlSummary();
    const PageModel pages = run(layout, rows);
    QCOMPARE(int(pages.size()), pageCount);
    // SUM covers every detail row, so each extra patient adds another 100.
    const QString total = formatMask(100.0 * (claimCount + extraPatients), kMask);
    const QString footer = QStringLiteral("วันที่พิมพ์  ") + systemDateTimeText(kNow);
    const Page& last = pages.back();
    const QStringList texts = pageTexts(last);
    // On whichever page ends the report, the last three texts are the total label, the total and
    // the print-date footer.
    QCOMPARE(texts.mid(texts.size() - 3), (QStringList{"รวมทั้งสิ้น", total, footer}));
    if (pageCount == 2) {
        // Page header and column header come first on the new page, and
        // nothing of the claims follows them.
        QCOMPARE(texts, (QStringList{"หน้า  2"} + columnHeadings() + QStringList{"รวมทั้งสิ้น", total, footer}));
        const TextItem* label = findText(last, QStringLiteral("รวมทั้งสิ้น"));
        // Top margin 10 + page header 8 + column header 8. The 30 mm title is printed only on page
        // 1.
        QCOMPARE(label->box.top(), 10.0 + 8 + 8);
        // The first page still ends with its own footer.
        QCOMPARE(pageTexts(pages[0]).constLast(), footer);
        QVERIFY(!findText(pages[0], QStringLiteral("รวมทั้งสิ้น")));
    }
    // The page footer sits at the bottom of every page.
    for (const Page& page : pages)
        QCOMPARE(findText(page, QStringLiteral("วันที่พิมพ์"), true)->box.top(), 297.0 - 10 - 8 + 1);
}

void TestReportEngine::groupHeaderNotRepeatedOnNewPage()
{
    // One claim followed by 60 more patients of the same claim, each with a distinct EF_F_Name so
    // they can be told apart.
    QList<QVariantMap> rows = claims(1);
    for (int i = 0; i < 60; ++i) {
        QVariantMap patient = rows.front();
        patient[QStringLiteral("EF_F_Name")] = QStringLiteral("คนที่%1").arg(i + 2);
        rows.append(patient);
    }
    const ReportLayout layout = controlSummary();
    const PageModel pages = run(layout, rows);
    // The single group needs 7 + 61 × 6 = 373 mm, more than page 1's 223 mm, so the details
    // continue on page 2.
    QCOMPARE(pages.size(), size_t(2));
    const QStringList second = pageTexts(pages[1]);
    // Page 2 opens with the page header and column headings only.
    QCOMPARE(second.mid(0, 4), QStringList{"หน้า  2"} + columnHeadings());
    QVERIFY(!second.contains(QStringLiteral("122567/0000001")));
    // The first text after the headings is a continuing detail row, not the group header.
    QVERIFY(second.at(4).startsWith(QStringLiteral("ตนเอง-คนที่")));
    QCOMPARE(pageTexts(pages[0]).count(QStringLiteral("122567/0000001")), 1);
}

void TestReportEngine::emptyDataSet()
{
    ReportLayout layout = controlSummary();
    // Fills the empty QL_Doc label of the title band.
    layout.setCaption(QStringLiteral("QL_Doc"), QStringLiteral("เลขที่ควบคุมใบเบิก : HQ2567/00000112"));
    // With no rows, the title, headers, summary and page footer still print. The group header and
    // detail bands do not, and SUM over nothing prints ".00".
    const PageModel pages = run(layout, {});
    QCOMPARE(pages.size(), size_t(1));
    QCOMPARE(pageTexts(pages[0]),
             (QStringList{"หน้า  1", "มหาวิทยาลัย", "สรุปใบเบิก", "เลขที่ควบคุมใบเบิก : HQ2567/00000112"}
                 + columnHeadings()
                 + QStringList{"รวมทั้งสิ้น", ".00", QStringLiteral("วันที่พิมพ์  ") + systemDateTimeText(kNow)}));

    layout.setPrintIfEmpty(false);
    // With print-if-empty turned off, an empty data set yields no pages at all.
    QVERIFY(run(layout, {}).empty());
}

void TestReportEngine::singleBandPlanPrintsOnePagePerRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one voucher") << 1;
    QTest::newRow("three vouchers") << 3;
}

void TestReportEngine::singleBandPlanPrintsOnePagePerRow()
{
    QFETCH(int, rows);
    ReportLayout layout(QStringLiteral("QuickRep2"));
    // 277 mm is the full printable height, so each detail row fills a page by itself.
    Band& detail = layout.addBand(BandKind::Detail, 277);
    detail.addField(QStringLiteral("PVR_NO"), {0, 0, 60, 8});
    detail.addShape(ShapeKind::Rectangle, {0, 100, 190, 40}, PenStyle::Solid, Fill::Silver);
    QList<QVariantMap> data;
    for (int i = 1; i <= rows; ++i)
        data.append({{QStringLiteral("PVR_NO"), QStringLiteral("PVR2567/0000%1").arg(i)}});
    const PageModel pages = run(layout, data);
    QCOMPARE(int(pages.size()), rows);
    for (int i = 0; i < rows; ++i) {
        QCOMPARE(pageTexts(pages[size_t(i)]), QStringList{QStringLiteral("PVR2567/0000%1").arg(i + 1)});
        // The rectangle is added after the field, so it is the page's last item. Fill::Silver is
        // expected to paint as 0xC0C0C0.
        QCOMPARE(std::get<RectItem>(pages[size_t(i)].items.back()).fill, QColor(0xC0, 0xC0, 0xC0));
    }
}

// Fields in the page header, title and column header print the row the data
// set stands on: the first row on page 1, the row that opens a later page.
void TestReportEngine::headerBandsSeeTheCurrentRow()
{
    ReportLayout layout(QStringLiteral("QuickRep1"));
    layout.addBand(BandKind::PageHeader, 8).addField(QStringLiteral("Berg_Doc_ID"), {0, 0, 60, 6});
    layout.addBand(BandKind::Title, 8).addField(QStringLiteral("Emp_F_Name"), {0, 0, 60, 6});
    layout.addBand(BandKind::Detail, 100).addField(QStringLiteral("M_Can_Berg"), {0, 0, 60, 6}, {}, Qt::AlignLeft, kMask);
    const PageModel pages = run(layout, claims(3));
    // Page 1 holds the 8 mm page header, the 8 mm title and two 100 mm details (216 mm). A third
    // detail would need 316 mm, more than the 277 mm available, so row 3 opens page 2.
    QCOMPARE(pages.size(), size_t(2));
    QCOMPARE(pageTexts(pages[0]), (QStringList{"122567/0000001", "สมชาย", "100.00", "100.00"}));
    // Page 2's header shows row 3, and the title is not repeated.
    QCOMPARE(pageTexts(pages[1]), (QStringList{"122567/0000003", "100.00"}));
    // Without rows the fields print nothing.
    QCOMPARE(pageTexts(run(layout, {})[0]), QStringList{});
}

void TestReportEngine::captionKeptForNextPreview()
{
    ReportLayout layout = controlSummary();
    // Records the pages, settings and document name of each preview instead of showing a window.
    RecordingPreview recorder;
    // The label is named QL_Title; the lower-case name is expected to find it.
    layout.setCaption(QStringLiteral("ql_title"), QStringLiteral("สรุป-คนไข้ใน"));
    ListRowSource first(claims(1));
    preview(layout, first, &recorder, RunOptions{kNow});
    ListRowSource second(claims(2));
    // The second preview reuses the layout, so the caption must survive the first run.
    preview(layout, second, &recorder, RunOptions{kNow});

    QCOMPARE(recorder.shown().size(), size_t(2));
    for (const auto& shown : recorder.shown()) {
        QVERIFY(findText(shown.pages.at(0), QStringLiteral("สรุป-คนไข้ใน")));
        QCOMPARE(shown.settings, layout.printSettings());
        QCOMPARE(shown.documentName, QStringLiteral("QuickRep2"));
    }
    QCOMPARE(layout.caption(QStringLiteral("QL_Title")), QStringLiteral("สรุป-คนไข้ใน"));
    // An unknown label name is rejected with LayoutError.
    QVERIFY_THROWS_EXCEPTION(LayoutError, layout.setCaption(QStringLiteral("QL_Missing"), QString()));
}

void TestReportEngine::autoSizedBoxKeepsAnchoredEdge()
{
    // A single claim of 1234.5 prints "1,234.50" in the group header and the detail.
    const PageModel pages = run(controlSummary(), claims(1, 1234.5));
    const Page& page = pages.at(0);
    const TextItem* amount = findText(page, QStringLiteral("1,234.50"));
    QVERIFY(amount);
    // The masked text is narrower than its 30 mm box. The right-aligned box shrinks toward its
    // right edge at 10 + 160 + 30 = 200 mm.
    QCOMPARE(amount->box.right(), 10.0 + 160 + 30);    // right-aligned: right edge fixed
    QVERIFY(amount->box.width() > 3 && amount->box.width() < 30);
    const TextItem* number = findText(page, QStringLiteral("หน้า  1"));
    QCOMPARE(number->box.right(), 10.0 + 150 + 40);
    // Order_No "1" is centred in a 12 mm box at x 0, so its centre must stay at 10 + 6 = 16 mm
    // after shrinking.
    const TextItem* order = findText(page, QStringLiteral("1"));
    QVERIFY(qAbs(order->box.center().x() - (10.0 + 6)) < 1e-9);  // centred stays centred
}

void TestReportEngine::queryIsReadFromFirstRow()
{
    // A named connection, so it can be removed at the end without touching the default one.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("report-rows"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE T_PAY_Health (Berg_Doc_ID TEXT, M_Can_Berg REAL)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T_PAY_Health VALUES ('A1', 1500.5), ('A2', 0), ('A3', 20)")));
        // Column names come back in lower case, while the layout asks for M_Can_Berg and
        // ADOQUERY1.M_CAN_BERG, so lookup has to ignore case.
        QVERIFY(q.exec(QStringLiteral("SELECT berg_doc_id, m_can_berg FROM T_PAY_Health ORDER BY 1")));
        while (q.next()) {}   // the window used the query before printing
        ReportLayout layout;
        layout.addBand(BandKind::Detail, 6).addField(QStringLiteral("M_Can_Berg"), {0, 0, 30, 6}, {}, Qt::AlignRight, kMask);
        layout.addBand(BandKind::Summary, 6).addExpression(QStringLiteral("SUM(ADOQUERY1.M_CAN_BERG)"), {0, 0, 30, 6}, {}, Qt::AlignLeft, kMask);
        // q sits past its last row here. The source is expected to start again from the first row.
        SqlQueryRowSource source(q);
        const PageModel pages = runReport(layout, source, RunOptions{kNow});
        // 1500.5 + 0 + 20 = 1520.5. The zero row prints ".00".
        QCOMPARE(pageTexts(pages.at(0)), (QStringList{"1,500.50", ".00", "20.00", "1,520.50"}));

        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM T_PAY_Health ORDER BY 1")));
        // The forward-only query is advanced twice before the source is built.
        q.next();
        q.next();
        SqlQueryRowSource forward(q);
        // Four texts again: three amounts and the total.
        QCOMPARE(pageTexts(runReport(layout, forward, RunOptions{kNow}).at(0)).size(), 4);
    }
    db.close();
    // Dropping the last QSqlDatabase handle before removeDatabase avoids Qt's warning that the
    // connection is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("report-rows"));
}

void TestReportEngine::layoutFromData()
{
    // Covers every item type the loader reads. The group header names its footer "Foot" through
    // the "footer" key.
    const QByteArray json = R"J({
      "name": "QuickRep1",
      "bands": [
        {"kind": "title", "height": 20, "items": [
          {"type": "label", "name": "QL_Head", "caption": "หัวเรื่อง", "rect": [0, 0, 190, 8],
           "font": {"face": "AngsanaUPC", "size": 20, "bold": true}, "align": "center"}]},
        {"kind": "groupHeader", "name": "Group", "height": 8, "expression": "adoquery1.Berg_Doc_ID", "footer": "Foot",
         "items": [{"type": "field", "column": "Berg_Doc_ID", "rect": [0, 0, 40, 6]}]},
        {"kind": "detail", "name": "Detail", "height": 6, "items": [
          {"type": "field", "column": "P_Money", "mask": "#,###.00", "rect": [150, 0, 40, 6], "align": "right"}]},
        {"kind": "groupFooter", "name": "Foot", "height": 10, "frameTop": true, "items": [
          {"type": "expression", "expression": "SUM(Adoquery1.P_Money)", "mask": "#,###.00", "rect": [150, 0, 40, 6], "align": "right"},
          {"type": "shape", "shape": "horizontalLine", "pen": "dot", "rect": [0, 8, 190, 1]}]},
        {"kind": "pageFooter", "height": 8, "items": [
          {"type": "sysdata", "data": "pageNumber", "prefix": "หน้า  ", "rect": [150, 0, 40, 6], "align": "right"}]}
      ]})J";
    ReportLayout layout = layoutFromJson(json);
    // Replaces the label's caption from the file by name.
    layout.setCaption(QStringLiteral("QL_Head"), QStringLiteral("ใบเบิกเงินสวัสดิการ"));
    // Both rows share claim A1: 10 + 5.5 = 15.50 appears once in the footer.
    const PageModel pages = run(layout, {{{"Berg_Doc_ID", "A1"}, {"P_Money", 10}},
                                         {{"Berg_Doc_ID", "A1"}, {"P_Money", 5.5}}});
    QCOMPARE(pages.size(), size_t(1));
    QCOMPARE(pageTexts(pages[0]),
             (QStringList{"ใบเบิกเงินสวัสดิการ", "A1", "10.00", "5.50", "15.50", "หน้า  1"}));
    const TextItem* head = findText(pages[0], QStringLiteral("ใบเบิกเงินสวัสดิการ"));
    QVERIFY(head->font.bold);
    QCOMPARE(head->font.pointSize, 20.0);
    // Any line item drawn with the dotted pen from "pen": "dot" passes.
    const auto dotted = std::find_if(pages[0].items.begin(), pages[0].items.end(), [](const PageItem& i) {
        const auto* l = std::get_if<LineItem>(&i);
        return l && l->pen == PenStyle::Dot;
    });
    QVERIFY(dotted != pages[0].items.end());
}

void TestReportEngine::badLayoutFile_data()
{
    QTest::addColumn<QByteArray>("json");
    // The text is not valid JSON at all.
    QTest::newRow("not json") << QByteArray("{bands: ");
    QTest::newRow("unknown band kind") << QByteArray(R"J({"bands": [{"kind": "banner", "height": 5}]})J");
    // The summary links to a band name that does not exist.
    QTest::newRow("unknown link") << QByteArray(R"J({"bands": [{"kind": "summary", "height": 5, "link": "Nowhere"}]})J");
    // The "footer" key points at a detail band instead of a group footer.
    QTest::newRow("footer is no group footer")
        << QByteArray(R"J({"bands": [{"kind": "detail", "name": "D", "height": 5},
                                    {"kind": "groupHeader", "height": 5, "expression": "Adoquery1.X", "footer": "D"}]})J");
    QTest::newRow("bad expression")
        << QByteArray(R"J({"bands": [{"kind": "detail", "height": 5, "items": [
                          {"type": "expression", "expression": "SUM(", "rect": [0,0,1,1]}]}]})J");
    // A links to B and B links back to A.
    QTest::newRow("link cycle")
        << QByteArray(R"J({"bands": [{"kind": "detail", "name": "A", "height": 5, "link": "B"},
                                    {"kind": "summary", "name": "B", "height": 5, "link": "A"}]})J");
    // Label names are compared ignoring case, so "L1" and "l1" clash.
    QTest::newRow("label name twice")
        << QByteArray(R"J({"bands": [{"kind": "title", "height": 5, "items": [
                          {"type": "label", "name": "L1", "rect": [0,0,1,1]},
                          {"type": "label", "name": "l1", "rect": [0,0,1,1]}]}]})J");
}

void TestReportEngine::badLayoutFile()
{
    QFETCH(QByteArray, json);
    // Every case is expected to fail while loading, before any report runs.
    QVERIFY_THROWS_EXCEPTION(LayoutError, layoutFromJson(json));
}

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
