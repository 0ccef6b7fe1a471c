#pragma once
// The progress of a long export to a spreadsheet, with a cancel button.
// Short exports finish before a dialog could help and get none.
#include "sheet/SheetExport.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace welfare {

class ExportProgress {
public:
    // Exports of more rows than this show their progress.
    static constexpr qsizetype kShownFrom = 2000;

    // A dialog over `window` when `rows` is above kShownFrom; it reports
    // through `layout.progress`, which then answers false once the clerk
    // pressed "ยกเลิก" (the export stops and leaves no file).
    ExportProgress(QWidget *window, qsizetype rows, sheet::SheetSpec &layout);
    ~ExportProgress();
    ExportProgress(const ExportProgress &) = delete;
    ExportProgress &operator=(const ExportProgress &) = delete;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace welfare
