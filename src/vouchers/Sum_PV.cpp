/*
 * Lists pending control summaries for one faculty, lets the user mark some of them, and makes one
 * payment voucher from the marked rows. The user picks a mode (all, a sent month or a sent year)
 * and a faculty code, and btnSelectClick fills StringGrid1. The mark buttons put "X" in the Mark
 * column and keep edtSum_Select equal to the sum of the marked amounts. btnSent_HQClick sends the
 * marked control numbers to MakeVoucher for the faculty that was listed, then fills and previews
 * the voucher layout built in the constructor. Panel1 (criteria) and Panel3 (result) are shown one
 * at a time through showResult.
 */
#include "vouchers/Sum_PV.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"

#include "common/Money.h"
#include "common/Utility.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherService.h"
#include "vouchers/VoucherWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welfare {

using namespace voucherui;

namespace {

QString th(const char16_t *s) { return QString::fromUtf16(s); }

// These columns assume each row's cells begin after the "No" column, so the blank mark cell of the
// rows built in btnSelectClick lands at 1, the control number at 2 and the formatted amount at 6.
constexpr int kMarkCol = 1, kDocCol = 2, kAmountCol = 6;

} // namespace

TfrmSum_PV::TfrmSum_PV(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent), m_layout(BuildVoucherLayout())
{
    setObjectName(QStringLiteral("frmSum_PV"));
    setWindowTitle(th(u"สรุปเพื่อจัดทำใบสำคัญจ่าย"));
    auto *root = new QVBoxLayout(this);
    // The window says what it is, above its criteria.
    auto *heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("L_Heading"));
    QFont big = heading->font();
    // The heading is drawn at 1.3 times the default point size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    heading->setFont(big);
    root->addWidget(heading);

    // Criteria, kept together at the top whether or not a result shows.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QHBoxLayout(Panel1);
    auto *choose = new QGroupBox(th(u"เลือกข้อมูล"), Panel1);
    auto *cg = new QGridLayout(choose);
    RadioButton1 = Radio(QStringLiteral("RadioButton1"), th(u"ทั้งหมด"), choose);
    RadioButton2 = Radio(QStringLiteral("RadioButton2"), th(u"เดือน ปี ที่ส่งข้อมูล"), choose);
    RadioButton3 = Radio(QStringLiteral("RadioButton3"), th(u"ปี ที่ส่งข้อมูล"), choose);
    edtSent_Month = MaskedEdit(QStringLiteral("edtSent_Month"), QStringLiteral("00/0000"), choose);
    edtSent_Year = MaskedEdit(QStringLiteral("edtSent_Year"), QStringLiteral("0000"), choose);
    cg->addWidget(RadioButton1, 0, 0);
    cg->addWidget(RadioButton2, 1, 0);
    cg->addWidget(edtSent_Month, 1, 1);
    cg->addWidget(RadioButton3, 2, 0);
    cg->addWidget(edtSent_Year, 2, 1);
    auto *unit = new QGroupBox(th(u"หน่วยงาน"), Panel1);
    auto *ug = new QHBoxLayout(unit);
    ug->addWidget(new QLabel(th(u"รหัสคณะ"), unit));
    edtFact_Code = MakeBox(unit, QStringLiteral("edtFact_Code"), 2);
    ug->addWidget(edtFact_Code);
    auto *btnSelect = MakeButton(Panel1, QStringLiteral("btnSelect"), th(u"แสดงผล"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    p1->addWidget(choose, 0, Qt::AlignTop);
    p1->addWidget(unit, 0, Qt::AlignTop);
    p1->addLayout(ButtonColumn({btnSelect, btnExit}));
    p1->addStretch();
    // A Maximum vertical policy stops the criteria panel from taking spare height from the result
    // panel.
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    root->addWidget(Panel1);

    // Result.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *p3 = new QVBoxLayout(Panel3);
    StringGrid1 = new StringGrid(Panel3);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    p3->addWidget(StringGrid1, 1);
    auto *sums = new QHBoxLayout;
    edtSum_Shows = MakeBox(Panel3, QStringLiteral("edtSum_Shows"), 0, true);
    edtSum_Select = MakeBox(Panel3, QStringLiteral("edtSum_Select"), 0, true);
    edtSum_Shows->setAlignment(Qt::AlignRight);
    edtSum_Select->setAlignment(Qt::AlignRight);
    sums->addWidget(new QLabel(th(u"ยอดเงินรวมที่แสดงผล"), Panel3));
    sums->addWidget(edtSum_Shows);
    sums->addWidget(new QLabel(th(u"บาท"), Panel3));
    sums->addWidget(new QLabel(th(u"ยอดเงินที่เลือก"), Panel3));
    sums->addWidget(edtSum_Select);
    sums->addWidget(new QLabel(th(u"บาท"), Panel3));
    sums->addStretch();
    p3->addLayout(sums);
    auto *marks = new QHBoxLayout;
    auto *btnSelect_all = MakeButton(Panel3, QStringLiteral("btnSelect_all"), th(u"เลือกทั้งหมด"));
    auto *btnRelease_All = MakeButton(Panel3, QStringLiteral("btnRelease_All"), th(u"ยกเลิกการเลือกทั้งหมด"));
    auto *btnSelect2 = MakeButton(Panel3, QStringLiteral("btnSelect2"), th(u"เลือก"));
    auto *btnRelease2 = MakeButton(Panel3, QStringLiteral("btnRelease2"), th(u"ยกเลิกการเลือก"));
    for (QPushButton *b : {btnSelect_all, btnRelease_All, btnSelect2, btnRelease2})
        marks->addWidget(b);
    marks->addStretch();
    p3->addLayout(marks);
    auto *pay = new QHBoxLayout;
    pay->addWidget(new QLabel(th(u"จ่ายให้"), Panel3));
    edtPay_For_Per = MakeBox(Panel3, QStringLiteral("edtPay_For_Per"), 100);
    pay->addWidget(edtPay_For_Per, 1);
    auto *btnSent_HQ = MakeButton(Panel3, QStringLiteral("btnSent_HQ"), th(u"สรุปข้อมูลเพื่อทำใบสำคัญจ่าย"));
    auto *btnExit2 = MakeButton(Panel3, QStringLiteral("btnExit2"), th(u"ออก"));
    pay->addWidget(btnSent_HQ);
    pay->addWidget(btnExit2);
    p3->addLayout(pay);
    root->addWidget(Panel3, 1);
    root->addStretch(); // room below the criteria while no result shows

    // Only the date box of the chosen mode can be edited, and "all" disables both boxes.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        edtSent_Month->setEnabled(false);
        edtSent_Year->setEnabled(false);
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        edtSent_Month->setEnabled(true);
        edtSent_Year->setEnabled(false);
    });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] {
        edtSent_Month->setEnabled(false);
        edtSent_Year->setEnabled(true);
    });
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSum_PV::btnSelectClick);
    connect(btnExit, &QPushButton::clicked, this, &TfrmSum_PV::closeToMenu);
    connect(btnSelect2, &QPushButton::clicked, this, &TfrmSum_PV::btnSelect2Click);
    connect(btnRelease2, &QPushButton::clicked, this, &TfrmSum_PV::btnRelease2Click);
    connect(btnSelect_all, &QPushButton::clicked, this, &TfrmSum_PV::btnSelect_allClick);
    connect(btnRelease_All, &QPushButton::clicked, this, &TfrmSum_PV::btnRelease_AllClick);
    connect(btnSent_HQ, &QPushButton::clicked, this, &TfrmSum_PV::btnSent_HQClick);
    // The second exit only switches back to the criteria. The grid and both totals are kept until
    // the next listing.
    connect(btnExit2, &QPushButton::clicked, this, [this] { showResult(false); });

    // FormCreate.
    edtFact_Code->setEnabled(!session().isFc());
    edtFact_Code->setText(session().userFactCode);
    RadioButton1->setChecked(true);
    // When curDate has the form dd/mm/yyyy, mid(3, 7) gives "mm/yyyy" for the "00/0000" mask and
    // mid(6, 4) gives "yyyy".
    edtSent_Month->setText(session().curDate.mid(3, 7));
    edtSent_Year->setText(session().curDate.mid(6, 4));
    edtSent_Month->setEnabled(false);
    edtSent_Year->setEnabled(false);
    edtSum_Shows->setText(QStringLiteral("0"));
    edtSum_Select->setText(QStringLiteral("0"));
    // The window opens on the criteria panel, with the result panel hidden.
    showResult(false);
    finishSetup();
}

// The two panels swap: showing the result hides the criteria, and hiding the result shows them
// again.
void TfrmSum_PV::showResult(bool on)
{
    Panel3->setVisible(on);
    Panel1->setVisible(!on);
}

// The selected total lives only as the text of edtSum_Select. Text that does not parse counts as
// 0.
double TfrmSum_PV::selectedTotal() const { return ParseAmount(edtSum_Select->text()).value_or(0); }
void TfrmSum_PV::setSelectedTotal(double amount) { edtSum_Select->setText(FormatAmount(amount)); }

void TfrmSum_PV::btnSelectClick()
{
    guarded([this] {
        // Only the date box of the checked mode is validated. A failed check stops the listing
        // before any query runs.
        if ((RadioButton2->isChecked() && !CheckDateBox(edtSent_Month, DatePart::Month, prompt()))
            || (RadioButton3->isChecked() && !CheckDateBox(edtSent_Year, DatePart::Year, prompt())))
            return;
        // When "all" is checked the filter keeps its default mode and only the faculty code
        // narrows the query.
        PendingFilter filter;
        filter.factCode = edtFact_Code->text();
        if (RadioButton2->isChecked()) {
            filter.mode = PendingFilter::Month;
            filter.month = MaskedText(edtSent_Month);
        } else if (RadioButton3->isChecked()) {
            filter.mode = PendingFilter::Year;
            filter.year = MaskedText(edtSent_Year);
        }
        const QList<PendingSummary> found = ListPendingSummaries(db(), filter);
        // An empty result leaves the criteria panel showing, and the previous grid and totals stay
        // as they were.
        if (found.isEmpty()) {
            prompt().inform(QString::fromUtf16(kNoDataMessage));
            return;
        }
        QList<QStringList> rows;
        double shown = 0;
        for (const PendingSummary &s : found) {
            // The first cell is blank, meaning not marked. Marking writes "X" there.
            rows << QStringList{QString(), s.docId, s.factCode, s.factName, PendingSummaryTypeText(s.docType),
                                FormatAmount(s.amount), s.sentDate};
            // The shown total adds the raw amounts, not the formatted text placed in the grid.
            shown += s.amount;
        }
        GridFill fill;
        fill.headers = QStringList{"No", "Mark", th(u"เลขที่ควบคุมใบเบิก"), th(u"รหัสคณะ"), th(u"ชื่อคณะ"),
                                   th(u"ประเภท"), th(u"จำนวนเงิน"), th(u"วันทีส่งข้อมูล")};
        fill.widths = {30, 30, 110, 50, 130, 80, 80, 80};
        FillGrid(*StringGrid1, fill, rows, prompt());
        // The faculty is taken at listing time, so editing the faculty box afterwards does not
        // change which faculty the voucher is made for.
        m_listedFact = filter.factCode;
        edtSum_Shows->setText(FormatAmount(shown));
        // Every newly listed row starts unmarked, so the selected total starts at zero.
        edtSum_Select->setText(QStringLiteral("0.00"));
        showResult(true);
    });
}

void TfrmSum_PV::btnSelect2Click()
{
    // A row below 1 means no data row is current. Skipping rows that are already marked keeps
    // their amount from being added twice.
    const int row = StringGrid1->currentDataRow();
    if (row < 1 || StringGrid1->cell(kMarkCol, row) == QLatin1String("X"))
        return;
    StringGrid1->setCell(kMarkCol, row, QStringLiteral("X"));
    // The amount is added to the parsed running total. For example, 1500 selected plus a row of
    // 250 gives 1750.
    setSelectedTotal(selectedTotal() + ParseAmount(StringGrid1->cell(kAmountCol, row)).value_or(0));
}

void TfrmSum_PV::btnRelease2Click()
{
    const int row = StringGrid1->currentDataRow();
    // Only a marked row can be released, so each subtraction matches an earlier addition.
    if (row < 1 || StringGrid1->cell(kMarkCol, row) != QLatin1String("X"))
        return;
    StringGrid1->setCell(kMarkCol, row, QString());
    setSelectedTotal(selectedTotal() - ParseAmount(StringGrid1->cell(kAmountCol, row)).value_or(0));
}

void TfrmSum_PV::btnSelect_allClick()
{
    // The total is rebuilt from zero rather than added to, so rows that were already marked are
    // not counted twice.
    double total = 0;
    for (int row = 1; row <= StringGrid1->dataRowCount(); ++row) {
        // Rows with no control number are skipped, so they are neither marked nor summed.
        if (StringGrid1->cell(kDocCol, row).isEmpty())
            continue;
        StringGrid1->setCell(kMarkCol, row, QStringLiteral("X"));
        total += ParseAmount(StringGrid1->cell(kAmountCol, row)).value_or(0);
    }
    setSelectedTotal(total);
}

void TfrmSum_PV::btnRelease_AllClick()
{
    // Every data row is cleared, including rows with no control number, and the total is reset to
    // "0.00" without re-summing.
    for (int row = 1; row <= StringGrid1->dataRowCount(); ++row)
        StringGrid1->setCell(kMarkCol, row, QString());
    edtSum_Select->setText(QStringLiteral("0.00"));
}

void TfrmSum_PV::btnSent_HQClick()
{
    // The check uses the selected total, not a count of marks. Marked rows whose amounts sum to
    // zero count as no selection.
    if (IsZeroAmount(selectedTotal())) {
        prompt().inform(th(u"กรุณาเลือกข้อมูลด้วย"));
        return;
    }
    if (!prompt().confirm(th(u"ยืนยันการสรุปข้อมูลเพื่อทำใบสำคัญจ่าย ")))
        return;
    guarded([this] {
        VoucherRequest request;
        // The voucher is made for the faculty of the last listing, not the faculty box's current
        // text.
        request.factCode = m_listedFact;
        request.payee = edtPay_For_Per->text();
        // Only rows marked "X" contribute, and each one contributes its control number from column
        // 2.
        for (int row = 1; row <= StringGrid1->dataRowCount(); ++row)
            if (StringGrid1->cell(kMarkCol, row) == QLatin1String("X"))
                request.summaryIds << StringGrid1->cell(kDocCol, row);
        const VoucherResult made = MakeVoucher(db(), session(), request);
        // Any outcome other than Made shows its message and leaves the grid and its marks as they
        // are.
        if (made.outcome != VoucherResult::Made) {
            prompt().inform(made.message);
            return;
        }
        // The print figures are loaded again by the new voucher number before the layout is
        // filled.
        const VoucherPrint print = LoadVoucherPrint(db(), made.pvrNo);
        FillVoucher(m_layout, print, edtPay_For_Per->text());
        // The criteria panel comes back before the preview opens.
        showResult(false);
        PreviewVoucher(m_layout, print);
    });
}

} // namespace welfare
