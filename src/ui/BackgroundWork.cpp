/*
 * Runs work on its own QThread while the caller's thread spins a local event loop under a
 * window-modal progress dialog. WorkProgress is shared between the two threads: the worker raises
 * count and polls cancel, the Cancel button sets cancel, and a 100 ms timer copies count into the
 * label. InputBlock swallows input to the calling window for the whole run. An exception from the
 * worker is carried across and rethrown on the calling thread.
 */
#include "ui/BackgroundWork.h"
#include "sheet/SheetReader.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace welfare {

namespace {

// Keeps the clerk's clicks, keys and closes off the window while the work
// runs, also before the dialog shows (it shows only after a moment): a
// second click on "open" would start a second read.
class InputBlock : public QObject {
public:
    // An application-wide filter, removed in the destructor, so input is blocked for exactly the
    // lifetime of the InputBlock object.
    explicit InputBlock(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close: {
            auto *widget = qobject_cast<QWidget *>(target);
            // Only events aimed at widgets inside the blocked top-level window are swallowed;
            // other windows keep working. The QPointer turns null if that window is deleted.
            if (m_window && widget && widget->window() == m_window) {
                event->ignore();
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void RunInBackground(QWidget *window, const std::function<QString(qint64)> &label,
                     const std::function<void(WorkProgress &)> &work)
{
    WorkProgress progress;
    std::exception_ptr failure;
    // Everything is captured by reference and stays alive because the function waits for the
    // thread below; an exception is stored in failure instead of escaping the thread.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    // A range of 0 to 0 makes the dialog show a busy indicator instead of a percentage.
    QProgressDialog dialog(label(0), QStringLiteral("ยกเลิก"), 0, 0, window);
    dialog.setObjectName(QStringLiteral("WorkProgress"));
    dialog.setWindowTitle(QStringLiteral("โปรดรอสักครู่"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumWidth(420);
    // Quick work ends before a dialog would only flash.
    dialog.setMinimumDuration(300);
    dialog.setValue(0);   // starts that wait
    // Cancel only raises the flag; the dialog stays open until the work notices the flag and
    // returns.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.cancel = true;
        dialog.setLabelText(QStringLiteral("กำลังยกเลิก ..."));
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
        // Skipped once cancelling, so the cancelling text is not overwritten by the count.
        if (!progress.cancel)
            dialog.setLabelText(label(progress.count));
    });

    const InputBlock block(window ? window->window() : nullptr);
    QEventLoop loop;
    // The connection is queued so the quit runs on this thread; if the work has already finished
    // the loop is never entered.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    tick.start(100);
    if (!thread->isFinished())
        loop.exec();
    // Joins the thread before the captured locals go out of scope and before failure is read.
    thread->wait();
    tick.stop();
    dialog.hide();
    if (failure)
        std::rethrow_exception(failure);
}

std::optional<QList<QStringList>> ReadSheetInBackground(QWidget *window, const QString &path, const SheetRead &read)
{
    const QString name = QFileInfo(path).fileName();
    QList<QStringList> rows;
    try {
        RunInBackground(window, [name](qint64 count) {
            return QStringLiteral("กำลังอ่านข้อมูลจากแฟ้ม %1\nอ่านแล้ว %2 รายการ")
                .arg(name, QLocale(QLocale::Thai).toString(count));
        }, [&](WorkProgress &progress) {
            // The reader gets the cancel flag and a callback that stores its row count for the
            // timer to show.
            rows = read(&progress.cancel, [&progress](int n) { progress.count = n; });
        });
    } catch (const sheet::SheetReadCancelled &) {
        return std::nullopt;
    }
    return rows;
}

} // namespace welfare
