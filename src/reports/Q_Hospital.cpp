/*
 * Runs the hospital's credit enquiry. A search block on the left finds an employee. A hidden right
 * panel shows the employee record, then the medical and co-pay credit lines that HospitalBalance
 * gives for the year typed in edtPay_Year. Clicking btnOk2 or double-clicking a search row fills
 * those boxes and shows the panel. Printing reads the same boxes back into BalanceStatementData
 * and previews it with the layout built once in the constructor. All boxes are found by object
 * name, so the names used in the constructor must match those read in the handlers.
 */
#include "reports/Q_Hospital.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "reports/BalanceService.h"
#include "reports/BalanceStatement.h"
#include "reports/EmployeeRecordBox.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/StringGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace welfare {

namespace {

// Lays out caption, right-aligned read-only box and "บาท" in one grid row. The handlers later
// reach the box by the name given here.
QLineEdit *amountRow(QGridLayout *g, int row, const QString &caption, const QString &name, QWidget *parent)
{
    g->addWidget(new QLabel(caption, parent), row, 0);
    QLineEdit *e = MakeReadOnlyBox(parent, name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(150);
    g->addWidget(e, row, 1);
    g->addWidget(new QLabel(QStringLiteral("บาท"), parent), row, 2);
    return e;
}

} // namespace

TfrmQ_Hospital::TfrmQ_Hospital(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent), m_statement(BuildBalanceStatementLayout())
{
    setObjectName(QStringLiteral("frmQ_Hospital"));
    setWindowTitle(QStringLiteral("สอบถามวงเงินค่ารักษาพยาบาล"));
    auto *root = new QHBoxLayout(this);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(Panel1);
    EmployeeSearchConfig cfg;
    cfg.faculty = EmployeeSearchConfig::Faculty::None;
    cfg.columns = EmployeeSearchConfig::Columns::Hospital;
    cfg.lastNameCriterion = false;
    // An empty name lists every active employee of every faculty.
    cfg.emptyNameCheck = false;
    cfg.order = SearchOrder::FirstAndLastName;
    cfg.gridName = QStringLiteral("StringGrid2");
    cfg.searchCaption = QStringLiteral("การค้นหา");
    cfg.selectCaption = QStringLiteral("ค้นหาชือ");
    cfg.exitCaption = QStringLiteral("ออก");
    m_search = new EmployeeSearchBlock(cfg, session(), readingDb(), Panel1);
    // The search block's own exit closes the window, as in every window
    // that opens with it.
    m_search->exitButton()->setObjectName(QStringLiteral("btnCancel"));
    p1->addWidget(m_search, 1);
    auto *foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("ปีที่ตัดเงิน"), Panel1));
    auto *edtPay_Year = MakeBox(Panel1, QStringLiteral("edtPay_Year"), 4);
    // The year starts as the session's budget year. The clerk may change it before each lookup.
    edtPay_Year->setText(session().budYear);
    edtPay_Year->setMaximumWidth(70);
    foot->addWidget(edtPay_Year);
    auto *btnOk2 = MakeButton(Panel1, QStringLiteral("btnOk2"), QStringLiteral("แสดงวงเงินคงเหลือ"));
    foot->addWidget(btnOk2);
    foot->addStretch();
    p1->addLayout(foot);
    root->addWidget(Panel1, 3);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    m_record = new EmployeeRecordBox(Panel2);
    p2->addWidget(m_record);
    auto *medical = new QGroupBox(QStringLiteral("วงเงินค่ารักษาพยาบาล"), Panel2);
    auto *mg = new QGridLayout(medical);
    amountRow(mg, 0, QStringLiteral("ยอดวงเงิน"), QStringLiteral("edtM1"), medical);
    amountRow(mg, 1, QStringLiteral("Flexible Benefit"), QStringLiteral("edtMFlexBen"), medical);
    amountRow(mg, 2, QStringLiteral("ยอดเบิกค่ารักษา"), QStringLiteral("edtM2"), medical);
    amountRow(mg, 3, QStringLiteral("วงเงินคงเหลือที่สามารถเบิกค่ารักษาพยาบาล"), QStringLiteral("edtM3"), medical);
    p2->addWidget(medical);
    auto *copay = new QGroupBox(QStringLiteral("วงเงินค่ารักษาพยาบาล CO-PAY"), Panel2);
    auto *cg = new QGridLayout(copay);
    amountRow(cg, 0, QStringLiteral("ยอดวงเงิน"), QStringLiteral("edtCo_Pay1"), copay);
    amountRow(cg, 1, QStringLiteral("ยอดเบิกค่ารักษา"), QStringLiteral("edtCo_Pay2"), copay);
    amountRow(cg, 2, QStringLiteral("วงเงินคงเหลือที่สามารถเบิกค่ารักษาพยาบาล"), QStringLiteral("edtCo_Pay3"), copay);
    p2->addWidget(copay);
    auto *buttons = new QHBoxLayout;
    auto *btnPrint_Res = MakeButton(Panel2, QStringLiteral("btnPrint_Res"), QStringLiteral("พิมพ์"));
    auto *btnOK3 = MakeButton(Panel2, QStringLiteral("btnOK3"), QStringLiteral("ออก"));
    buttons->addStretch();
    buttons->addWidget(btnPrint_Res);
    buttons->addWidget(btnOK3);
    p2->addLayout(buttons);
    p2->addStretch();
    root->addWidget(Panel2, 2);
    // Only the three medical boxes start at "0". The flexible-benefit and co-pay boxes start empty
    // until the first lookup.
    for (const char *name : {"edtM1", "edtM2", "edtM3"})
        box(name)->setText(QStringLiteral("0"));
    KeepPlaceWhenHidden(Panel2);
    // The result panel stays hidden until a lookup has named an employee.
    Panel2->hide();

    connect(btnOk2, &QPushButton::clicked, this, [this] { guarded([this] { btnOk2Click(); }); });
    // A double-click on any search cell runs the same lookup as btnOk2, using the grid's selected
    // row.
    connect(m_search->grid(), &QTableWidget::cellDoubleClicked, this, [this] { guarded([this] { btnOk2Click(); }); });
    connect(btnPrint_Res, &QPushButton::clicked, this, [this] { guarded([this] { btnPrint_ResClick(); }); });
    // This exit only hides the result panel. The window and the values in its boxes stay until the
    // next lookup.
    connect(btnOK3, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(m_search, &EmployeeSearchBlock::exitRequested, this, &ChildWindow::closeToMenu);
    finishSetup();
}

QLineEdit *TfrmQ_Hospital::box(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void TfrmQ_Hospital::btnOk2Click()
{
    const QStringList row = m_search->selectedRow();
    // When the selected row names no employee, nothing is changed and the panel keeps its current
    // state.
    if (!m_record->showEmployee(readingDb(), row))
        return;
    const QString type = row[6];
    // Column 6 is the health-right type and column 7 the HQ_ID, the same columns showEmployee
    // reads. The year is read when clicked, so changing it needs another click.
    const BalanceTexts b = HospitalBalance(readingDb(), row[7], box("edtPay_Year")->text(), type);
    box("edtM1")->setText(b.m1);
    box("edtMFlexBen")->setText(b.flexben);
    box("edtM2")->setText(b.m2);
    box("edtM3")->setText(b.m3);
    box("edtCo_Pay1")->setText(b.copay1);
    box("edtCo_Pay2")->setText(b.copay2);
    box("edtCo_Pay3")->setText(b.copay3);
    // The panel is shown only after all seven amounts are set, so it never shows a partly filled
    // lookup.
    Panel2->show();
}

void TfrmQ_Hospital::btnPrint_ResClick()
{
    BalanceStatementData d;
    d.hqId = box("edtHQ_ID3")->text();
    d.employeeId = box("edtEMP_ID3")->text();
    d.healthType = box("edtEmp_H_Type")->text();
    d.payYear = box("edtPay_Year")->text();
    d.curDate = session().curDate;
    // The time comes from the database server's clock, not the workstation's.
    d.time = TimeText(readingDb().serverNow().time());
    // The seven texts are taken in the order the lookup filled them: the three medical lines and
    // flexible benefit, then the three co-pay lines.
    d.balance = {box("edtM1")->text(),      box("edtMFlexBen")->text(), box("edtM2")->text(),
                 box("edtM3")->text(),      box("edtCo_Pay1")->text(),  box("edtCo_Pay2")->text(),
                 box("edtCo_Pay3")->text()};
    PreviewBalanceStatement(readingDb(), m_statement, d);
}

} // namespace welfare
