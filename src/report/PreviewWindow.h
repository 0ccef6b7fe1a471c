#pragma once

#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QImage>
#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace welfare::report {

class PageView;

// The "Print Preview" window: one page at a time with zoom, page
// navigation, printer set-up, print, save as PDF and a status line. The
// printer choices go back into the layout's settings for its next print.
class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Zoom { FitPage, Actual, FitWidth };

    PreviewWindow(PageModel pages, std::shared_ptr<PrintSettings> settings,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    void setDocumentName(const QString& name) { documentName_ = name; }

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; }     // 0-based
    Zoom zoomMode() const { return zoom_; }
    double zoomFactor() const;                       // 1.0 = 100 %
    QString statusText() const;
    const PrintSettings& settings() const { return *settings_; }

    void goToPage(int index);
    void setZoom(Zoom zoom);

    // Sends the chosen pages to the printer with the progress box; returns
    // the pages sent. Errors show in the status line.
    int printTo(QPrinter& printer);
    // Writes all pages; false (and the reason in the status line) on failure.
    bool saveAsPdf(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void printerSetup();
    void print();
    void chooseAndSavePdf();
    void refresh();
    void configure(QPrinter& printer) const;

    PageModel pages_;
    std::shared_ptr<PrintSettings> settings_;
    QString documentName_;
    int current_ = 0;
    Zoom zoom_ = Zoom::FitPage;
    QString message_;

    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
};

} // namespace welfare::report
