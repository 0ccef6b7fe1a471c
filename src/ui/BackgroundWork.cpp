#include "ui/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace welfare {

void RunInBackground(QWidget *window, const std::function<QString(qint64)> &label,
                     const std::function<void(WorkProgress &)> &work)
{
    WorkProgress progress;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));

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
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.cancel = true;
        dialog.setLabelText(QStringLiteral("กำลังยกเลิก ..."));
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
        if (!progress.cancel)
            dialog.setLabelText(label(progress.count));
    });

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    tick.start(100);
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    tick.stop();
    dialog.hide();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace welfare
