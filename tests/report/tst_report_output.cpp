// Painting, PDF, printing and the preview window.
#include "report/PagePainter.h"
#include "report/Preview.h"
#include "report/PreviewWindow.h"
#include "report/RowSource.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

using namespace welfare::report;

namespace {

// Builds pages directly, in page millimetres: a bold text box at (20, 20) 100 × 10 holding the
// page number, a line across y = 35 from x 20 to 190, and a dotted, silver-filled rectangle
// spanning 20–190 × 40–70.
PageModel numberedPages(int count)
{
    PageModel pages;
    for (int i = 1; i <= count; ++i) {
        Page page;
        page.items.emplace_back(TextItem{{20, 20, 100, 10}, QStringLiteral("หน้าที่ %1 ทั้ง หนี้ บุหรี่").arg(i),
                                         TextFont{QStringLiteral("AngsanaUPC"), 20, true}, Qt::AlignLeft, QColor()});
        page.items.emplace_back(LineItem{{20, 35}, {190, 35}});
        page.items.emplace_back(RectItem{{20, 40, 170, 30}, PenStyle::Dot, 0.2, QColor(0xC0, 0xC0, 0xC0)});
        pages.push_back(std::move(page));
    }
    return pages;
}

// Counts page objects. Matching "/Type /Page" only when a newline, CR, space, slash or ">" follows
// keeps "/Type /Pages" out of the count. Returns -1 for a file that cannot be opened or does not
// start with "%PDF".
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    if (!data.startsWith("%PDF"))
        return -1;
    return int(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page ")
               + data.count("/Type /Page/") + data.count("/Type /Page>"));
}

// Counts the rows the report has read so far.
class CountingRows : public ListRowSource {
public:
    using ListRowSource::ListRowSource;
    // first() repositions on row one, so the count restarts at 1 rather than accumulating.
    bool first() override { read = 1; return ListRowSource::first(); }
    bool next() override { ++read; return ListRowSource::next(); }
    int read = 0;
};

// An 8 mm page header with a page number, a 10 mm detail per row and a summary summing n. With 100
// rows this spans several pages.
ReportLayout numberedRowsLayout()
{
    ReportLayout layout(QStringLiteral("Rows"));
    layout.addBand(BandKind::PageHeader, 8).addSysData(SysDataKind::PageNumber, QStringLiteral("หน้า "), {150, 0, 40, 7});
    layout.addBand(BandKind::Detail, 10).addField(QStringLiteral("n"), {0, 0, 50, 7});
    layout.addBand(BandKind::Summary, 10).addExpression(QStringLiteral("SUM(ADOQuery1.n)"), {0, 0, 50, 7});
    return layout;
}

QList<QVariantMap> numberedRows(int count)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({{QStringLiteral("n"), i}});
    return rows;
}

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void paintsInkWhereTheModelSays();
    void savesEveryPageAsPdf();
    void pdfToUnwritablePlaceFails();
    void pagesStreamOneByOne();
    void pageRange_data();
    void pageRange();
    void printsChosenPagesAndCopies();
    void cancelStopsPrinting();
    void settingsRoundTripThroughPrinter();
    void previewWindowNavigatesAndZooms();
    void previewKeepsSettingsOfLayout();
    void previewFitsTheScreen();
    void printDateIsBuddhistEra_data();
    void printDateIsBuddhistEra();
    void fileNamesFromDocumentNumbers_data();
    void fileNamesFromDocumentNumbers();
};

void TestReportOutput::paintsInkWhereTheModelSays()
{
    const PageModel pages = numberedPages(1);
    const double pxPerMm = 4;
    // 840 × 1188 px is A4 (210 × 297 mm) at 4 px per mm.
    QImage image(QSize(840, 1188), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(pages[0], painter, pxPerMm);
    painter.end();
    // The rule at 35 mm and the silver box are drawn; the margin is blank.
    int rule = 255;
    // Scans two pixels either side of 140 px, since the thin line can fall across or be
    // antialiased into neighbouring rows.
    for (int y = int(35 * pxPerMm) - 2; y <= int(35 * pxPerMm) + 2; ++y)
        rule = std::min(rule, qGray(image.pixel(int(100 * pxPerMm), y)));
    QVERIFY(rule < 160);
    // 55 mm lies midway in the 40–70 mm rectangle, away from its dotted border, so the pixel is
    // pure fill.
    QCOMPARE(image.pixelColor(int(100 * pxPerMm), int(55 * pxPerMm)), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(image.pixelColor(int(5 * pxPerMm), int(5 * pxPerMm)), QColor(Qt::white));
    // Some of the text's ink lies inside its box.
    int dark = 0;
    // Counts dark pixels inside the text box, 20–30 mm down and 20–120 mm across.
    for (int y = int(20 * pxPerMm); y < int(30 * pxPerMm); ++y)
        for (int x = int(20 * pxPerMm); x < int(120 * pxPerMm); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 200);
}

void TestReportOutput::savesEveryPageAsPdf()
{
    QTemporaryDir dir;
    // A Thai file name checks that non-ASCII paths are written.
    const QString path = dir.filePath(QStringLiteral("สรุป.pdf"));
    savePdf(numberedPages(3), path);
    QCOMPARE(pdfPageCount(path), 3);
}

void TestReportOutput::pdfToUnwritablePlaceFails()
{
    // An unwritable path is expected to raise OutputError rather than fail silently.
    QVERIFY_THROWS_EXCEPTION(OutputError, savePdf(numberedPages(1), QStringLiteral("/nonexistent/dir/x.pdf")));
}

// A long document is handed out page by page while the rows are still
// being read, with the same pages the whole model has, and goes to a PDF
// that way.
void TestReportOutput::pagesStreamOneByOne()
{
    const ReportLayout layout = numberedRowsLayout();
    ListRowSource all(numberedRows(100));
    // The whole model, built at once, is the reference for the streamed pages.
    const PageModel model = runReport(layout, all);
    QVERIFY(model.size() >= 4);

    CountingRows rows(numberedRows(100));
    QList<QStringList> streamed;
    int readAtFirstPage = -1;
    // This overload hands each finished page to the callback and returns how many pages it handed
    // over.
    const int count = runReport(layout, rows, [&](Page&& page) {
        if (streamed.isEmpty())
            readAtFirstPage = rows.read;
        streamed.append(pageTexts(page));
    });
    QCOMPARE(count, int(model.size()));
    QCOMPARE(streamed.size(), int(model.size()));
    for (size_t i = 0; i < model.size(); ++i)
        QCOMPARE(streamed.at(int(i)), pageTexts(model[i]));
    // Fewer than 40 of the 100 rows read when page 1 arrives shows pages are delivered while
    // reading continues.
    QVERIFY2(readAtFirstPage < 40, qPrintable(QString::number(readAtFirstPage)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ยาว.pdf"));
    ListRowSource again(numberedRows(100));
    // The streaming savePdf returns its page count, which must match the model's.
    QCOMPARE(savePdf(layout, again, path), int(model.size()));
    QCOMPARE(pdfPageCount(path), int(model.size()));
    ListRowSource none(numberedRows(0));
    // Even with no rows, an unwritable path is expected to raise OutputError.
    QVERIFY_THROWS_EXCEPTION(OutputError, savePdf(layout, none, QStringLiteral("/nonexistent/dir/x.pdf")));
}

void TestReportOutput::pageRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("expected");
    // from and to are 1-based page numbers, with 0/0 meaning all pages. The result holds 0-based
    // indexes.
    QTest::newRow("all") << 0 << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("middle") << 2 << 3 << QList<int>{1, 2};
    QTest::newRow("past the end clipped") << 4 << 9 << QList<int>{3, 4};
    // A reversed range is swapped: 3..2 prints pages 2 and 3.
    QTest::newRow("reversed") << 3 << 2 << QList<int>{1, 2};
    QTest::newRow("beyond the document") << 7 << 9 << QList<int>{};
}

void TestReportOutput::pageRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, expected);
    PrintSettings s;
    s.fromPage = from;
    s.toPage = to;
    const std::vector<int> got = pagesToPrint(5, s);
    QCOMPARE(QList<int>(got.begin(), got.end()), expected);
}

void TestReportOutput::printsChosenPagesAndCopies()
{
    QTemporaryDir dir;
    PrintSettings s;
    s.outputFile = dir.filePath(QStringLiteral("printed.pdf"));
    s.fromPage = 2;
    s.toPage = 3;
    s.copies = 2;
    QPrinter printer(QPrinter::HighResolution);
    // The third argument is the document's page count, five here.
    applySettings(printer, s, 5);
    QList<int> seen;
    // The callback receives the count already sent and returns whether to go on.
    const int sent = printPages(numberedPages(5), printer, s, [&](int done, int) {
        seen.append(done);
        return true;
    });
    // A PDF printer makes no copies itself, so both copies are sent.
    QCOMPARE(sent, 4);
    // Pages 2–3 in two copies make four sends. Progress is reported before each and once at the
    // end: 0 to 4.
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(pdfPageCount(s.outputFile), 4);
}

void TestReportOutput::cancelStopsPrinting()
{
    QTemporaryDir dir;
    PrintSettings s;
    s.outputFile = dir.filePath(QStringLiteral("cancelled.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    applySettings(printer, s, 5);
    // Returning false once one page has gone stops printing after that page.
    const int sent = printPages(numberedPages(5), printer, s, [](int done, int) { return done < 1; });
    QCOMPARE(sent, 1);
}

void TestReportOutput::settingsRoundTripThroughPrinter()
{
    QTemporaryDir dir;
    PrintSettings s;
    s.outputFile = dir.filePath(QStringLiteral("out.pdf"));
    s.copies = 3;
    s.orientation = QPageLayout::Landscape;
    s.fromPage = 2;
    s.toPage = 4;
    QPrinter printer;
    applySettings(printer, s, 5);
    // Reads the printer back into settings to check that applySettings stored every field.
    const PrintSettings back = settingsFrom(printer);
    QCOMPARE(back.outputFile, s.outputFile);
    QCOMPARE(back.copies, 3);
    QCOMPARE(back.orientation, QPageLayout::Landscape);
    QCOMPARE(back.fromPage, 2);
    QCOMPARE(back.toPage, 4);
}

void TestReportOutput::previewWindowNavigatesAndZooms()
{
    auto settings = std::make_shared<PrintSettings>();
    PreviewWindow window(numberedPages(3), settings);
    // The window lives on the stack, so deleting it on close would destroy it twice.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(800, 900);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Print Preview"));
    // The toolbar speaks Thai: no English word on it but "PDF".
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    // Any run of two or more Latin letters other than "PDF" in an action's text fails, showing
    // that text.
    for (QAction* a : window.findChild<QToolBar*>(QStringLiteral("previewToolBar"))->actions())
        QVERIFY2(!QString(a->text()).remove(QStringLiteral("PDF")).contains(english), qPrintable(a->text()));
    // Looks up toolbar actions by object name. qFatal aborts the run if one is missing.
    const auto act = [&](const char* name) {
        QAction* a = window.findChild<QAction*>(QLatin1String(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    };
    QCOMPARE(window.statusText(), QStringLiteral("หน้า 1 จาก 3"));
    QVERIFY(!act("actPreviousPage")->isEnabled());
    act("actNextPage")->trigger();
    QCOMPARE(window.statusText(), QStringLiteral("หน้า 2 จาก 3"));
    act("actLastPage")->trigger();
    QCOMPARE(window.currentPage(), 2);
    QVERIFY(!act("actNextPage")->isEnabled());
    act("actPreviousPage")->trigger();
    act("actFirstPage")->trigger();
    QCOMPARE(window.currentPage(), 0);

    act("actZoom100")->trigger();
    QCOMPARE(window.zoomFactor(), 1.0);
    act("actZoomFit")->trigger();
    const double fit = window.zoomFactor();
    act("actZoomWidth")->trigger();
    const double width = window.zoomFactor();
    QVERIFY(fit < 1.0);
    // In an 800 × 900 window, fitting the whole page must zoom out, and fitting only the width
    // zooms in further than that.
    QVERIFY(width > fit);   // a portrait page is taller than the window is wide

    QTemporaryDir dir;
    QVERIFY(window.saveAsPdf(dir.filePath(QStringLiteral("preview.pdf"))));
    QCOMPARE(pdfPageCount(dir.filePath(QStringLiteral("preview.pdf"))), 3);
    // A failed save returns false and reports the path in the status text.
    QVERIFY(!window.saveAsPdf(QStringLiteral("/nonexistent/dir/x.pdf")));
    QVERIFY(window.statusText().contains(QStringLiteral("/nonexistent/dir/x.pdf")));
}

// The print dialog's choices are written into the layout's settings object,
// which the next preview of the same layout is handed again.
void TestReportOutput::previewKeepsSettingsOfLayout()
{
    ReportLayout layout;
    layout.addBand(BandKind::Detail, 6).addLabel(QStringLiteral("L"), QStringLiteral("x"), {0, 0, 10, 6});
    RecordingPreview recorder;
    // install returns the preview it replaced, which is put back afterwards so later tests are
    // unaffected.
    Preview* before = Preview::install(&recorder);
    // One empty row, so the detail band prints once.
    QList<QVariantMap> rows{{}};
    ListRowSource source(rows);
    preview(layout, source);
    Preview::install(before);
    QCOMPARE(recorder.shown().size(), size_t(1));

    QTemporaryDir dir;
    // The window gets the same settings object the recorder saw for the layout.
    PreviewWindow window(recorder.lastPages(), recorder.shown().back().settings);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("a.pdf")));
    printer.setCopyCount(2);
    window.printTo(printer);
    QCOMPARE(window.statusText(), QStringLiteral("หน้า 1 จาก 1   ส่งไปเครื่องพิมพ์แล้ว 1 หน้า"));
    // Pointer identity: the window edits the layout's own settings object, not a copy.
    QCOMPARE(&window.settings(), layout.printSettings().get());
}

// The preview opens no larger than the screen's free area, a whole page in
// sight, so its bottom and page position are never off-screen.
void TestReportOutput::previewFitsTheScreen()
{
    QWidget frame;
    frame.show();
    // Empty settings, with the frame as parent so the window opens on the frame's screen.
    PreviewWindow window(numberedPages(2), {}, &frame);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    const QRect room = frame.screen()->availableGeometry();
    QVERIFY2(window.frameGeometry().height() <= room.height() && window.frameGeometry().width() <= room.width(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(room.width())
                            .arg(room.height())));
    // The window must also use at least three quarters of the available height.
    QVERIFY(window.height() >= room.height() * 3 / 4);
    QCOMPARE(window.zoomMode(), PreviewWindow::Zoom::FitPage);
}

void TestReportOutput::printDateIsBuddhistEra_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    // The Buddhist-era year is the Gregorian year + 543: 2026 gives 2569.
    QTest::newRow("afternoon, 24-hour clock") << QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)) << "12/12/2569 14:05:09";
    QTest::newRow("morning") << QDateTime(QDate(2027, 1, 2), QTime(8, 0, 1)) << "02/01/2570 08:00:01";
    // At exactly midnight, only the date is printed.
    QTest::newRow("midnight: date only") << QDateTime(QDate(2026, 10, 1), QTime(0, 0)) << "01/10/2569";
}

void TestReportOutput::printDateIsBuddhistEra()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    // Whatever the machine's own locale says.
    const QLocale before;
    // Forces an English default locale and restores the previous one, so the result cannot depend
    // on the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(systemDateTimeText(when), text);
    QLocale::setDefault(before);
}

void TestReportOutput::fileNamesFromDocumentNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("file");
    QTest::newRow("claim") << "112570/0000001" << "112570-0000001";
    QTest::newRow("summary") << "HQ2570/00000111" << "HQ2570-00000111";
    QTest::newRow("voucher") << "PVR2570/00001OP" << "PVR2570-00001OP";
    QTest::newRow("odd characters") << " a\\b:c*d?e|f " << "a-b-c-d-e-f";
    // An empty number falls back to "report".
    QTest::newRow("nothing") << "" << "report";
}

void TestReportOutput::fileNamesFromDocumentNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, file);
    QCOMPARE(fileNameFor(number), file);
    ReportLayout layout;
    layout.addBand(BandKind::Detail, 6).addLabel(QStringLiteral("L"), QStringLiteral("x"), {0, 0, 10, 6});
    layout.setDocumentName(number);
    RecordingPreview recorder;
    QList<QVariantMap> rows{{}};
    ListRowSource source(rows);
    preview(layout, source, &recorder);
    // The preview gets the cleaned name, or QuickRep1 when no document name is set.
    QCOMPARE(recorder.shown().back().documentName, number.isEmpty() ? QStringLiteral("QuickRep1") : file);
}

QTEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
