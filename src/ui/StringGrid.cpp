#include "ui/StringGrid.h"
#include "ui/Prompt.h"

#include <QHeaderView>

namespace welfare {

const char16_t kNoDataMessage[] = u"ไม่พบข้อมูลที่ต้องการ";

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(22);
    reshape(1, 2);
}

void StringGrid::reshape(int columns, int rows)
{
    setColumnCount(columns);
    setRowCount(rows);
    for (int c = 0; c < columns; ++c)
        if (!item(0, c))
            setCell(c, 0, QString());
}

void StringGrid::setColumnWidths(const QList<int> &widths)
{
    for (int c = 0; c < widths.size() && c < columnCount(); ++c) {
        setColumnHidden(c, widths.at(c) == 0);
        if (widths.at(c) > 0)
            setColumnWidth(c, widths.at(c));
    }
}

QString StringGrid::cell(int col, int row) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setText(text);
    if (row == 0) {
        // The fixed header row: shaded, bold and never selected.
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
        QFont f = font();
        f.setBold(true);
        it->setFont(f);
        it->setTextAlignment(Qt::AlignCenter);
    }
}

void StringGrid::setRowTexts(int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size() && c < columnCount(); ++c)
        setCell(c, row, texts.at(c));
}

QStringList StringGrid::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < columnCount(); ++c)
        out << cell(c, row);
    return out;
}

void StringGrid::clearRow(int row, int fromCol, int toCol)
{
    if (toCol < 0 || toCol >= columnCount())
        toCol = columnCount() - 1;
    for (int c = fromCol; c <= toCol; ++c)
        if (item(row, c))
            item(row, c)->setText(QString());
}

int StringGrid::currentDataRow() const
{
    const int r = currentRow();
    return r >= 1 ? r : 0;
}

QString StringGrid::currentCell(int col) const
{
    const int row = currentDataRow();
    return row ? cell(col, row) : QString();
}

void StringGrid::selectDataRow(int row)
{
    if (row >= 1 && row < rowCount()) {
        setCurrentCell(row, 0);
        selectRow(row);
    }
}

int FillGrid(StringGrid &grid, const GridFill &fill, const QList<QStringList> &rows, Prompt &prompt)
{
    const int cols = fill.headers.size();
    grid.reshape(cols, 2);
    grid.setColumnWidths(fill.widths);
    if (fill.headerBeforeRows || !rows.isEmpty())
        grid.setRowTexts(0, fill.headers);
    if (rows.isEmpty()) {
        grid.clearRow(1, 0, fill.clearColumnsWhenEmpty < 0 ? cols - 1 : fill.clearColumnsWhenEmpty - 1);
        if (fill.messageWhenEmpty)
            prompt.inform(QString::fromUtf16(kNoDataMessage));
        return 0;
    }
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int n = 1; n <= rows.size(); ++n) {
        QStringList texts = rows.at(n - 1);
        if (fill.numberColumn)
            texts.prepend(QString::number(n));
        grid.setRowTexts(n, texts);
        // Cells the row does not reach are emptied, so nothing stale remains.
        for (int c = static_cast<int>(texts.size()); c < cols; ++c)
            grid.setCell(c, n, QString());
    }
    grid.selectDataRow(1);
    return static_cast<int>(rows.size());
}

} // namespace welfare
