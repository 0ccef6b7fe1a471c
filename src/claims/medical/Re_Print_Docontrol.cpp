#include "claims/medical/Re_Print_Docontrol.h"
#include "ui/Controls.h"

#include "claims/medical/ControlSummaryService.h"
#include "claims/medical/SentDateCriteria.h"
#include "claims/medical/SummaryDocument.h"
#include "claims/medical/SummaryWindows.h"
#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {


TfrmRe_Print_Docontrol::TfrmRe_Print_Docontrol(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRe_Print_Docontrol"));
    const QString heading = QStringLiteral("2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง");
    setWindowTitle(heading);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(heading, this);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    root->addWidget(title);

    auto *criteria = new QHBoxLayout;
    m_dates = new SentDateCriteria({QStringLiteral("เลือกวันที่สรุป"), QStringLiteral("วันเดือนปี"),
                                    QStringLiteral("เดือนปี"), QStringLiteral("ปี"), QStringLiteral("edtSel_date"),
                                    QStringLiteral("edtSel_month"), QStringLiteral("edtSel_Year"), QString()},
                                   session().curDate, this);
    criteria->addWidget(m_dates);
    auto *side = new QVBoxLayout;
    auto *factRow = new QHBoxLayout;
    factRow->addWidget(new QLabel(QStringLiteral("รหัสส่วนงาน"), this));
    edtFact_Code = new QLineEdit(session().userFactCode, this);
    edtFact_Code->setObjectName(QStringLiteral("edtFact_Code"));
    edtFact_Code->setMaximumWidth(50);
    edtFact_Code->setEnabled(session().isHq());
    connect(edtFact_Code, &QLineEdit::editingFinished, this,
            [this] { edtFact_Code->setText(edtFact_Code->text().toUpper()); });
    factRow->addWidget(edtFact_Code);
    factRow->addStretch();
    side->addLayout(factRow);
    auto *btnSelect_all = MakeButton(this, "btnSelect_all", QStringLiteral("แสดงข้อมูล"));
    auto *btnShow_Datail = MakeButton(this, "btnShow_Datail", QStringLiteral("แสดงรายละเอียด"));
    auto *btnExit2 = MakeButton(this, "btnExit2", QString::fromUtf16(kBackToMenu));
    side->addWidget(btnSelect_all);
    side->addWidget(btnShow_Datail);
    side->addWidget(btnExit2);
    side->addStretch();
    criteria->addLayout(side);
    criteria->addStretch();
    root->addLayout(criteria);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumHeight(150);
    root->addWidget(StringGrid1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    auto *head = new QHBoxLayout;
    edtSent_HQ_Doc_ID = MakeReadOnlyBox(Panel2, "edtSent_HQ_Doc_ID");
    edtSent_Date = MakeReadOnlyBox(Panel2, "edtSent_Date");
    head->addWidget(new QLabel(QStringLiteral("เลขที่คุมใบเบิก"), Panel2));
    head->addWidget(edtSent_HQ_Doc_ID);
    head->addWidget(new QLabel(QStringLiteral("วันที่ประมวลผลเลขที่ควบคุมใบเบิก"), Panel2));
    head->addWidget(edtSent_Date);
    p2->addLayout(head);
    StringGrid2 = new StringGrid(Panel2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setMinimumHeight(200);
    p2->addWidget(StringGrid2);
    auto *foot = new QHBoxLayout;
    edtSum_M = MakeReadOnlyBox(Panel2, "edtSum_M");
    edtSum_M->setAlignment(Qt::AlignRight);
    edtSum_M->setMaximumWidth(130);
    foot->addWidget(new QLabel(QStringLiteral("ยอดเงินรวม"), Panel2));
    foot->addWidget(edtSum_M);
    foot->addWidget(new QLabel(QStringLiteral("บาท"), Panel2));
    foot->addStretch();
    auto *btnPrin_Doc_Con = MakeButton(Panel2, "btnPrin_Doc_Con", QStringLiteral("พิมพ์"));
    auto *btnExit3 = MakeButton(Panel2, "btnExit3", QStringLiteral("ออก"));
    foot->addWidget(btnPrin_Doc_Con);
    foot->addWidget(btnExit3);
    p2->addLayout(foot);
    root->addWidget(Panel2);
    Panel2->hide();

    connect(btnSelect_all, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_allClick(); }); });
    connect(btnShow_Datail, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_DatailClick(); }); });
    connect(btnPrin_Doc_Con, &QPushButton::clicked, this, [this] { guarded([this] { btnPrin_Doc_ConClick(); }); });
    connect(btnExit3, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(btnExit2, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRe_Print_Docontrol::btnSelect_allClick()
{
    const auto found = ListSummariesForReprint(db(), edtFact_Code->text().trimmed(), m_dates->filter());
    GridFill fill;
    fill.headers = {QStringLiteral("No"), QStringLiteral("เลขที่ควบคุมใบเบิก"),
                    QStringLiteral("วันที่ประมวลผลเลขที่ควบคุมใบเบิก")};
    fill.widths = ScaledWidths(StringGrid1, {50, 190, 190});
    QList<QStringList> rows;
    for (const SummaryHeader &h : found)
        rows << QStringList{h.id, h.sentDate};
    FillGrid(*StringGrid1, fill, rows, prompt());
}

void TfrmRe_Print_Docontrol::btnShow_DatailClick()
{
    const int row = StringGrid1->currentDataRow();
    const QString number = row > 0 ? StringGrid1->cell(1, row) : QString();
    edtSent_HQ_Doc_ID->setText(number);
    edtSent_Date->setText(row > 0 ? StringGrid1->cell(2, row) : QString());
    const auto claims = SummaryClaims(db(), number);
    if (FillSummaryClaimGrid(*StringGrid2, claims, {30, 40, 90, 70, 80, 90, 140, 40, 40}, prompt()) == 0) {
        edtSum_M->setText(QStringLiteral("0"));
        return;
    }
    edtSum_M->setText(FormatAmount(SumOfClaims(claims)));
    Panel2->show();
}

void TfrmRe_Print_Docontrol::btnPrin_Doc_ConClick()
{
    Panel2->hide();
    PreviewControlSummary(db(), edtSent_HQ_Doc_ID->text(), edtFact_Code->text().trimmed(), QString());
}

} // namespace welfare
