/*
 * A window that reads an applicant sheet into the first grid, tests those applicants against the
 * database into the second grid, and saves them in one transaction. Import opens the file panel,
 * and a chosen file comes back through openRequested to btnOpenClick, which keeps the rows in
 * m_applicants. Test and save both work from m_applicants and the year box, not from the grid
 * contents. The save button is the test gate: only a successful, non-empty test enables it, and
 * requireTest turns it off whenever the year, the sheet or the panel changes, and after every
 * save. The two export buttons write the grids out as spreadsheets.
 */
#include "flexben/Update_Flexible_Benefit.h"
#include "flexben/FlexbenLoadService.h"
#include "reports/GridSheet.h"
#include "sheet/SheetReader.h"
#include "ui/BackgroundWork.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/FilePanel.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

namespace {

// Builds a read-only grid that selects whole rows, sized from the header count and two. Row 0
// holds the headers, so data row i sits at grid row i+1.
StringGrid *makeGrid(QWidget *parent, const QString &name, const QStringList &headers, const QList<int> &widths)
{
    auto *g = new StringGrid(parent);
    g->setObjectName(name);
    // What the save writes is what was read and tested: the grids only show it.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->reshape(int(headers.size()), 2);
    g->setRowTexts(0, headers);
    g->setColumnWidths(widths);
    return g;
}

QProgressBar *makeBar(QWidget *parent, const QString &name)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // Range 0..1 at value 0 shows an empty bar until showProgress sets the real total.
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

// Adds one column per width, in the given order. Callers then set kinds and alignments by index,
// so the length of the width list decides which indexes exist.
sheet::SheetSpec employeeSheet(const QList<double> &widths)
{
    sheet::SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานสถานภาพพนักงาน");
    s.orientation = sheet::PageOrientation::Portrait;
    for (double w : widths) {
        sheet::SheetColumn c;
        c.width = w;
        s.columns << c;
    }
    return s;
}

} // namespace

TfrmUpdate_Flexible_Benefit::TfrmUpdate_Flexible_Benefit(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmUpdate_Flexible_Benefit"));
    setWindowTitle(QStringLiteral("Update ข้อมูล Flexible Benefit"));
    auto *outer = new QVBoxLayout(this);

    auto *group = new QGroupBox(QStringLiteral("Update ข้อมูล Flexible Benefit"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *top = new QHBoxLayout(group);
    top->addWidget(new QLabel(QStringLiteral("ปีงบประมาณ"), group));
    m_year = MakeBox(group, QStringLiteral("edtYear_Flexben"));
    m_year->setInputMask(DateChoice::kYearMask);
    m_year->setText(session().budYear);
    m_year->setMaximumWidth(70);
    top->addWidget(m_year);
    auto *button1 = MakeButton(group, QStringLiteral("Button1"), QStringLiteral("Import Excel File"));
    auto *btnTest_Data = MakeButton(group, QStringLiteral("btnTest_Data"), QStringLiteral("ทดสอบ"));
    auto *btnExp_Excel1 = MakeButton(group, QStringLiteral("btnExp_Excel1"), QStringLiteral("Export Excel"));
    auto *btnExit1 = MakeButton(group, QStringLiteral("btnExit1"), QString::fromUtf16(kBackToMenu));
    top->addSpacing(20);
    top->addWidget(button1);
    top->addWidget(btnTest_Data);
    top->addWidget(btnExp_Excel1);
    top->addStretch();
    top->addWidget(btnExit1);
    outer->addWidget(group);

    m_panel2 = new FilePanel({{QStringLiteral("All files (*.*)"), QStringLiteral("*")},
                              {QStringLiteral("Microsoft Excel Worksheet (*.xls)"), QStringLiteral("*.xls *.xlsx")}},
                             1, this);
    outer->addWidget(m_panel2);

    m_grid1 = makeGrid(this, QStringLiteral("StringGrid1"), ApplicantHeaders(), ApplicantWidths());
    outer->addWidget(m_grid1, 2);

    // Panel4: testing and saving.
    m_panel4 = new QFrame(this);
    m_panel4->setObjectName(QStringLiteral("Panel4"));
    // m_panel4 was created as a QFrame just above, so this cast holds.
    static_cast<QFrame *>(m_panel4)->setFrameShape(QFrame::StyledPanel);
    auto *p4 = new QHBoxLayout(m_panel4);
    auto *left = new QVBoxLayout;
    auto *notes = new QGroupBox(m_panel4);
    notes->setObjectName(QStringLiteral("GroupBox2"));
    auto *nl = new QVBoxLayout(notes);
    for (const QString &t : {QStringLiteral("หมายเหตุ : จะทดสอบว่า "), QStringLiteral("1. วงเงินพอจะใช้ Flex Ben ใหม"),
                             QStringLiteral("2. เช็คว่า การเลือกสิทธิต้องเป็น 1,2,3  เท่านั้น")})
        nl->addWidget(new QLabel(t, notes));
    left->addWidget(notes);
    auto *btnTest_Update = MakeButton(m_panel4, QStringLiteral("btnTest_Update"), QStringLiteral("ทดสอบการ Update ข้อมูล"));
    m_progress1 = makeBar(m_panel4, QStringLiteral("ProgressBar1"));
    m_save = MakeButton(m_panel4, QStringLiteral("btnSave_Data"), QStringLiteral("บันทึกลงฐานข้อมูล"));
    m_progress2 = makeBar(m_panel4, QStringLiteral("ProgressBar2"));
    auto *button5 = MakeButton(m_panel4, QStringLiteral("Button5"), QStringLiteral("ออก"));
    left->addWidget(btnTest_Update);
    left->addWidget(m_progress1);
    left->addWidget(m_save);
    left->addWidget(m_progress2);
    left->addWidget(button5);
    left->addStretch();
    p4->addLayout(left);

    auto *errors = new QGroupBox(QStringLiteral("ข้อผิดพลาด"), m_panel4);
    errors->setObjectName(QStringLiteral("GroupBox3"));
    auto *el = new QVBoxLayout(errors);
    auto *errorTop = new QHBoxLayout;
    m_label8 = new QLabel(errors);
    m_label8->setObjectName(QStringLiteral("Label8"));
    auto *bitBtn1 = MakeButton(errors, QStringLiteral("BitBtn1"), QStringLiteral("Export Excel"));
    errorTop->addWidget(m_label8, 1);
    errorTop->addWidget(bitBtn1);
    el->addLayout(errorTop);
    m_grid2 = makeGrid(errors, QStringLiteral("StringGrid2"), TestHeaders(), TestWidths());
    el->addWidget(m_grid2, 1);
    p4->addWidget(errors, 1);
    outer->addWidget(m_panel4, 3);

    // Import only shows the file panel; the chosen path arrives through openRequested below.
    connect(button1, &QPushButton::clicked, m_panel2, &FilePanel::open);
    connect(m_panel2, &FilePanel::openRequested, this,
            [this](const QString &path) { guarded([&] { btnOpenClick(path); }); });
    // Showing the panel touches no data, so this handler is not wrapped in guarded like the
    // others.
    connect(btnTest_Data, &QPushButton::clicked, this, &TfrmUpdate_Flexible_Benefit::btnTest_DataClick);
    connect(btnTest_Update, &QPushButton::clicked, this, [this] { guarded([this] { btnTest_UpdateClick(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { guarded([this] { btnSave_DataClick(); }); });
    // Hiding the panel keeps the test state, but showing it again through btnTest_Data disables
    // the save.
    connect(button5, &QPushButton::clicked, m_panel4, &QWidget::hide);
    connect(btnExp_Excel1, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_Excel1Click(); }); });
    connect(bitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(btnExit1, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    // A test holds for the year it was run with.
    connect(m_year, &QLineEdit::textChanged, this, &TfrmUpdate_Flexible_Benefit::requireTest);

    // No save until a test has passed; both panels stay hidden until they are asked for.
    m_save->setEnabled(false);
    m_panel2->hide();
    m_panel4->hide();
    finishSetup();
}

// The single way the save is disabled. It is called on a year change, on a new sheet, when the
// panel is shown, at the start of every test, and after every save.
void TfrmUpdate_Flexible_Benefit::requireTest() { m_save->setEnabled(false); }

void TfrmUpdate_Flexible_Benefit::showProgress(QProgressBar *bar, int row, int total)
{
    // The range changes only when the total changes, so the first call of a run sets it.
    if (bar->maximum() != total)
        bar->setRange(0, total);
    bar->setValue(row);
    // Repaint now and then without taking the clerk's clicks in the middle
    // of a transaction.
    if (row == total || row % 200 == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmUpdate_Flexible_Benefit::btnOpenClick(const QString &path)
{
    m_panel2->hide();
    std::optional<QList<QStringList>> read;
    try {
        // An empty optional means the read was stopped.
        read = ReadSheetInBackground(this, path, [&path](const std::atomic<bool> *cancel, const auto &rowsRead) {
            return ReadFlexbenSheet(path, cancel, rowsRead);
        });
    } catch (const sheet::SheetReadError &e) {
        prompt().error(e.message());
        return;
    }
    if (!read)
        return;   // stopped by the clerk: the applicants shown stay
    const QList<QStringList> &rows = *read;
    // A new sheet voids the earlier test, even if it passed.
    requireTest();
    // This copy, not the grid, is what the test and the save work from.
    m_applicants = rows;
    GridFill fill;
    fill.headers = ApplicantHeaders();
    fill.widths = ApplicantWidths();
    // No number column is added, because each row already carries its running number in column 0.
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    fill.messageWhenEmpty = false;
    FillGrid(*m_grid1, fill, rows, prompt());
}

void TfrmUpdate_Flexible_Benefit::btnTest_DataClick()
{
    requireTest();
    m_panel4->show();
}

void TfrmUpdate_Flexible_Benefit::btnTest_UpdateClick()
{
    // The save is turned off first, so a refused or failing test leaves it disabled.
    requireTest();
    if (const QString p = FlexbenYearProblem(m_year->text()); !p.isEmpty()) {
        prompt().inform(p);
        return;
    }
    if (const QString p = FlexbenScopeProblem(db()); !p.isEmpty()) {
        prompt().inform(p);
        return;
    }
    // The window is disabled for the whole test. The Enable guard's destructor turns it back on
    // when TestApplicants returns or throws, so an exception cannot leave the window dead.
    setEnabled(false);
    const FlexbenTestResult r = [&] {
        struct Enable {
            QWidget *w;
            ~Enable() { w->setEnabled(true); }
        } enable{this};
        return TestApplicants(db(), m_applicants, m_year->text(),
                              [this](int row, int total) { showProgress(m_progress1, row, total); });
    }();
    GridFill fill;
    fill.headers = TestHeaders();
    fill.widths = TestWidths();
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    fill.messageWhenEmpty = false;
    FillGrid(*m_grid2, fill, r.rows, prompt());
    m_label8->setText(r.summary());
    // The notes sit right of the applicant's columns: bring the first
    // blocking one (or the first row's) into view.
    if (!r.rows.isEmpty()) {
        // Row 0 holds the headers, so result index i is grid row i+1. For example, firstBlocked 4
        // selects row 5, and with nothing blocked row 1, the first data row, is selected.
        const int row = r.firstBlocked < 0 ? 1 : r.firstBlocked + 1;
        m_grid2->selectDataRow(row);
        // Scrolls horizontally to column 10, the note, which lies past the ten applicant columns.
        m_grid2->scrollTo(m_grid2->model()->index(row, TestColumn::Note), QAbstractItemView::PositionAtCenter);
    }
    // Enabled after the year's signal above, so that this test is the one
    // the save relies on.
    m_save->setEnabled(!r.blocked && !r.rows.isEmpty());
}

void TfrmUpdate_Flexible_Benefit::btnSave_DataClick()
{
    // Nothing is written unless the clerk confirms.
    if (!prompt().confirm(QStringLiteral("ยืนยันการปรับปรุงข้อมูล ")))
        return;
    setEnabled(false);
    const FlexbenSaveResult r = [&] {
        struct Enable {
            QWidget *w;
            ~Enable() { w->setEnabled(true); }
        } enable{this};
        // The year text equals the tested year, because any edit to it would have disabled this
        // button.
        return SaveApplicants(db(), m_applicants, m_year->text(),
                              [this](int row, int total) { showProgress(m_progress2, row, total); });
    }();
    // A load, saved or refused, has to pass a new test before the next save:
    // a second click would otherwise load the same file again.
    requireTest();
    // The same message box reports both a finished load and a refusal.
    prompt().inform(r.message);
}

void TfrmUpdate_Flexible_Benefit::btnExp_Excel1Click()
{
    // Eleven widths, one for each applicant column from the number to the category.
    sheet::SheetSpec s = employeeSheet({4, 15.3, 14.6, 6.9, 9.8, 11, 20.3, 3.9, 8, 8.9, 9.5});
    // Column 10, the category, is typed as an amount and right-aligned.
    s.columns[10].kind = sheet::ColumnKind::Amount;
    s.columns[10].alignment = Qt::AlignRight;
    for (int c : {0, 1, 2, 7, 8, 9})
        s.columns[c].alignment = Qt::AlignHCenter;
    // Rows 1 to 4 repeat as print titles on each page.
    s.printTitleRows = std::pair{1, 4};
    m_lastExport = ExportGrid(*m_grid1, s, 1, this);
}

void TfrmUpdate_Flexible_Benefit::BitBtn1Click()
{
    // Seven widths cover only the first seven test columns.
    sheet::SheetSpec s = employeeSheet({4, 18, 10, 30, 30, 14, 40.3});
    // The spec is padded with default columns up to the test grid's 14, so that index Note (10)
    // below exists. Without the padding, columns[10] would be out of range.
    while (s.columns.size() < TestColumn::ColumnCount)
        s.columns << sheet::SheetColumn{};
    s.columns[TestColumn::Note].kind = sheet::ColumnKind::Amount;
    s.columns[TestColumn::Note].alignment = Qt::AlignRight;
    // The error export repeats no title rows.
    s.printTitleRows.reset();
    m_lastExport = ExportGrid(*m_grid2, s, 1, this);
}

} // namespace welfare
