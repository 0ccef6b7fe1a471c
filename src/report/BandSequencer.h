#pragma once

#include "report/PageModel.h"

#include <QDateTime>

#include <functional>

namespace welfare::report {

class ReportLayout;
class RowSource;

struct RunOptions {
    // The moment printed by date-time items; tests fix it.
    QDateTime now = QDateTime::currentDateTime();
};

// Produces every page of the layout from the rows, starting at the first
// row: page header, title and column header on page 1; group headers and
// footers as the group value changes; one detail band per row after the
// row is added to every SUM; the summary after the last row; a band that
// does not fit above the page footer together with its linked bands starts
// a new page (page footer, page header, column header first); a page footer
// on every page. Throws LayoutError when the layout is malformed.
PageModel runReport(const ReportLayout& layout, RowSource& rows, const RunOptions& options = {});

// The same pages, handed to `sink` one by one as each is finished, so that
// a long document never holds more than one page. Returns the page count.
using PageSink = std::function<void(Page&& page)>;
int runReport(const ReportLayout& layout, RowSource& rows, const PageSink& sink, const RunOptions& options = {});

// The date-time text of system data items: "dd/mm/yyyy" with the
// Buddhist-era year and, unless it is midnight, " hh:mm:ss".
QString systemDateTimeText(const QDateTime& when);

} // namespace welfare::report
