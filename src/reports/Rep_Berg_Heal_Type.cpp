/*
 * Builds a two-tab report window: the first tab lists claims by welfare category per month, and
 * the second lists them per month and faculty. Each tab pairs a grid with a chart below it and has
 * its own export buttons. Both listings read the same criteria(), made from the claim-status group
 * and the entry-year group, and selection() turns those criteria into the chart titles. The grids
 * get their headings at construction, and each "แสดงผล" click refills one grid and its chart
 * together.
 */
#include "reports/Rep_Berg_Heal_Type.h"
#include "db/Institution.h"
#include "reports/CategoryChart.h"
#include "reports/CategoryGrid.h"
#include "reports/GridSheet.h"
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
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace welfare {

namespace {
// Leading columns of the first tab's grid; the category columns after them come from the rows
// FillCategoryGrid is given.
const QStringList kLeading1{QStringLiteral("No"), QStringLiteral("เดือนปี")};
const QList<int> kWidths1{30, 60, 70, 80, 70, 80, 70, 80, 70, 80, 70, 80};
const QStringList kLeading2{QStringLiteral("No"), QStringLiteral("เดือนปี"), QStringLiteral("รหัสคณะ"),
                            QStringLiteral("ชื่อคณะ")};
// One width per column of the faculty tab: the four leading columns, then the category columns.
const QList<int> kWidths2{30, 60, 50, 150, 70, 80, 70, 80, 70, 80, 70, 80, 70, 80};

// Builds one tab page with the grid above the chart and the buttons in a row below. The grid is
// created here and written back through the reference, so the caller's member pointer is set by
// this call.
QWidget *page(QWidget *parent, ReportGrid *&grid, const QString &gridName, CategoryChart *chart,
              const QList<QPushButton *> &buttons)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    // The chart under the grid: beside it, it covered the last columns.
    auto *split = new QSplitter(Qt::Vertical, w);
    grid = new ReportGrid(split);
    grid->setObjectName(gridName);
    split->addWidget(grid);
    // The chart is built by the caller and is re-parented into the splitter here.
    split->addWidget(chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // Stretch factors share out later resizing, while setSizes gives the starting 3:2 split
    // between grid and chart.
    split->setSizes({3000, 2000});
    v->addWidget(split, 1);
    auto *h = new QHBoxLayout;
    // The buttons are made by the caller with the window as parent; they move onto this page so
    // each tab shows only its own buttons.
    for (QPushButton *b : buttons) {
        b->setParent(w);
        h->addWidget(b);
    }
    // The trailing stretch keeps the buttons packed to the left.
    h->addStretch();
    v->addLayout(h);
    return w;
}
} // namespace

TfrmRep_Berg_Heal_Type::TfrmRep_Berg_Heal_Type(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Berg_Heal_Type"));
    setWindowTitle(QStringLiteral("frmRep_Berg_Heal_Type"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_status = new OptionGroup(QStringLiteral("สถานะใบเบิก"),
                               {{QStringLiteral("RadioButton6"), QStringLiteral("ทั้งหมด")},
                                {QStringLiteral("RadioButton7"), QStringLiteral("ปกติ")},
                                {QStringLiteral("RadioButton8"), QStringLiteral("ยกเลิก")},
                                {QStringLiteral("RadioButton9"), QStringLiteral("Fact")},
                                {QStringLiteral("RadioButton10"), QStringLiteral("HQ")}},
                               this);
    // Starts on option 1, "ปกติ". Option indexes are cast straight to ClaimStatusChoice in
    // criteria(), so the five options must stay in the enum's order.
    m_status->choose(1);
    m_entry = new OptionGroup(QStringLiteral("วันที่บันทึก"),
                              {{QStringLiteral("RadioButton11"), QStringLiteral("ปีที่บันทึก")},
                               {QStringLiteral("RadioButton13"), QStringLiteral("ทั้งหมด")}},
                              this);
    // Option 0 is the entry-year option, so the year box counts from the start.
    m_entry->choose(0);
    edtEntry_Year = MakeBox(m_entry, QStringLiteral("edtEntry_Year"));
    edtEntry_Year->setInputMask(DateChoice::kYearMask);
    // Takes four characters from position 6 of the session date as the default year.
    edtEntry_Year->setText(session().curDate.mid(6, 4));
    edtEntry_Year->setMaximumWidth(70);
    // The group's layout must be a QGridLayout for this cast to hold. The box sits at row 0,
    // column 1, beside the year option.
    static_cast<QGridLayout *>(m_entry->layout())->addWidget(edtEntry_Year, 0, 1);
    top->addWidget(m_status);
    top->addWidget(m_entry);
    auto *btnSelect = MakeButton(this, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect, btnExit}));
    top->addStretch();
    root->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_chart1 = new CategoryChart(prompt(), this);
    m_chart2 = new CategoryChart(prompt(), this);
    auto *btnExp_Excel = MakeButton(this, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    auto *btnShow_Res2 = MakeButton(this, QStringLiteral("btnShow_Res2"), QStringLiteral("แสดงผล"));
    auto *btnExp_Excel2 = MakeButton(this, QStringLiteral("btnExp_Excel2"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    PageControl1->addTab(page(PageControl1, StringGrid1, QStringLiteral("StringGrid1"), m_chart1, {btnExp_Excel}),
                         QStringLiteral("ทั้ง HQ"));
    PageControl1->addTab(page(PageControl1, StringGrid2, QStringLiteral("StringGrid2"), m_chart2,
                              {btnShow_Res2, btnExp_Excel2}),
                         QStringLiteral("แยกตามเดือนคณะ"));
    // Only the second chart is given an object name.
    m_chart2->setObjectName(QStringLiteral("CategoryChart2"));
    // Called with an empty row list, so each grid has its leading headings and widths before any
    // listing.
    FillCategoryGrid(*StringGrid1, kLeading1, kWidths1, {});
    FillCategoryGrid(*StringGrid2, kLeading2, kWidths2, {});
    root->addWidget(PageControl1, 1);

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnShow_Res2, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_Res2Click(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExp_Excel2, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_Excel2Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

ClaimStatsCriteria TfrmRep_Berg_Heal_Type::criteria() const
{
    ClaimStatsCriteria c;
    c.status = static_cast<ClaimStatusChoice>(m_status->chosen());
    // The year is set only under the year option. Under "ทั้งหมด" it keeps its default, so the
    // query is not narrowed by year.
    if (m_entry->chosen() == 0)
        c.year = edtEntry_Year->text();
    return c;
}

QString TfrmRep_Berg_Heal_Type::selection() const
{
    // For example, status "ปกติ" with year 2567 gives "(สถานะใบเบิก ปกติ, ปีที่บันทึก 2567)".
    const QString year = m_entry->chosen() == 0 ? QStringLiteral("ปีที่บันทึก ") + edtEntry_Year->text().trimmed()
                                                : QStringLiteral("ทุกปีที่บันทึก");
    return QStringLiteral("(สถานะใบเบิก ") + m_status->item(m_status->chosen())->text() + QStringLiteral(", ") + year
           + QLatin1Char(')');
}

void TfrmRep_Berg_Heal_Type::btnSelectClick()
{
    // The year is checked only when it is used; an invalid year leaves the grid and chart as they
    // were.
    if (m_entry->chosen() == 0 && !CheckDateBox(edtEntry_Year, DatePart::Year, prompt()))
        return;
    const QList<CategoryRow> rows = ClaimsByMonth(readingDb(), criteria());
    // The grid and chart are refilled even when no rows come back, so an empty result replaces the
    // previous listing before the notice appears.
    FillCategoryGrid(*StringGrid1, kLeading1, kWidths1, MonthRows(rows, true));
    m_chart1->show(MonthTallies(rows), QStringLiteral("ยอดเงินรายเดือนแยกตามประเภท ") + selection());
    if (rows.isEmpty())
        prompt().inform(QString::fromUtf16(kNoDataSpaced));
}

void TfrmRep_Berg_Heal_Type::btnShow_Res2Click()
{
    // Uses the same criteria as the first tab, so both tabs follow one status and year choice.
    const QList<CategoryRow> rows = ClaimsByMonthAndFaculty(readingDb(), criteria());
    FillCategoryGrid(*StringGrid2, kLeading2, kWidths2, MonthFacultyRows(rows));
    m_chart2->show(FacultyTallies(rows), QStringLiteral("ยอดเงินแยกตามคณะและประเภท ") + selection());
    if (rows.isEmpty())
        prompt().inform(QString::fromUtf16(kNoDataSpaced));
}

QString TfrmRep_Berg_Heal_Type::btnExp_ExcelClick()
{
    // The 2 passed here matches the two leading columns of kLeading1.
    sheet::SheetSpec s = CategorySheet(InstitutionName(db()), QStringLiteral("สรุปรายการเบิกเงินกองทุนสวัสดิการพนักงานมหาวิทยาลัย"),
                                       session().curDate, 2, {4.5, 8.9, 8, 13.3, 8, 13.3, 8, 13.3, 8, 13.3});
    s.titleColumns = 10;
    // Returns whatever ExportGrid returns for the first tab's grid.
    return ExportGrid(*StringGrid1, s, 2, this);
}

QString TfrmRep_Berg_Heal_Type::btnExp_Excel2Click()
{
    sheet::SheetSpec s =
        CategorySheet(InstitutionName(db()), QStringLiteral("สรุปรายการเบิกเงินกองทุนสวัสดิการพนักงานมหาวิทยาลัย แยกตามเดือนและคณะ"),
                      session().curDate, 4, {4.5, 7.7, 6.2, 48, 7, 12, 7, 12, 7, 12, 7, 12, 7, 13.3});
    // Column 3 holds the faculty name, which is left-aligned rather than taking the sheet's
    // default alignment.
    s.columns[3].alignment = Qt::AlignLeft;
    // Each of the four leading columns gets a header span with the values 0, c, 1, 2.
    for (int c = 0; c < 4; ++c)
        s.headerSpans << sheet::HeaderSpan{0, c, 1, 2};
    s.orientation = sheet::PageOrientation::Landscape;
    s.printTitleRows = std::pair{1, 5};
    return ExportGrid(*StringGrid2, s, 2, this);
}

} // namespace welfare
