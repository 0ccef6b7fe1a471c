#include "claims/medical/Cancel_Berg.h"
#include "ui/Controls.h"

#include "claims/medical/ClaimCancelService.h"
#include "claims/core/RadioGroup.h"
#include "common/Money.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welfare {

namespace {

const QList<int> kGridWidths{30, 100, 140, 70, 80, 90, 90, 40, 40, 40};

} // namespace

TfrmCancel_Berg::TfrmCancel_Berg(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmCancel_Berg"));
    setWindowTitle(QStringLiteral("2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล"));
    auto *v = new QVBoxLayout(this);
    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *h = new QHBoxLayout(panel1);
    auto *heading = new QLabel(QStringLiteral("2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล"), panel1);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    h->addWidget(heading);
    h->addStretch();
    auto *search = MakeButton(panel1, "btnSearch_data1", QStringLiteral("1. ค้นหาข้อมูล"));
    connect(search, &QPushButton::clicked, this, &TfrmCancel_Berg::btnSearch_data1Click);
    auto *exit = MakeButton(panel1, "btnExit1", QString::fromUtf16(kBackToMenu));
    connect(exit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    h->addWidget(search);
    h->addWidget(exit);
    v->addWidget(panel1);
    v->addWidget(Panel2 = buildPanel2(), 1);
    v->addWidget(Panel3 = buildPanel3(), 1);
    Panel2->hide();
    Panel3->hide();
    RadioButton1->setChecked(true);
    chooseCriterion();
    finishSetup();
}

QWidget *TfrmCancel_Berg::buildPanel2()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *v = new QVBoxLayout(panel);
    auto *criteria = new QGroupBox(QStringLiteral("1. ค้นหาข้อมูล"), panel);
    auto *g = new QGridLayout(criteria);
    auto make = [&](QRadioButton *&radio, const char *radioName, const QString &caption, QLineEdit *&edit,
                    const char *editName, int row) {
        radio = new QRadioButton(caption, criteria);
        radio->setObjectName(QLatin1String(radioName));
        edit = MakeBox(criteria, editName);
        g->addWidget(radio, row, 0);
        g->addWidget(edit, row, 1);
        connect(radio, &QRadioButton::clicked, this, &TfrmCancel_Berg::chooseCriterion);
    };
    make(RadioButton1, "RadioButton1", QStringLiteral("เลขที่ใบเบิก"), edtBerg_Doc_ID2, "edtBerg_Doc_ID2", 0);
    make(RadioButton2, "RadioButton2", QStringLiteral("ชื่อ"), edtEmp_F_Name2, "edtEmp_F_Name2", 1);
    make(RadioButton3, "RadioButton3", QStringLiteral("รหัสประจำตัวพนักงาน"), edtEMP_ID2, "edtEMP_ID2", 2);
    g->addWidget(new QLabel(QStringLiteral("รหัสส่วนงาน"), criteria), 3, 0);
    edtFact_Code = MakeBox(criteria, "edtFact_Code");
    edtFact_Code->setText(session().userFactCode);
    edtFact_Code->setEnabled(session().isHq());
    g->addWidget(edtFact_Code, 3, 1);
    auto *find = MakeButton(criteria, "btnSearch2", QStringLiteral("ค้นหา"));
    connect(find, &QPushButton::clicked, this, &TfrmCancel_Berg::btnSearch2Click);
    auto *close = MakeButton(criteria, "btnExit2", QStringLiteral("ออก"));
    connect(close, &QPushButton::clicked, panel, &QWidget::hide);
    g->addWidget(find, 0, 2);
    g->addWidget(close, 1, 2);
    g->setColumnStretch(3, 1);
    v->addWidget(criteria);

    auto *list = new QGroupBox(QStringLiteral("2. เลือกใบเบิกค่ารักษาพยาบาล"), panel);
    auto *lv = new QVBoxLayout(list);
    StringGrid1 = new StringGrid(list);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    lv->addWidget(StringGrid1);
    v->addWidget(list, 1);
    auto *ok = MakeButton(panel, "btnOK2", QStringLiteral("3. ตกลง"));
    connect(ok, &QPushButton::clicked, this, &TfrmCancel_Berg::btnOK2Click);
    v->addWidget(ok, 0, Qt::AlignRight);
    return panel;
}

QWidget *TfrmCancel_Berg::buildPanel3()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *v = new QVBoxLayout(panel);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("เลขที่ใบเบิก"), panel));
    top->addWidget(edtBerg_Doc_ID1 = MakeReadOnlyBox(panel, "edtBerg_Doc_ID1"));
    top->addStretch();
    v->addLayout(top);

    auto *emp = new QGroupBox(QStringLiteral("ประวัติพนักงาน"), panel);
    auto *g = new QGridLayout(emp);
    const std::pair<const char16_t *, QLineEdit **> fields[] = {
        {u"รหัสประจำตัวพนักงาน", &edtEMP_ID3}, {u"เลขที่บัตรประจำตัวประชาชน", &edtEmp_SSN3},
        {u"ชื่อ - นามสกุล", &edtEmp_F_Name3}, {u"HQ ID", &edtHQ_ID3},
        {u"เลือกค่ารักษาพยาบาลประเภท", &edtEmp_H_Type3}, {u"สิทธิ", &edtM_Pay3}};
    const char *names[] = {"edtEMP_ID3", "edtEmp_SSN3", "edtEmp_F_Name3", "edtHQ_ID3", "edtEmp_H_Type3", "edtM_Pay3"};
    for (int i = 0; i < 6; ++i) {
        *fields[i].second = MakeReadOnlyBox(emp, names[i]);
        g->addWidget(new QLabel(QString::fromUtf16(fields[i].first), emp), i / 3, (i % 3) * 2);
        g->addWidget(*fields[i].second, i / 3, (i % 3) * 2 + 1);
    }
    v->addWidget(emp);

    auto *detail = new QGroupBox(QStringLiteral("รายละเอียดค่ารักษา"), panel);
    auto *dg = new QGridLayout(detail);
    dg->addWidget(new QLabel(QStringLiteral("วันที่เบิก"), detail), 0, 0);
    dg->addWidget(edtDate_berg = MakeReadOnlyBox(detail, "edtDate_berg"), 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("ตัดเงินปี"), detail), 0, 2);
    dg->addWidget(edtPay_Year = MakeReadOnlyBox(detail, "edtPay_Year"), 0, 3);
    auto *patients = new QGroupBox(QStringLiteral("ผู้ป่วย"), detail);
    auto *pg = new QGridLayout(patients);
    pg->addWidget(new QLabel(QStringLiteral("ประเภทคนใข้"), patients), 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("จำนวนเงิน (บาท)"), patients), 0, 2);
    const QStringList who{QStringLiteral("ตนเอง"), QStringLiteral("บิดา"), QStringLiteral("มารดา"), QStringLiteral("คู่สมรส"),
                          QStringLiteral("บุตร ลำดับที่ 1"), QStringLiteral("บุตร ลำดับที่ 2"), QStringLiteral("บุตร ลำดับที่ 3")};
    for (int i = 0; i < kPatientCount; ++i) {
        m_checks[i] = new QCheckBox(who[i], patients);
        m_checks[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        m_checks[i]->setEnabled(false);
        m_kinds[i] = new RadioGroup(QStringLiteral("RadioGroup%1").arg(i), QString(),
                                    {QStringLiteral("คนใข้นอก"), QStringLiteral("คนใข้ใน")}, 2, patients);
        m_kinds[i]->setFlat(true);
        m_kinds[i]->setEnabled(false);
        m_amounts[i] = MakeReadOnlyBox(patients, qPrintable(QStringLiteral("edtP_Money%1").arg(i)));
        m_amounts[i]->setAlignment(Qt::AlignRight);
        pg->addWidget(m_checks[i], i + 1, 0);
        pg->addWidget(m_kinds[i], i + 1, 1);
        pg->addWidget(m_amounts[i], i + 1, 2);
    }
    dg->addWidget(patients, 1, 0, 1, 4);
    dg->addWidget(new QLabel(QStringLiteral("รวมจำนวนเงินที่ขอเบิก"), detail), 2, 0);
    dg->addWidget(edtSum_Berg = MakeReadOnlyBox(detail, "edtSum_Berg"), 2, 1);
    dg->addWidget(new QLabel(QStringLiteral("บาท"), detail), 2, 2);
    dg->addWidget(new QLabel(QStringLiteral("จำนวนเงินที่สามารถเบิกได้"), detail), 3, 0);
    dg->addWidget(edtM_Can_Berg = MakeReadOnlyBox(detail, "edtM_Can_Berg"), 3, 1);
    dg->addWidget(new QLabel(QStringLiteral("บาท"), detail), 3, 2);
    edtSum_Berg->setAlignment(Qt::AlignRight);
    edtM_Can_Berg->setAlignment(Qt::AlignRight);
    v->addWidget(detail, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *save = MakeButton(panel, "btnSave3", QStringLiteral("บันทึก การยกเลิกใบเบิก"));
    connect(save, &QPushButton::clicked, this, &TfrmCancel_Berg::btnSave3Click);
    auto *back = MakeButton(panel, "btnCancel3", QStringLiteral("ออก"));
    connect(back, &QPushButton::clicked, this, &TfrmCancel_Berg::btnCancel3Click);
    buttons->addWidget(save);
    buttons->addWidget(back);
    v->addLayout(buttons);
    return panel;
}

void TfrmCancel_Berg::resetGrid()
{
    StringGrid1->reshape(10, 2);
    StringGrid1->setColumnWidths(kGridWidths);
    StringGrid1->clearRow(1);
}

void TfrmCancel_Berg::btnSearch_data1Click()
{
    RadioButton1->setChecked(true);
    chooseCriterion();
    resetGrid();
    Panel3->hide();
    Panel2->show();
}

void TfrmCancel_Berg::chooseCriterion()
{
    for (QLineEdit *e : {edtBerg_Doc_ID2, edtEmp_F_Name2, edtEMP_ID2})
        e->clear();
    edtBerg_Doc_ID2->setEnabled(RadioButton1->isChecked());
    edtEmp_F_Name2->setEnabled(RadioButton2->isChecked());
    edtEMP_ID2->setEnabled(RadioButton3->isChecked());
}

void TfrmCancel_Berg::btnSearch2Click()
{
    CancelSearchBy by = CancelSearchBy::ClaimNo;
    QString text = edtBerg_Doc_ID2->text();
    if (RadioButton2->isChecked()) {
        by = CancelSearchBy::FirstName;
        text = edtEmp_F_Name2->text();
    } else if (RadioButton3->isChecked()) {
        by = CancelSearchBy::EmployeeId;
        text = edtEMP_ID2->text();
    }
    guarded([&] {
        QList<QStringList> rows;
        for (const OpenClaimRow &r : SearchOpenClaims(db(), edtFact_Code->text(), by, text))
            rows << r.gridTexts();
        GridFill fill;
        fill.headers = QStringList{QStringLiteral("No"), QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("ชื่อ-นามสกุล"),
                                   QStringLiteral("วันที่เบิก"), QStringLiteral("จำนวนเงินที่เบิก"),
                                   QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("เลขที่บัตรประชาชน"),
                                   QStringLiteral("HQ_ID"), QStringLiteral("ประเภท"), QStringLiteral("วงเงิน(บาท)")};
        fill.widths = kGridWidths;
        FillGrid(*StringGrid1, fill, rows, prompt());
    });
}

void TfrmCancel_Berg::btnOK2Click()
{
    const int row = StringGrid1->currentDataRow();
    const QString claimNo = row > 0 ? StringGrid1->cell(1, row) : QString();
    std::optional<OpenClaimDetail> detail;
    if (!claimNo.isEmpty() && !guarded([&] { detail = LoadOpenClaim(db(), claimNo); }))
        return;
    if (!detail) {
        prompt().inform(QString::fromUtf16(kNoDataMessage));
        return;
    }
    edtBerg_Doc_ID1->setText(claimNo);
    edtEMP_ID3->setText(StringGrid1->cell(5, row));
    edtEmp_SSN3->setText(StringGrid1->cell(6, row));
    edtEmp_F_Name3->setText(StringGrid1->cell(2, row));
    edtHQ_ID3->setText(StringGrid1->cell(7, row));
    edtEmp_H_Type3->setText(StringGrid1->cell(8, row));
    edtM_Pay3->setText(StringGrid1->cell(9, row));
    edtDate_berg->setText(detail->dateBerg);
    edtPay_Year->setText(detail->payYear);
    for (int i = 0; i < kPatientCount; ++i) {
        m_amounts[i]->setText(QStringLiteral("0"));
        m_checks[i]->setChecked(false);
    }
    for (const OpenClaimPatient &p : detail->patients) {
        m_checks[p.folk]->setChecked(true);
        m_kinds[p.folk]->setItemIndex(p.inOut.trimmed() == QLatin1String("1") ? 1 : 0);
        m_amounts[p.folk]->setText(FormatAmount(p.amount));
    }
    edtM_Can_Berg->setText(FormatAmount(detail->claimable));
    edtSum_Berg->setText(FormatAmount(detail->patientSum));
    Panel2->hide();
    Panel3->show();
}

void TfrmCancel_Berg::btnSave3Click()
{
    const QString claimNo = edtBerg_Doc_ID1->text();
    if (!prompt().confirm(CancelQuestion(claimNo)))
        return;
    CancelResult result;
    if (!guarded([&] { result = CancelClaim(db(), claimNo); }))
        return;
    prompt().inform(result.message);
    if (result.cancelled) {
        Panel3->hide();
        Panel2->hide();
    }
}

void TfrmCancel_Berg::btnCancel3Click()
{
    Panel3->hide();
    Panel2->show();
}

} // namespace welfare
