#include "reports/GridSheet.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace welfare {

namespace {
constexpr int kProgressFrom = 2000;   // rows; shorter exports finish before a dialog helps
}

QString ExportGrid(const StringGrid &grid, sheet::SheetSpec layout, int headerRows, QWidget *window,
                   sheet::OpenAfterExport open)
{
    const int cols = grid.columnCount();
    while (layout.columns.size() < cols)
        layout.columns.append(sheet::SheetColumn{});
    layout.columns.resize(cols);
    for (int c = 0; c < cols; ++c)
        layout.columns[c].header = grid.cell(c, 0);
    layout.secondHeader.clear();
    if (headerRows == 2)
        for (int c = 0; c < cols; ++c)
            layout.secondHeader << grid.cell(c, 1);
    const int rows = grid.rowCount() - headerRows;
    std::unique_ptr<QProgressDialog> progress;
    if (rows > kProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("กำลังส่งออกข้อมูลไปยัง MS Excel ..."),
                                                     QStringLiteral("ยกเลิก"), 0, rows, window);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
        layout.progress = [&](qsizetype written) {
            progress->setValue(int(written));
            QApplication::processEvents();
            return !progress->wasCanceled();
        };
    }
    int next = headerRows;
    try {
        return sheet::exportSheet(layout, [&](QStringList &row) {
            if (next >= grid.rowCount())
                return false;
            row = grid.rowTexts(next++);
            return true;
        }, open);
    } catch (const sheet::SheetExportCancelled &) {
        return {};
    }
}

} // namespace welfare
