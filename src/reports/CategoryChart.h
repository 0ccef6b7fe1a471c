#pragma once
// Amounts by welfare category as stacked bars, one stack per month or per
// faculty, with the legend in Thai, amounts as money on the value axis and
// on hover, a title that names the selection, and "บันทึกภาพ" to save the
// chart as a PNG picture or a PDF page. An empty selection says so.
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

    // One stack per group (a month "mm/yyyy" or a faculty); the four
    // categories (not "รวม") as its pieces; `title` names the selection.
    void show(const QList<QPair<QString, CategoryTally>> &groups, const QString &title);
    void clear();

    QString title() const;
    // What an empty selection shows instead of bars.
    static QString noDataText();   // "ไม่มีข้อมูลตามที่เลือก"
    bool showsNoData() const;
    // The labels under the stacks and beside the value axis.
    QStringList groupLabels() const;
    QStringList valueLabels() const;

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
    bool m_noData = false;
};

} // namespace welfare
