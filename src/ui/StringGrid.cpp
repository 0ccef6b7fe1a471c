/*
 * Runs a QTableWidget addressed as (column, row) whose row 0 is a shaded, unselectable header,
 * plus FillGrid, which resets such a grid and fills it from string rows. A column's width comes
 * from three layers: its drawn width scaled by the font's line height, widened by fitColumns to
 * its widest text, and for the last shown column, stretched by stretchLastColumn to the remaining
 * viewport width on every resize. setCell queues a single fit whenever a text changes, so a whole
 * fill is measured once; calling fitColumns directly clears the pending flag so the queued fit
 * does nothing. Data cells are aligned right when their text looks like an amount.
 */
#include "ui/StringGrid.h"
#include "ui/Prompt.h"

#include <QHash>
#include <QRegularExpression>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace welfare {

const char16_t kNoDataMessage[] = u"ไม่พบข้อมูลที่ต้องการ";

namespace {

// A leading apostrophe marks a cell the spreadsheet export must keep as text
// ('01/10/2567); the mark belongs to the export, so the screen shows the
// text without it while the cell keeps it for the export.
class ExportMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        QString text = QStyledItemDelegate::displayText(value, locale);
        // Only the display drops the mark; the item keeps it, so cell() and rowTexts() still
        // return "'01/10/2567".
        if (text.startsWith(u'\''))
            text.remove(0, 1);
        return text;
    }
};

} // namespace

bool LooksLikeAmount(const QString &text)
{
    // The "%n" shape every amount is shown in: 1,234.50, 0.00, -20.00.
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}$"));
    // "1,234.50" and "-20.00" match; "1234.50" (no thousands comma) and "12.5" (one decimal) do
    // not.
    return amount.match(text).hasMatch();
}

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new ExportMarkDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(22);
    // One column, the header row and one empty data row.
    reshape(1, 2);
}

void StringGrid::reshape(int columns, int rows)
{
    setColumnCount(columns);
    setRowCount(rows);
    // Only missing header cells are made, through setCell so they get the header style; existing
    // ones keep text and style.
    for (int c = 0; c < columns; ++c)
        if (!item(0, c))
            setCell(c, 0, QString());
}

namespace {

// Line height of the 8-point face the drawn widths were made for.
constexpr double kDrawnLineHeight = 13.0;

} // namespace

void StringGrid::setColumnWidths(const QList<int> &widths)
{
    m_baseWidths = widths;
    // Entries past columnCount() are ignored; columns without an entry stay shown and use the
    // default section size as base.
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        setColumnHidden(c, widths.at(c) == 0);
    fitColumns();
}

int StringGrid::scaledBaseWidth(int col) const
{
    const int base = col < m_baseWidths.size() ? m_baseWidths.at(col) : horizontalHeader()->defaultSectionSize();
    // The scale is never below 1: a line height of 19.5 gives 1.5, so a drawn 80 becomes 120,
    // while a smaller font keeps the drawn widths.
    const double scale = std::max(1.0, fontMetrics().height() / kDrawnLineHeight);
    return qRound(base * scale);
}

void StringGrid::fitColumns()
{
    // Any fit queued by scheduleFit now finds the flag cleared and skips.
    m_fitPending = false;
    const int cols = columnCount();
    // Room around a cell's text: the item view's text margins and a little air.
    const int pad = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const QFontMetrics cellMetrics(font());
    QHash<QString, int> measured;   // result grids repeat their texts (codes, statuses)
    m_fitWidths = QList<int>(cols, 0);
    for (int c = 0; c < cols; ++c) {
        if (isColumnHidden(c))
            continue;
        int widest = scaledBaseWidth(c);
        for (int r = 0; r < rowCount(); ++r) {
            const QTableWidgetItem *it = item(r, c);
            if (!it || it->text().isEmpty())
                continue;
            int w = 0;
            // Cells with their own font (the bold header row) are measured in it and not cached,
            // since the same text is wider in bold.
            if (const QVariant own = it->data(Qt::FontRole); own.isValid()) {
                w = QFontMetrics(own.value<QFont>()).horizontalAdvance(it->text());
            } else {
                auto found = measured.constFind(it->text());
                if (found == measured.constEnd())
                    found = measured.insert(it->text(), cellMetrics.horizontalAdvance(it->text()));
                w = *found;
            }
            // E.g. base 120, text 140 wide, pad 14: the column becomes 154.
            widest = std::max(widest, w + pad);
        }
        m_fitWidths[c] = widest;
        setColumnWidth(c, widest);
    }
    stretchLastColumn();
}

void StringGrid::stretchLastColumn()
{
    int last = columnCount() - 1;
    while (last >= 0 && isColumnHidden(last))
        --last;
    // Until fitColumns has run for this many columns there is no fitted width to fall back on, so
    // nothing is stretched.
    if (last < 0 || last >= m_fitWidths.size())
        return;
    int used = 0;
    for (int c = 0; c < last; ++c)
        if (!isColumnHidden(c))
            used += columnWidth(c);
    const int room = viewport()->width() - used;
    // Never narrower than its fitted width: viewport 600, others 450, fitted 100 gives 150.
    setColumnWidth(last, std::max(m_fitWidths.at(last), room));
}

void StringGrid::scheduleFit()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    // Queued, so a whole fill of setCell calls ends in one fit once control returns to the event
    // loop.
    QMetaObject::invokeMethod(this, [this] {
        if (m_fitPending)
            fitColumns();
    }, Qt::QueuedConnection);
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    stretchLastColumn();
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
    // Only a changed text queues a fit.
    if (it->text() != text)
        scheduleFit();
    it->setText(text);
    // Money lines up on its decimal point in every grid, whatever window
    // filled it; other texts read from the left.
    if (row > 0)
        it->setTextAlignment(Qt::AlignVCenter | (LooksLikeAmount(text) ? Qt::AlignRight : Qt::AlignLeft));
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
    // A negative or too-large end means the last column; only existing items' texts are cleared,
    // with no fit queued.
    if (toCol < 0 || toCol >= columnCount())
        toCol = columnCount() - 1;
    for (int c = fromCol; c <= toCol; ++c)
        if (item(row, c))
            item(row, c)->setText(QString());
}

int StringGrid::currentDataRow() const
{
    const int r = currentRow();
    // currentRow() is -1 with no current cell; that and the header both give 0.
    return r >= 1 ? r : 0;
}

QString StringGrid::currentCell(int col) const
{
    const int row = currentDataRow();
    return row ? cell(col, row) : QString();
}

void StringGrid::selectDataRow(int row)
{
    // Rows outside 1..rowCount()-1 are ignored, so the header is never selected.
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
    // Otherwise an empty result leaves row 0 with whatever texts it kept through reshape.
    if (fill.headerBeforeRows || !rows.isEmpty())
        grid.setRowTexts(0, fill.headers);
    if (rows.isEmpty()) {
        // A positive count n clears columns 0..n-1; -1 clears all.
        grid.clearRow(1, 0, fill.clearColumnsWhenEmpty < 0 ? cols - 1 : fill.clearColumnsWhenEmpty - 1);
        grid.fitColumns();
        if (fill.messageWhenEmpty)
            prompt.inform(QString::fromUtf16(kNoDataMessage));
        return 0;
    }
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int n = 1; n <= rows.size(); ++n) {
        QStringList texts = rows.at(n - 1);
        // The running number starts at 1 and fills column 0, so each given row holds one text
        // fewer than the header.
        if (fill.numberColumn)
            texts.prepend(QString::number(n));
        grid.setRowTexts(n, texts);
        // Cells the row does not reach are emptied, so nothing stale remains.
        for (int c = static_cast<int>(texts.size()); c < cols; ++c)
            grid.setCell(c, n, QString());
    }
    grid.fitColumns();
    grid.selectDataRow(1);
    // Data rows only; the header row is not counted.
    return static_cast<int>(rows.size());
}

} // namespace welfare
