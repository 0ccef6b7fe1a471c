/*
 * Lists valid payment vouchers for a faculty, either for viewing and printing or, as Kind::Cancel,
 * for cancelling. The kind changes the headings, the action button's caption, the PVR box's object
 * name and the last MakeBox flag of the faculty box. Panel1 lists vouchers by day, month or year
 * in StringGrid1. btnShow_DatailClick loads the summaries of the current row's voucher into
 * StringGrid2 and swaps to Panel2, whose action button calls actionClick. refreshList reruns the
 * listing without the empty-result message.
 */
#include "vouchers/VoucherListWindow.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"

#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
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
const char16_t kCancelHeading[] = u"การยกเลิกใบสำคัญจ่าย (PV)";
} // namespace

VoucherListWindow::VoucherListWindow(Kind kind, const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    const bool cancel = kind == Kind::Cancel;
    auto *root = new QVBoxLayout(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(Panel1);
    if (cancel) {
        auto *h = new QLabel(th(kCancelHeading), Panel1);
        QFont f = h->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        h->setFont(f);
        p1->addWidget(h);
    }
    auto *criteria = new QHBoxLayout;
    auto *group = new QGroupBox(th(u"พิมพ์รายงานสรุปใบเบิกสวัสดิการ"), Panel1);
    auto *g = new QGridLayout(group);
    RadioButton1 = Radio(QStringLiteral("RadioButton1"), th(u"วันเดือนปี"), group);
    RadioButton2 = Radio(QStringLiteral("RadioButton2"), th(u"เดือนปี"), group);
    RadioButton3 = Radio(QStringLiteral("RadioButton3"), th(u"ปี"), group);
    edtSel_date = MaskedEdit(QStringLiteral("edtSel_date"), QStringLiteral("00/00/0000"), group);
    edtSel_month = MaskedEdit(QStringLiteral("edtSel_month"), QStringLiteral("00/0000"), group);
    // The year box is a plain box, not masked, so its text goes into the filter as it is.
    edtSel_Year = MakeBox(group, QStringLiteral("edtSel_Year"), 4);
    g->addWidget(RadioButton1, 0, 0);
    g->addWidget(edtSel_date, 0, 1);
    g->addWidget(RadioButton2, 1, 0);
    g->addWidget(edtSel_month, 1, 1);
    g->addWidget(RadioButton3, 2, 0);
    g->addWidget(edtSel_Year, 2, 1);
    criteria->addWidget(group);
    criteria->addWidget(new QLabel(th(u"รหัสคณะ"), Panel1));
    edtFact_Code = MakeBox(Panel1, QStringLiteral("edtFact_Code"), 2, !cancel);
    criteria->addWidget(edtFact_Code);
    auto *btnSelect_all = MakeButton(Panel1, QStringLiteral("btnSelect_all"), th(u"แสดงข้อมูล"));
    auto *btnShow_Datail = MakeButton(Panel1, QStringLiteral("btnShow_Datail"), th(u"แสดงรายละเอียด"));
    auto *btnExit2 = MakeButton(Panel1, QStringLiteral("btnExit2"), QString::fromUtf16(kBackToMenu));
    criteria->addWidget(btnSelect_all);
    criteria->addWidget(btnShow_Datail);
    criteria->addWidget(btnExit2);
    criteria->addStretch();
    p1->addLayout(criteria);
    StringGrid1 = new StringGrid(Panel1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    p1->addWidget(StringGrid1, 1);
    root->addWidget(Panel1, 1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    if (cancel) {
        auto *h = new QLabel(th(kCancelHeading), Panel2);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        p2->addWidget(h);
    }
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(th(u"เลขที่ PVR"), Panel2));
    // The object name depends on the kind, but shownPvrNo reads this box either way.
    pvrEdit = MakeBox(Panel2, cancel ? QStringLiteral("edtPVR_NO") : QStringLiteral("edtSent_HQ_Doc_ID"), 0, true);
    head->addWidget(pvrEdit);
    head->addWidget(new QLabel(th(u"วันที่ประมวลผลเลขที่ PVR"), Panel2));
    edtSent_Date = MaskedEdit(QStringLiteral("edtSent_Date"), QStringLiteral("00/00/0000"), Panel2);
    // The date is read-only here, because it only echoes the selected list row.
    edtSent_Date->setReadOnly(true);
    head->addWidget(edtSent_Date);
    head->addStretch();
    p2->addLayout(head);
    StringGrid2 = new StringGrid(Panel2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    p2->addWidget(StringGrid2, 1);
    auto *foot = new QHBoxLayout;
    foot->addWidget(new QLabel(th(u"ยอดเงินรวม"), Panel2));
    edtSum_Select = MakeBox(Panel2, QStringLiteral("edtSum_Select"), 0, true);
    edtSum_Select->setAlignment(Qt::AlignRight);
    foot->addWidget(edtSum_Select);
    foot->addWidget(new QLabel(th(u"บาท"), Panel2));
    btnPrin_Doc_Con = MakeButton(Panel2, QStringLiteral("btnPrin_Doc_Con"), cancel ? th(u"ยกเลิกใบสำคัญ") : th(u"พิมพ์"));
    auto *btnExit3 = MakeButton(Panel2, QStringLiteral("btnExit3"), th(u"ออก"));
    foot->addWidget(btnPrin_Doc_Con);
    foot->addWidget(btnExit3);
    foot->addStretch();
    p2->addLayout(foot);
    root->addWidget(Panel2, 1);

    // This helper enables exactly the given box and disables the other two. The handlers and the
    // setup code each call it.
    auto only = [this](QLineEdit *on) {
        for (QLineEdit *e : {edtSel_date, edtSel_month, edtSel_Year})
            e->setEnabled(e == on);
    };
    connect(RadioButton1, &QRadioButton::clicked, this, [this, only] { only(edtSel_date); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this, only] { only(edtSel_month); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this, only] { only(edtSel_Year); });
    connect(btnSelect_all, &QPushButton::clicked, this, &VoucherListWindow::btnSelect_allClick);
    connect(btnShow_Datail, &QPushButton::clicked, this, &VoucherListWindow::btnShow_DatailClick);
    connect(btnExit2, &QPushButton::clicked, this, &VoucherListWindow::closeToMenu);
    connect(btnPrin_Doc_Con, &QPushButton::clicked, this, [this] { actionClick(); });
    connect(btnExit3, &QPushButton::clicked, this, &VoucherListWindow::hideDetail);

    // FormCreate.
    Panel2->hide();
    edtFact_Code->setText(session().userFactCode);
    RadioButton1->setChecked(true);
    // The full date fills the "00/00/0000" mask. The month and year boxes take its "mm/yyyy" and
    // "yyyy" parts.
    edtSel_date->setText(session().curDate);
    edtSel_month->setText(session().curDate.mid(3, 7));
    edtSel_Year->setText(session().curDate.mid(6, 4));
    only(edtSel_date);
    finishSetup();
}

QString VoucherListWindow::shownPvrNo() const { return pvrEdit->text(); }

void VoucherListWindow::hideDetail()
{
    Panel2->hide();
    Panel1->show();
}

void VoucherListWindow::btnSelect_allClick()
{
    // The box and date part to check follow the checked mode, with day as the fallback when
    // neither month nor year is checked.
    const bool byMonth = RadioButton2->isChecked(), byYear = RadioButton3->isChecked();
    if (!CheckDateBox(byMonth ? edtSel_month : byYear ? edtSel_Year : edtSel_date,
                      byMonth ? DatePart::Month : byYear ? DatePart::Year : DatePart::Day, prompt()))
        return;
    guarded([this] {
        VoucherListFilter filter;
        filter.factCode = edtFact_Code->text();
        if (RadioButton2->isChecked()) {
            filter.mode = VoucherListFilter::Month;
            filter.value = MaskedText(edtSel_month);
        } else if (RadioButton3->isChecked()) {
            filter.mode = VoucherListFilter::Year;
            filter.value = edtSel_Year->text();
        } else {
            // Day mode keeps the filter's default mode and passes the masked date.
            filter.value = MaskedText(edtSel_date);
        }
        QList<QStringList> rows;
        for (const VoucherListRow &v : ListValidVouchers(db(), filter))
            rows << QStringList{v.pvrNo, v.sentDate};
        GridFill fill;
        fill.headers = QStringList{"No", th(u"เลขที่ PVR"), th(u"วันที่ประมวลผลเลขที่ PVR")};
        fill.widths = {50, 190, 190};
        // The empty-result message is shown unless refreshList has set m_quietList.
        fill.messageWhenEmpty = !m_quietList;
        FillGrid(*StringGrid1, fill, rows, prompt());
    });
}

void VoucherListWindow::refreshList()
{
    // The flag holds only for this synchronous call and is cleared afterwards, even when the date
    // check returns early.
    m_quietList = true;
    btnSelect_allClick();
    m_quietList = false;
}

void VoucherListWindow::btnShow_DatailClick()
{
    guarded([this] {
        const int row = StringGrid1->currentDataRow();
        // Columns 1 and 2 are the PVR number and date placed by the listing. With no current row,
        // an empty number is queried.
        const QString pvrNo = row >= 1 ? StringGrid1->cell(1, row) : QString();
        pvrEdit->setText(pvrNo);
        edtSent_Date->setText(row >= 1 ? StringGrid1->cell(2, row) : QString());
        QList<QStringList> rows;
        double total = 0;
        for (const VoucherSummaryLine &l : VoucherSummaries(db(), pvrNo)) {
            rows << QStringList{QString::number(l.orderNo), l.docId, l.factCode, VoucherGroupText(l.otherCode),
                                FormatAmount(l.amount), l.sentDate};
            total += l.amount;
        }
        GridFill fill;
        fill.headers = QStringList{"No", th(u"ลำดับ"), th(u"เลขที่ควบคุมใบเบิก"), th(u"รหัสคณะ"), th(u"ประเภท"),
                                   th(u"จำนวนเงิน"), th(u"วันที่ส่งข้อมูล")};
        fill.widths = {50, 50, 120, 50, 120, 120, 100};
        // With no summaries, the list panel stays visible. The PVR and date boxes have already
        // been set by then, on the hidden panel.
        if (FillGrid(*StringGrid2, fill, rows, prompt()) == 0)
            return;
        // The total is the sum of the raw amounts, formatted once.
        edtSum_Select->setText(FormatAmount(total));
        Panel1->hide();
        Panel2->show();
    });
}

} // namespace welfare
