// The template's report layouts: two header rows with spans, count cells,
// lines under chosen rows, title width, and a cancelled export.
#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

using namespace welfare::sheet;

namespace {

// Works as entry does in the export test: one member's bytes, or empty on any failure.
QByteArray part(const QString &xlsx, const char *name)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0)
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    zip_discard(z);
    return out;
}

// The top and bottom line styles of a cell ("" for none).
QPair<QString, QString> lines(const QString &xlsx, const QString &ref)
{
    // Three steps: the cell's s attribute gives its style index (0 if the cell or attribute is
    // missing), cellXfs maps that index to a borderId, and the borderId picks the border whose top
    // and bottom styles are returned.
    int style = 0;
    QXmlStreamReader cells(part(xlsx, "xl/worksheets/sheet1.xml"));
    while (!cells.atEnd())
        if (cells.readNext() == QXmlStreamReader::StartElement && cells.name() == u"c"
            && cells.attributes().value(QLatin1String("r")) == ref)
            style = cells.attributes().value(QLatin1String("s")).toInt();
    QList<QPair<QString, QString>> borders;
    QList<int> xfBorder;
    QXmlStreamReader r(part(xlsx, "xl/styles.xml"));
    bool inXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        // Every border element starts a new entry, so entry n matches borderId n.
        if (r.isStartElement() && r.name() == u"border")
            borders.append(QPair<QString, QString>());
        if (r.isStartElement() && (r.name() == u"top" || r.name() == u"bottom") && !borders.isEmpty()) {
            const QString s = r.attributes().value(QLatin1String("style")).toString();
            (r.name() == u"top" ? borders.last().first : borders.last().second) = s;
        }
        // Only xf elements inside cellXfs are counted, since cellStyleXfs also holds xf elements
        // with their own numbering.
        if (r.isStartElement() && r.name() == u"cellXfs")
            inXfs = true;
        if (r.isEndElement() && r.name() == u"cellXfs")
            inXfs = false;
        if (inXfs && r.isStartElement() && r.name() == u"xf")
            xfBorder << r.attributes().value(QLatin1String("borderId")).toInt();
    }
    // An index out of range gives an empty pair, which reads as no lines.
    return borders.value(xfBorder.value(style));
}

SheetSpec sampleSheet(const QString &dir)
{
    SheetSpec s;
    s.title = QStringLiteral("ประวัติการเบิก");
    s.sheetName = QStringLiteral("พนักงาน");
    s.directory = dir;
    // The Count column is what asks for the whole-number format that rowRules checks.
    s.columns = {{QStringLiteral("เลขที่"), ColumnKind::Text, 10, Qt::AlignHCenter},
                 {QStringLiteral("คน"), ColumnKind::Count, 8, Qt::AlignRight},
                 {QStringLiteral("เงิน"), ColumnKind::Amount, 12, Qt::AlignRight}};
    return s;
}

// Two data rows, a subtotal and a grand total go to rows 5 to 8. "1,200" tests grouping in the
// count column.
const QList<QStringList> kRows{{"A1", "1,200", "10.50"}, {"A2", "3", "20.00"}, {"รวม", "1,203", "30.50"},
                               {"รวมทั้งสิ้น", "", "30.50"}};

} // namespace

class TestSheetLayout : public QObject {
    Q_OBJECT
private slots:
    void rowRules_data();
    void rowRules();
    void secondHeaderRow();
    void cancelledExportLeavesNothing();
};

void TestSheetLayout::rowRules_data()
{
    QTest::addColumn<bool>("rowLines");
    QTest::addColumn<QStringList>("bottoms");   // line under data rows 5 to 8
    // rowLines puts a thin line under every data row. The other layout draws lines only where
    // ruleBelow and lastRowRule say.
    QTest::newRow("house template") << true << QStringList{"thin", "thin", "thin", "thin"};
    QTest::newRow("history layout") << false << QStringList{"", "thin", "", "double"};
}

void TestSheetLayout::rowRules()
{
    QFETCH(bool, rowLines);
    QFETCH(QStringList, bottoms);
    QTemporaryDir dir;
    SheetSpec s = sampleSheet(dir.path());
    s.rowLines = rowLines;
    if (!rowLines) {
        // ruleBelow gets the data row's index counted from zero, so row 1 is sheet row 6.
        // lastRowRule gives the last row, sheet row 8, a double line.
        s.ruleBelow = [](qsizetype row) { return row == 1 ? RowRule::Thin : RowRule::None; };
        s.lastRowRule = RowRule::Double;
    }
    const QString path = exportSheet(s, kRows, OpenAfterExport::DoNotOpen);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(lines(path, QStringLiteral("B%1").arg(5 + i)).second, bottoms[i]);
    // The header row keeps its thin bottom line in both layouts.
    QCOMPARE(lines(path, "B4").second, QStringLiteral("thin"));
    // Grouping commas are gone on reading back, because "1,200" is stored as the number 1200.
    QCOMPARE(readSheet(path, 5, 1, 3), (QList<QStringList>{{"A1", "1200", "10.5"}, {"A2", "3", "20"},
                                                           {"รวม", "1203", "30.5"}, {"รวมทั้งสิ้น", "", "30.5"}}));
    QVERIFY(part(path, "xl/styles.xml").contains("formatCode=\"#,##0;(#,##0)\""));
}

void TestSheetLayout::secondHeaderRow()
{
    QTemporaryDir dir;
    SheetSpec s = sampleSheet(dir.path());
    s.secondHeader = {QString(), QStringLiteral("จำนวนคน"), QStringLiteral("จำนวนเงิน ")};
    s.columns[1].header = QStringLiteral("คนไข้นอก");
    s.columns[2].header = QString();
    // The first span must become the merge A4:A5, and no merge may start at B4.
    s.headerSpans = {{0, 0, 1, 2}, {0, 1, 2, 1}};
    s.titleColumns = 2;
    const QString path = exportSheet(s, kRows, OpenAfterExport::DoNotOpen);
    const QByteArray sheet = part(path, "xl/worksheets/sheet1.xml");
    QVERIFY(sheet.contains("<mergeCell ref=\"A4:A5\"/>"));
    QVERIFY(!sheet.contains("<mergeCell ref=\"B4"));
    // With B as the key, reading stops at the grand total row, whose count cell is empty. A5,
    // under the merge, reads empty.
    QCOMPARE(readSheet(path, 4, 2, 3),
             (QList<QStringList>{{"เลขที่", "คนไข้นอก", ""}, {"", "จำนวนคน", "จำนวนเงิน "}, {"A1", "1200", "10.5"},
                                 {"A2", "3", "20"}, {"รวม", "1203", "30.5"}}));   // B8 is empty
}

void TestSheetLayout::cancelledExportLeavesNothing()
{
    QTemporaryDir dir;
    SheetSpec s = sampleSheet(dir.path());
    qsizetype told = 0;
    // Returning false cancels the export. It stops at 500 rows written, and told staying at 500
    // shows that no call comes after the refusal.
    s.progress = [&](qsizetype written) {
        told = written;
        return written < 500;
    };
    qsizetype n = 0;
    // The source could give 5000 rows. Cancelling must throw SheetExportCancelled and leave the
    // directory empty.
    QVERIFY_THROWS_EXCEPTION(SheetExportCancelled, exportSheet(s, [&](QStringList &row) {
        row = {QString::number(++n), "1", "2.00"};
        return n <= 5000;
    }, OpenAfterExport::DoNotOpen));
    QCOMPARE(told, qsizetype(500));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestSheetLayout)
#include "tst_sheet_layout.moc"
