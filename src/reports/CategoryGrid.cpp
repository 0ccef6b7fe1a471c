/*
 * Fills a string grid with the two header rows of the category pairs and the data rows, and
 * describes the sheet that exports the same layout. The grid is reshaped, headed, spanned and
 * sized before the data rows go in.
 */
#include "reports/CategoryGrid.h"
#include "reports/CategoryTally.h"
#include "reports/StatisticsService.h"
#include "ui/StringGrid.h"

namespace welfare {

const char16_t kNoDataSpaced[] = u"ไม่พบข้อมูลที่ต้องการ ";

int FillCategoryGrid(StringGrid &grid, const QStringList &leading, const QList<int> &widths,
                     const QList<QStringList> &rows)
{
    const QStringList row0 = CategoryHeaderRow(leading);
    grid.clearContents();
    // Three rows: the two header rows and one data row that stays even when there is no data.
    grid.reshape(int(row0.size()), 3);
    grid.setRowTexts(0, row0);
    grid.setRowTexts(1, CategorySecondHeaderRow(int(leading.size())));
    // Row 1 belongs to the header: shaded like row 0 and never edited.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (QTableWidgetItem *it = grid.item(1, c)) {
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(grid.item(0, c)->background());
            it->setFont(grid.item(0, c)->font());
            it->setTextAlignment(Qt::AlignCenter);
        }
    // The pair captions over both their columns, the leading captions over
    // both header rows, as the spreadsheet shows them.
    grid.clearSpans();
    for (int c = 0; c < leading.size(); ++c)
        grid.setSpan(0, c, 2, 1);
    // Each pair spans its two columns in row 0. The condition c + 1 < columnCount leaves out an
    // odd trailing column.
    for (int c = int(leading.size()); c + 1 < grid.columnCount(); c += 2)
        grid.setSpan(0, c, 1, 2);
    grid.setColumnWidths(widths);
    // An empty result still shows one blank data row, while the function returns 0.
    grid.setRowCount(2 + std::max<int>(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        grid.setRowTexts(2 + r, rows[r]);
        for (int c = int(leading.size()); c < grid.columnCount(); ++c)
            if (QTableWidgetItem *it = grid.item(2 + r, c))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return int(rows.size());
}

sheet::SheetSpec CategorySheet(const QString &institution, const QString &subtitle, const QString &curDate,
                               int leading, const QList<double> &widths)
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = institution;
    s.subtitle1 = subtitle;
    s.fileStem = subtitle;
    s.subtitle2 = DataAsOfLine(curDate);
    s.plainHeader = true;
    // The leading columns come first, then two columns per pair: an even offset is a count and an
    // odd offset is an amount.
    const int cols = leading + 2 * CategoryTally::kPairs;
    for (int c = 0; c < cols; ++c) {
        SheetColumn col;
        // A column that has no width given gets 8.43.
        col.width = c < widths.size() ? widths[c] : 8.43;
        if (c >= leading) {
            col.kind = (c - leading) % 2 == 0 ? ColumnKind::Count : ColumnKind::Amount;
            col.alignment = Qt::AlignRight;
        } else {
            col.alignment = Qt::AlignHCenter;
        }
        s.columns << col;
    }
    // One header span starts at the first column of each pair.
    for (int c = leading; c < cols; c += 2)
        s.headerSpans << HeaderSpan{0, c, 2, 1};
    return s;
}

} // namespace welfare
