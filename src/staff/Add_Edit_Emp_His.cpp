/*
 * Builds a window for adding, correcting and deleting staff records. Its top panel holds the
 * actions. The search panel, with an employee search block, picks the record to edit or delete,
 * and the record panel shows the form that is saved. m_action, set by the last action chosen,
 * decides what the search panel's OK button and the form's save button do. m_storedSsn keeps the
 * citizen id as loaded so the save check can compare against it. A user with session().isFc() has
 * the faculty fixed to their own and the health-type choice locked.
 */
#include "staff/Add_Edit_Emp_His.h"
#include "ui/Controls.h"
#include "staff/EmployeeService.h"
#include "staff/StaffWidgets.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QFrame>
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

QFrame *panel(QWidget *parent, const QString &name)
{
    // The frame is owned by `parent` and carries `name` as its object name.
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// These eight headers are written into row 0 of the search grid each time the search is reset.
const QStringList kGridHeaders{QStringLiteral("No"), QStringLiteral("รหัสประจำตัวประชาชน"),
                               QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("คำนำหน้า"),
                               QStringLiteral("ชื่อ"), QStringLiteral("นามสกุล"), QStringLiteral("ปรเภท"),
                               QStringLiteral("HQ_ID")};

} // namespace

TfrmAdd_Edit_Emp_His::TfrmAdd_Edit_Emp_His(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmAdd_Edit_Emp_His"));
    setWindowTitle(QStringLiteral("การเพิ่ม/แก้ไขข้อมูลพนักงาน"));
    auto *outer = new QVBoxLayout(this);

    // Panel1: the three actions and the way back.
    auto *panel1 = panel(this, QStringLiteral("Panel1"));
    auto *p1 = new QHBoxLayout(panel1);
    auto *title = new QLabel(QStringLiteral("การเพิ่ม/แก้ไขข้อมูลพนักงาน"), panel1);
    title->setObjectName(QStringLiteral("Label1"));
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    title->setFont(tf);
    p1->addWidget(title, 1);
    auto *btnAdd = MakeButton(panel1, QStringLiteral("btnAdd_data"), QStringLiteral("เพิ่มข้อมูล"));
    auto *btnEdit = MakeButton(panel1, QStringLiteral("btnEdit_Data"), QStringLiteral("แก้ไขข้อมูล"));
    auto *btnDelete = MakeButton(panel1, QStringLiteral("btnDelete_data"), QStringLiteral("ลบข้อมูล"));
    auto *btnExit = MakeButton(panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    for (QPushButton *b : {btnAdd, btnEdit, btnDelete, btnExit})
        p1->addWidget(b);
    outer->addWidget(panel1);

    auto *work = new QHBoxLayout;
    outer->addLayout(work, 1);

    // Panel2: finding the record to correct or delete.
    m_panel2 = panel(this, QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(m_panel2);
    EmployeeSearchConfig cfg;
    cfg.faculty = EmployeeSearchConfig::Faculty::OwnWhenFc;
    cfg.columns = EmployeeSearchConfig::Columns::EmployeeEdit;
    cfg.lastNameCriterion = false;
    cfg.emptyNameCheck = false;
    cfg.order = SearchOrder::FirstName;
    m_search = new EmployeeSearchBlock(cfg, session(), db(), m_panel2);
    const auto groups = m_search->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
    // The two direct child group boxes are renamed as numbered steps only when there are exactly
    // two. Otherwise they keep their titles.
    if (groups.size() == 2) {
        groups[0]->setObjectName(QStringLiteral("GroupBox2"));
        groups[0]->setTitle(QStringLiteral("1. ค้นหาข้อมูลพนักงาน"));
        groups[1]->setObjectName(QStringLiteral("GroupBox4"));
        groups[1]->setTitle(QStringLiteral("2. คลิกเลือกพนักงาน"));
    }
    // The window's own btnExit in Panel1 closes it; the block's is not used.
    m_search->exitButton()->setObjectName(QStringLiteral("btnSearchExit"));
    m_search->exitButton()->hide();
    p2->addWidget(m_search, 1);
    auto *p2buttons = new QHBoxLayout;
    // Its caption is replaced by prepareSearch to match the action.
    m_btnOk2 = MakeButton(m_panel2, QStringLiteral("btnOk2"), QStringLiteral("3. แก้ไขข้อมูล"));
    auto *btnCancel2 = MakeButton(m_panel2, QStringLiteral("btnCancel2"), QStringLiteral("ออก"));
    p2buttons->addStretch();
    p2buttons->addWidget(m_btnOk2);
    p2buttons->addWidget(btnCancel2);
    p2->addLayout(p2buttons);
    work->addWidget(m_panel2, 3);

    // Panel3: the record.
    m_panel3 = panel(this, QStringLiteral("Panel3"));
    auto *p3 = new QVBoxLayout(m_panel3);
    auto *group = new QGroupBox(QStringLiteral("ประวัติพนักงาน"), m_panel3);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto *g = new QGridLayout(group);
    m_empId = MakeBox(group, QStringLiteral("edtEMP_ID3"), 12);
    m_ssn = MakeBox(group, QStringLiteral("edtEmp_SSN3"));
    GuardCitizenIdBox(m_ssn);
    m_title = MakeBox(group, QStringLiteral("edtEmp_Surname3"), 35);
    m_firstName = MakeBox(group, QStringLiteral("edtEmp_F_Name3"), 40);
    m_lastName = MakeBox(group, QStringLiteral("edtEmp_L_Name3"), 40);
    m_position = MakeBox(group, QStringLiteral("edtEmp_Position3"), 250);
    m_level = MakeBox(group, QStringLiteral("edtEmp_Level3"), 2);
    // Editable, so setFaculty can show a code or text that matches no item.
    m_fact = new QComboBox(group);
    m_fact->setObjectName(QStringLiteral("cmbFact_Code3"));
    m_fact->setEditable(true);
    m_dept = MakeBox(group, QStringLiteral("edtEmp_Dept_Name3"), 250);
    m_inDate = MakeDateMaskBox(group, QStringLiteral("edtEmp_In_date3"));
    int row = 0;
    AddRow(g, row++, QStringLiteral("รหัสประจำตัวพนักงาน"), m_empId);
    AddRow(g, row++, QStringLiteral("รหัสประจำตัวประชาชน"), m_ssn);
    AddRow(g, row++, QStringLiteral("คำนำหน้า"), m_title);
    AddRow(g, row++, QStringLiteral("ชื่อ"), m_firstName);
    AddRow(g, row++, QStringLiteral("นามสกุล"), m_lastName);
    AddRow(g, row++, QStringLiteral("ตำแหน่ง"), m_position);
    AddRow(g, row++, QStringLiteral("ระดับ"), m_level);
    AddRow(g, row++, QStringLiteral("คณะ"), m_fact);
    AddRow(g, row++, QStringLiteral("ภาควิชา / กอง"), m_dept);
    AddRow(g, row++, QStringLiteral("วันที่บรรจุเป็นพนักงาน"), m_inDate);
    m_typeGroup = new QGroupBox(QStringLiteral("รูปแบบค่ารักษาพยาบาล"), group);
    m_typeGroup->setObjectName(QStringLiteral("RadioGroup1"));
    auto *tl = new QVBoxLayout(m_typeGroup);
    // Radio i stands for health type i + 1, in both selectType and readRecord.
    const QString typeCaptions[3] = {QStringLiteral("1.  สิทธิในการเบิกค่ารักษาพยาบาล วงเงิน 200,000 บาท"),
                                     QStringLiteral("2.  สิทธิในการเบิกค่ารักษาพยาบาล วงเงิน 20,000 บาท"),
                                     QStringLiteral("3.  สิทธิในการเบิกค่ารักษาพยาบาล ไม่มีวงเงิน")};
    for (int i = 0; i < 3; ++i) {
        m_type[i] = new QRadioButton(typeCaptions[i], m_typeGroup);
        m_type[i]->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        tl->addWidget(m_type[i]);
    }
    g->addWidget(m_typeGroup, row++, 0, 1, 2);
    // Hidden boxes. readRecord sends hqId back, so a save after an edit targets the loaded record.
    // The health type that is saved comes from the radios, not from m_hType.
    m_hqId = MakeBox(group, QStringLiteral("edtHq_ID3"));
    m_hType = MakeBox(group, QStringLiteral("edtEmp_H_Type"));
    m_hqId->hide();
    m_hType->hide();
    p3->addWidget(group);
    auto *p3buttons = new QHBoxLayout;
    auto *btnSave3 = MakeButton(m_panel3, QStringLiteral("btnSave3"), QStringLiteral("บันทึกข้อมูล"));
    auto *btnCancel3 = MakeButton(m_panel3, QStringLiteral("btnCancel3"), QStringLiteral("ออก"));
    p3buttons->addStretch();
    p3buttons->addWidget(btnSave3);
    p3buttons->addWidget(btnCancel3);
    p3->addLayout(p3buttons);
    p3->addStretch();
    work->addWidget(m_panel3, 2);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmAdd_Edit_Emp_His::btnAdd_dataClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmAdd_Edit_Emp_His::btnEdit_DataClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmAdd_Edit_Emp_His::btnDelete_dataClick);
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    connect(m_btnOk2, &QPushButton::clicked, this, &TfrmAdd_Edit_Emp_His::btnOk2Click);
    // Both "ออก" buttons only hide their panel; m_action and the form's contents are kept.
    connect(btnCancel2, &QPushButton::clicked, m_panel2, &QWidget::hide);
    connect(btnSave3, &QPushButton::clicked, this, &TfrmAdd_Edit_Emp_His::btnSave3Click);
    connect(btnCancel3, &QPushButton::clicked, m_panel3, &QWidget::hide);

    // Window creation.
    guarded([&] {
        // setFaculty later matches these items by their first two characters.
        for (const FacultyItem &f : ListFaculties(db()))
            m_fact->addItem(FacultyChoiceText(f.code, f.name));
    });
    // setFaculty gets no choice text, so a code not in the list is shown as the code itself.
    if (session().isFc()) {
        setFaculty(session().userFactCode, {});
        m_fact->setEnabled(false);
        m_typeGroup->setEnabled(false);
    } else {
        // Other users start with no faculty chosen and blank text.
        m_fact->setCurrentIndex(-1);
        m_fact->setEditText(QString());
        m_fact->setEnabled(true);
        m_typeGroup->setEnabled(true);
    }
    m_panel2->hide();
    m_panel3->hide();
    finishSetup();
}

// Picks the first item whose first two characters equal `code`, ignoring case, and only when
// `code` is exactly two characters. For example, "05" selects an item starting with "05". A
// one-character "5" matches nothing, so the box is left unselected and shows choiceText, or `code`
// when choiceText is empty.
void TfrmAdd_Edit_Emp_His::setFaculty(const QString &code, const QString &choiceText)
{
    for (int i = 0; i < m_fact->count(); ++i)
        if (m_fact->itemText(i).left(2).compare(code, Qt::CaseInsensitive) == 0 && code.size() == 2) {
            m_fact->setCurrentIndex(i);
            return;
        }
    m_fact->setCurrentIndex(-1);
    m_fact->setEditText(choiceText.isEmpty() ? code : choiceText);
}

void TfrmAdd_Edit_Emp_His::selectType(const QString &type)
{
    // Text that is not "1" to "3", including empty text, gives a k outside 0 to 2, so all three
    // radios end unchecked.
    const int k = type.toInt() - 1;
    for (int i = 0; i < 3; ++i)
        m_type[i]->setChecked(i == k);
}

void TfrmAdd_Edit_Emp_His::btnAdd_dataClick()
{
    m_action = Action::Add;
    // Every text box is cleared, hidden ones included, so nothing from a loaded record reaches an
    // added one.
    for (QLineEdit *e : {m_empId, m_ssn, m_title, m_firstName, m_lastName, m_position, m_level, m_dept, m_hqId, m_hType})
        e->clear();
    // With no stored citizen id, the save checks the id as new.
    m_storedSsn.clear();
    ClearDateMaskBox(m_inDate);
    // A new record defaults to health type 2.
    selectType(QStringLiteral("2"));
    m_typeGroup->setEnabled(!session().isFc());
    m_panel3->show();
    m_empId->setFocus();
}

void TfrmAdd_Edit_Emp_His::resetSearch()
{
    // Relies on the search block having children with these object names. Emitting clicked makes
    // the block react as to a click, which setChecked alone does not cause.
    auto *byName = m_search->findChild<QRadioButton *>(QStringLiteral("RadioButton1"));
    byName->setChecked(true);
    emit byName->clicked(true);
    for (const char *name : {"edtEmp_F_Name", "edtEMP_ID", "edtEmp_SSN"})
        m_search->findChild<QLineEdit *>(QLatin1String(name))->clear();
    StringGrid *grid = m_search->grid();
    // Reshaped to a header row and one blank row, which drops earlier results.
    grid->reshape(static_cast<int>(kGridHeaders.size()), 2);
    grid->setRowTexts(0, kGridHeaders);
    grid->clearRow(1);
}

void TfrmAdd_Edit_Emp_His::prepareSearch(Action action)
{
    m_action = action;
    // Re-applied at every action, since the form may have been left showing a record.
    m_typeGroup->setEnabled(!session().isFc());
    resetSearch();
    m_btnOk2->setText(action == Action::Edit ? QStringLiteral("3. แก้ไขข้อมูล") : QStringLiteral("3. ลบข้อมูล"));
    m_panel2->show();
}

void TfrmAdd_Edit_Emp_His::showRecord(const EmployeeDraft &d)
{
    m_empId->setText(d.employeeId);
    m_ssn->setText(d.citizenId);
    // Kept apart from the box, so the save can tell whether the citizen id was changed.
    m_storedSsn = d.citizenId;
    m_title->setText(d.title);
    m_firstName->setText(d.firstName);
    m_lastName->setText(d.lastName);
    m_position->setText(d.position);
    m_level->setText(d.level);
    // The faculty is matched by the first two characters of the stored choice, and the whole
    // choice text is shown when no item matches.
    setFaculty(d.factChoice.left(2), d.factChoice);
    m_dept->setText(d.deptName);
    m_inDate->setText(d.inDate);
    m_hqId->setText(d.hqId);
    m_hType->setText(d.healthType);
    selectType(d.healthType);
    m_panel3->show();
}

EmployeeDraft TfrmAdd_Edit_Emp_His::readRecord() const
{
    EmployeeDraft d;
    d.hqId = m_hqId->text();
    d.employeeId = m_empId->text();
    d.citizenId = m_ssn->text();
    d.title = m_title->text();
    d.firstName = m_firstName->text();
    d.lastName = m_lastName->text();
    d.position = m_position->text();
    d.level = m_level->text();
    d.deptName = m_dept->text();
    d.factChoice = m_fact->currentText();
    d.inDate = MaskedDateText(m_inDate);
    // healthType stays empty when no radio is checked.
    for (int i = 0; i < 3; ++i)
        if (m_type[i]->isChecked())
            d.healthType = QString::number(i + 1);
    return d;
}

void TfrmAdd_Edit_Emp_His::btnOk2Click()
{
    // The HQ_ID of the employee chosen in the search grid.
    const QString hqId = m_search->selectedHqId();
    guarded([&] {
        if (m_action == Action::Edit) {
            const auto record = LoadEmployee(db(), hqId);
            if (!record) {
                prompt().inform(QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
                return;
            }
            // The search panel stays open beside the loaded record.
            showRecord(record->draft);
            return;
        }
        // When Add was chosen after the search panel was shown, this button does nothing.
        if (m_action != Action::Delete)
            return;
        // A non-empty refusal blocks the delete before any confirmation is asked.
        if (const QString refusal = DeleteRefusal(db(), hqId); !refusal.isEmpty()) {
            prompt().inform(refusal);
            return;
        }
        if (!prompt().confirm(QStringLiteral("ยืนยันการลบข้อมูล ")))
            return;
        const StaffOutcome r = DeleteEmployee(db(), hqId, session().loginUserName);
        prompt().inform(r.message);
        // The search panel is closed only after a delete that went through.
        if (r.done)
            m_panel2->hide();
    });
}

void TfrmAdd_Edit_Emp_His::btnSave3Click()
{
    const EmployeeDraft d = readRecord();
    // For Add no stored id is passed, so the citizen id is checked as a new one. For Edit the id
    // as loaded is passed.
    const QString stored = m_action == Action::Add ? QString() : m_storedSsn;
    // The first check that returns a message stops the save, so the user sees one problem at a
    // time.
    for (const QString &m : {CheckEmployeeDraft(d), CheckDraftCitizenId(d, stored)})
        if (!m.isEmpty()) {
            prompt().inform(m);
            return;
        }
    if (!prompt().confirm(QString::fromUtf16(kConfirmSave)))
        return;
    guarded([&] {
        // The save goes through AddEmployee for Add and through EditEmployee otherwise.
        const StaffOutcome r = m_action == Action::Add ? AddEmployee(db(), d) : EditEmployee(db(), d);
        prompt().inform(r.message);
        // Only a successful save closes both panels. On failure the form stays open for
        // correction.
        if (r.done) {
            m_panel2->hide();
            m_panel3->hide();
        }
    });
}

} // namespace welfare
