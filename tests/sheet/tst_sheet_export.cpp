// The spreadsheet template, checked in the file's own XML and by reading it back.
#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"

#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

using namespace welfare::sheet;

namespace {

// Returns the bytes of one member of the package, or an empty array when the archive will not open
// or has no such member. Callers check for empty before parsing.
QByteArray entry(const QString& xlsx, const char* name)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            // The buffer is sized from zip_stat's uncompressed size, so one zip_fread fills it.
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(z);
    return out;
}

// Attributes (and text) of every element with this name, in document order.
struct Element {
    QXmlStreamAttributes attributes;
    QString text;
    // Gives an empty string for an absent attribute, so a missing attribute compares unequal
    // instead of failing.
    QString attr(const char* name) const { return attributes.value(QLatin1String(name)).toString(); }
};

// Matches the local name, so prefixed elements count too. readElementText consumes up to the
// element's end, so a same-named element nested inside one already found is not listed on its own.
QList<Element> elements(const QByteArray& xml, const QString& name)
{
    QList<Element> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name) {
            Element e{r.attributes(), {}};
            e.text = r.readElementText(QXmlStreamReader::IncludeChildElements);
            out.append(e);
        }
    return out;
}

// Title, two subtitles and one header row put the header on row 4 and the data from row 5.
// printTitleRows stays at its default, which fileHoldsTheTemplate shows repeats rows 1 to 4.
SheetSpec registerSpec(const QString& dir)
{
    SheetSpec sheetSpec;
    sheetSpec.title = QStringLiteral("ทะเบียนคุมเลขที่ใบเบิก");
    sheetSpec.subtitle1 = QStringLiteral("ส่วนงาน คณะวิทยาศาสตร์");
    sheetSpec.subtitle2 = QStringLiteral("ปีงบประมาณ 2567");
    sheetSpec.sheetName = QStringLiteral("ทะเบียน");
    sheetSpec.columns = {{QStringLiteral("ลำดับ"), ColumnKind::Text, 6, Qt::AlignHCenter},
                    {QStringLiteral("รหัส"), ColumnKind::Text, 12, Qt::AlignLeft},
                    {QStringLiteral("ชื่อ-นามสกุล"), ColumnKind::Text, 30, Qt::AlignLeft},
                    {QStringLiteral("จำนวนเงิน"), ColumnKind::Amount, 15, Qt::AlignRight}};
    sheetSpec.orientation = PageOrientation::Landscape;
    sheetSpec.directory = dir;
    return sheetSpec;
}

// The amount texts cover grouping commas, zero, a negative, an empty cell and a word. The code
// column has a leading zero and an empty cell, and the names hold an apostrophe and a double
// space.
const QList<QStringList> kRows{
    {"1", "00123", "นายบุหรี่ ที่นั้นทั้งหนี้", "1,234,567.50"},
    {"2", "12660002", "O'Neil-ทองคำ", "0.00"},
    {"3", "", "นางสาวกัญญา  ใฝ่ดี", "-12.5"},
    {"4", "X", "ไม่มีจำนวน", ""},
    {"5", "Y", "ข้อความในช่องเงิน", "ไม่ระบุ"},
};

} // namespace

class TestSheetExport : public QObject {
    Q_OBJECT
private slots:
    void readsBackTextsAndAmounts();
    void fileHoldsTheTemplate();
    void printTitlesCanBeLeftOut();
    void failureLeavesNoFile();
    void sheetName_data();
    void sheetName();
};

void TestSheetExport::readsBackTextsAndAmounts()
{
    QTemporaryDir dir;
    const QString path = exportSheet(registerSpec(dir.path()), kRows, OpenAfterExport::DoNotOpen);
    QVERIFY(path.startsWith(dir.path()));
    QVERIFY(path.endsWith(QStringLiteral(".xlsx")));
    // The title rows have text in column A only; their other cells read back empty.
    QCOMPARE(readSheet(path, 1, 1, 4).mid(0, 4),
             (QList<QStringList>{{"ทะเบียนคุมเลขที่ใบเบิก", "", "", ""},
                                 {"ส่วนงาน คณะวิทยาศาสตร์", "", "", ""},
                                 {"ปีงบประมาณ 2567", "", "", ""},
                                 {"ลำดับ", "รหัส", "ชื่อ-นามสกุล", "จำนวนเงิน"}}));
    // Amounts come back as numbers, texts as written, codes with their zeros.
    QCOMPARE(readSheet(path, 5, 1, 4),
             (QList<QStringList>{{"1", "00123", "นายบุหรี่ ที่นั้นทั้งหนี้", "1234567.5"},
                                 {"2", "12660002", "O'Neil-ทองคำ", "0"},
                                 {"3", "", "นางสาวกัญญา  ใฝ่ดี", "-12.5"},
                                 {"4", "X", "ไม่มีจำนวน", ""},
                                 {"5", "Y", "ข้อความในช่องเงิน", "ไม่ระบุ"}}));

    // A second export of the same report is a new file.
    const QString again = exportSheet(registerSpec(dir.path()), kRows, OpenAfterExport::DoNotOpen);
    // Two exports into the same directory must not overwrite each other: the names differ and the
    // first file is still there.
    QVERIFY(again != path);
    QVERIFY(QFileInfo::exists(path));
}

void TestSheetExport::fileHoldsTheTemplate()
{
    QTemporaryDir dir;
    const QString path = exportSheet(registerSpec(dir.path()), kRows, OpenAfterExport::DoNotOpen);
    const QByteArray styles = entry(path, "xl/styles.xml");
    const QByteArray sheet = entry(path, "xl/worksheets/sheet1.xml");
    const QByteArray workbook = entry(path, "xl/workbook.xml");
    QVERIFY(!styles.isEmpty() && !sheet.isEmpty() && !workbook.isEmpty());

    // Exactly one custom number format is written, the amount format.
    QCOMPARE(elements(styles, "numFmt").size(), 1);
    QCOMPARE(elements(styles, "numFmt")[0].attr("formatCode"), QStringLiteral("#,##0.00_);(#,##0.00)"));
    QStringList fills;
    for (const Element& e : elements(styles, "fgColor"))
        fills << e.attr("rgb");
    QVERIFY(fills.contains(QStringLiteral("FF9BCDE6")));
    QVERIFY(fills.contains(QStringLiteral("FFFFFFFF")));
    QStringList colours;
    for (const Element& e : elements(styles, "color"))
        colours << e.attr("rgb");
    QVERIFY(colours.contains(QStringLiteral("FF0C058F")));
    QStringList sizes;
    for (const Element& e : elements(styles, "sz"))
        sizes << e.attr("val");
    for (const char* s : {"16", "14", "12"})
        QVERIFY2(sizes.contains(QLatin1String(s)), s);
    const QList<Element> lefts = elements(styles, "left");
    const QList<Element> bottoms = elements(styles, "bottom");
    // This asks only for some thin left edge and some thin bottom edge among the border styles,
    // not for one border with all four.
    const bool thinAllRound = std::any_of(lefts.begin(), lefts.end(), [](const Element& e) { return e.attr("style") == u"thin"; })
                   && std::any_of(bottoms.begin(), bottoms.end(), [](const Element& e) { return e.attr("style") == u"thin"; });
    QVERIFY(thinAllRound);
    QStringList aligns;
    for (const Element& e : elements(styles, "alignment"))
        aligns << e.attr("horizontal");
    // centerContinuous centres a title across the columns that follow without merging them.
    for (const char* a : {"centerContinuous", "center", "right"})
        QVERIFY2(aligns.contains(QLatin1String(a)), a);

    const Element setup = elements(sheet, "pageSetup").value(0);
    QCOMPARE(setup.attr("paperSize"), QStringLiteral("9"));
    QCOMPARE(setup.attr("orientation"), QStringLiteral("landscape"));
    QVERIFY(setup.attr("pageOrder").isEmpty());   // down, then over
    const Element margins = elements(sheet, "pageMargins").value(0);
    // Margins are stored in inches, and multiplying by 72 gives points. So "left" must hold about
    // 20/72 ≈ 0.278.
    const auto points = [&](const char* a) { return qRound(margins.attr(a).toDouble() * 72); };
    QCOMPARE(points("left"), 20);
    QCOMPARE(points("right"), 20);
    QCOMPARE(points("top"), 70);
    QCOMPARE(points("bottom"), 45);
    QCOMPARE(points("header"), 20);
    QCOMPARE(points("footer"), 20);
    // &L and &R mark the left and right sections, &P is the page number and &N the page count.
    QCOMPARE(elements(sheet, "oddHeader").value(0).text, QStringLiteral("&LPage &P From &N&R(Emp001)"));
    const QString footer = elements(sheet, "oddFooter").value(0).text;
    // Only the left footer's presence is checked, not its text. On the right, &D and &T print the
    // date and time.
    QVERIFY(footer.startsWith(QStringLiteral("&L")) && footer.size() > 3);
    QVERIFY(footer.endsWith(QStringLiteral("&R&D &T")));
    // The spec widths 6, 12, 30 and 15 each read back one larger after rounding.
    QStringList widths;
    for (const Element& e : elements(sheet, "col"))
        widths << QString::number(qRound(e.attr("width").toDouble()));
    QCOMPARE(widths, (QStringList{"7", "13", "31", "16"}));   // Excel stores the padded width

    QCOMPARE(elements(workbook, "sheet").value(0).attr("name"), QStringLiteral("ทะเบียน"));
    const Element titles = elements(workbook, "definedName").value(0);
    // _xlnm.Print_Titles is the workbook name for rows repeated on every printed page, here rows 1
    // to 4.
    QCOMPARE(titles.attr("name"), QStringLiteral("_xlnm.Print_Titles"));
    QVERIFY2(titles.text.endsWith(QStringLiteral("!$1:$4")), qPrintable(titles.text));
}

void TestSheetExport::printTitlesCanBeLeftOut()
{
    QTemporaryDir dir;
    SheetSpec sheetSpec = registerSpec(dir.path());
    // With no print title rows, the workbook carries no defined name at all.
    sheetSpec.printTitleRows.reset();
    sheetSpec.orientation = PageOrientation::Portrait;
    const QString path = exportSheet(sheetSpec, kRows, OpenAfterExport::DoNotOpen);
    QVERIFY(elements(entry(path, "xl/workbook.xml"), "definedName").isEmpty());
    QCOMPARE(elements(entry(path, "xl/worksheets/sheet1.xml"), "pageSetup").value(0).attr("orientation"),
             QStringLiteral("portrait"));
}

// This overload takes a callback that fills the next row and returns whether there is one; here it
// throws on row 1001. The exception must come out unchanged and leave no file behind, hidden
// temporaries included.
void TestSheetExport::failureLeavesNoFile()
{
    QTemporaryDir dir;
    SheetSpec sheetSpec = registerSpec(dir.path());
    // The caller's rows fail part-way (a lost database connection).
    int produced = 0;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, exportSheet(sheetSpec, [&](QStringList& row) {
        if (++produced > 1000)
            throw std::runtime_error("connection lost");
        row = {QString::number(produced), "x", "y", "1"};
        return true;
    }, OpenAfterExport::DoNotOpen));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

    // A directory that does not exist is reported as SheetExportError, not created.
    sheetSpec.directory = dir.filePath(QStringLiteral("missing"));
    QVERIFY_THROWS_EXCEPTION(SheetExportError, exportSheet(sheetSpec, kRows, OpenAfterExport::DoNotOpen));
}

void TestSheetExport::sheetName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kept") << "ทะเบียน" << "ทะเบียน";
    // Each of / [ ] : * ? becomes an underscore, so "[HQ]:*?" turns into "_HQ____".
    QTest::newRow("forbidden characters") << "สรุป 1/2567 [HQ]:*?" << "สรุป 1_2567 _HQ____";
    // A name longer than 31 characters is cut to 31.
    QTest::newRow("too long") << QString(40, u'ก') << QString(31, u'ก');
    QTest::newRow("quotes at the ends") << "'ชื่อ'" << "ชื่อ";
    // An empty name falls back to "Sheet1".
    QTest::newRow("empty") << "" << "Sheet1";
}

void TestSheetExport::sheetName()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QCOMPARE(sheetNameFrom(given), expected);
}

QTEST_MAIN(TestSheetExport)
#include "tst_sheet_export.moc"
