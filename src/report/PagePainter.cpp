/*
 * Turns the millimetre page model into ink on a device and measures text for layout. Measurement
 * uses a fixed 1200 dpi image and unhinted fonts, so a width found in millimetres matches what
 * paint later draws at any scale. paint walks a page's items in order, multiplying millimetres by
 * a pixels-per-millimetre factor. PdfOutput and printPages each open one QPainter, call paint once
 * per page and start a new page only between pages. The settings helpers copy choices between
 * PrintSettings and a QPrinter and turn a page range into 0-based indexes.
 */
#include "report/PagePainter.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cstdint>

namespace welfare::report {

namespace {

constexpr double kMmPerInch = 25.4;
// One measuring pixel is 25.4 / 1200, about 0.02 mm, so rounding to device pixels is small beside
// a millimetre.
constexpr int kMeasureDpi = 1200;

const QImage& measureDevice()
{
    // Built once on first use; only its resolution matters, as the device QFontMetricsF measures
    // against.
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // Dots per metre from dots per inch: 1200 / 0.0254 is about 47244.
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

QPen penFor(PenStyle style, double widthMm, double pixelsPerMm)
{
    QPen pen(Qt::black);
    // At least one device pixel wide, so a 0.2 mm rule at 72 dpi (0.57 pixels) still shows.
    pen.setWidthF(std::max(widthMm * pixelsPerMm, 1.0));
    pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    // Flat caps end a line at its given points instead of past them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QRectF scaled(const QRectF& r, double f)
{
    return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f);
}

} // namespace

QFont toQFont(const TextFont& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Unhinted so that widths measured once hold at every zoom and device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textWidthMm(const TextFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(toQFont(font), &measureDevice());
    // Advance in measuring pixels to millimetres: 600 pixels / 1200 × 25.4 = 12.7 mm.
    return metrics.horizontalAdvance(text) / kMeasureDpi * kMmPerInch;
}

QStringList wrapTextMm(const TextFont& font, const QString& text, double width)
{
    qsizetype indentEnd = 0;
    while (indentEnd < text.size() && text.at(indentEnd) == QLatin1Char(' '))
        ++indentEnd;
    QStringList lines;
    QString prefix = text.left(indentEnd);
    // fitted is the last break whose text fitted, -1 before the first; the first break of a line
    // is always taken, so a run wider than any line still gets a line of its own.
    qsizetype start = indentEnd, fitted = -1;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    finder.setPosition(indentEnd);
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        // Trimming drops the blanks at a break so they do not count against the width.
        if (fitted < 0 || textWidthMm(font, prefix + text.mid(start, at - start).trimmed()) <= width) {
            fitted = at;
            continue;
        }
        // Emits the text up to the last break that fitted; the break that did not fit becomes the
        // next line's first candidate.
        lines << prefix + text.mid(start, fitted - start).trimmed();
        // Only the first line keeps the indent.
        prefix.clear();
        start = fitted;
        fitted = at;
    }
    // Whatever follows the last emitted line becomes the final line.
    if (start < text.size())
        lines << prefix + text.mid(start).trimmed();
    return lines;
}

void paint(const Page& page, QPainter& painter, double f)
{
    // Fonts are sized by the device's dpi; at any other scale (a zoomed
    // preview) they must grow or shrink with the page.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    // Point sizes are rendered at the device's dpi, so they are scaled by the drawing's pixels per
    // inch over that dpi: a 600 dpi printer with f = 600 / 25.4 gives 1, a preview at half that f
    // gives 0.5.
    const double fontScale = f * kMmPerInch / (deviceDpi > 0 ? deviceDpi : 72);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A page uses a handful of faces; each is made once, and set only when
    // the next text needs another.
    std::vector<std::pair<TextFont, QFont>> fonts;
    // SIZE_MAX means no font has been set yet on this painter.
    size_t current = SIZE_MAX;
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            const QRectF box = scaled(t->box, f);
            if (t->background.isValid())
                painter.fillRect(box, t->background);
            // Fonts are keyed by the item's unscaled TextFont; the stored QFont carries the scaled
            // size.
            if (current == SIZE_MAX || !(fonts[current].first == t->font)) {
                auto known = std::find_if(fonts.begin(), fonts.end(), [&](const auto& p) { return p.first == t->font; });
                if (known == fonts.end()) {
                    TextFont font = t->font;
                    font.pointSize *= fontScale;
                    fonts.emplace_back(t->font, toQFont(font));
                    known = fonts.end() - 1;
                }
                painter.setFont(known->second);
                current = size_t(known - fonts.begin());
            }
            painter.setPen(Qt::black);
            // Text always hangs from the box top, on one line, and may run past the box instead of
            // being cut.
            painter.drawText(box, int(t->alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                                      | Qt::TextDontClip | Qt::TextSingleLine,
                             t->text);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            painter.setPen(penFor(l->pen, l->widthMm, f));
            painter.drawLine(l->from * f, l->to * f);
        } else if (const auto* r = std::get_if<RectItem>(&item)) {
            painter.setPen(penFor(r->pen, r->penWidthMm, f));
            painter.setBrush(r->fill.isValid() ? QBrush(r->fill) : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(r->box, f));
            painter.setBrush(Qt::NoBrush);
        }
    }
    // save and restore leave the caller's painter as it was.
    painter.restore();
}

void paint(const Page& page, QPainter& painter)
{
    // The device's dots per inch divided by 25.4 gives pixels per millimetre.
    paint(page, painter, painter.device()->logicalDpiX() / kMmPerInch);
}

PdfOutput::PdfOutput(const QString& path, const QSizeF& firstPageMm)
    : path_(path), writer_(std::make_unique<QPdfWriter>(path)), painter_(std::make_unique<QPainter>())
{
    // paint reads this resolution back through the painter's device to scale.
    writer_->setResolution(600);
    writer_->setCreator(QStringLiteral("welfare"));
    // Zero margins put the page origin at the paper corner; the first page is sized here because
    // begin opens it.
    writer_->setPageLayout(QPageLayout(QPageSize(firstPageMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                       QMarginsF(), QPageLayout::Millimeter));
    if (!painter_->begin(writer_.get()))
        throw OutputError(QStringLiteral("บันทึกไฟล์ PDF ไม่ได้: %1").arg(path).toStdString());
}

PdfOutput::~PdfOutput()
{
    // Ends the painter when close was not called; a failure here goes unreported.
    if (painter_->isActive())
        painter_->end();
}

void PdfOutput::add(const Page& page)
{
    // The first page already exists after begin; each later one is sized to its own page before
    // newPage, so pages may differ in size.
    if (pages_ > 0) {
        writer_->setPageSize(QPageSize(page.sizeMm, QPageSize::Millimeter));
        writer_->newPage();
    }
    paint(page, *painter_);
    ++pages_;
}

void PdfOutput::close()
{
    if (!painter_->end())
        throw OutputError(QStringLiteral("บันทึกไฟล์ PDF ไม่ได้: %1").arg(path_).toStdString());
}

void savePdf(const PageModel& pages, const QString& path)
{
    // An empty model still produces a file, on A4.
    PdfOutput out(path, pages.empty() ? QSizeF(210, 297) : pages.front().sizeMm);
    for (const Page& page : pages)
        out.add(page);
    out.close();
}

int savePdf(const ReportLayout& layout, RowSource& rows, const QString& path, const RunOptions& options)
{
    PdfOutput out(path, layout.paperMm());
    const int pages = runReport(layout, rows, [&out](Page&& page) { out.add(page); }, options);
    out.close();
    return pages;
}

void applySettings(QPrinter& printer, const PrintSettings& s, int pageCount)
{
    // An output file name wins over a printer name when both are set.
    if (!s.outputFile.isEmpty())
        printer.setOutputFileName(s.outputFile);
    else if (!s.printerName.isEmpty())
        printer.setPrinterName(s.printerName);
    printer.setCopyCount(std::max(1, s.copies));
    printer.setPageOrientation(s.orientation);
    printer.setPageMargins(s.marginsMm, QPageLayout::Millimeter);
    if (s.fromPage > 0 && s.toPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // Both ends are clamped to 1 to the page count: 2 to 9 on five pages becomes 2 to 5.
        printer.setFromTo(std::clamp(s.fromPage, 1, std::max(1, pageCount)),
                          std::clamp(s.toPage, 1, std::max(1, pageCount)));
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
}

PrintSettings settingsFrom(const QPrinter& printer)
{
    PrintSettings s;
    s.printerName = printer.printerName();
    s.outputFile = printer.outputFileName();
    s.copies = std::max(1, printer.copyCount());
    s.orientation = printer.pageLayout().orientation();
    s.marginsMm = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (printer.printRange() == QPrinter::PageRange) {
        s.fromPage = printer.fromPage();
        s.toPage = printer.toPage();
    }
    return s;
}

std::vector<int> pagesToPrint(int pageCount, const PrintSettings& s)
{
    int from = 1;
    int to = pageCount;
    if (s.fromPage > 0 && s.toPage > 0) {
        // A reversed range is accepted: from 5 to 2 gives indexes 1 to 4; a start past the last
        // page gives none.
        from = std::max(1, std::min(s.fromPage, s.toPage));
        to = std::min(pageCount, std::max(s.fromPage, s.toPage));
    }
    std::vector<int> out;
    for (int p = from; p <= to; ++p)
        out.push_back(p - 1);
    return out;
}

int printPages(const PageModel& pages, QPrinter& printer, const PrintSettings& settings,
               const std::function<bool(int, int)>& progress)
{
    const std::vector<int> chosen = pagesToPrint(int(pages.size()), settings);
    if (chosen.empty())
        return 0;
    // The printer makes the copies when it can; otherwise send them ourselves.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, settings.copies);
    if (!printer.supportsMultipleCopies())
        printer.setCopyCount(1);
    const int total = int(chosen.size()) * copies;
    // Full page puts the origin at the paper corner, not the printable area.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw OutputError(QStringLiteral("ส่งงานพิมพ์ไปที่เครื่องพิมพ์ %1 ไม่ได้")
                              .arg(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                       : printer.outputFileName())
                              .toStdString());
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double f = printer.resolution() / kMmPerInch;
    int done = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (int index : chosen) {
            // progress is asked before each page; false aborts the job and returns the pages sent
            // so far.
            if (progress && !progress(done, total)) {
                printer.abort();
                painter.end();
                return done;
            }
            // begin opened the first page, so newPage comes only between pages.
            if (done > 0)
                printer.newPage();
            const Page& page = pages[size_t(index)];
            // A page larger than the paper (landscape chosen for a portrait
            // document) is scaled down to fit rather than cut off.
            const double fit = std::min({1.0, paper.width() / (page.sizeMm.width() * f),
                                         paper.height() / (page.sizeMm.height() * f)});
            painter.save();
            painter.scale(fit, fit);
            paint(page, painter, f);
            painter.restore();
            ++done;
        }
    }
    // One last call reports completion; its answer is ignored.
    if (progress)
        progress(done, total);
    painter.end();
    return done;
}

} // namespace welfare::report
