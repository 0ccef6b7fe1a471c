/*
 * Shows a page model one page at a time in a scroll area, with zoom, page moves, printer set-up,
 * printing and saving to PDF. Every change of page, zoom or window size goes through refresh(),
 * which resizes the page view from the zoom and updates the navigation actions and status line.
 * The print settings are a shared object, so choices from page set-up and printing stay in the
 * object the caller handed in. Results and errors of printing and saving are put into message_ and
 * shown in the status line.
 */
#include "report/PreviewWindow.h"

#include "report/PagePainter.h"
#include "ui/SaveFileDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

namespace welfare::report {

// Draws the current page at the window's zoom on a grey desk.
class PageView : public QWidget {
public:
    using QWidget::QWidget;

    // Keeps a pointer, not a copy, so the page must outlive its display; PreviewWindow points it
    // into its own pages_. The widget's fixed size is the page in pixels, rounded up: A4 at 96 dpi
    // is 3.78 px/mm, so 210 × 297 mm gives 794 × 1123. With no page the view takes A4 size and
    // shows white.
    void show(const Page* page, double pixelsPerMm)
    {
        page_ = page;
        pixelsPerMm_ = pixelsPerMm;
        const QSizeF mm = page ? page->sizeMm : QSizeF(210, 297);
        setFixedSize(QSize(qCeil(mm.width() * pixelsPerMm), qCeil(mm.height() * pixelsPerMm)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // White first, so an empty model still shows a blank sheet against the dark scroll area.
        painter.fillRect(rect(), Qt::white);
        if (page_)
            paint(*page_, painter, pixelsPerMm_);
    }

private:
    const Page* page_ = nullptr;
    double pixelsPerMm_ = 1;
};

namespace {

// Turns the screen's dots per inch into pixels per millimetre.
constexpr double kMmPerInch = 25.4;

} // namespace

// A null settings pointer gets fresh defaults, so settings_ is never null and every later
// *settings_ is valid.
PreviewWindow::PreviewWindow(PageModel pages, std::shared_ptr<PrintSettings> settings, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      pages_(std::move(pages)),
      settings_(settings ? std::move(settings) : std::make_shared<PrintSettings>())
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // The window deletes itself when closed, so it must be created with new and the pointer not
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sized to the room the screen offers (the frame's screen when there
    // is a parent); fit-to-page shows a whole page in it.
    // The frame around the window is not known before it shows, so leave
    // it room; the preview opens maximised (Preview.cpp) where it can.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // Nine tenths of the available area, then centred: 1920 × 1040 available gives 1728 × 936.
        resize(room.width() * 9 / 10, room.height() * 9 / 10);
        move(room.center() - rect().center());
    }

    auto* bar = addToolBar(QStringLiteral("ตัวอย่างก่อนพิมพ์"));
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setMovable(false);
    // Adds a named action to the toolbar, wires it to the slot and returns it, so some actions can
    // be kept or given shortcuts.
    const auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actZoomFit", QStringLiteral("พอดีหน้า"), [this] { setZoom(Zoom::FitPage); });
    add("actZoom100", QStringLiteral("100 %"), [this] { setZoom(Zoom::Actual); });
    add("actZoomWidth", QStringLiteral("พอดีความกว้าง"), [this] { setZoom(Zoom::FitWidth); });
    bar->addSeparator();
    first_ = add("actFirstPage", QStringLiteral("หน้าแรก"), [this] { goToPage(0); });
    // Previous and next pass indexes that may fall outside the pages; goToPage clamps them.
    previous_ = add("actPreviousPage", QStringLiteral("หน้าก่อน"), [this] { goToPage(current_ - 1); });
    next_ = add("actNextPage", QStringLiteral("หน้าถัดไป"), [this] { goToPage(current_ + 1); });
    last_ = add("actLastPage", QStringLiteral("หน้าสุดท้าย"), [this] { goToPage(pageCount() - 1); });
    bar->addSeparator();
    add("actPrinterSetup", QStringLiteral("ตั้งค่าเครื่องพิมพ์"), [this] { printerSetup(); });
    add("actPrint", QStringLiteral("พิมพ์"), [this] { print(); });
    add("actSavePdf", QStringLiteral("บันทึกเป็น PDF"), [this] { chooseAndSavePdf(); });
    bar->addSeparator();
    add("actClose", QStringLiteral("ปิด"), [this] { close(); })->setShortcut(QKeySequence(Qt::Key_Escape));
    first_->setShortcut(QKeySequence(Qt::Key_Home));
    previous_->setShortcut(QKeySequence(Qt::Key_PageUp));
    next_->setShortcut(QKeySequence(Qt::Key_PageDown));
    last_->setShortcut(QKeySequence(Qt::Key_End));

    // The scroll area must exist before refresh() below, since zoomFactor reads its viewport size.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("previewArea"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    setCentralWidget(scroll_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("previewStatus"));
    statusBar()->addWidget(status_, 1);
    // Runs only after every widget and action exists, as refresh touches all of them.
    refresh();
}

PreviewWindow::~PreviewWindow() = default;

double PreviewWindow::zoomFactor() const
{
    // The factor is relative to the page's real size on screen. Example: a 1000 × 700 viewport
    // leaves 976 × 676; an A4 page at 96 dpi is 793.7 × 1122.5 px, so byWidth is 1.23 and byHeight
    // 0.60; FitPage takes 0.60, FitWidth 1.23.
    const double screenPxPerMm = logicalDpiX() / kMmPerInch;
    // Actual size and an empty model give 1.0 without reading a page or the scroll area.
    if (zoom_ == Zoom::Actual || pages_.empty())
        return 1.0;
    const QSizeF mm = pages_[size_t(current_)].sizeMm;
    // Room inside the scroll area, less a small border of desk.
    const QSize room = scroll_->maximumViewportSize() - QSize(24, 24);
    const double byWidth = room.width() / (mm.width() * screenPxPerMm);
    const double byHeight = room.height() / (mm.height() * screenPxPerMm);
    const double f = zoom_ == Zoom::FitWidth ? byWidth : std::min(byWidth, byHeight);
    // The floor of 0.05 keeps a tiny or negative room from giving a zero or negative zoom.
    return std::max(0.05, f);
}

QString PreviewWindow::statusText() const
{
    // Page numbers show 1-based; a status message follows after three spaces until a page move
    // clears it.
    QString text = pages_.empty() ? QStringLiteral("ไม่มีหน้าให้แสดง")
                                  : QStringLiteral("หน้า %1 จาก %2").arg(current_ + 1).arg(pageCount());
    if (!message_.isEmpty())
        text += QStringLiteral("   ") + message_;
    return text;
}

void PreviewWindow::goToPage(int index)
{
    if (pages_.empty())
        return;
    // Clamps into range: with 5 pages, 7 goes to index 4 and -1 to 0. An empty model leaves
    // current_ and the message as they were.
    current_ = std::clamp(index, 0, pageCount() - 1);
    message_.clear();
    refresh();
}

void PreviewWindow::setZoom(Zoom zoom)
{
    zoom_ = zoom;
    refresh();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Only the fit modes depend on the window's size; at 100 % a resize needs no new layout.
    if (zoom_ != Zoom::Actual)
        refresh();
}

void PreviewWindow::refresh()
{
    // goToPage keeps current_ in range, so the index is valid whenever pages exist.
    const Page* page = pages_.empty() ? nullptr : &pages_[size_t(current_)];
    view_->show(page, zoomFactor() * logicalDpiX() / kMmPerInch);
    // With no pages, current_ is 0 and pageCount 0, so all four navigation actions are disabled.
    first_->setEnabled(current_ > 0);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pageCount());
    last_->setEnabled(current_ + 1 < pageCount());
    status_->setText(statusText());
}

void PreviewWindow::configure(QPrinter& printer) const
{
    // Loads the shared settings into the printer before either dialog opens, so each dialog starts
    // from the last choices.
    applySettings(printer, *settings_, pageCount());
    // The print dialog offers "<document name>.pdf" when printing to a file.
    printer.setDocName(fileNameFor(documentName_));
}

void PreviewWindow::printerSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only printer, orientation and margins are taken from page set-up; copies, page range and
    // output file keep their values.
    const PrintSettings chosen = settingsFrom(printer);
    settings_->printerName = chosen.printerName;
    settings_->orientation = chosen.orientation;
    settings_->marginsMm = chosen.marginsMm;
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    QPrintDialog dialog(&printer, this);
    // The maximum is at least 1, so an empty model still gives the dialog a valid range.
    dialog.setMinMax(1, std::max(1, pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    *settings_ = settingsFrom(printer);
    // The whole settings object was replaced from the accepted dialog first, so the range and
    // copies chosen here reach printTo and are offered again next time.
    printTo(printer);
}

int PreviewWindow::printTo(QPrinter& printer)
{
    // A snapshot of the settings, passed to printPages for this run.
    const PrintSettings settings = *settings_;
    // Maximum at least 1: a progress dialog whose minimum and maximum are both 0 shows a busy
    // indicator instead of a bar.
    QProgressDialog progress(QStringLiteral("กำลังพิมพ์..."), QStringLiteral("Cancel"), 0,
                             std::max(1, pageCount()), this);
    progress.setObjectName(QStringLiteral("printProgress"));
    progress.setWindowTitle(QStringLiteral("Printing progress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // No reset or close on reaching the maximum, so the box stays until progress.close() below and
    // wasCanceled can still be read after printing.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    int sent = 0;
    try {
        // The callback sets the bar from the done and total counts it receives, processes events
        // so the Cancel button responds, and returns false once the user has cancelled.
        sent = printPages(pages_, printer, settings, [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // The label names the page in progress, capped at the total: done 3 of 3 reads 3 of 3,
            // not 4 of 3.
            progress.setLabelText(QStringLiteral("กำลังพิมพ์หน้า %1 จาก %2").arg(std::min(done + 1, total)).arg(total));
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
        message_ = progress.wasCanceled() ? QStringLiteral("ยกเลิกการพิมพ์แล้ว")
                                          : QStringLiteral("ส่งไปเครื่องพิมพ์แล้ว %1 หน้า").arg(sent);
    } catch (const OutputError& e) {
        // When printPages throws, sent stays 0 and the error text becomes the status message.
        message_ = QString::fromStdString(e.what());
    }
    // Closed on both paths, after the message is set.
    progress.close();
    status_->setText(statusText());
    return sent;
}

bool PreviewWindow::saveAsPdf(const QString& path)
{
    try {
        savePdf(pages_, path);
        // The path is shown with the platform's separators.
        message_ = QStringLiteral("บันทึกไว้ที่ %1 แล้ว").arg(QDir::toNativeSeparators(path));
        status_->setText(statusText());
        return true;
    } catch (const OutputError& e) {
        message_ = QString::fromStdString(e.what());
        status_->setText(statusText());
        return false;
    }
}

void PreviewWindow::chooseAndSavePdf()
{
    // Suggests the document's file-safe name plus .pdf in the user's home folder.
    const QString suggested = QDir::home().filePath(fileNameFor(documentName_) + QStringLiteral(".pdf"));
    QString path = SaveFileDialog::ask(this, QStringLiteral("บันทึกเป็น PDF"), suggested,
                                       QStringLiteral("แฟ้ม PDF (*.pdf)"));
    // An empty answer writes nothing.
    if (path.isEmpty())
        return;
    // Adds the extension unless present in any case: slip becomes slip.pdf, SLIP.PDF stays as it
    // is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    saveAsPdf(path);
}

} // namespace welfare::report
