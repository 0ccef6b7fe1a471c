#pragma once
// Amounts per month by welfare category as stacked bars, with the legend in
// Thai, the amount of a bar piece on hover, and "บันทึกภาพ" to save the
// chart as a PNG picture or a PDF page.
#include "reports/CategoryTally.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QChart;
class QChartView;
class QStackedBarSeries;

namespace welfare {

class Prompt;

class CategoryChart : public QWidget {
    Q_OBJECT
public:
    CategoryChart(Prompt &prompt, QWidget *parent = nullptr);

    // One stack per month; the four categories (not "รวม") as its pieces.
    void show(const QList<QPair<QString, CategoryTally>> &months);
    void clear();

    // Saves the chart; a name ending in ".pdf" is written as a PDF page,
    // anything else as a PNG picture. False when the file cannot be written.
    bool save(const QString &path) const;

    // The amount texts of the pieces, category by category, month by month.
    QStringList pieceTexts() const;
    QStringList legendTexts() const;

    // What hovering the piece of `category` in `month` shows.
    QString hoverText(int category, int month) const;

private:
    void saveAs();

    Prompt &m_prompt;
    QChartView *m_view;
    QList<QPair<QString, CategoryTally>> m_months;
};

} // namespace welfare
