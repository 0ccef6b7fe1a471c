/*
 * Shows a report's listing in an editable grid and exports it. showRows hands the header and rows
 * to FillGrid with no running-number column and no message of its own, then reports an empty
 * result itself in one of two forms. exportSheet takes row 0's texts as the sheet's column
 * headers, feeds rows 1 and on to ExportToChosenPlace one at a time, and keeps the path it
 * returns.
 */
#include "ui/ReportGrid.h"
#include "ui/ExportPlace.h"
#include "ui/Prompt.h"

#include <QHeaderView>

namespace welfare {

ReportGrid::ReportGrid(QWidget *parent) : StringGrid(parent)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A slim column header, only for dragging column borders.
    horizontalHeader()->show();
    horizontalHeader()->setFixedHeight(6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns added later also get an empty header item, so the slim header never shows column
    // numbers.
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int c = first; c <= last; ++c)
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    });
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

int ReportGrid::showRows(const QStringList &headers, const QList<int> &widths, const QList<QStringList> &rows,
                         WhenEmpty whenEmpty, Prompt &prompt)
{
    // Returning before FillGrid leaves the previous listing and its selection untouched.
    if (rows.isEmpty() && whenEmpty == WhenEmpty::KeepShown) {
        prompt.inform(QString::fromUtf16(kNoDataMessage));
        return 0;
    }
    GridFill fill;
    fill.headers = headers;
    fill.widths = widths;
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    fill.messageWhenEmpty = false;
    setUpdatesEnabled(false);
    const int shown = FillGrid(*this, fill, rows, prompt);
    setUpdatesEnabled(true);
    // FillGrid has already left the header and a cleared row 1; the trailing blank sets this
    // message apart from KeepShown's.
    if (rows.isEmpty())
        prompt.inform(QString::fromUtf16(kNoDataMessage) + QLatin1Char(' '));
    return shown;
}

QString ReportGrid::exportSheet(sheet::SheetSpec layout, sheet::OpenAfterExport open) const
{
    const int cols = columnCount();
    // Padded with default columns or cut to exactly one entry per grid column; a 3-column layout
    // for a 5-column grid gains two defaults.
    while (layout.columns.size() < cols)
        layout.columns.append(sheet::SheetColumn{});
    layout.columns.resize(cols);
    for (int c = 0; c < cols; ++c)
        layout.columns[c].header = cell(c, 0);
    int next = 1;
    // The callback hands over rows 1, 2, ... and answers false once `next` reaches rowCount();
    // rowCount() - 1 is the data row count.
    m_lastExport = ExportToChosenPlace(layout, [&](QStringList &row) {
        if (next >= rowCount())
            return false;
        row = rowTexts(next++);
        return true;
    }, rowCount() - 1, window(), open);
    return m_lastExport;
}

} // namespace welfare
