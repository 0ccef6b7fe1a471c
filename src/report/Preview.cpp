#include "report/Preview.h"

#include "report/PreviewWindow.h"

#include <stdexcept>

namespace welfare::report {

namespace {

Preview* installedPreview = nullptr;

} // namespace

Preview& Preview::current()
{
    static WindowPreview windows;
    return installedPreview ? *installedPreview : windows;
}

Preview* Preview::install(Preview* preview)
{
    return std::exchange(installedPreview, preview);
}

void WindowPreview::show(PageModel pages, std::shared_ptr<PrintSettings> settings,
                         const QString& documentName)
{
    auto* window = new PreviewWindow(std::move(pages), std::move(settings), parent_);
    window->setDocumentName(documentName);
    window->show();
    window->raise();
    window->activateWindow();
}

void RecordingPreview::show(PageModel pages, std::shared_ptr<PrintSettings> settings,
                            const QString& documentName)
{
    shown_.push_back({std::move(pages), std::move(settings), documentName});
}

const PageModel& RecordingPreview::lastPages() const
{
    if (shown_.empty())
        throw std::logic_error("nothing was previewed");
    return shown_.back().pages;
}

void preview(const ReportLayout& layout, RowSource& rows, Preview* to, const RunOptions& options)
{
    PageModel pages = runReport(layout, rows, options);
    (to ? *to : Preview::current()).show(std::move(pages), layout.printSettings(), layout.name());
}

} // namespace welfare::report
