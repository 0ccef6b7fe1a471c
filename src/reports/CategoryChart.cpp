#include "reports/CategoryChart.h"
#include "common/Money.h"
#include "ui/Prompt.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

namespace welfare {

CategoryChart::CategoryChart(Prompt &prompt, QWidget *parent) : QWidget(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("CategoryChart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(new QChart, this);
    m_view->setObjectName(QStringLiteral("ChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(360, 260);
    m_view->chart()->legend()->setAlignment(Qt::AlignBottom);
    m_view->chart()->setTitle(QStringLiteral("ยอดเงินรายเดือนแยกตามประเภท"));
    layout->addWidget(m_view, 1);
    auto *save = new QPushButton(QStringLiteral("บันทึกภาพ"), this);
    save->setObjectName(QStringLiteral("btnSave_Chart"));
    layout->addWidget(save, 0, Qt::AlignRight);
    connect(save, &QPushButton::clicked, this, &CategoryChart::saveAs);
}

void CategoryChart::clear()
{
    m_months.clear();
    QChart *chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis), delete axis;
}

void CategoryChart::show(const QList<QPair<QString, CategoryTally>> &months)
{
    clear();
    m_months = months;
    QChart *chart = m_view->chart();
    auto *series = new QStackedBarSeries;
    const QStringList captions = CategoryCaptions();
    for (int k = 0; k < CategoryTally::kPairs - 1; ++k) {
        auto *set = new QBarSet(captions[k]);
        for (const auto &m : months)
            *set << m.second.pairs[k].amount;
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
    for (const auto &m : months)
        x->append(m.first);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(QStringLiteral("บาท"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    y->applyNiceNumbers();
}

QString CategoryChart::hoverText(int category, int month) const
{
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
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("บันทึกภาพ"), QString(),
                                                QStringLiteral("PNG (*.png);;PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
        && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!save(path))
        m_prompt.inform(QStringLiteral("บันทึกภาพไม่ได้: ") + path);
}

} // namespace welfare
