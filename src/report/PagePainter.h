#pragma once

#include "report/BandSequencer.h"
#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QFont>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace welfare::report {

// Writing a PDF or printing failed; the text names the file or printer.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QFont toQFont(const TextFont& font);

// Width of the text in millimetres, device-independent (unhinted metrics).
double textWidthMm(const TextFont& font, const QString& text);

// Splits `text` into lines no wider than `widthMm`, breaking only where Thai
// or Latin text may break (a run too wide for any line stands alone on
// one); the first line keeps its leading blanks (a paragraph's indent).
QStringList wrapTextMm(const TextFont& font, const QString& text, double widthMm);

// Draws the page with its top-left corner at the painter's origin, at
// `pixelsPerMm` device pixels per millimetre (fonts follow the device's dpi).
void paint(const Page& page, QPainter& painter, double pixelsPerMm);
// Same, at the painter's device resolution.
void paint(const Page& page, QPainter& painter);

// Writes every page to a new PDF; throws OutputError.
void savePdf(const PageModel& pages, const QString& path);

// Runs the layout over the rows straight into a new PDF, painting each page
// as soon as it is finished and dropping it, so a document of any length
// needs the memory of one page. Returns the page count; throws OutputError.
int savePdf(const ReportLayout& layout, RowSource& rows, const QString& path, const RunOptions& options = {});

// A PDF file being written page by page.
class PdfOutput {
public:
    // Opens the file; throws OutputError.
    explicit PdfOutput(const QString& path, const QSizeF& firstPageMm = {210, 297});
    ~PdfOutput();
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    void add(const Page& page);
    // Finishes the file; throws OutputError. A file with no page added gets
    // one blank page, as an empty page model does.
    void close();

private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

// Printer set-up kept with the layout.
void applySettings(QPrinter& printer, const PrintSettings& settings, int pageCount);
PrintSettings settingsFrom(const QPrinter& printer);

// 0-based page numbers the settings choose (an out-of-range choice is
// clipped to the pages there are).
std::vector<int> pagesToPrint(int pageCount, const PrintSettings& settings);

// Sends the chosen pages (and copies, when the printer cannot make them)
// to the printer. `progress(done, total)` returns false to cancel. Returns
// the number of pages sent; throws OutputError when the printer refuses.
int printPages(const PageModel& pages, QPrinter& printer, const PrintSettings& settings,
               const std::function<bool(int done, int total)>& progress = {});

} // namespace welfare::report
