/*
 * Withdraws a sent control summary. The clerk sets sent-date and faculty criteria, and
 * btnSelectClick lists the active summaries into StringGrid1. btnShow_DatailClick loads the chosen
 * row into Panel2, and the panel's action button confirms and calls WithdrawSummary. After that
 * the panel is hidden and the list is read again with the same criteria. A faculty user is held to
 * their own faculty both when listing and when withdrawing, while the central level may pick all
 * or one faculty.
 */
#include "claims/core/Cancel_Sent_HQ_Doc.h"
#include "ui/Controls.h"

#include "claims/core/ControlSummaryService.h"
#include "claims/core/SentDateCriteria.h"
#include "claims/core/SummaryClaimsPanel.h"
#include "claims/core/SummaryGrid.h"
#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/WindowRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welfare {

TfrmCancel_Sent_HQ_Doc::TfrmCancel_Sent_HQ_Doc(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmCancel_Sent_HQ_Doc"));
    const QString heading = QStringLiteral("ยกเลิกเลขที่ควบคุมใบเบิก");
    setWindowTitle(heading);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(heading, this);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    root->addWidget(title);

    auto *criteria = new QHBoxLayout;
    m_dates = new SentDateCriteria({QString(), QStringLiteral("วันที่ส่งข้อมูล"), QStringLiteral("เดือน ปี ที่ส่งข้อมูล"),
                                    QStringLiteral("ปี ที่ส่งข้อมูล"), QStringLiteral("edtSent_date"),
                                    QStringLiteral("edtSent_Month"), QStringLiteral("edtSent_Year"),
                                    QStringLiteral("9999;_")},
                                   session().curDate, this);
    criteria->addWidget(m_dates);
    auto *unit = new QGroupBox(QStringLiteral("หน่วยงาน"), this);
    auto *unitLayout = new QVBoxLayout(unit);
    RadioButton4 = new QRadioButton(QStringLiteral("ทั้งหมด"), unit);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton5 = new QRadioButton(QStringLiteral("เฉพาะคณะ"), unit);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    edtFact_Code = new QLineEdit(unit);
    edtFact_Code->setObjectName(QStringLiteral("edtFact_Code"));
    // Faculty codes are at most two characters.
    edtFact_Code->setMaxLength(2);
    edtFact_Code->setMaximumWidth(50);
    auto *factRow = new QHBoxLayout;
    factRow->addWidget(RadioButton5);
    factRow->addWidget(edtFact_Code);
    unitLayout->addWidget(RadioButton4);
    unitLayout->addLayout(factRow);
    criteria->addWidget(unit);
    // A faculty sees only its own summaries; the central level chooses.
    if (session().isHq()) {
        RadioButton4->setChecked(true);
        edtFact_Code->setEnabled(true);   // empty and open, though "all" is checked
    } else {
        edtFact_Code->setText(session().userFactCode);
        RadioButton5->setChecked(true);
        RadioButton4->setEnabled(false);
        RadioButton5->setEnabled(false);
        edtFact_Code->setEnabled(false);
    }
    // The toggles set whether the code box is open only when the central level switches; in
    // faculty mode the buttons are disabled and never change.
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            edtFact_Code->setEnabled(false);
    });
    connect(RadioButton5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            edtFact_Code->setEnabled(true);
    });
    auto *side = new QVBoxLayout;
    auto *btnSelect = MakeButton(this, "btnSelect", QStringLiteral("แสดงผล"));
    auto *btnShow_Datail = MakeButton(this, "btnShow_Datail", QStringLiteral("แสดงรายละเอียด"));
    auto *btnExit = MakeButton(this, "btnExit", QString::fromUtf16(kBackToMenu));
    side->addWidget(btnSelect);
    side->addWidget(btnShow_Datail);
    side->addWidget(btnExit);
    side->addStretch();
    criteria->addLayout(side);
    criteria->addStretch();
    root->addLayout(criteria);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumHeight(150);
    root->addWidget(StringGrid1);

    Panel2 = new SummaryClaimsPanel({QStringLiteral("เลขที่ควบคุมใบเบิก"), QStringLiteral("edtSent_date2"),
                                     QStringLiteral("ยกเลิกเลขที่ควบคุมใบเบิก")},
                                    this);
    L_Type = new QLabel(Panel2);
    L_Type->setObjectName(QStringLiteral("L_Type"));
    L_Type->setMinimumWidth(90);
    edtSent_Doc_Type = MakeReadOnlyBox(Panel2, "edtSent_Doc_Type");
    edtSent_Doc_Type->setMaximumWidth(50);
    Panel2->head()->addWidget(new QLabel(QStringLiteral("ประเภทใบเบิก"), Panel2));
    Panel2->head()->addWidget(L_Type);
    Panel2->head()->addWidget(new QLabel(QStringLiteral("รหัส"), Panel2));
    Panel2->head()->addWidget(edtSent_Doc_Type);
    root->addWidget(Panel2);

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnShow_Datail, &QPushButton::clicked, this, [this] { guarded([this] { btnShow_DatailClick(); }); });
    // The panel's action button does the withdrawal.
    connect(Panel2->action(), &QPushButton::clicked, this, [this] { guarded([this] { btnPrin_Doc_ConClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    // finishSetup runs only after every widget and connection exists.
    finishSetup();
}

void TfrmCancel_Sent_HQ_Doc::btnSelectClick()
{
    // Bad date criteria stop here; the criteria object reports the problem through the prompt.
    if (!m_dates->checked(prompt()))
        return;
    // No value means every faculty. The central level with "only faculty" passes the typed code
    // trimmed, and an empty box passes an empty code rather than no filter.
    std::optional<QString> fact;
    if (!session().isHq())
        fact = session().userFactCode;
    else if (RadioButton5->isChecked())
        fact = edtFact_Code->text().trimmed();
    const auto found = ListActiveSummaries(db(), m_dates->filter(), fact);
    GridFill fill;
    fill.headers = {QStringLiteral("No"),         QStringLiteral("เลขที่ควบคุมใบเบิก"), QStringLiteral("รหัสคณะ"),
                    QStringLiteral("ชื่อคณะ"),     QStringLiteral("ประเภท"),            QStringLiteral("จำนวนเงิน"),
                    QStringLiteral("วันทีส่งข้อมูล"), QStringLiteral("ประเภทใบเบิก")};
    fill.widths = ScaledWidths(StringGrid1, {50, 110, 50, 130, 80, 80, 80, 64});
    QList<QStringList> rows;
    // Each row follows the headers after "No". The doc type appears twice: as text in column 4 and
    // as the raw code in column 7.
    for (const SummaryHeader &h : found)
        rows << QStringList{h.id, h.factCode, h.factName, SummaryTypeText(h.docType), FormatAmount(h.sumM),
                            h.sentDate, h.docType};
    FillGrid(*StringGrid1, fill, rows, prompt());
}

void TfrmCancel_Sent_HQ_Doc::btnShow_DatailClick()
{
    // Reads the current grid row by header position: 4 the type text, 7 the type code, 1 the
    // summary number and 6 the sent date.
    L_Type->setText(StringGrid1->currentCell(4));
    edtSent_Doc_Type->setText(StringGrid1->currentCell(7));
    Panel2->showSummary(db(), StringGrid1->currentCell(1), StringGrid1->currentCell(6),
                        {30, 0, 90, 70, 80, 90, 120, 90, 40}, prompt());
}

void TfrmCancel_Sent_HQ_Doc::btnPrin_Doc_ConClick()
{
    // An empty number means no summary is shown yet, so nothing happens; declining the
    // confirmation also stops here.
    const QString number = Panel2->number();
    if (number.isEmpty() || !prompt().confirm(WithdrawQuestion(number)))
        return;
    // In faculty mode only the clerk's own faculty's summaries may go.
    const WithdrawResult r = WithdrawSummary(db(), number, session().isHq() ? std::nullopt
                                                                            : std::optional(session().userFactCode));
    // The result message is shown whether or not the withdrawal went through.
    prompt().inform(r.message);
    Panel2->hide();
    // The list is read again with the same criteria, so the grid shows the summaries still active.
    btnSelectClick();
}

// Registers the withdrawal window under its class name for creation by name.
void RegisterSummaryWithdrawalWindow(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmCancel_Sent_HQ_Doc"),
                 [](const WindowContext &c) { return new TfrmCancel_Sent_HQ_Doc(c); });
}

} // namespace welfare
