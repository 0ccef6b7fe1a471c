/*
 * Builds one window in two panels, showing only one at a time: a criteria bar with a voucher grid,
 * and a detail panel laid out like the printed voucher's heading. The Kind given at construction
 * decides the second and third criteria (sent month and year, or sub-unit and finance numbers),
 * which number boxes can change, and whether the PV group shows. Listing builds a filter and fills
 * the grid. Showing a detail takes the PVR number from the selected grid row, loads it and swaps
 * the panels. Saving checks, confirms, writes through the number service and returns to the list.
 */
#include "vouchers/VoucherNumberWindow.h"
#include "db/Institution.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"

#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "vouchers/VoucherNumberService.h"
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

// Scales the label's current point size, so a scale of 1.2 makes it a fifth larger than its
// inherited font.
QLabel *bold(const QString &text, QWidget *parent, double scale = 1.0)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * scale);
    l->setFont(f);
    return l;
}

} // namespace

VoucherNumberWindow::VoucherNumberWindow(Kind kind, const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent), m_kind(kind)
{
    const bool depart = kind == Kind::Depart;
    auto *root = new QVBoxLayout(this);

    // Criteria and listing.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(Panel1);
    auto *criteria = new QHBoxLayout;
    auto *unit = new QGroupBox(th(u"หน่วยงาน"), Panel1);
    auto *ug = new QHBoxLayout(unit);
    ug->addWidget(new QLabel(th(u"รหัสคณะ"), unit));
    edtFact_Code = MakeBox(unit, QStringLiteral("edtFact_Code"), 2);
    ug->addWidget(edtFact_Code);
    criteria->addWidget(unit);
    auto *choose = new QGroupBox(th(u"เลือกข้อมูล"), Panel1);
    auto *cg = new QGridLayout(choose);
    cg->addWidget(new QLabel(th(u"ตัวอย่าง   PVR2551/00001OP"), choose), 0, 0, 1, 2);
    RadioButton1 = Radio(QStringLiteral("RadioButton1"), th(u"ทั้งหมด"), choose);
    if (depart) {
        RadioButton2 = Radio(QStringLiteral("RadioButton2"), th(u"เดือน ปี ที่ส่งข้อมูล"), choose);
        RadioButton3 = Radio(QStringLiteral("RadioButton3"), th(u"ปี ที่ส่งข้อมูล"), choose);
        box2 = MaskedEdit(QStringLiteral("edtSent_Month"), QStringLiteral("00/0000"), choose);
        box3 = MaskedEdit(QStringLiteral("edtSent_Year"), QStringLiteral("0000"), choose);
        // curDate is dd/mm/yyyy. The 0-based mid(3, 7) of 15/03/2551 gives 03/2551 and mid(6, 4)
        // gives 2551, matching the masks 00/0000 and 0000.
        box2->setText(session().curDate.mid(3, 7));
        box3->setText(session().curDate.mid(6, 4));
    } else {
        RadioButton2 = Radio(QStringLiteral("RadioButton2"), th(u"เลขที่หน่วยงานย่อย"), choose);
        RadioButton3 = Radio(QStringLiteral("RadioButton3"), th(u"เลขที่กองคลัง"), choose);
        // In the PV window the second and third choices search by an exact sub-unit or finance
        // number rather than by date.
        box2 = MakeBox(choose, QStringLiteral("edtDep_Sub_Doc_No_S"));
        box3 = MakeBox(choose, QStringLiteral("edtFN_Doc_No_s"));
    }
    RadioButton4 = Radio(QStringLiteral("RadioButton4"), th(u"เลขที่ PVR"), choose);
    edtPVR_NO = MakeBox(choose, QStringLiteral("edtPVR_NO"));
    cg->addWidget(RadioButton1, 1, 0);
    cg->addWidget(RadioButton2, 2, 0);
    cg->addWidget(box2, 2, 1);
    cg->addWidget(RadioButton3, 3, 0);
    cg->addWidget(box3, 3, 1);
    cg->addWidget(RadioButton4, 4, 0);
    cg->addWidget(edtPVR_NO, 4, 1);
    criteria->addWidget(choose);
    auto *btnSelect = MakeButton(Panel1, QStringLiteral("btnSelect"), th(u"แสดงผล"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    auto *btnShow_detail = MakeButton(Panel1, QStringLiteral("btnShow_detail"), depart ? th(u"บันทึกเลขที่หน่วยงานย่อย") : th(u"บันทึกเลขที่สำคัญจ่าย (PV)"));
    criteria->addWidget(btnSelect);
    criteria->addWidget(btnShow_detail);
    criteria->addWidget(btnExit);
    criteria->addStretch();
    p1->addLayout(criteria);
    StringGrid1 = new StringGrid(Panel1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    p1->addWidget(StringGrid1, 1);
    root->addWidget(Panel1, 1);

    // One voucher, laid out like the voucher's heading.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QGridLayout(Panel2);
    p2->addWidget(bold(InstitutionName(db()), Panel2, 1.2), 0, 0, 1, 4);
    p2->addWidget(bold(th(u"ใบสำคัญจ่ายเงินกองทุนสวัสดิการพนักงานมหาวิทยาลัย"), Panel2, 1.2), 1, 0, 1, 4);
    p2->addWidget(new QLabel(th(u"ชื่อหน่วยงาน"), Panel2), 2, 0);
    L_Fact_Name = NamedLabel(QStringLiteral("L_Fact_Name"), Panel2);
    p2->addWidget(L_Fact_Name, 2, 1);
    p2->addWidget(new QLabel(th(u"รหัสคณะ"), Panel2), 2, 2);
    L_Fact_Code = NamedLabel(QStringLiteral("L_Fact_Code"), Panel2);
    p2->addWidget(L_Fact_Code, 2, 3);
    p2->addWidget(new QLabel(th(u"บัญชีเงินทุน"), Panel2), 3, 0);
    p2->addWidget(bold(th(u"กองทุนสวัสดิการพนักงานมหาวิทยาลัย"), Panel2), 3, 1);
    p2->addWidget(new QLabel(th(u"รหัส"), Panel2), 3, 2);
    p2->addWidget(bold(QStringLiteral("312010205"), Panel2), 3, 3);
    p2->addWidget(new QLabel(th(u"เลขที่ PVR"), Panel2), 4, 0);
    L_PVR_NO = NamedLabel(QStringLiteral("L_PVR_NO"), Panel2);
    p2->addWidget(L_PVR_NO, 4, 1);

    // The number boxes sit in column 4 beside the heading, spanning its rows 0 to 4.
    auto *numbers = new QGridLayout;
    edtDep_Sub_Doc_No = MakeBox(Panel2, QStringLiteral("edtDep_Sub_Doc_No"), 0, !depart);
    edtFN_Doc_No = MakeBox(Panel2, QStringLiteral("edtFN_Doc_No"), 0, !depart);
    // In the PV window this date box is read-only.
    edtFN_Doc_Date = MaskedEdit(QStringLiteral("edtFN_Doc_Date"), QStringLiteral("00/00/0000"), Panel2);
    edtFN_Doc_Date->setReadOnly(!depart);
    numbers->addWidget(new QLabel(th(u"เลขที่หน่วยงานย่อย"), Panel2), 0, 0);
    numbers->addWidget(edtDep_Sub_Doc_No, 0, 1);
    numbers->addWidget(new QLabel(th(u"เลขที่กองคลัง"), Panel2), 1, 0);
    numbers->addWidget(edtFN_Doc_No, 1, 1);
    numbers->addWidget(new QLabel(th(u"วัน/เดือน/ปี"), Panel2), 2, 0);
    numbers->addWidget(edtFN_Doc_Date, 2, 1);
    pvGroup = new QGroupBox(th(u"สำหรับกองคลังกรอก"), Panel2);
    pvGroup->setObjectName(QStringLiteral("GroupBox_PV"));
    auto *pg = new QGridLayout(pvGroup);
    edtPV_Doc_No = MakeBox(pvGroup, QStringLiteral("edtPV_Doc_No"));
    edtPV_date = MaskedEdit(QStringLiteral("edtPV_date"), QStringLiteral("00/00/0000"), pvGroup);
    pg->addWidget(new QLabel(th(u"เลขที่จ่าย(PV)"), pvGroup), 0, 0);
    pg->addWidget(edtPV_Doc_No, 0, 1);
    pg->addWidget(new QLabel(th(u"วันที่"), pvGroup), 1, 0);
    pg->addWidget(edtPV_date, 1, 1);
    numbers->addWidget(pvGroup, 3, 0, 1, 2);
    // The PV group is hidden in the sub-unit window, but its boxes are still filled whenever a
    // voucher is shown.
    pvGroup->setVisible(!depart);
    p2->addLayout(numbers, 0, 4, 5, 1);

    auto *amounts = new QGroupBox(Panel2);
    auto *ag = new QGridLayout(amounts);
    ag->addWidget(bold(th(u"รายการ"), amounts), 0, 0);
    ag->addWidget(bold(th(u"จำนวนเงิน"), amounts), 0, 3);
    // countLabel and moneyLabel are references to the member pointers, so each call sets the
    // matching count and money fields that btnShow_detailClick writes to later.
    auto amountRow = [&](int row, const QString &caption, const QString &count, const QString &money,
                         QLabel *&countLabel, QLabel *&moneyLabel) {
        ag->addWidget(new QLabel(caption, amounts), row, 0);
        countLabel = NamedLabel(count, amounts);
        countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ag->addWidget(countLabel, row, 1);
        ag->addWidget(new QLabel(th(u"ราย"), amounts), row, 2);
        moneyLabel = NamedLabel(money, amounts);
        moneyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ag->addWidget(moneyLabel, row, 3);
    };
    amountRow(1, th(u"จ่ายค่าเลาเรียนบุตร                  (972)"), "L_EDU_Count", "L_EDU_Money", L_EDU_Count, L_EDU_Money);
    amountRow(2, th(u"จ่ายค่ารักษาพยาบาลคนใข้นอก  (973)"), "L_He_Out_Count", "L_He_Out_Money", L_He_Out_Count,
              L_He_Out_Money);
    amountRow(3, th(u"จ่ายค่ารักษาพยาบาลคนใข้ใน     (974)"), "L_He_In_Count", "L_He_In_Money", L_He_In_Count,
              L_He_In_Money);
    amountRow(4, th(u"สวัสดิการอื่น ๆ                          (999)"), "L_Oth_Count", "L_Oth_Money", L_Oth_Count,
              L_Oth_Money);
    ag->addWidget(bold(th(u"รวมทั้งสิ้น"), amounts), 5, 0);
    L_Sum_M = NamedLabel(QStringLiteral("L_Sum_M"), amounts);
    L_Sum_M->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ag->addWidget(L_Sum_M, 5, 3);
    p2->addWidget(amounts, 5, 0, 1, 5);
    auto *buttons = new QHBoxLayout;
    auto *btnSave2 = MakeButton(Panel2, QStringLiteral("btnSave2"), th(u"บันทึกข้อมูล"));
    auto *btnExit2 = MakeButton(Panel2, QStringLiteral("btnExit2"), th(u"ออก"));
    buttons->addWidget(btnSave2);
    buttons->addWidget(btnExit2);
    buttons->addStretch();
    p2->addLayout(buttons, 6, 0, 1, 5);
    p2->setRowStretch(7, 1);
    root->addWidget(Panel2, 1);

    // Enables only the given box among the three criteria boxes; nullptr disables all three.
    auto only = [this](QLineEdit *on) {
        for (QLineEdit *e : {box2, box3, edtPVR_NO})
            e->setEnabled(e == on);
    };
    connect(RadioButton1, &QRadioButton::clicked, this, [this, only] {
        // The sub-unit window's "ทั้งหมด" disables every box; the PV window's
        // leaves them as they are.
        if (m_kind == Kind::Depart)
            only(nullptr);
    });
    // Each choice enables just its own box, so the last choice clicked decides which box the
    // filter reads.
    connect(RadioButton2, &QRadioButton::clicked, this, [this, only] { only(box2); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this, only] { only(box3); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this, only] { only(edtPVR_NO); });
    connect(btnSelect, &QPushButton::clicked, this, &VoucherNumberWindow::btnSelectClick);
    connect(btnExit, &QPushButton::clicked, this, &VoucherNumberWindow::closeToMenu);
    connect(btnShow_detail, &QPushButton::clicked, this, &VoucherNumberWindow::btnShow_detailClick);
    connect(btnSave2, &QPushButton::clicked, this, &VoucherNumberWindow::btnSave2Click);
    connect(btnExit2, &QPushButton::clicked, this, &VoucherNumberWindow::hideDetail);

    // The window starts with the user's faculty code, the all-vouchers choice, every criteria box
    // disabled and the detail panel hidden.
    edtFact_Code->setText(session().userFactCode);
    RadioButton1->setChecked(true);
    only(nullptr);
    Panel2->hide();
    finishSetup();
}

void VoucherNumberWindow::hideDetail()
{
    Panel2->hide();
    Panel1->show();
}

void VoucherNumberWindow::btnSelectClick()
{
    guarded([this] {
        const bool depart = m_kind == Kind::Depart;
        // Only the sub-unit window validates its month or year box, and only for the choice that
        // is checked. A failed check stops before any query.
        if (depart && ((RadioButton2->isChecked() && !CheckDateBox(box2, DatePart::Month, prompt()))
                       || (RadioButton3->isChecked() && !CheckDateBox(box3, DatePart::Year, prompt()))))
            return;
        VoucherNumberFilter filter;
        filter.factCode = edtFact_Code->text();
        // RadioButton1, or no choice at all, leaves the filter in All mode with an empty value.
        // The same buttons map to different modes by window: the second is the sent month or the
        // sub-unit number, and the third is the sent year or the finance number.
        if (RadioButton2->isChecked()) {
            filter.mode = depart ? VoucherNumberFilter::Month : VoucherNumberFilter::SubDocNo;
            filter.value = MaskedText(box2);
        } else if (RadioButton3->isChecked()) {
            filter.mode = depart ? VoucherNumberFilter::Year : VoucherNumberFilter::FnDocNo;
            filter.value = MaskedText(box3);
        } else if (RadioButton4->isChecked()) {
            filter.mode = VoucherNumberFilter::PvrPrefix;
            filter.value = edtPVR_NO->text();
        }
        QList<QStringList> rows;
        for (const VoucherNumbers &v : ListVoucherNumbers(db(), filter)) {
            // Each row carries six fields, or eight in the PV window, which is one fewer than the
            // headers, since the headers begin with No.
            QStringList row{v.pvrNo, v.sentDate, v.factCode, v.depSubDocNo, v.fnDocNo, v.fnDocDate};
            if (!depart)
                row << v.pvDocNo << v.pvDate;
            rows << row;
        }
        GridFill fill;
        fill.headers = QStringList{"No", th(u"เลขที่ PVR"), th(u"วันที่ส่งข้อมูล"), th(u"รหัสคณะ"),
                                   th(u"เลขที่หน่วยงานย่อย"), th(u"เลขที่กองคลัง"), th(u"วัน/เดือน/ปี")};
        // The PV number column is wider than described: the substituted Thai
        // face needs the room to show the whole number.
        fill.widths = {30, 130, 110, 50, 100, 80, 80};
        // Headers and widths grow together, so every one of the nine PV window columns keeps its
        // own width.
        if (!depart) {
            fill.headers << th(u"เลขที่จ่าย(PV)") << th(u"วันที่");
            fill.widths << 80 << 80;
        }
        FillGrid(*StringGrid1, fill, rows, prompt());
    });
}

void VoucherNumberWindow::btnShow_detailClick()
{
    const int row = StringGrid1->currentDataRow();
    // Column 1 is the PVR column, next to No. A current row below 1 or an empty PVR cell is
    // refused with a prompt before any query runs.
    const QString pvrNo = row >= 1 ? StringGrid1->cell(1, row) : QString();
    if (pvrNo.isEmpty()) {
        prompt().inform(th(u"กรุณาเลือกข้อมูลให้ถูกต้อง"));
        return;
    }
    guarded([this, &pvrNo] {
        L_PVR_NO->setText(pvrNo);
        // The faculty name and code shown come from the code box as it stands now, not from the
        // selected row's faculty.
        const auto name = VoucherFactName(db(), edtFact_Code->text());
        L_Fact_Name->setText(name.value_or(QString()));
        L_Fact_Code->setText(edtFact_Code->text());
        const auto v = LoadVoucherNumbers(db(), pvrNo);
        // When the row is not found, the PVR and faculty labels have already been set, but the
        // list panel stays shown.
        if (!v) {
            prompt().inform(th(u"ไม่พบข้อมูลที่เลือก ==>") + pvrNo + QStringLiteral("<=="));
            return;
        }
        // All five number boxes are filled in both windows, so each window also shows the other's
        // numbers. L_Sum_M shows the sum of the four amounts; for example, 1000 + 500 + 0 + 250
        // gives 1750 before formatting.
        edtDep_Sub_Doc_No->setText(v->depSubDocNo);
        edtFN_Doc_No->setText(v->fnDocNo);
        edtFN_Doc_Date->setText(v->fnDocDate);
        edtPV_Doc_No->setText(v->pvDocNo);
        edtPV_date->setText(v->pvDate);
        L_EDU_Count->setText(QString::number(v->eduCount));
        L_EDU_Money->setText(FormatAmount(v->eduMoney));
        L_He_Out_Count->setText(QString::number(v->heOutCount));
        L_He_Out_Money->setText(FormatAmount(v->heOutMoney));
        L_He_In_Count->setText(QString::number(v->heInCount));
        L_He_In_Money->setText(FormatAmount(v->heInMoney));
        L_Oth_Count->setText(QString::number(v->othCount));
        L_Oth_Money->setText(FormatAmount(v->othMoney));
        L_Sum_M->setText(FormatAmount(v->total()));
        Panel1->hide();
        Panel2->show();
    });
}

void VoucherNumberWindow::btnSave2Click()
{
    // The cheap checks come first: missing numbers, then this window's optional date box, then the
    // confirmation. Nothing is asked or written while a number is missing.
    const bool depart = m_kind == Kind::Depart;
    const QString refusal = depart ? CheckDepartNumbers(edtDep_Sub_Doc_No->text(), edtFN_Doc_No->text())
                                   : CheckPvNumbers(edtPV_Doc_No->text());
    if (!refusal.isEmpty()) {
        prompt().inform(refusal);
        return;
    }
    if (!CheckOptionalDateBox(depart ? edtFN_Doc_Date : edtPV_date, prompt()))
        return;
    if (!prompt().confirm(th(u"ยืนยันการบันทึกข้อมูล ")))
        return;
    guarded([this, depart] {
        // The PVR number comes from the detail label set by btnShow_detailClick, not from the
        // grid, so the row saved is the one on show.
        const QString pvrNo = L_PVR_NO->text();
        const NumberSaveResult r =
            depart ? SaveDepartNumbers(db(), pvrNo, edtDep_Sub_Doc_No->text(), edtFN_Doc_No->text(),
                                       MaskedText(edtFN_Doc_Date))
                   : SavePvNumbers(db(), pvrNo, edtPV_Doc_No->text(), MaskedText(edtPV_date));
        // The service's message is shown either way. On failure the detail panel stays open with
        // the entered numbers.
        prompt().inform(r.message);
        if (!r.saved)
            return;
        hideDetail();
        // The sub-unit window lists again by itself; the PV window keeps its
        // grid until "แสดงผล" is pressed.
        if (depart)
            btnSelectClick();
    });
}

} // namespace welfare
