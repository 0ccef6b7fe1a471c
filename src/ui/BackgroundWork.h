#pragma once
// Long work (reading a large sheet) on a thread of its own, with a progress
// dialog and a cancel button, so that the window keeps repainting and the
// clerk can stop it.
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class QWidget;

namespace welfare {

// What the work and the dialog share: the work sets `count` as it goes and
// ends soon after `cancel` is set.
struct WorkProgress {
    std::atomic<bool> cancel{false};
    std::atomic<qint64> count{0};
};

// Runs `work` on another thread while a dialog (objectName "WorkProgress")
// over `window` shows `label(count)` and "ยกเลิก" sets `cancel`. The window's
// thread goes on handling events meanwhile. Returns once the work has
// ended; an exception from the work is thrown again here.
void RunInBackground(QWidget *window, const std::function<QString(qint64)> &label,
                     const std::function<void(WorkProgress &)> &work);

// A spreadsheet read that way: `read(cancel, rowsRead)` runs on the other
// thread while the dialog counts the rows read from the file. Nothing when
// the clerk cancelled; sheet::SheetReadError comes through.
using SheetRead = std::function<QList<QStringList>(const std::atomic<bool> *, const std::function<void(int)> &)>;
std::optional<QList<QStringList>> ReadSheetInBackground(QWidget *window, const QString &path, const SheetRead &read);

} // namespace welfare
