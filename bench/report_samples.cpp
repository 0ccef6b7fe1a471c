// Pages to look at: a Thai sample page to PDF and PNG, and the preview
// window grabbed to PNG.   report_samples <output directory>
#include "SummaryRows.h"

#include "claims/core/SummaryDocument.h"

#include "report/BandSequencer.h"
#include "report/PagePainter.h"
#include "report/PreviewWindow.h"
#include "report/RowSource.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument the files go to the current directory.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    using namespace welfare::report;

    const QFontInfo info(toQFont(TextFont{}));
    // The printed family shows which font the system actually substituted for the one asked for.
    std::printf("AngsanaUPC resolves to: %s\n", qPrintable(info.family()));

    ReportLayout layout = welfare::ControlSummaryLayout();
    welfare::SetSummaryHeading(layout, welfare::StandardSummaryTitle(false), QStringLiteral("คณะวิทยาศาสตร์"),
                               QStringLiteral("12"), QStringLiteral("HQ2567/00001512"));
    bench::GeneratedSummaryRows rows(16, 2);
    const PageModel pages = runReport(layout, rows);
    savePdf(pages, out.filePath(QStringLiteral("control-summary.pdf")));

    // The first page at 150 dpi, as a printer would see it.
    const double pxPerMm = 150 / 25.4;
    QImage image(QSize(qCeil(210 * pxPerMm), qCeil(297 * pxPerMm)), QImage::Format_RGB32);
    // 150 / 0.0254 ≈ 5906 dots per metre records 150 dpi in the saved PNG.
    image.setDotsPerMeterX(qRound(150 / 0.0254));
    image.setDotsPerMeterY(qRound(150 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(pages[0], painter, pxPerMm);
    painter.end();
    image.save(out.filePath(QStringLiteral("control-summary-page1.png")));

    auto* window = new PreviewWindow(pages, layout.printSettings());
    window->resize(1000, 900);
    window->show();
    window->setZoom(PreviewWindow::Zoom::FitWidth);
    // The 300 ms delays let the window lay out and paint before each grab. The second grab is
    // taken from the last page at whole-page zoom, and app.quit then ends exec.
    QTimer::singleShot(300, [&] {
        window->grab().save(out.filePath(QStringLiteral("preview-window.png")));
        window->goToPage(window->pageCount() - 1);
        window->setZoom(PreviewWindow::Zoom::FitPage);
        QTimer::singleShot(300, [&] {
            window->grab().save(out.filePath(QStringLiteral("preview-window-last.png")));
            app.quit();
        });
    });
    return app.exec();
}
