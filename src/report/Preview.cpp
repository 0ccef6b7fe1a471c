/*
 * Routes finished documents to a Preview: current gives the installed one or a shared
 * WindowPreview, and preview runs the report and hands the pages on. printSettingsOf keeps one
 * shared PrintSettings per window in a named child object, so the settings go when the window
 * does.
 */
#include "report/Preview.h"

#include "report/PreviewWindow.h"

#include <stdexcept>

namespace welfare::report {

namespace {

// Not owned; set and swapped by install.
Preview* installedPreview = nullptr;

class SettingsHolder : public QObject {
public:
    using QObject::QObject;
    std::shared_ptr<PrintSettings> settings = std::make_shared<PrintSettings>();
};

} // namespace

std::shared_ptr<PrintSettings> printSettingsOf(QObject* window)
{
    // With no window each call gets fresh settings that nothing keeps.
    if (!window)
        return std::make_shared<PrintSettings>();
    static const QString kName = QStringLiteral("welfarePrintSettings");
    // Only direct children are searched, by object name.
    auto* holder = window->findChild<SettingsHolder*>(kName, Qt::FindDirectChildrenOnly);
    if (!holder) {
        // Parented to the window, so Qt deletes it with the window.
        holder = new SettingsHolder(window);
        holder->setObjectName(kName);
    }
    return holder->settings;
}

Preview& Preview::current()
{
    // Created on first call and kept for the process.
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
    // As large as the screen the frame is on allows, never taller: the
    // page position and the bottom of the page stay in sight.
    window->showMaximized();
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
    // The document name is preferred, the layout name used when it is empty.
    const QString name = layout.documentName().isEmpty() ? layout.name() : layout.documentName();
    (to ? *to : Preview::current()).show(std::move(pages), layout.printSettings(), fileNameFor(name));
}

} // namespace welfare::report
