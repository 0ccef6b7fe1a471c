/*
 * Builds and drives the cancellation window that each claim family shapes through a
 * CancelWindowStyle. It stacks an optional start panel (heading plus search button), Panel2
 * (criteria and result grid) and Panel3 (the chosen claim's details and the save button).
 * Searching fills StringGrid1 from SearchOpenClaims. OK loads the selected row with LoadOpenClaim
 * and copies grid cells into Panel3. Saving asks for confirmation and calls CancelClaim. m_style
 * is stored before build() runs because every build step reads it.
 */
#include "claims/core/ClaimCancelWindow.h"
#include "ui/Controls.h"

#include "claims/core/ClaimCancelService.h"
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

// The heading is four points larger than the widget's default font, and bold.
QLabel *headingLabel(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    return heading;
}

} // namespace

ClaimCancelWindow::ClaimCancelWindow(const CancelWindowStyle &style, const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent), m_style(style)
{
    build();
}

void ClaimCancelWindow::build()
{
    setObjectName(m_style.objectName);
    setWindowTitle(m_style.heading);
    auto *v = new QVBoxLayout(this);
    if (m_style.startPanel) {
        auto *panel1 = new QWidget(this);
        panel1->setObjectName(QStringLiteral("Panel1"));
        auto *h = new QHBoxLayout(panel1);
        h->addWidget(headingLabel(m_style.heading, panel1));
        h->addStretch();
        auto *search = MakeButton(panel1, "btnSearch_data1", QStringLiteral("1. ค้นหาข้อมูล"));
        connect(search, &QPushButton::clicked, this, &ClaimCancelWindow::btnSearch_data1Click);
        auto *exit = MakeButton(panel1, "btnExit1", QString::fromUtf16(kBackToMenu));
        connect(exit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
        h->addWidget(search);
        h->addWidget(exit);
        v->addWidget(panel1);
    } else {
        v->addWidget(headingLabel(m_style.heading, this));
    }
    // Both panels get stretch 1, so whichever one is visible takes the free height.
    v->addWidget(Panel2 = buildPanel2(), 1);
    v->addWidget(Panel3 = buildPanel3(), 1);
    // Before the search the heading shows alone: the room the hidden panels
    // leave stays below it, so the heading and its buttons keep to the top.
    v->addStretch();
    // Panel3 starts hidden in every style; it appears only after a claim is chosen with OK.
    Panel3->hide();
    // Checking RadioButton1 before chooseCriterion leaves only the claim-number box enabled at
    // start.
    RadioButton1->setChecked(true);
    chooseCriterion();
    // With a start panel, the search area waits behind btnSearch_data1, which resets the grid when
    // it shows the panel. Without one, the grid is shaped here because Panel2 is visible at once.
    if (m_style.startPanel)
        Panel2->hide();
    else
        resetGrid();
    finishSetup();
}

QWidget *ClaimCancelWindow::buildPanel2()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *v = new QVBoxLayout(panel);
    auto *criteria = new QGroupBox(QStringLiteral("1. ค้นหาข้อมูล"), panel);
    auto *g = new QGridLayout(criteria);
    // Builds one criterion row: the radio in column 0 and its box in column 1. A click on the
    // radio re-runs chooseCriterion.
    auto make = [&](QRadioButton *&radio, const char *radioName, const QString &caption, QLineEdit *&edit,
                    const char *editName, int row) {
        radio = new QRadioButton(caption, criteria);
        radio->setObjectName(QLatin1String(radioName));
        edit = MakeBox(criteria, editName);
        g->addWidget(radio, row, 0);
        g->addWidget(edit, row, 1);
        connect(radio, &QRadioButton::clicked, this, &ClaimCancelWindow::chooseCriterion);
    };
    make(RadioButton1, "RadioButton1", QStringLiteral("เลขที่ใบเบิก"), edtBerg_Doc_ID2, "edtBerg_Doc_ID2", 0);
    make(RadioButton2, "RadioButton2", QStringLiteral("ชื่อ"), edtEmp_F_Name2, "edtEmp_F_Name2", 1);
    make(RadioButton3, "RadioButton3", QStringLiteral("รหัสประจำตัวพนักงาน"), edtEMP_ID2, "edtEMP_ID2", 2);
    using F = CancelWindowStyle::Faculty;
    // The faculty box exists for every style except Own. With Own, edtFact_Code stays null and
    // facultyCode() falls back to the user's faculty.
    if (m_style.faculty != F::Own) {
        g->addWidget(new QLabel(QStringLiteral("รหัสส่วนงาน"), criteria), 3, 0);
        edtFact_Code = MakeBox(criteria, "edtFact_Code");
        edtFact_Code->setText(session().userFactCode);
        // The box starts with the user's faculty. It is always editable for AlwaysEditableUpper,
        // and otherwise only when the session is in HQ mode.
        edtFact_Code->setEnabled(m_style.faculty == F::AlwaysEditableUpper || session().isHq());
        // Both Upper styles upper-case the text when editing finishes; EditableInHq keeps the text
        // as typed.
        if (m_style.faculty != F::EditableInHq)
            connect(edtFact_Code, &QLineEdit::editingFinished, this,
                    [this] { edtFact_Code->setText(edtFact_Code->text().toUpper()); });
        g->addWidget(edtFact_Code, 3, 1);
    }
    auto *find = MakeButton(criteria, "btnSearch2", QStringLiteral("ค้นหา"));
    connect(find, &QPushButton::clicked, this, &ClaimCancelWindow::btnSearch2Click);
    g->addWidget(find, 0, 2);
    // This close button only hides Panel2, which brings back the bare start panel. Without a start
    // panel there is nothing to return to, so the button is not made.
    if (m_style.startPanel) {
        auto *close = MakeButton(criteria, "btnExit2", QStringLiteral("ออก"));
        connect(close, &QPushButton::clicked, panel, &QWidget::hide);
        g->addWidget(close, 1, 2);
    }
    g->setColumnStretch(3, 1);
    v->addWidget(criteria);

    auto *list = new QGroupBox(m_style.listCaption, panel);
    auto *lv = new QVBoxLayout(list);
    StringGrid1 = new StringGrid(list);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    lv->addWidget(StringGrid1);
    v->addWidget(list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = MakeButton(panel, "btnOK2", QStringLiteral("3. ตกลง"));
    connect(ok, &QPushButton::clicked, this, &ClaimCancelWindow::btnOK2Click);
    buttons->addWidget(ok);
    // Without a start panel, Panel1's exit button does not exist, so the back-to-menu button sits
    // beside OK instead.
    if (!m_style.startPanel) {
        auto *exit = MakeButton(panel, "btnExit1", QString::fromUtf16(kBackToMenu));
        connect(exit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
        buttons->addWidget(exit);
    }
    v->addLayout(buttons);
    return panel;
}

QWidget *ClaimCancelWindow::buildPanel3()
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
    // The label and box pairs fill a two-row, three-pair grid. i / 3 gives the row and (i % 3) * 2
    // the label column, so entry 4 goes to row 1, label column 2 and box column 3. names must stay
    // in the same order as fields.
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
    // The date box is capped at 160 only when no pay-year pair shares its row.
    if (!m_style.payYear)
        edtDate_berg->setMaximumWidth(160);
    if (m_style.payYear) {
        dg->addWidget(new QLabel(QStringLiteral("ตัดเงินปี"), detail), 0, 2);
        dg->addWidget(edtPay_Year = MakeReadOnlyBox(detail, "edtPay_Year"), 0, 3);
    }
    // row counts the grid rows used so far. The kind fields take row 1 only when shown, and every
    // later row shifts down with them.
    int row = 1;
    if (m_style.kindFields) {
        dg->addWidget(new QLabel(QStringLiteral("รหัสชนิดสวัสดิการ"), detail), row, 0);
        dg->addWidget(edtHealth_In_Out_t = MakeReadOnlyBox(detail, "edtHealth_In_Out_t"), row, 1);
        dg->addWidget(new QLabel(QStringLiteral("ชื่อสวัสดิการ"), detail), row, 2);
        dg->addWidget(edtHealth_Desc = MakeReadOnlyBox(detail, "edtHealth_Desc"), row, 3);
        ++row;
    }
    auto *patients = new QGroupBox(QStringLiteral("ผู้ป่วย"), detail);
    auto *pg = new QGridLayout(patients);
    // The patient heading sits above the kind radio groups when they are shown, and above the
    // checkboxes otherwise.
    pg->addWidget(new QLabel(m_style.patientHeading, patients), 0, m_style.patientKinds ? 1 : 0);
    pg->addWidget(new QLabel(QStringLiteral("จำนวนเงิน (บาท)"), patients), 0, 2);
    const QStringList who{QStringLiteral("ตนเอง"), QStringLiteral("บิดา"), QStringLiteral("มารดา"), QStringLiteral("คู่สมรส"),
                          QStringLiteral("บุตร ลำดับที่ 1"), QStringLiteral("บุตร ลำดับที่ 2"), QStringLiteral("บุตร ลำดับที่ 3")};
    // Only codes firstPatient to 6 get widgets; the lower slots of m_checks, m_kinds and m_amounts
    // stay null, and btnOK2Click relies on that to skip them. line renumbers from 1, so with
    // firstPatient 4, code 4 lands on grid row 1.
    for (int i = m_style.firstPatient; i < kClaimPatientCodes; ++i) {
        const int line = i - m_style.firstPatient + 1;
        m_checks[i] = new QCheckBox(who[i], patients);
        m_checks[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        m_checks[i]->setEnabled(false);
        pg->addWidget(m_checks[i], line, 0);
        if (m_style.patientKinds) {
            // Two items in one flat group; btnOK2Click picks item 1 (the second caption) or item 0
            // (the first) from the patient row.
            m_kinds[i] = new RadioGroup(QStringLiteral("RadioGroup%1").arg(i), QString(),
                                        {QStringLiteral("คนใข้นอก"), QStringLiteral("คนใข้ใน")}, 2, patients);
            m_kinds[i]->setFlat(true);
            m_kinds[i]->setEnabled(false);
            pg->addWidget(m_kinds[i], line, 1);
        }
        m_amounts[i] = MakeReadOnlyBox(patients, qPrintable(QStringLiteral("edtP_Money%1").arg(i)));
        m_amounts[i]->setAlignment(Qt::AlignRight);
        pg->addWidget(m_amounts[i], line, 2);
    }
    dg->addWidget(patients, row, 0, 1, 4);
    ++row;
    dg->addWidget(new QLabel(QStringLiteral("รวมจำนวนเงินที่ขอเบิก"), detail), row, 0);
    dg->addWidget(edtSum_Berg = MakeReadOnlyBox(detail, "edtSum_Berg"), row, 1);
    dg->addWidget(new QLabel(QStringLiteral("บาท"), detail), row, 2);
    ++row;
    dg->addWidget(new QLabel(QStringLiteral("จำนวนเงินที่สามารถเบิกได้"), detail), row, 0);
    dg->addWidget(edtM_Can_Berg = MakeReadOnlyBox(detail, "edtM_Can_Berg"), row, 1);
    dg->addWidget(new QLabel(QStringLiteral("บาท"), detail), row, 2);
    edtSum_Berg->setAlignment(Qt::AlignRight);
    edtM_Can_Berg->setAlignment(Qt::AlignRight);
    // Three children's lines keep their height; the space goes below them.
    const bool fewPatients = m_style.firstPatient > 0;
    v->addWidget(detail, fewPatients ? 0 : 1);
    if (fewPatients)
        v->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *save = MakeButton(panel, "btnSave3", QStringLiteral("บันทึก การยกเลิกใบเบิก"));
    connect(save, &QPushButton::clicked, this, &ClaimCancelWindow::btnSave3Click);
    auto *back = MakeButton(panel, "btnCancel3", QStringLiteral("ออก"));
    connect(back, &QPushButton::clicked, this, &ClaimCancelWindow::btnCancel3Click);
    buttons->addWidget(save);
    buttons->addWidget(back);
    v->addLayout(buttons);
    return panel;
}

// The ten fixed headers cover column 0 (row number) and columns 1 to 9 from gridTexts. A style's
// kindColumn adds an eleventh header, which btnSearch2Click fills with kindName.
QStringList ClaimCancelWindow::gridHeaders() const
{
    QStringList h{QStringLiteral("No"), QStringLiteral("เลขที่ใบเบิก"), QStringLiteral("ชื่อ-นามสกุล"),
                  QStringLiteral("วันที่เบิก"), QStringLiteral("จำนวนเงินที่เบิก"), QStringLiteral("รหัสประจำตัวพนักงาน"),
                  QStringLiteral("เลขที่บัตรประชาชน"), QStringLiteral("HQ_ID"), QStringLiteral("ประเภท"),
                  QStringLiteral("วงเงิน(บาท)")};
    if (!m_style.kindColumn.isEmpty())
        h << m_style.kindColumn;
    return h;
}

QString ClaimCancelWindow::facultyCode() const
{
    return edtFact_Code ? edtFact_Code->text() : session().userFactCode;
}

// Sizes the grid to as many columns as gridHeaders gives and two rows, then clears row 1, so only
// headings and an empty data row show.
void ClaimCancelWindow::resetGrid()
{
    StringGrid1->reshape(static_cast<int>(gridHeaders().size()), 2);
    StringGrid1->setColumnWidths(m_style.gridWidths);
    StringGrid1->clearRow(1);
}

// Starts a fresh search: the criterion goes back to claim number with empty boxes, the grid is
// emptied, and the details are hidden.
void ClaimCancelWindow::btnSearch_data1Click()
{
    RadioButton1->setChecked(true);
    chooseCriterion();
    resetGrid();
    Panel3->hide();
    Panel2->show();
}

// Every criterion change clears all three boxes, so a search only ever uses text typed for the
// criterion now chosen.
void ClaimCancelWindow::chooseCriterion()
{
    for (QLineEdit *e : {edtBerg_Doc_ID2, edtEmp_F_Name2, edtEMP_ID2})
        e->clear();
    edtBerg_Doc_ID2->setEnabled(RadioButton1->isChecked());
    edtEmp_F_Name2->setEnabled(RadioButton2->isChecked());
    edtEMP_ID2->setEnabled(RadioButton3->isChecked());
}

// When neither of the other radios is checked, the search uses the claim number and its box.
void ClaimCancelWindow::btnSearch2Click()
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
        // Each row is gridTexts plus kindName when the style has a kind column, so every row
        // matches gridHeaders in length.
        for (const OpenClaimRow &r : SearchOpenClaims(db(), m_style.family, facultyCode(), by, text)) {
            QStringList cells = r.gridTexts();
            if (!m_style.kindColumn.isEmpty())
                cells << r.kindName;
            rows << cells;
        }
        GridFill fill;
        fill.headers = gridHeaders();
        fill.widths = m_style.gridWidths;
        FillGrid(*StringGrid1, fill, rows, prompt());
    });
}

void ClaimCancelWindow::btnOK2Click()
{
    // Row 0 holds the headers, so only a data row above 0 yields a claim number from column 1.
    // With no selection, claimNo is empty, detail stays unset and the no-data message shows.
    const int row = StringGrid1->currentDataRow();
    const QString claimNo = row > 0 ? StringGrid1->cell(1, row) : QString();
    std::optional<OpenClaimDetail> detail;
    // When guarded reports failure the method stops here. A load that finds nothing leaves detail
    // empty, for example when the claim was cancelled after the search.
    if (!claimNo.isEmpty() && !guarded([&] { detail = LoadOpenClaim(db(), m_style.family, claimNo); }))
        return;
    if (!detail) {
        prompt().inform(QString::fromUtf16(kNoDataMessage));
        return;
    }
    edtBerg_Doc_ID1->setText(claimNo);
    // The employee fields come from the grid row in gridTexts column order: 2 name, 5 employee ID,
    // 6 citizen ID, 7 HQ ID, 8 health type, 9 credit text.
    edtEMP_ID3->setText(StringGrid1->cell(5, row));
    edtEmp_SSN3->setText(StringGrid1->cell(6, row));
    edtEmp_F_Name3->setText(StringGrid1->cell(2, row));
    edtHQ_ID3->setText(StringGrid1->cell(7, row));
    edtEmp_H_Type3->setText(StringGrid1->cell(8, row));
    edtM_Pay3->setText(StringGrid1->cell(9, row));
    edtDate_berg->setText(detail->dateBerg);
    if (edtPay_Year)
        edtPay_Year->setText(detail->payYear);
    if (edtHealth_In_Out_t) {
        edtHealth_In_Out_t->setText(detail->kindCode);
        edtHealth_Desc->setText(detail->kindName);
    }
    // Every shown patient line is reset first, so nothing from a claim viewed earlier stays
    // checked or filled.
    for (int i = m_style.firstPatient; i < kClaimPatientCodes; ++i) {
        m_amounts[i]->setText(FormatAmount(0)); // "0.00", in line with the patients' amounts
        m_checks[i]->setChecked(false);
    }
    double shownSum = 0;
    for (const OpenClaimPatient &p : detail->patients) {
        // Codes below firstPatient have no widgets. Such a patient is skipped and stays out of the
        // shown sum.
        if (!m_checks[p.folk])
            continue; // not a patient this family shows
        m_checks[p.folk]->setChecked(true);
        if (m_kinds[p.folk] && m_style.fillPatientKinds)
            m_kinds[p.folk]->setItemIndex(p.inOut.trimmed() == QLatin1String("1") ? 1 : 0);
        m_amounts[p.folk]->setText(FormatAmount(p.amount));
        shownSum += p.amount;
    }
    edtM_Can_Berg->setText(FormatAmount(detail->claimable));
    // The sum covers only the patients this window shows, not detail->patientSum. With
    // firstPatient 4 and patients 0 (500) and 4 (300), it shows 300.
    edtSum_Berg->setText(FormatAmount(shownSum));
    Panel2->hide();
    Panel3->show();
}

// Cancels the claim shown in Panel3 after confirmation. When nothing changes, the message shows
// and Panel3 stays open.
void ClaimCancelWindow::btnSave3Click()
{
    const QString claimNo = edtBerg_Doc_ID1->text();
    if (!prompt().confirm(CancelQuestion(claimNo)))
        return;
    CancelResult result;
    if (!guarded([&] { result = CancelClaim(db(), m_style.family, claimNo); }))
        return;
    prompt().inform(result.message);
    if (!result.cancelled)
        return;
    Panel3->hide();
    // searchAgainAfterCancel reruns the search with the criteria still in Panel2, so the cancelled
    // claim drops off the list. Otherwise both panels hide and only the heading area remains.
    if (m_style.searchAgainAfterCancel) {
        Panel2->show();
        btnSearch2Click();
    } else {
        Panel2->hide();
    }
}

// Keeps the grid and its selection as they were, so another claim can be chosen without searching
// again.
void ClaimCancelWindow::btnCancel3Click()
{
    Panel3->hide();
    Panel2->show();
}

} // namespace welfare
