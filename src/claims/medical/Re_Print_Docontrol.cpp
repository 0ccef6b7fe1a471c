#include "claims/medical/Re_Print_Docontrol.h"
#include "report/Preview.h"
#include "ui/Controls.h"

#include "claims/medical/ControlSummaryService.h"
#include "claims/medical/SentDateCriteria.h"
#include "claims/medical/SummaryClaimsPanel.h"
#include "claims/medical/SummaryDocument.h"
#include "claims/medical/SummaryWindows.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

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

    Panel2 = new SummaryClaimsPanel({QStringLiteral("เลขที่คุมใบเบิก"), QStringLiteral("edtSent_Date"),
                                     QStringLiteral("พิมพ์")},
                                    this);
    root->addWidget(Panel2);

    connect(btnSelect_all, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_allClick(); }); });
    connect(btnShow_Datail, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_DatailClick(); }); });
    connect(Panel2->action(), &QPushButton::clicked, this, [this] { guarded([this] { btnPrin_Doc_ConClick(); }); });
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
    Panel2->showSummary(db(), StringGrid1->currentCell(1), StringGrid1->currentCell(2),
                        {30, 40, 90, 70, 80, 90, 140, 40, 40}, prompt());
}

void TfrmRe_Print_Docontrol::btnPrin_Doc_ConClick()
{
    Panel2->hide();
    PreviewControlSummary(db(), Panel2->number(), edtFact_Code->text().trimmed(), QString(), report::printSettingsOf(this));
}

} // namespace welfare
