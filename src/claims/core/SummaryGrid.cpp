/*
 * Fills the summary claim grid shared by the families' windows and sums claim amounts. The grid's
 * amount column and the sum both use each claim's mCanBerg, and every column width passes through
 * ScaledWidths so that it follows the widget's font.
 */
#include "claims/core/SummaryGrid.h"

#include "common/Money.h"
#include "ui/StringGrid.h"

#include <QWidget>
#include <algorithm>

namespace welfare {

int FillSummaryClaimGrid(StringGrid &grid, const QList<SummaryClaim> &claims, const QList<int> &widths,
                         Prompt &prompt)
{
    GridFill fill;
    fill.headers = {QStringLiteral("No"), QStringLiteral("สถานะ"), QStringLiteral("เลขที่ใบเบิก"),
                    QStringLiteral("วันที่เบิก"), QStringLiteral("จำนวนเงินที่เบิก"),
                    QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("ชื่อ-นามสกุล"), QStringLiteral("HQ_ID"),
                    QStringLiteral("Pay_Year")};
    fill.widths = ScaledWidths(&grid, widths);
    QList<QStringList> rows;
    for (const SummaryClaim &c : claims)
        rows << QStringList{QString(), c.bergDocId, c.dateBerg, FormatAmount(c.mCanBerg), c.empId, c.name, c.hqId,
                            c.payYear};
    return FillGrid(grid, fill, rows, prompt);
}

QList<int> ScaledWidths(const QWidget *grid, const QList<int> &widths)
{
    // The factor is the average character width divided by 4, and never less than 1. An average
    // width of 7 gives 1.75, so 100 becomes 175, 0 stays 0, and any fraction is dropped.
    const double factor = std::max(1.0, grid->fontMetrics().averageCharWidth() / 4.0);
    QList<int> out;
    for (int w : widths)
        out << static_cast<int>(w * factor);
    return out;
}

double SumOfClaims(const QList<SummaryClaim> &claims)
{
    double total = 0;
    for (const SummaryClaim &c : claims)
        total += c.mCanBerg;
    return total;
}

} // namespace welfare
