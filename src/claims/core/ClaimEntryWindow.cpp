/*
 * Walks a clerk through one receipt-based claim in panels that replace each other. Panel2 picks
 * the employee, claim date, budget year and patient type. btnPost_HealClick opens the claim on the
 * health credit line and fills Panel3, where receipts collect in m_receipts with duplicate checks
 * and per-patient sums. btnSave3Click checks the draft, asks for confirmation, saves and shows the
 * number in Panel5, which leads to printing. m_employee, m_flexben, m_receipts, m_saved and
 * m_formValues carry state between these steps, so a posting must come before receipts, the
 * balance or a save. EntryWindowSetup decides which controls are editable, shown or preset.
 */
#include "claims/core/ClaimEntryWindow.h"
#include "report/Preview.h"
#include "ui/Controls.h"
#include "db/Reference.h"

#include "claims/core/RadioGroup.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "ui/AmountEdit.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include "ui/ThaiDateEdit.h"
#include <QDateEdit>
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

// Index 1 of these radio items is what btnSave3Click turns into inOut "1" (in-patient); any other
// index gives "0".
const QStringList kPatientKinds{QStringLiteral("คนใข้นอก"), QStringLiteral("คนใข้ใน")};

} // namespace

// All four panels are built up front and then hidden except Panel2; each step shows its panel
// through showPanel instead of rebuilding it.
ClaimEntryWindow::ClaimEntryWindow(const WindowContext &context, const EntryWindowSetup &setup, QWidget *parent)
    : ChildWindow(context, parent), m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.windowTitle);
    auto *outer = new QVBoxLayout(this);
    if (!setup.heading.isEmpty()) {
        auto *heading = new QLabel(setup.heading, this);
        QFont f = heading->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        heading->setFont(f);
        outer->addWidget(heading);
    }
    // Panel2 and Panel3 get stretch factor 1 so their grids take the spare height; Panel4 and
    // Panel5 keep their natural size.
    outer->addWidget(Panel2 = buildPanel2(), 1);
    outer->addWidget(Panel3 = buildPanel3(), 1);
    outer->addWidget(Panel4 = buildPanel4());
    outer->addWidget(Panel5 = buildPanel5());
    // The question and the saved number panels show alone: the room they
    // leave stays below them, so the heading keeps its place at the top.
    outer->addStretch();
    Panel3->hide();
    Panel4->hide();
    Panel5->hide();
    finishSetup();
}

QWidget *ClaimEntryWindow::buildPanel2()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    // The search block is configured by m_setup.search, and its exit request closes the window
    // back to the menu.
    m_search = new EmployeeSearchBlock(m_setup.search, session(), db(), panel);
    connect(m_search, &EmployeeSearchBlock::exitRequested, this, &ChildWindow::closeToMenu);
    v->addWidget(m_search, 1);

    auto *box = new QGroupBox(QStringLiteral("3. กำหนดวันที่เบิกและเงินปีงบประมาณที่ใช้"), panel);
    auto *h = new QHBoxLayout(box);
    h->addWidget(new QLabel(QStringLiteral("วันที่เบิก"), box));
    DT_Sel_Date = new ThaiDateEdit(QDate::currentDate(), box);
    DT_Sel_Date->setObjectName(QStringLiteral("DT_Sel_Date"));
    using D = EntryWindowSetup::ClaimDate;
    // Only Editable, or EditableInHq in an HQ session, lets the clerk change the claim date;
    // otherwise it stays at the day the window opened.
    DT_Sel_Date->setEnabled(m_setup.claimDate == D::Editable
                            || (m_setup.claimDate == D::EditableInHq && session().isHq()));
    h->addWidget(DT_Sel_Date);
    // Exactly one of edtSel_Year_BudDate and cmbSel_Year_BudDate is created; chosenYear tests the
    // read-only box first and otherwise reads the combo.
    if (m_setup.year == EntryWindowSetup::Year::Fixed) {
        h->addWidget(new QLabel(QStringLiteral("ตัดเงินปี"), box));
        edtSel_Year_BudDate = MakeReadOnlyBox(box, "edtSel_Year_BudDate");
        edtSel_Year_BudDate->setText(session().budYear);
        h->addWidget(edtSel_Year_BudDate);
    } else {
        h->addWidget(new QLabel(QStringLiteral("ปีงบประมาณที่ตัดเงิน"), box));
        cmbSel_Year_BudDate = new QComboBox(box);
        cmbSel_Year_BudDate->setObjectName(QStringLiteral("cmbSel_Year_BudDate"));
        // If loading the year list fails, the combo stays empty and btnPost_HealClick refuses for
        // lack of a year.
        guarded([&] { cmbSel_Year_BudDate->addItems(BudgetYearChoices(db())); });
        // The medical and co-pay windows leave the year to be chosen; the
        // over-limit window presets the current budget year (the last year
        // offered would run years ahead of the claims), or the last one
        // offered when the list lacks it.
        int preset = -1;
        if (m_setup.year == EntryWindowSetup::Year::ChooseCurrent) {
            preset = cmbSel_Year_BudDate->findText(session().budYear);
            if (preset < 0)
                preset = cmbSel_Year_BudDate->count() - 1;
        }
        // An index of -1 leaves no current item, so chosenYear returns empty until the clerk picks
        // one. With ChooseCurrent and four years offered but none matching the session's year, the
        // preset is index 3.
        cmbSel_Year_BudDate->setCurrentIndex(preset);
        h->addWidget(cmbSel_Year_BudDate);
    }
    RadioGroup5 = new RadioGroup(QStringLiteral("RadioGroup5"), QStringLiteral("ประเภทคนใข้"), kPatientKinds, 2, box);
    // A setup with fixedInPatient selects item 1 and locks the group so the clerk cannot change
    // it.
    RadioGroup5->setItemIndex(m_setup.fixedInPatient ? 1 : 0);
    RadioGroup5->setEnabled(!m_setup.fixedInPatient);
    h->addWidget(RadioGroup5);
    auto *post = MakeButton(box, "btnPost_Heal", QStringLiteral("บันทึกค่ารักษาพยาบาล"));
    connect(post, &QPushButton::clicked, this, &ClaimEntryWindow::btnPost_HealClick);
    h->addWidget(post);
    h->addStretch();
    v->addWidget(box);
    return panel;
}

QWidget *ClaimEntryWindow::buildPanel3()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    auto *emp = new QGroupBox(QStringLiteral("ประวัติพนักงาน"), panel);
    auto *g = new QGridLayout(emp);
    edtEMP_ID3 = MakeReadOnlyBox(emp, "edtEMP_ID3");
    edtEmp_SSN3 = MakeReadOnlyBox(emp, "edtEmp_SSN3");
    edtHQ_ID3 = MakeReadOnlyBox(emp, "edtHQ_ID3");
    edtEmp_F_Name3 = MakeReadOnlyBox(emp, "edtEmp_F_Name3");
    edtEmp_H_Type3 = MakeReadOnlyBox(emp, "edtEmp_H_Type3");
    edtM_Pay3 = MakeReadOnlyBox(emp, "edtM_Pay3");
    // edtM_Flexben exists only with flexbenBox; every later use tests the pointer first.
    if (m_setup.flexbenBox)
        edtM_Flexben = MakeReadOnlyBox(emp, "edtM_Flexben");
    edtEmp_Position3 = MakeReadOnlyBox(emp, "edtEmp_Position3");
    // These three boxes hold the title, first and last name apart. btnPost_HealClick fills them,
    // and they are hidden right after creation.
    edtH_EF_Surname = MakeReadOnlyBox(emp, "edtH_EF_Surname");
    edtH_EF_F_Name = MakeReadOnlyBox(emp, "edtH_EF_F_Name");
    edtH_EF_L_Name = MakeReadOnlyBox(emp, "edtH_EF_L_Name");
    for (QLineEdit *hidden : {edtH_EF_Surname, edtH_EF_F_Name, edtH_EF_L_Name})
        hidden->hide();
    QList<std::pair<const char16_t *, QLineEdit *>> fields{
        {u"รหัสประจำตัวพนักงาน", edtEMP_ID3}, {u"รหัสประจำตัวประชาชน", edtEmp_SSN3}, {u"HQ ID", edtHQ_ID3},
        {u"ชื่อ - นามสกุล", edtEmp_F_Name3}, {u"เลือกค่ารักษาพยาบาลประเภท", edtEmp_H_Type3}, {u"สิทธิ", edtM_Pay3}};
    if (edtM_Flexben)
        fields.append({u"Flexible Benefit", edtM_Flexben});
    fields.append({u"ตำแหน่ง", edtEmp_Position3});
    // Four label/field pairs per grid row: field i goes to row i/4 at columns (i%4)*2 and
    // (i%4)*2+1. For example, the seventh field (i=6) lands on row 1 at columns 4 and 5.
    for (int i = 0; i < fields.size(); ++i) {
        g->addWidget(new QLabel(QString::fromUtf16(fields[i].first), emp), i / 4, (i % 4) * 2);
        g->addWidget(fields[i].second, i / 4, (i % 4) * 2 + 1);
    }
    v->addWidget(emp);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("วันที่เบิก"), panel));
    row->addWidget(edtDate_berg = MakeReadOnlyBox(panel, "edtDate_berg"));
    // The mask expects the dd/mm/yyyy text that ThaiDateText writes, which btnSave3Click parses
    // back.
    edtDate_berg->setInputMask(QStringLiteral("99/99/0000;_"));
    row->addWidget(new QLabel(QStringLiteral("ตัดเงินปี"), panel));
    row->addWidget(edtPay_Year = MakeReadOnlyBox(panel, "edtPay_Year"));
    auto *show = MakeButton(panel, "btnShow_H_money", QStringLiteral("แสดงยอดคงเหลือ"));
    connect(show, &QPushButton::clicked, this, &ClaimEntryWindow::btnShow_H_moneyClick);
    row->addWidget(show);
    // RadioGroup0 is a disabled copy of RadioGroup5, set at posting time; btnSave3Click reads this
    // copy, so changing Panel2 afterwards cannot alter the draft.
    RadioGroup0 = new RadioGroup(QStringLiteral("RadioGroup0"), QStringLiteral("ประเภทคนใข้"), kPatientKinds, 2, panel);
    RadioGroup0->setEnabled(false);
    row->addWidget(RadioGroup0);
    row->addStretch();
    v->addLayout(row);

    auto *detail = new QGroupBox(QStringLiteral("รายละเอียดค่ารักษา"), panel);
    auto *dg = new QGridLayout(detail);
    // The selected index becomes the receipt's folk code; index 0 is the employee's own row.
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("ผู้ป่วย"),
                                 {QStringLiteral("ตนเอง"), QStringLiteral("บิดา"), QStringLiteral("มารดา"),
                                  QStringLiteral("คู่สมรส"), QStringLiteral("บุตรลำดับที่1"), QStringLiteral("บุตรลำดับที่2"),
                                  QStringLiteral("บุตรลำดับที่3")},
                                 1, detail);
    dg->addWidget(RadioGroup1, 0, 0, 4, 1);
    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("วันที่ในใบเสร็จ"), detail), 0, 0);
    cmbDate_folk00 = new ThaiDateEdit(detail);
    cmbDate_folk00->setObjectName(QStringLiteral("cmbDate_folk00"));
    entry->addWidget(cmbDate_folk00, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("จำนวนเงิน"), detail), 0, 2);
    edtTotal_M_Folk00 = new AmountEdit(detail);
    // A negative receipt corrects an earlier one of the same claim.
    edtTotal_M_Folk00->setNegativeAllowed(true);
    edtTotal_M_Folk00->setObjectName(QStringLiteral("edtTotal_M_Folk00"));
    entry->addWidget(edtTotal_M_Folk00, 0, 3);
    entry->addWidget(new QLabel(QStringLiteral("บาท"), detail), 0, 4);
    entry->addWidget(new QLabel(QStringLiteral("โรงพยาบาล"), detail), 0, 5);
    edtHospital_folk00 = new QLineEdit(detail);
    edtHospital_folk00->setObjectName(QStringLiteral("edtHospital_folk00"));
    entry->addWidget(edtHospital_folk00, 0, 6);
    auto *add = MakeButton(detail, "btnOKF00", QStringLiteral("บันทึกลงตาราง"));
    connect(add, &QPushButton::clicked, this, &ClaimEntryWindow::btnOKF00Click);
    entry->addWidget(add, 0, 7);
    dg->addLayout(entry, 0, 1);
    StringGrid_Folk0 = new StringGrid(detail);
    StringGrid_Folk0->setObjectName(QStringLiteral("StringGrid_Folk0"));
    dg->addWidget(StringGrid_Folk0, 1, 1);
    auto *below = new QHBoxLayout;
    auto *del = MakeButton(detail, "btnDelet_Folk00", QStringLiteral("ลบรายการ"));
    connect(del, &QPushButton::clicked, this, &ClaimEntryWindow::btnDelet_Folk00Click);
    below->addWidget(del);
    below->addStretch();
    below->addWidget(new QLabel(QStringLiteral("ยอดเงินรวม"), detail));
    below->addWidget(edtSum_F00 = MakeReadOnlyBox(detail, "edtSum_F00"));
    edtSum_F00->setAlignment(Qt::AlignRight);
    dg->addLayout(below, 2, 1);

    auto *sums = new QGroupBox(QStringLiteral("สรุปจำนวนเงินแยกตามผู้ป่วย"), detail);
    sums->setEnabled(false); // the window fills it from the receipts
    auto *sg = new QGridLayout(sums);
    const QStringList names{QStringLiteral("ตนเอง"), QStringLiteral("บิดา"), QStringLiteral("มารดา"),
                            QStringLiteral("คู่สมรส"), QStringLiteral("บุตร ลำดับที่ 1"), QStringLiteral("บุตร ลำดับที่ 2"),
                            QStringLiteral("บุตร ลำดับที่ 3")};
    // names has seven entries and is indexed by i, so kPatientCount must not exceed seven.
    for (int i = 0; i < kPatientCount; ++i) {
        m_patientChecks[i] = new QCheckBox(names[i], sums);
        m_patientChecks[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        m_patientAmounts[i] = new AmountEdit(sums);
        m_patientAmounts[i]->setObjectName(QStringLiteral("edtP_Money%1").arg(i));
        sg->addWidget(m_patientChecks[i], i, 0);
        sg->addWidget(m_patientAmounts[i], i, 1);
    }
    sg->addWidget(new QLabel(QStringLiteral("รวมจำนวนเงินที่เบิก"), sums), kPatientCount, 0);
    edtSum_Berg = MakeReadOnlyBox(sums, "edtSum_Berg");
    edtSum_Berg->setAlignment(Qt::AlignRight);
    sg->addWidget(edtSum_Berg, kPatientCount, 1);
    dg->addWidget(sums, 0, 2, 4, 1);
    dg->setColumnStretch(1, 1);
    v->addWidget(detail, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *save = MakeButton(panel, "btnSave3", QStringLiteral("บันทึกข้อมูล"));
    connect(save, &QPushButton::clicked, this, &ClaimEntryWindow::btnSave3Click);
    auto *cancel = MakeButton(panel, "btnCancel3", QStringLiteral("ออก"));
    connect(cancel, &QPushButton::clicked, this, &ClaimEntryWindow::btnCancel3Click);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    return panel;
}

QWidget *ClaimEntryWindow::buildPanel4()
{
    auto *panel = MakePanel(this, QStringLiteral("Panel4"), QStringLiteral("แสดงยอดคงเหลือ"));
    auto *g = new QGridLayout(panel);
    QList<QWidget *> row;
    // Each call builds a caption, value and unit row at grid row `at` and leaves the three widgets
    // in `row`, so the caller can keep them. It returns the value label.
    auto amount = [&](const char *name, const QString &caption, int at) {
        row = {new QLabel(caption, panel), new QLabel(panel), new QLabel(QStringLiteral("บาท"), panel)};
        auto *l = static_cast<QLabel *>(row[1]);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight);
        for (int c = 0; c < 3; ++c)
            g->addWidget(row[c], at, c);
        return l;
    };
    L_T_H_Money = amount("L_T_H_Money", m_setup.balanceLimitCaption, 0);
    L_MFlexben = amount("L_MFlexben", QStringLiteral("Flexible Benefit"), 1);
    // Captured right after the Flexible Benefit call, before the next call overwrites `row`, so
    // that whole row can be hidden when the setup has no flexben box.
    m_flexbenRow = row;
    if (!m_setup.flexbenBox)
        for (QWidget *w : m_flexbenRow)
            w->hide();
    L_T_U_H = amount("L_T_U_H", QStringLiteral("วงเงินที่ใช้ไปแล้ว"), 2);
    L_T_C_P = amount("L_T_C_P", QStringLiteral("วงเงินคงเหลือก่อนหักครั้งนี้"), 3);
    auto *ok = MakeButton(panel, "btnOK4", QStringLiteral("ตกลง"));
    // OK hides only the balance panel, leaving Panel3 as it was under it.
    connect(ok, &QPushButton::clicked, panel, &QWidget::hide);
    g->addWidget(ok, 4, 1);
    return panel;
}

QWidget *ClaimEntryWindow::buildPanel5()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("Panel5"));
    auto *v = new QVBoxLayout(panel);
    v->addWidget(new QLabel(QStringLiteral("เลขที่ใบเบิก"), panel), 0, Qt::AlignHCenter);
    Label20 = new QLabel(panel);
    Label20->setObjectName(QStringLiteral("Label20"));
    QFont f = Label20->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    Label20->setFont(f);
    v->addWidget(Label20, 0, Qt::AlignHCenter);
    v->addWidget(new QLabel(QStringLiteral("โปรดเขียนลงในใบเบิกค่ารักษาพยาบาลด้วย"), panel), 0, Qt::AlignHCenter);
    auto *print = MakeButton(panel, "btnOK5", QStringLiteral("พิมพ์เอกสาร"));
    connect(print, &QPushButton::clicked, this, &ClaimEntryWindow::btnOK5Click);
    // Back to the search as the clerk left it (the list and the chosen
    // employee), without printing now; the reprint window prints later.
    auto *back = MakeButton(panel, "btnBack5", QStringLiteral("กลับสู่หน้าค้นหา"));
    // Returning leaves the search list, the chosen employee and m_saved untouched; the next
    // posting resets the receipts.
    connect(back, &QPushButton::clicked, this, [this] { showPanel(Panel2); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(back);
    buttons->addStretch();
    v->addLayout(buttons);
    return panel;
}

void ClaimEntryWindow::showPanel(QWidget *panel)
{
    // Panel4 is in the list, so showing any panel also hides an open balance display.
    for (QWidget *p : {Panel2, Panel3, Panel4, Panel5})
        p->setVisible(p == panel);
}

QString ClaimEntryWindow::chosenYear() const
{
    return (edtSel_Year_BudDate ? edtSel_Year_BudDate->text() : cmbSel_Year_BudDate->currentText()).trimmed();
}

QString ClaimEntryWindow::claimFaculty() const { return m_search->facultyCode(); }

QString ClaimEntryWindow::startClaim(const ClaimEmployee &employee, const QString &payYear, double &flexben)
{
    // The start's flexben comes back through the reference even when the start is refused, so the
    // caller can show it in either case.
    const ClaimStart start = StartHealthLineClaim(db(), employee, payYear);
    flexben = start.flexben;
    return start.message;
}

QString ClaimEntryWindow::creditText(const ClaimEmployee &employee) const
{
    return HealthLineCreditText(employee.healthType);
}

BalanceView ClaimEntryWindow::balance(const ClaimEmployee &employee, const QString &payYear, const QString &creditText)
{
    return HealthLineBalance(db(), employee, payYear, creditText);
}

void ClaimEntryWindow::btnPost_HealClick()
{
    const QStringList row = m_search->selectedRow();
    // Column 7 carries the employee key (hqId); an empty value means no employee row is selected.
    if (row.value(7).isEmpty()) {
        prompt().inform(QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย"));
        return;
    }
    const QString payYear = chosenYear();
    if (payYear.isEmpty()) {
        prompt().inform(QStringLiteral("กรุณาเลือกปีงบประมาณที่ตัดเงิน ด้วย"));
        return;
    }
    // The co-pay grid shows its right before the position.
    const int positionColumn = m_setup.search.columns == EmployeeSearchConfig::Columns::CoPay ? 9 : 8;
    ClaimEmployee e{row.value(7), row.value(1), row.value(2), row.value(3), row.value(4), row.value(5),
                    row.value(6), row.value(positionColumn)};
    // Reset to 0 first, so a failed start never leaves the previous employee's figure on screen.
    if (edtM_Flexben)
        edtM_Flexben->setText(FormatAmount(0));
    double flexben = 0;
    QString refusal;
    // When the start throws, guarded returns false and the window keeps its previous employee and
    // receipts.
    if (!guarded([&] { refusal = startClaim(e, payYear, flexben); }))
        return;
    if (edtM_Flexben)
        edtM_Flexben->setText(FormatAmount(flexben));
    if (!refusal.isEmpty()) {
        prompt().inform(refusal);
        return;
    }
    // Window state is replaced only after the start is accepted; receipts from an earlier posting
    // are dropped here.
    m_employee = e;
    m_flexben = flexben;
    m_receipts.clear();
    edtTotal_M_Folk00->setText(QStringLiteral("0"));
    edtHospital_folk00->clear();
    const auto range = ReceiptDateRange(payYear);
    // Receipt dates are limited to the range that ReceiptDateRange gives for the chosen budget
    // year.
    cmbDate_folk00->setDateRange(range.first, range.second);
    cmbDate_folk00->setDate(QDate::currentDate());
    ResetReceiptGrid(*StringGrid_Folk0);
    if (m_setup.hideFolkColumn)
        StringGrid_Folk0->setColumnWidths({50, 150, 90, 90, 70, 0, 0, 0, 0, 0});
    // The claim date is frozen as text at posting time, and btnSave3Click reads this text, not
    // DT_Sel_Date.
    edtDate_berg->setText(ThaiDateText(DT_Sel_Date->date()));
    edtEmp_SSN3->setText(e.citizenId);
    edtEMP_ID3->setText(e.employeeId);
    edtEmp_F_Name3->setText(e.title + e.firstName + QStringLiteral("  ") + e.lastName);
    edtH_EF_Surname->setText(e.title);
    edtH_EF_F_Name->setText(e.firstName);
    edtH_EF_L_Name->setText(e.lastName);
    edtEmp_H_Type3->setText(e.healthType);
    edtHQ_ID3->setText(e.hqId);
    edtEmp_Position3->setText(e.position);
    edtPay_Year->setText(payYear);
    RadioGroup0->setItemIndex(RadioGroup5->itemIndex());
    RadioGroup1->setItemIndex(0);
    // This credit text is passed to balance() and stored in m_formValues for printing.
    edtM_Pay3->setText(creditText(e));
    showReceipts();
    showPanel(Panel3);
}

void ClaimEntryWindow::showReceipts()
{
    // edtSum_F00 is the plain sum of receipt amounts, negative corrections included. The
    // per-patient boxes and edtSum_Berg come from the ReceiptSet's own totals.
    ShowReceipts(*StringGrid_Folk0, m_receipts);
    double receiptSum = 0;
    for (const Receipt &r : m_receipts.receipts())
        receiptSum += r.amount;
    edtSum_F00->setText(FormatAmount(receiptSum));
    for (int i = 0; i < kPatientCount; ++i) {
        m_patientChecks[i]->setChecked(m_receipts.hasPatient(i));
        m_patientAmounts[i]->setText(FormatAmount(m_receipts.patientTotal(i)));
    }
    edtSum_Berg->setText(FormatAmount(m_receipts.total()));
}

void ClaimEntryWindow::btnShow_H_moneyClick()
{
    BalanceView v;
    // The balance is computed for the posted employee, using the year and credit text shown on
    // Panel3.
    if (!guarded([&] { v = balance(m_employee, edtPay_Year->text(), edtM_Pay3->text()); }))
        return;
    if (v.unlimited) {
        prompt().inform(QStringLiteral("ไม่จำกัดวงเงิน"));
        return;
    }
    L_T_H_Money->setText(v.limit);
    L_MFlexben->setText(v.flexben);
    L_T_U_H->setText(v.used);
    L_T_C_P->setText(v.remaining);
    Panel4->show();
}

void ClaimEntryWindow::btnOKF00Click()
{
    PreparedReceipt p;
    // An unselected patient group gives -1, which std::max turns into 0, the employee's own code.
    const ReceiptInput input{std::max(0, RadioGroup1->itemIndex()), cmbDate_folk00->date(), edtTotal_M_Folk00->text(),
                             edtHospital_folk00->text(), DT_Sel_Date->date()};
    // PrepareReceipt may create the employee's own family row right away, outside any save
    // transaction. Without a receipt, its message is shown and nothing is added.
    if (!guarded([&] { p = PrepareReceipt(db(), m_employee, input); }))
        return;
    if (!p.receipt) {
        prompt().inform(p.message);
        return;
    }
    QString duplicate;
    // The duplicate check covers both stored claims and the receipts already in m_receipts. On a
    // hit the clerk must confirm; declining keeps the typed values so they can be corrected.
    if (!guarded([&] { duplicate = FindDuplicateReceipt(db(), m_employee, *p.receipt, m_receipts); }))
        return;
    if (!duplicate.isEmpty() && !prompt().confirm(DuplicateReceiptQuestion(duplicate)))
        return;
    // After an add, only the amount and hospital are cleared; the date and patient stay for the
    // next receipt.
    m_receipts.add(*p.receipt);
    edtTotal_M_Folk00->setText(QStringLiteral("0"));
    edtHospital_folk00->clear();
    showReceipts();
}

void ClaimEntryWindow::btnDelet_Folk00Click()
{
    const int row = StringGrid_Folk0->currentDataRow();
    // currentDataRow is 1-based, hence row - 1; an empty set, a row below 1 or a failed remove all
    // give the same "not found" message.
    if (m_receipts.isEmpty() || row < 1 || !m_receipts.remove(row - 1)) {
        prompt().inform(QStringLiteral("ไม่พบข้อมูลที่ต้องการลบ"));
        return;
    }
    showReceipts();
}

void ClaimEntryWindow::btnSave3Click()
{
    ClaimDraft draft;
    // The faculty comes from the search block at save time and becomes the draft's factCode, which
    // the claim number is built from.
    draft.factCode = claimFaculty();
    draft.employee = m_employee;
    draft.payYear = edtPay_Year->text();
    draft.claimDate = DateFromThaiText(edtDate_berg->text());
    draft.inOut = RadioGroup0->itemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    draft.receipts = m_receipts;
    // Checked here so the clerk is not asked to confirm a draft that would be refused; the save
    // runs the same checks again.
    const QString refusal = CheckClaimDraft(draft);
    if (!refusal.isEmpty()) {
        prompt().inform(refusal);
        return;
    }
    if (!prompt().confirm(QStringLiteral("ยืนยันการบันทึกข้อมูล ")))
        return;
    SavedClaim saved;
    // A thrown error ends the click through guarded, and the window stays on Panel3 with its
    // receipts.
    if (!guarded([&] { saved = save(draft); }))
        return;
    if (!saved.saved()) {
        prompt().inform(saved.message);
        return;
    }
    // m_saved and m_formValues are kept for printForm, since printing happens later from Panel5.
    m_saved = saved;
    m_formValues = EntryFormValues{m_employee.healthType, edtM_Pay3->text(), m_flexben, draft.inOut == QLatin1String("1"),
                                   draft.payYear, saved.remainingBefore, saved.total};
    prompt().inform(QString::fromUtf16(kClaimSavedMessage));
    Label20->setText(saved.claimNo);
    showPanel(Panel5);
}

void ClaimEntryWindow::btnCancel3Click()
{
    // Panel3 is hidden before either branch; with cancelCloses the window goes back to the menu,
    // otherwise to the search as it was.
    Panel3->hide();
    if (m_setup.cancelCloses)
        closeToMenu();
    else
        showPanel(Panel2);
}

void ClaimEntryWindow::btnOK5Click()
{
    // Switching back to the search comes before printing, so a failed print still leaves the
    // window on Panel2.
    showPanel(Panel2);
    guarded([&] { printForm(Label20->text(), m_saved, m_formValues); });
}

} // namespace welfare
