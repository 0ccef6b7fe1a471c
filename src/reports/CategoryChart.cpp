/*
 * Shows monthly or per-faculty amounts by category as one stacked bar series in a chart view, with
 * a button that saves the picture. show() clears the chart, then builds one bar set per category
 * before the last pair, a label axis and a money axis with round steps. It keeps the groups so
 * hover texts can be looked up by the index of the bar. The read-back methods take their texts
 * from the axes and the series currently shown. saveAs asks for a path, writes the file through
 * save and reports the outcome through Prompt.
 */
#include "reports/CategoryChart.h"
#include "common/Money.h"
#include "ui/ExportPlace.h"
#include "ui/Prompt.h"
#include "ui/SaveFileDialog.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace welfare {

CategoryChart::CategoryChart(Prompt &prompt, QWidget *parent) : QWidget(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("CategoryChart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(new QChart, this);
    m_view->setObjectName(QStringLiteral("ChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    // Under a grid at 1366×768 it may be lower than wide; the grid keeps
    // most of the height.
    m_view->setMinimumSize(360, 180);
    m_view->chart()->legend()->setAlignment(Qt::AlignBottom);
    m_view->chart()->setTitle(QStringLiteral("ยอดเงินรายเดือนแยกตามประเภท"));
    layout->addWidget(m_view, 1);
    auto *save = new QPushButton(QStringLiteral("บันทึกภาพ"), this);
    save->setObjectName(QStringLiteral("btnSave_Chart"));
    layout->addWidget(save, 0, Qt::AlignRight);
    connect(save, &QPushButton::clicked, this, &CategoryChart::saveAs);
}

// removeAllSeries deletes the series, but removeAxis hands the axis back to the caller, so each
// axis is deleted here.
void CategoryChart::clear()
{
    m_months.clear();
    m_noData = false;
    QChart *chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis), delete axis;
}

namespace {

// "10/2566" → "ต.ค. 66": a month label that fits under its bar at the
// screen sizes the clerks use; other labels (faculty codes) stay.
QString shortLabel(const QString &group)
{
    static const char16_t *const months[] = {u"ม.ค.", u"ก.พ.", u"มี.ค.", u"เม.ย.", u"พ.ค.", u"มิ.ย.",
                                             u"ก.ค.", u"ส.ค.", u"ก.ย.", u"ต.ค.", u"พ.ย.", u"ธ.ค."};
    bool okM = false, okY = false;
    // For "10/2566": m is 10, the length is 7, there is a slash at index 2 and the year parses, so
    // the result is months[9] followed by " 66". A faculty code fails one of these checks and is
    // returned unchanged.
    const int m = group.left(2).toInt(&okM);
    group.mid(3, 4).toInt(&okY);
    if (group.size() != 7 || group.at(2) != u'/' || !okM || !okY || m < 1 || m > 12)
        return group;
    return QString::fromUtf16(months[m - 1]) + QLatin1Char(' ') + group.right(2);
}

// A round step for about five value lines up to `top`.
double niceStep(double top)
{
    // For top 137000: rough is 27400 and power is 10000. 10000, 20000 and 25000 fall short and
    // 50000 is chosen. When rough lies above 5 × power, as with 60, the step becomes 10 × power,
    // here 100. show() calls this only with top at least 0.005, so the logarithm stays finite.
    const double rough = top / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double f : {1.0, 2.0, 2.5, 5.0})
        if (f * power >= rough)
            return f * power;
    return 10 * power;
}

// Whole baht with thousands separators, as the value lines need.
QString wholeBaht(double v) { return FormatAmount(v).chopped(3); }

} // namespace

void CategoryChart::show(const QList<QPair<QString, CategoryTally>> &groups, const QString &title)
{
    clear();
    m_months = groups;
    QChart *chart = m_view->chart();
    double top = 0;
    for (const auto &g : groups) {
        // The height of a stack counts only the positive pieces of the categories before the last
        // pair, because a negative amount does not raise the stack.
        double stack = 0;
        for (int k = 0; k < CategoryTally::kPairs - 1; ++k)
            stack += std::max(0.0, g.second.pairs[k].amount);
        top = std::max(top, stack);
    }
    // Without an amount there is nothing to scale an axis on.
    m_noData = groups.isEmpty() || top < 0.005;
    // The no-data note goes after "<br>", which saveAs cuts off again when it offers a file name.
    chart->setTitle(m_noData ? title + QStringLiteral("<br>") + noDataText() : title);
    if (m_noData)
        return;
    auto *series = new QStackedBarSeries;
    const QStringList captions = CategoryCaptions();
    // One set per category, each holding one value per group in group order, so the hover index is
    // the group's position in m_months.
    for (int k = 0; k < CategoryTally::kPairs - 1; ++k) {
        auto *set = new QBarSet(captions[k]);
        for (const auto &g : groups)
            *set << g.second.pairs[k].amount;
        connect(set, &QBarSet::hovered, this, [this, k](bool on, int index) {
            if (on)
                QToolTip::showText(QCursor::pos(), hoverText(k, index), m_view);
            else
                QToolTip::hideText();
        });
        series->append(set);
    }
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    for (const auto &g : groups)
        x->append(shortLabel(g.first));
    // Many stacks share the width: their labels stand upright.
    if (groups.size() > 6)
        x->setLabelsAngle(-90);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    const double step = niceStep(top);
    // The small margin keeps an exact multiple from adding an empty line. With top 150000 and step
    // 50000, lines is 3 and the axis ends at 150000.
    const int lines = int(std::ceil(top / step - 1e-9));
    // A category axis lets each value line carry a money text instead of a plain number.
    auto *y = new QCategoryAxis;
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setStartValue(0);
    y->setRange(0, lines * step);
    y->append(QStringLiteral("0"), 0);
    for (int i = 1; i <= lines; ++i)
        y->append(wholeBaht(i * step), i * step);
    y->setTitleText(QStringLiteral("บาท"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

QString CategoryChart::title() const { return m_view->chart()->title(); }

QString CategoryChart::noDataText() { return QStringLiteral("ไม่มีข้อมูลตามที่เลือก"); }

bool CategoryChart::showsNoData() const { return m_noData; }

// Empty before any bars are shown, and also after a no-data selection.
QStringList CategoryChart::groupLabels() const
{
    for (QAbstractAxis *axis : m_view->chart()->axes(Qt::Horizontal))
        if (auto *x = qobject_cast<QBarCategoryAxis *>(axis))
            return x->categories();
    return {};
}

QStringList CategoryChart::valueLabels() const
{
    for (QAbstractAxis *axis : m_view->chart()->axes(Qt::Vertical))
        if (auto *y = qobject_cast<QCategoryAxis *>(axis))
            return y->categoriesLabels();
    return {};
}

QString CategoryChart::hoverText(int category, int month) const
{
    // Returns an empty text outside the shown categories and groups. The group is named as stored,
    // not by its short label.
    if (category < 0 || category >= CategoryTally::kPairs - 1 || month < 0 || month >= m_months.size())
        return {};
    const CategoryTally::Pair &p = m_months[month].second.pairs[category];
    return QStringLiteral("%1 %2\n%3 บาท (%4 รายการ)")
        .arg(CategoryCaptions()[category], m_months[month].first, FormatAmount(p.amount))
        .arg(p.count);
}

QStringList CategoryChart::pieceTexts() const
{
    QStringList out;
    const auto series = m_view->chart()->series();
    if (series.isEmpty())
        return out;
    // Only show() adds a series, and that series is the stacked bar series. Going set by set gives
    // the texts category by category, then month by month.
    for (QBarSet *set : static_cast<QStackedBarSeries *>(series.first())->barSets())
        for (int i = 0; i < set->count(); ++i)
            out << FormatAmount(set->at(i));
    return out;
}

QStringList CategoryChart::legendTexts() const
{
    // The legend shows each bar set by its label.
    QStringList out;
    const auto series = m_view->chart()->series();
    if (!series.isEmpty())
        for (QBarSet *set : static_cast<QStackedBarSeries *>(series.first())->barSets())
            out << set->label();
    return out;
}

bool CategoryChart::save(const QString &path) const
{
    // A PDF file is one landscape A4 page at 150 dpi, with the viewport drawn over the whole page.
    // Any other name is grabbed as a PNG picture.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(150);
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        m_view->render(&painter, QRectF(0, 0, pdf.width(), pdf.height()), m_view->viewport()->rect());
        return painter.end();
    }
    return m_view->grab().save(path, "PNG");
}

void CategoryChart::saveAs()
{
    // Offered under the chart's title and today's date in the folder the
    // exports go to, not the program's working folder.
    const QString title = m_view->chart()->title().section(QStringLiteral("<br>"), 0, 0);
    QString path = SaveFileDialog::ask(this, QStringLiteral("บันทึกภาพ"), OfferedFilePath(title, QStringLiteral("png")),
                                       QStringLiteral("PNG (*.png);;PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // A name without ".png" or ".pdf" is saved as a PNG picture with ".png" appended.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
        && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!save(path))
        m_prompt.inform(QStringLiteral("บันทึกภาพไม่ได้: ") + path);
    else
        m_prompt.inform(QStringLiteral("บันทึกภาพไว้ที่") + QLatin1Char('\r') + QDir::toNativeSeparators(path));
}

} // namespace welfare
