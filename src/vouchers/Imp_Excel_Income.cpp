/*
 * A viewer for an income spreadsheet. The select button opens a hidden file panel, and the panel's
 * open request brings the chosen path back to btnOpenClick. That method reads the sheet in the
 * background and rejects a sheet that is not in the income layout. It then fills a read-only grid,
 * with the counts and amounts right-aligned. The save and export buttons stay disabled throughout.
 */
#include "vouchers/Imp_Excel_Income.h"
#include "sheet/SheetReader.h"
#include "ui/BackgroundWork.h"
#include "ui/Controls.h"
#include "ui/FilePanel.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "vouchers/IncomeSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmImp_Excel_Income::TfrmImp_Excel_Income(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmImp_Excel_Income"));
    setWindowTitle(QStringLiteral("ข้อมูลด้านรับ(Import Excel)"));
    auto *outer = new QVBoxLayout(this);

    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *top = new QHBoxLayout(panel1);
    top->setContentsMargins(0, 0, 0, 0);
    auto *label1 = new QLabel(QStringLiteral("เลือกแฟ้มที่ต้องการ"), panel1);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *btnSelect = MakeButton(panel1, QStringLiteral("btnSelect"), QStringLiteral("เลือก"));
    auto *btnUpd_Data = MakeButton(panel1, QStringLiteral("btnUpd_Data"), QStringLiteral("บันทึกลงฐานข้อมูล"));
    auto *btnExpExcel = MakeButton(panel1, QStringLiteral("btnExpExcel"), QStringLiteral("Export Excel"));
    auto *btnExit = MakeButton(panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    // The sheet is only viewed here: these two have nothing to do, and a
    // clerk must not take a click on them for a save.
    btnUpd_Data->setEnabled(false);
    btnExpExcel->setEnabled(false);
    top->addWidget(label1);
    top->addWidget(btnSelect);
    top->addStretch();
    top->addWidget(btnUpd_Data);
    top->addWidget(btnExpExcel);
    top->addWidget(btnExit);
    outer->addWidget(panel1);

    // The first filter takes both .xls and .xlsx files, despite its label.
    m_panel2 = new FilePanel({{QStringLiteral("Microsoft Excel Worksheet (*.xls)"), QStringLiteral("*.xls *.xlsx")},
                              {QStringLiteral("All files (*.*)"), QStringLiteral("*")}},
                             0, this);
    outer->addWidget(m_panel2);

    m_grid = new StringGrid(this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One column per header (eleven, column 0 the running number); row 0 takes the headers before
    // any sheet is read.
    m_grid->reshape(IncomeHeaders().size(), 2);
    m_grid->setRowTexts(0, IncomeHeaders());
    m_grid->setColumnWidths(IncomeWidths());
    // Stretch factor 1 gives the grid all the spare height below the button bar and the panel.
    outer->addWidget(m_grid, 1);

    // The path comes back through openRequested, not from this click.
    connect(btnSelect, &QPushButton::clicked, m_panel2, &FilePanel::open);
    connect(m_panel2, &FilePanel::openRequested, this, &TfrmImp_Excel_Income::btnOpenClick);
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    // The panel stays out of sight until select opens it; btnOpenClick hides it again.
    m_panel2->hide();
    finishSetup();
}

void TfrmImp_Excel_Income::btnOpenClick(const QString &path)
{
    // Hidden first, so it is gone whatever follows: an error, a stop by the clerk, a rejected
    // sheet or a filled grid.
    m_panel2->hide();
    std::optional<QList<QStringList>> read;
    try {
        // The lambda hands the cancel flag and the progress callback to ReadIncomeSheet; an empty
        // result means the read was stopped.
        read = ReadSheetInBackground(this, path, [&path](const std::atomic<bool> *cancel, const auto &rowsRead) {
            return ReadIncomeSheet(path, cancel, rowsRead);
        });
    } catch (const sheet::SheetReadError &e) {
        prompt().error(e.message());
        return;
    }
    if (!read)
        return;   // stopped by the clerk: the grid stays as it was
    const QList<QStringList> &rows = *read;
    // Another kind of sheet is not shown as if it were the income: the
    // clerk is told what was expected and the grid stays as it was.
    if (const QString problem = IncomeSheetProblem(rows); !problem.isEmpty()) {
        prompt().inform(problem);
        return;
    }
    // No extra number column, because each row already starts with its running number. No empty
    // message either, because an empty sheet was already turned away by IncomeSheetProblem.
    GridFill fill;
    fill.headers = IncomeHeaders();
    fill.widths = IncomeWidths();
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    fill.messageWhenEmpty = false;
    const int shown = FillGrid(*m_grid, fill, IncomeDisplayRows(rows), prompt());
    // FillGrid returns the rows shown below header row 0, so data rows run from 1 to shown; the
    // check on item skips missing cells.
    for (int r = 1; r <= shown; ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem *it = m_grid->item(r, c); it && IncomeNumberColumn(c))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace welfare
