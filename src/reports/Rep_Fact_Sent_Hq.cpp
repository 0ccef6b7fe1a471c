/*
 * A window that lists the summaries faculties sent in a chosen day, month or year, optionally for
 * one typed faculty code, and on request the claims inside one of them. The constructor builds a
 * criteria row, the summary grid StringGrid1 and a hidden detail panel Panel2 with a second grid
 * and a total box. btnSelect_NameClick fills StringGrid1 from SentSummaries. btnShow_DetailClick
 * takes the summary id from the current row of StringGrid1, fills StringGrid2 from
 * SentSummaryClaims and shows Panel2. The panel's OK button only hides it again.
 */
#include "reports/Rep_Fact_Sent_Hq.h"
#include "common/Money.h"
#include "reports/StatisticsService.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/FacultyChoice.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "users/ClaimHistory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Fact_Sent_Hq::TfrmRep_Fact_Sent_Hq(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Fact_Sent_Hq"));
    setWindowTitle(QStringLiteral("สอบถามการส่งข้อมูลจากคณะมายังกองคลัง"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    GroupBox1 = new DateChoice({QStringLiteral("เลือกข้อมูล"), QStringLiteral("RadioButton1"),
                                QStringLiteral("วันที่ส่งข้อมูล"), QStringLiteral("edtSent_date"),
                                QStringLiteral("RadioButton2"), QStringLiteral("เดือน ปี ที่ส่งข้อมูล"),
                                QStringLiteral("edtSent_Month"), QStringLiteral("RadioButton3"),
                                QStringLiteral("ปี ที่ส่งข้อมูล"), QStringLiteral("edtSent_Year"), QString(), QString()},
                               session().curDate, DateChoice::Boxes::OwnBoxAllDisables, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::TypedCode,
                                  FacultyChoice::Start::AllFaculties, false, this);
    top->addWidget(GroupBox1);
    top->addWidget(GroupBox2);
    auto *btnSelect_Name = MakeButton(this, QStringLiteral("btnSelect_Name"), QStringLiteral("แสดงผล"));
    auto *btnShow_Detail = MakeButton(this, QStringLiteral("btnShow_Detail"), QStringLiteral("แสดงรายละเอียด"));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect_Name, btnShow_Detail, btnExit}));
    top->addStretch();
    root->addLayout(top);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // Four columns, matching the four header texts and widths, and two rows: the header row plus
    // one blank data row until the first listing.
    StringGrid1->reshape(4, 2);
    StringGrid1->setRowTexts(0, {QStringLiteral("No"), QStringLiteral("เลขที่ใบคุมใบเบิก"),
                                 QStringLiteral("วันทีส่งข้อมูล"), QStringLiteral("จำนวนเงิน")});
    StringGrid1->setColumnWidths({50, 110, 110, 100});
    root->addWidget(StringGrid1, 1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *detail = new QVBoxLayout(Panel2);
    StringGrid2 = new StringGrid(Panel2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    detail->addWidget(StringGrid2, 1);
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("รวมจำนวนเงิน"), Panel2));
    edtSum_Berg_M = MakeReadOnlyBox(Panel2, QStringLiteral("edtSum_Berg_M"));
    edtSum_Berg_M->setAlignment(Qt::AlignRight);
    edtSum_Berg_M->setMaximumWidth(150);
    foot->addWidget(edtSum_Berg_M);
    foot->addWidget(new QLabel(QStringLiteral("บาท"), Panel2));
    auto *btnOK2 = MakeButton(Panel2, QStringLiteral("btnOK2"), QStringLiteral("ตกลง"));
    // The history button is bound to StringGrid2 and column 1, the column where
    // btnShow_DetailClick writes each claim number.
    foot->addWidget(MakeClaimHistoryButton(*this, *StringGrid2, 1, Panel2));
    foot->addWidget(btnOK2);
    detail->addLayout(foot);
    root->addWidget(Panel2, 1);
    // The panel is hidden until btnShow_DetailClick has filled it.
    Panel2->hide();

    connect(btnSelect_Name, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_NameClick(); }); });
    connect(btnShow_Detail, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_DetailClick(); }); });
    // OK hides the panel without clearing it; the next detail overwrites its grid and total.
    connect(btnOK2, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRep_Fact_Sent_Hq::btnSelect_NameClick()
{
    // When the chosen date box fails its check, nothing is queried and the grid keeps its earlier
    // rows.
    if (!GroupBox1->checked(prompt()))
        return;
    const QList<SentSummaryLine> lines = SentSummaries(readingDb(), GroupBox1->criterion(), GroupBox2->factCode());
    QList<QStringList> rows;
    for (const SentSummaryLine &l : lines)
        rows << QStringList{l.id, l.sentDate, FormatAmount(l.amount)};
    GridFill fill;
    fill.headers = {QStringLiteral("No"), QStringLiteral("เลขที่ใบคุมใบเบิก"), QStringLiteral("วันทีส่งข้อมูล"),
                    QStringLiteral("จำนวนเงิน")};
    fill.widths = {50, 110, 110, 100};
    fill.headerBeforeRows = true;
    FillGrid(*StringGrid1, fill, rows, prompt());
}

void TfrmRep_Fact_Sent_Hq::btnShow_DetailClick()
{
    // An empty cell means no summary row is current, or only the blank placeholder row exists; the
    // panel then stays as it was.
    const QString id = StringGrid1->currentCell(1);
    if (id.isEmpty())
        return;
    const QList<SentClaimLine> lines = SentSummaryClaims(readingDb(), id);
    // Clearing first keeps texts from an earlier, longer detail out of the rows that are reused.
    StringGrid2->clearContents();
    // There is always at least one data row under the header. For example, 0 claims give 2 rows
    // (the header plus one blank row), and 3 claims give 4 rows.
    StringGrid2->reshape(6, 1 + std::max<int>(1, int(lines.size())));
    StringGrid2->setRowTexts(0, {QStringLiteral("No"), QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("วันที่เบิก"),
                                 QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("ชื่อ-นามสกุล"),
                                 QStringLiteral("จำนวนเงินที่เบิก")});
    StringGrid2->setColumnWidths({50, 110, 80, 110, 150, 80});
    // The raw amounts are summed and formatted only once, so rounding in FormatAmount does not
    // build up over the rows.
    double sum = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const SentClaimLine &l = lines[i];
        // Row 0 holds the headers, so claim i goes to row 1 + i and is numbered from 1.
        StringGrid2->setRowTexts(1 + i, {QString::number(i + 1), l.claimId, l.dateBerg, l.empId, l.name,
                                         FormatAmount(l.amount)});
        sum += l.amount;
    }
    edtSum_Berg_M->setText(FormatAmount(sum));
    Panel2->show();
}

} // namespace welfare
