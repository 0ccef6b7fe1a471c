/*
 * For exports of more than kShownFrom rows, creates a window-modal progress dialog that appears
 * only after 300 ms. It also sets layout.progress to a callback that updates the dialog, processes
 * events so painting and the cancel press get through, and answers whether to go on. The callback
 * holds a raw pointer, so this object must outlive the export.
 */
#include "ui/ExportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace welfare {

ExportProgress::ExportProgress(QWidget *window, qsizetype rows, sheet::SheetSpec &layout)
{
    if (rows <= kShownFrom)
        return;
    m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("กำลังส่งออกข้อมูลไปยัง MS Excel ..."),
                                                 QStringLiteral("ยกเลิก"), 0, int(rows), window);
    m_dialog->setObjectName(QStringLiteral("ExportProgress"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(300);
    QProgressDialog *dialog = m_dialog.get();
    layout.progress = [dialog](qsizetype written) {
        dialog->setValue(int(written));
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

ExportProgress::~ExportProgress() = default;

} // namespace welfare
