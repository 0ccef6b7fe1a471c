#pragma once

#include "report/BandSequencer.h"
#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include <QWidget> // QPointer<QWidget> below needs the complete type

namespace welfare::report {

class RowSource;

// Where finished documents go. Windows hand their pages to a Preview; the
// application shows them in the preview window, tests keep them.
class Preview {
public:
    virtual ~Preview() = default;
    // `settings` are the layout's printer choices; the preview may change them.
    virtual void show(PageModel pages, std::shared_ptr<PrintSettings> settings,
                      const QString& documentName) = 0;

    // The preview windows hand their documents to unless given another.
    static Preview& current();
    // Installs `preview` (not owned; nullptr restores the window preview) and
    // returns the one it replaces.
    static Preview* install(Preview* preview);
};

// Opens a "Print Preview" window and returns at once; the window lives until
// the user closes it and the rest of the application stays usable.
class WindowPreview : public Preview {
public:
    explicit WindowPreview(QWidget* parent = nullptr) : parent_(parent) {}
    void show(PageModel pages, std::shared_ptr<PrintSettings> settings,
              const QString& documentName) override;

private:
    QPointer<QWidget> parent_;
};

// Keeps every document it is shown, for tests.
class RecordingPreview : public Preview {
public:
    struct Shown {
        PageModel pages;
        std::shared_ptr<PrintSettings> settings;
        QString documentName;
    };
    void show(PageModel pages, std::shared_ptr<PrintSettings> settings,
              const QString& documentName) override;
    const std::vector<Shown>& shown() const { return shown_; }
    const PageModel& lastPages() const;
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
};

// The printer choices kept for one window (created on first use, gone
// with the window): a window that builds its layout for every preview
// hands these in, so a second print offers what the first one chose.
std::shared_ptr<PrintSettings> printSettingsOf(QObject* window);

// Produces the pages of the layout from the first row of `rows` and hands
// them to the preview (the installed one when none is given).
void preview(const ReportLayout& layout, RowSource& rows, Preview* to = nullptr,
             const RunOptions& options = {});

} // namespace welfare::report
