/*
 * Runs the enquiry of one employee's tuition lines for a year. The search block at the top finds
 * employees of any status and of an optional faculty. Clicking btnOk2 or double-clicking a row
 * fills EmployeeRecordBox, then loads TuitionLineRows for the HQ_ID and year into StringGrid1
 * through FillGrid. The lower group box holding both is shown only when the year has lines. Its
 * exit button just hides that group again, and the search block's exit closes the window.
 */
#include "reports/Query_Edu_Son.h"
#include "db/Database.h"
#include "reports/EducationReportService.h"
#include "reports/EmployeeRecordBox.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "users/ClaimHistory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmQuery_Edu_Son::TfrmQuery_Edu_Son(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmQuery_Edu_Son"));
    setWindowTitle(QStringLiteral("สอบถามประวัติการเบิกค่าเล่าเรียนบุตร"));
    auto *root = new QVBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("สอบถามประวัติการเบิกค่าเล่าเรียนบุตร"), Panel1);
    heading->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold; font-size: 14pt;"));
    head->addWidget(heading);
    head->addSpacing(30);
    head->addWidget(new QLabel(QStringLiteral("ปีที่บันทึกการเบิก"), Panel1));
    edtPay_Year = MakeBox(Panel1, QStringLiteral("edtPay_Year"), 4);
    // The year is characters 6 to 9 of the session date, so "15/08/2567" gives "2567".
    edtPay_Year->setText(session().curDate.mid(6, 4));
    edtPay_Year->setMaximumWidth(70);
    head->addWidget(edtPay_Year);
    head->addStretch();
    p1->addLayout(head);

    EmployeeSearchConfig cfg;
    cfg.faculty = EmployeeSearchConfig::Faculty::Optional;
    cfg.columns = EmployeeSearchConfig::Columns::Hospital;
    cfg.lastNameCriterion = false;
    cfg.emptyNameCheck = false;
    cfg.order = SearchOrder::FirstAndLastName;
    cfg.activeOnly = false;   // former staff are found too
    cfg.gridName = QStringLiteral("StringGrid2");
    cfg.searchCaption = QStringLiteral("การค้นหา");
    m_search = new EmployeeSearchBlock(cfg, session(), readingDb(), Panel1);
    // The select button is found by name inside the search block and relabelled. If it is not
    // found, the block's own caption stays.
    if (auto *find = m_search->findChild<QPushButton *>(QStringLiteral("btnSelect")))
        find->setText(QStringLiteral("ค้นหาชือ"));
    m_search->exitButton()->setObjectName(QStringLiteral("btnCancel"));
    p1->addWidget(m_search, 1);
    auto *btnOk2 = MakeButton(Panel1, QStringLiteral("btnOk2"), QStringLiteral("แสดงรายละเอียดการเบิก"));
    p1->addWidget(btnOk2, 0, Qt::AlignRight);
    // The search keeps a clerk's width; the details below take the window's.
    Panel1->setMaximumWidth(980);
    root->addWidget(Panel1, 1);

    Panel2 = new QGroupBox(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QHBoxLayout(Panel2);
    m_record = new EmployeeRecordBox(Panel2);
    p2->addWidget(m_record);
    auto *lines = new QGroupBox(QStringLiteral("รายการเบิกค่าเล่าเรียนบุตร"), Panel2);
    auto *lg = new QVBoxLayout(lines);
    StringGrid1 = new StringGrid(lines);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The grid starts with one column per tuition header and two rows, ready for FillGrid to
    // replace.
    StringGrid1->reshape(int(kTuitionLineHeaders.size()), 2);
    StringGrid1->setColumnWidths(kTuitionLineWidths);
    lg->addWidget(StringGrid1, 1);
    auto *btnOK3 = MakeButton(lines, QStringLiteral("btnOK3"), QStringLiteral("ออก"));
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    // The claim-history button works on StringGrid1's column 1, which holds the claim number in
    // each tuition line.
    foot->addWidget(MakeClaimHistoryButton(*this, *StringGrid1, 1, lines));
    foot->addWidget(btnOK3);
    lg->addLayout(foot);
    p2->addWidget(lines, 1);
    root->addWidget(Panel2, 1);
    KeepPlaceWhenHidden(Panel2);
    Panel2->hide();

    connect(btnOk2, &QPushButton::clicked, this, [this] { guarded([this] { btnOk2Click(); }); });
    connect(m_search->grid(), &QTableWidget::cellDoubleClicked, this, [this] { guarded([this] { btnOk2Click(); }); });
    connect(btnOK3, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(m_search, &EmployeeSearchBlock::exitRequested, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmQuery_Edu_Son::btnOk2Click()
{
    const QStringList row = m_search->selectedRow();
    // The record box is filled before the lines are read. It lies inside Panel2, so it is only
    // seen when the year has lines.
    if (!m_record->showEmployee(readingDb(), row))
        return;

    const QString year = edtPay_Year->text();
    GridFill fill;
    fill.headers = kTuitionLineHeaders;
    fill.widths = kTuitionLineWidths;
    // TuitionLineRows already puts its own running number in column 0 of every row.
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    // The returned value counts the rows put into the grid. A year without lines gives 0.
    const int shown = FillGrid(*StringGrid1, fill, TuitionLineRows(readingDb(), row[7], year), prompt());
    if (shown == 0) {
        // No lines of that year: the details of an earlier employee go too.
        Panel2->hide();
        return;
    }
    // The title ends with the year as typed in edtPay_Year when the button was pressed.
    Panel2->setTitle(QStringLiteral("รายละเอีดยการเบิกค่าเล่าเรียนบุตร ปีที่เบิก :") + year);
    Panel2->show();
}

} // namespace welfare
