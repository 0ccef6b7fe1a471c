#pragma once

#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QFont>

#include <functional>
#include <stdexcept>
#include <vector>

class QPainter;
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

// Draws the page with its top-left corner at the painter's origin, at
// `pixelsPerMm` device pixels per millimetre (fonts follow the device's dpi).
void paint(const Page& page, QPainter& painter, double pixelsPerMm);
// Same, at the painter's device resolution.
void paint(const Page& page, QPainter& painter);

// Writes every page to a new PDF; throws OutputError.
void savePdf(const PageModel& pages, const QString& path);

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
