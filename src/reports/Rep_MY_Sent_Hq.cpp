/*
 * A window that counts the sent summaries per month and welfare category, for one sending year or
 * for every year, in a grid with a chart under it, and exports the grid. m_year option 0 takes the
 * year in edtEntry_Year and option 1 takes all years. m_status is shown, but btnSelectClick never
 * reads it. btnSelectClick runs SentSummariesByMonth once and feeds the same rows to the grid
 * (through MonthRows) and to the chart (through MonthTallies), so both always show the same query.
 * btnExp_ExcelClick writes the grid out through CategorySheet and ExportGrid.
 */
#include "reports/Rep_MY_Sent_Hq.h"
#include "db/Institution.h"
#include "reports/CategoryChart.h"
#include "reports/CategoryGrid.h"
#include "reports/GridSheet.h"
#include "reports/StatisticsService.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace welfare {

namespace {
const QStringList kLeading{QStringLiteral("No"), QStringLiteral("เดือนปี")};
// Twelve widths: the two leading columns, then ten more alternating 70 and 80.
const QList<int> kWidths{30, 60, 70, 80, 70, 80, 70, 80, 70, 80, 70, 80};
}

TfrmRep_MY_Sent_Hq::TfrmRep_MY_Sent_Hq(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_MY_Sent_Hq"));
    setWindowTitle(QStringLiteral("รายงานขั้นสรุปส่งกองคลัง แยกตามเดือน"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_year = new OptionGroup(QStringLiteral("วันที่ส่งข้อมูล"),
                             {{QStringLiteral("RadioButton11"), QStringLiteral("ปีที่บันส่งข้อมูล")},
                              {QStringLiteral("RadioButton13"), QStringLiteral("ทั้งหมด")}},
                             this);
    // Option 0 is the single-year choice, so a new window counts one year.
    m_year->choose(0);
    edtEntry_Year = MakeBox(m_year, QStringLiteral("edtEntry_Year"));
    edtEntry_Year->setInputMask(DateChoice::kYearMask);
    // The characters from position 6, four long, are the year when curDate reads as dd/MM/yyyy.
    edtEntry_Year->setText(session().curDate.mid(6, 4));
    edtEntry_Year->setMaximumWidth(70);
    // The cast assumes OptionGroup lays out its options in a QGridLayout. It places the year box
    // in row 0, column 1, beside the first option.
    static_cast<QGridLayout *>(m_year->layout())->addWidget(edtEntry_Year, 0, 1);
    // The summaries counted are always the active ones; the group is kept
    // as the clerks know it.
    m_status = new OptionGroup(QStringLiteral("สถานะใบเบิก"),
                               {{QStringLiteral("RadioButton6"), QStringLiteral("ทั้งหมด")},
                                {QStringLiteral("RadioButton7"), QStringLiteral("ปกติ")},
                                {QStringLiteral("RadioButton8"), QStringLiteral("ยกเลิก")}},
                               this);
    m_status->choose(1);
    top->addWidget(m_year);
    top->addWidget(m_status);
    auto *btnSelect = MakeButton(this, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnExp_Excel = MakeButton(this, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect, btnExp_Excel, btnExit}));
    top->addStretch();
    root->addLayout(top);

    // The chart under the grid: beside it, it covered the last columns.
    auto *split = new QSplitter(Qt::Vertical, this);
    StringGrid1 = new ReportGrid(split);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    m_chart = new CategoryChart(prompt(), split);
    split->addWidget(StringGrid1);
    split->addWidget(m_chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // Initial sizes in the same 3:2 ratio as the stretch factors.
    split->setSizes({3000, 2000});
    root->addWidget(split, 1);
    // With no rows, the grid shows only its leading headers and widths before the first query.
    FillCategoryGrid(*StringGrid1, kLeading, kWidths, {});

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRep_MY_Sent_Hq::btnSelectClick()
{
    // The year box is checked only when a single year is chosen; with "all years" its text is
    // ignored.
    if (m_year->chosen() == 0 && !CheckDateBox(edtEntry_Year, DatePart::Year, prompt()))
        return;
    const QList<CategoryRow> rows =
        SentSummariesByMonth(readingDb(), m_year->chosen() == 0 ? edtEntry_Year->text() : QString());
    FillCategoryGrid(*StringGrid1, kLeading, kWidths, MonthRows(rows, false));
    // The chart title names the typed year, trimmed, or all years, following the same choice that
    // picked the query.
    m_chart->show(MonthTallies(rows), QStringLiteral("ยอดเงินใบสรุปที่ส่งรายเดือนแยกตามประเภท (")
                                          + (m_year->chosen() == 0
                                                 ? QStringLiteral("ปีที่ส่งข้อมูล ") + edtEntry_Year->text().trimmed()
                                                 : QStringLiteral("ทุกปีที่ส่งข้อมูล"))
                                          + QLatin1Char(')'));
    // The message comes after the grid and chart have been filled, so both already show the empty
    // result.
    if (rows.isEmpty())
        prompt().inform(QString::fromUtf16(kNoDataSpaced));
}

QString TfrmRep_MY_Sent_Hq::btnExp_ExcelClick()
{
    sheet::SheetSpec s = CategorySheet(InstitutionName(db()), QStringLiteral("สรุปรายการเบิกเงินกองทุนสวัสดิการพนักงานมหาวิทยาลัย"),
                                       session().curDate, 2, {4.5, 8.9, 8, 13.3, 8, 13.3, 8, 13.3, 8, 13.3, 8, 13.3});
    return ExportGrid(*StringGrid1, s, 2, this);
}

} // namespace welfare
