/*
 * Drives the education claim entry window through two panels. Panel2 searches for an employee;
 * btnPost_HealClick checks the choice, fills the employee boxes and switches to Panel3. Every
 * later step uses the m_hqId it sets. On Panel3, each tuition line is checked by
 * PrepareTuitionLine and appended to m_lines, which is the only list of lines. The grid and the
 * per-child totals are redrawn from m_lines after each change. Saving or cancelling clears m_lines
 * and returns to Panel2.
 */
#include "claims/education/Entry_Son_Stu.h"

#include "claims/core/EntryPanels.h"
#include "claims/core/RadioGroup.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "ui/AmountEdit.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "ui/ThaiDateEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

namespace {

const QStringList kGridHeaders{QStringLiteral("No"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"),
                               QStringLiteral("นามสกุล"), QStringLiteral("จำนวนเงินที่เบิก"), QStringLiteral("ภาคเรียนที่"),
                               QStringLiteral("ปีการศึกษา"), QStringLiteral("ชั้นเรียนที่ศึกษา"), QStringLiteral("สถานที่ศึกษา"),
                               QStringLiteral("วันเดือนปีเกิด"), QStringLiteral("อายุ"), QStringLiteral("Folk")};
const QList<int> kGridWidths{30, 80, 80, 70, 80, 80, 40, 100, 110, 140, 80, 0};
const QString kTitle = QStringLiteral("บันทึกการเบิกค่าเล่าเรียนบุตร");

} // namespace

TfrmEntry_Son_Stu::TfrmEntry_Son_Stu(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmEntry_Son_Stu"));
    setWindowTitle(kTitle);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Panel2 = buildSearchPanel(), 1);
    outer->addWidget(Panel3 = buildEntryPanel(), 1);
    // Only the search panel shows at first. RadioGroup1 exists only once buildEntryPanel has run,
    // so the index is set after both panels are built.
    Panel3->hide();
    RadioGroup1->setItemIndex(0);
    finishSetup();
}

QWidget *TfrmEntry_Son_Stu::buildSearchPanel()
{
    EmployeeSearchConfig config;
    config.faculty = EmployeeSearchConfig::Faculty::Own;
    config.columns = EmployeeSearchConfig::Columns::Education;
    // With this check off, searching with an empty name lists the whole faculty instead of being
    // refused.
    config.emptyNameCheck = false; // an empty name lists the whole faculty
    config.searchCaption = QStringLiteral("การค้นหา");
    const EntrySearchPanel p = BuildEntrySearchPanel(this, kTitle, config);
    m_search = p.search;
    cmbDate_Berg1 = p.claimDate;
    auto *post = MakeButton(p.panel, "btnPost_Heal", QStringLiteral("บันทึกค่าเล่าเรียนบุตร"));
    connect(post, &QPushButton::clicked, this, &TfrmEntry_Son_Stu::btnPost_HealClick);
    p.row->addWidget(post);
    p.row->addStretch();
    return p.panel;
}

QWidget *TfrmEntry_Son_Stu::buildEntryPanel()
{
    QVBoxLayout *v = nullptr;
    QWidget *panel = NewEntryPanel(this, QStringLiteral("Panel3"), v);
    v->addWidget(EntryHeading(kTitle, panel));
    // Each entry gives a caption, an object name and the member that receives the box. The
    // employee fields used by btnPost_HealClick are assigned only here.
    v->addWidget(EmployeeHistoryBox(panel, {{u"รหัสประจำตัวพนักงาน", "edtEMP_ID3", &edtEMP_ID3},
                                            {u"รหัสประจำตัวประชาชน", "edtEmp_SSN3", &edtEmp_SSN3},
                                            {u"ชื่อ - นามสกุล", "edtEmp_F_Name3", &edtEmp_F_Name3},
                                            {u"HQ ID", "edtHQ_ID3", &edtHQ_ID3},
                                            {u"ตำแหน่ง", "edtEmp_Position3", &edtEmp_Position3},
                                            {u"ปีงบประมาณเบิก", "edtBud_Year_Berg", &edtBud_Year_Berg},
                                            {u"เลือกค่ารักษาพยาบาลประเภท", "edtEmp_H_Type3", &edtEmp_H_Type3},
                                            {u"สิทธิ", "edtM_Pay3", &edtM_Pay3},
                                            {u"วันที่เบิก", "edtDate_Berg", &edtDate_Berg}}));

    auto *detail = new QGroupBox(QStringLiteral("รายละเอียดเบิกค่าเล่าเรียนบุตร"), panel);
    auto *dg = new QGridLayout(detail);
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("บุตร"),
                                 {QStringLiteral("บุตรลำดับที่ 1"), QStringLiteral("บุตรลำดับที่ 2"),
                                  QStringLiteral("บุตรลำดับที่ 3")},
                                 1, detail);
    dg->addWidget(RadioGroup1, 0, 0, 3, 1);
    auto *show = MakeButton(detail, "btnShow_Name_Son", QStringLiteral("แสดงชื่อ"));
    connect(show, &QPushButton::clicked, this, &TfrmEntry_Son_Stu::btnShow_Name_SonClick);
    dg->addWidget(show, 3, 0);
    dg->addWidget(new QLabel(QStringLiteral("ชื่อ-นามสกุล"), detail), 0, 1);
    dg->addWidget(edtFolk_F_Name = MakeReadOnlyBox(detail, "edtFolk_F_Name"), 0, 2);
    dg->addWidget(new QLabel(QStringLiteral("วันเดือนปีเกิด"), detail), 0, 3);
    dg->addWidget(edtFolk_Birthday = MakeReadOnlyBox(detail, "edtFolk_Birthday"), 0, 4);
    dg->addWidget(new QLabel(QStringLiteral("อายุ"), detail), 0, 5);
    auto *age = new QHBoxLayout;
    age->addWidget(edtYear_old = MakeReadOnlyBox(detail, "edtYear_old"));
    edtYear_old->setMaximumWidth(60);
    age->addWidget(new QLabel(QStringLiteral("ปี"), detail));
    dg->addLayout(age, 0, 6);
    dg->addWidget(new QLabel(QStringLiteral("ภาคเรียนที่"), detail), 1, 1);
    dg->addWidget(edtEdu_Term = MakeBox(detail, "edtEdu_Term", 3), 1, 2);
    dg->addWidget(new QLabel(QStringLiteral("ปีการศึกษา"), detail), 1, 3);
    dg->addWidget(edtEdu_Year = MakeBox(detail, "edtEdu_Year", 4), 1, 4);
    dg->addWidget(new QLabel(QStringLiteral("ชั้นที่ศึกษา"), detail), 1, 5);
    dg->addWidget(edtEdu_Level = MakeBox(detail, "edtEdu_Level", 50), 1, 6);
    dg->addWidget(new QLabel(QStringLiteral("สถานที่ศึกษา"), detail), 2, 1);
    dg->addWidget(edtSchool_Name = MakeBox(detail, "edtSchool_Name", 200), 2, 2, 1, 3);
    dg->addWidget(new QLabel(QStringLiteral("จำนวนเงิน"), detail), 2, 5);
    auto *amount = new QHBoxLayout;
    edtM_Berg = new AmountEdit(detail);
    // The box refuses negative input with the same message PrepareTuitionLine gives for an amount
    // it cannot use.
    edtM_Berg->setNegativeAllowed(false, QStringLiteral("กรุณาใส่จำนวนเงินที่เบิกให้ถูกต้องด้วย"));
    edtM_Berg->setObjectName(QStringLiteral("edtM_Berg"));
    amount->addWidget(edtM_Berg);
    amount->addWidget(new QLabel(QStringLiteral("บาท"), detail));
    dg->addLayout(amount, 2, 6);
    auto *add = MakeButton(detail, "btnSave_to_Table", QStringLiteral("บันทึกลงตาราง"));
    connect(add, &QPushButton::clicked, this, &TfrmEntry_Son_Stu::btnSave_to_TableClick);
    dg->addWidget(add, 3, 6);
    dg->setColumnStretch(2, 1);
    dg->setColumnStretch(6, 1);
    v->addWidget(detail);

    auto *lower = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    StringGrid_Edu = new StringGrid(panel);
    StringGrid_Edu->setObjectName(QStringLiteral("StringGrid_Edu"));
    left->addWidget(StringGrid_Edu, 1);
    auto *sum = new QHBoxLayout;
    sum->addStretch();
    sum->addWidget(new QLabel(QStringLiteral("จำนวนเงินรวม"), panel));
    sum->addWidget(edtSum_M_Berg = MakeReadOnlyBox(panel, "edtSum_M_Berg"));
    edtSum_M_Berg->setAlignment(Qt::AlignRight);
    sum->addWidget(new QLabel(QStringLiteral("บาท"), panel));
    left->addLayout(sum);
    lower->addLayout(left, 1);

    auto *sums = new QGroupBox(QStringLiteral("สรุปจำนวนเงินแยกตามบุตร"), panel);
    sums->setEnabled(false); // the window fills it from the lines
    auto *sg = new QGridLayout(sums);
    // Index i stands for Emp_Folk i + 4, so the object names run CheckBox4 to CheckBox6 and
    // edtP_Money4 to edtP_Money6, matching the detail rows written at save time.
    for (int i = 0; i < 3; ++i) {
        m_childChecks[i] = new QCheckBox(QStringLiteral("บุตร ลำดับที่ %1").arg(i + 1), sums);
        m_childChecks[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 4));
        m_childAmounts[i] = MakeReadOnlyBox(sums, QStringLiteral("edtP_Money%1").arg(i + 4));
        m_childAmounts[i]->setAlignment(Qt::AlignRight);
        sg->addWidget(m_childChecks[i], i, 0);
        sg->addWidget(m_childAmounts[i], i, 1);
    }
    sg->addWidget(new QLabel(QStringLiteral("รวมจำนวนเงินที่เบิก"), sums), 3, 0);
    sg->addWidget(edtSum_Berg = MakeReadOnlyBox(sums, "edtSum_Berg"), 3, 1);
    edtSum_Berg->setAlignment(Qt::AlignRight);
    sg->setRowStretch(4, 1);
    lower->addWidget(sums);
    v->addLayout(lower, 1);

    QPushButton *save = nullptr, *cancel = nullptr;
    v->addLayout(SaveAndExitRow(panel, save, cancel));
    connect(save, &QPushButton::clicked, this, &TfrmEntry_Son_Stu::btnSave3Click);
    connect(cancel, &QPushButton::clicked, this, &TfrmEntry_Son_Stu::btnCancel3Click);
    return panel;
}

void TfrmEntry_Son_Stu::resetGrid()
{
    // This leaves two rows: the header row 0 and one blank row 1, so the grid never shows only a
    // header.
    StringGrid_Edu->reshape(static_cast<int>(kGridHeaders.size()), 2);
    StringGrid_Edu->setColumnWidths(kGridWidths);
    StringGrid_Edu->setRowTexts(0, kGridHeaders);
    StringGrid_Edu->clearRow(1);
}

void TfrmEntry_Son_Stu::btnPost_HealClick()
{
    const QStringList row = m_search->selectedRow();
    // No claim is ever started without an employee.
    if (row.value(7).trimmed().isEmpty()) {
        prompt().inform(QStringLiteral("กรุณาเลือกชื่อพนักงานด้วย"));
        return;
    }
    // Column 6 is the health type. Type "2" stops here, before any box is filled or the panel
    // changes.
    const QString refusal = EducationRefusal(row.value(6));
    if (!refusal.isEmpty()) {
        prompt().inform(refusal);
        return;
    }
    m_hqId = row.value(7);
    edtEmp_SSN3->setText(row.value(1));
    edtEMP_ID3->setText(row.value(2));
    edtEmp_F_Name3->setText(row.value(3) + row.value(4) + QStringLiteral("  ") + row.value(5));
    edtEmp_H_Type3->setText(row.value(6));
    edtHQ_ID3->setText(m_hqId);
    edtEmp_Position3->setText(row.value(9));
    edtM_Pay3->setText(EducationRightText(row.value(6)));
    const QDate claimDate = cmbDate_Berg1->date();
    edtDate_Berg->setText(ThaiDateText(claimDate));
    edtBud_Year_Berg->setText(ClaimBudgetYear(claimDate));
    // Every start clears the lines, inputs, grid and totals, so nothing is left over from an
    // earlier claim or a cancel.
    m_lines.clear();
    clearLineInputs();
    resetGrid();
    showTotals();
    Panel2->hide();
    Panel3->show();
}

void TfrmEntry_Son_Stu::showChild(const EducationChild &child)
{
    edtFolk_F_Name->setText(child.displayName);
    edtFolk_Birthday->setText(child.birthday);
    edtYear_old->setText(child.age);
}

void TfrmEntry_Son_Stu::btnShow_Name_SonClick()
{
    // An index below 0, such as no choice, is treated as child order 0.
    const int order = std::max(0, RadioGroup1->itemIndex());
    std::optional<EducationChild> child;
    // When guarded returns false the click ends with nothing shown. A missing child gives the
    // message below.
    if (!guarded([&] { child = FindEducationChild(db(), m_hqId, order, session().curDate); }))
        return;
    if (!child) {
        prompt().inform(MissingChildMessage(order));
        return;
    }
    showChild(*child);
}

void TfrmEntry_Son_Stu::clearLineInputs()
{
    for (QLineEdit *e : {edtFolk_F_Name, edtFolk_Birthday, edtYear_old, edtEdu_Term, edtEdu_Level, edtSchool_Name})
        e->clear();
    // The study year defaults to the year part of the session date. The amount is reset to "0.00",
    // which PrepareTuitionLine treats as not entered.
    edtEdu_Year->setText(session().curDate.mid(6, 4));
    edtM_Berg->setText(QStringLiteral("0.00"));
}

void TfrmEntry_Son_Stu::showTotals()
{
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double child = ChildTotal(m_lines, i + 4);
        // Each child's box is ticked by HasChild, not by a nonzero amount, matching which detail
        // rows SaveEducationClaim writes.
        m_childChecks[i]->setChecked(HasChild(m_lines, i + 4));
        m_childAmounts[i]->setText(FormatAmount(child));
        sum += child;
    }
    // edtSum_Berg is the sum of the three child totals, while edtSum_M_Berg sums every line
    // directly.
    edtSum_Berg->setText(FormatAmount(sum));
    edtSum_M_Berg->setText(FormatAmount(TuitionTotal(m_lines)));
}

void TfrmEntry_Son_Stu::btnSave_to_TableClick()
{
    // The child order is clamped the same way as in btnShow_Name_SonClick, so the line shown and
    // the line added refer to the same child.
    const TuitionInput input{std::max(0, RadioGroup1->itemIndex()), edtEdu_Term->text(), edtEdu_Year->text(),
                             edtEdu_Level->text(), edtSchool_Name->text(), edtM_Berg->text()};
    PreparedTuition p;
    if (!guarded([&] { p = PrepareTuitionLine(db(), m_hqId, session().curDate, input); }))
        return;
    if (!p.line) {
        prompt().inform(p.message);
        return;
    }
    const TuitionLine &l = *p.line;
    m_lines << l;
    // Row 0 is the header, so the new line's row index equals the line count. For example, the
    // third line goes to row 3 of a grid reshaped to 4 rows.
    const int row = static_cast<int>(m_lines.size());
    StringGrid_Edu->reshape(static_cast<int>(kGridHeaders.size()), row + 1);
    StringGrid_Edu->setRowTexts(row, {QString::number(row), l.child.title, l.child.firstName, l.child.lastName,
                                      FormatAmount(l.amount), l.term, l.eduYear, l.level, l.school, l.child.birthday, l.child.age,
                                      QString::number(l.child.folk)});
    // The inputs are cleared only after a line is accepted, so a refused line keeps what was
    // typed.
    clearLineInputs();
    showTotals();
}

void TfrmEntry_Son_Stu::btnSave3Click()
{
    // The claim date is read back from the Thai date text shown on the panel, not from the search
    // panel's date box.
    EducationClaimDraft draft{m_hqId, DateFromThaiText(edtDate_Berg->text()), m_lines};
    // When ConfirmAndSave returns false, the panel and m_lines stay as they are so the user can
    // correct and save again.
    if (!ConfirmAndSave(*this, CheckEducationClaim(draft),
                        [&] { return SaveEducationClaim(db(), session(), draft).message; }))
        return;
    m_lines.clear();
    Panel3->hide();
    Panel2->show();
}

void TfrmEntry_Son_Stu::btnCancel3Click()
{
    // The lines are dropped without saving. The grid is left as it is until the next
    // btnPost_HealClick resets it.
    m_lines.clear();
    Panel3->hide();
    Panel2->show();
}

} // namespace welfare
