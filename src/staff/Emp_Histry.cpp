/*
 * Builds a window for recording an employee's family. A search block picks the employee, then a
 * family panel takes its place with six relation rows, each holding a tick box, name boxes and
 * three rights; the last three rows also get a birthday picker. Step 3 fills the header from the
 * selected grid row, resets every relation, loads the stored family and swaps the panels. Saving
 * sends only the ticked relations to CheckFamily and then SaveFamily, and returns to the search on
 * success.
 */
#include "staff/Emp_Histry.h"
#include "common/ThaiDate.h"
#include "db/Database.h"
#include "staff/FamilyService.h"
#include "staff/StaffWidgets.h"
#include "ui/Controls.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmEmp_Histry::TfrmEmp_Histry(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmEmp_Histry"));
    setWindowTitle(QStringLiteral("การบันทึกบุคคลในครอบครัว"));
    auto *outer = new QHBoxLayout(this);

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(m_panel1);
    EmployeeSearchConfig cfg;
    cfg.faculty = EmployeeSearchConfig::Faculty::Own;
    cfg.columns = EmployeeSearchConfig::Columns::Standard;
    m_search = new EmployeeSearchBlock(cfg, session(), db(), m_panel1);
    p1->addWidget(m_search, 1);
    auto *btnPost = new QPushButton(QStringLiteral("3. บันทึกบุคคลในครอบครัว"), m_panel1);
    btnPost->setObjectName(QStringLiteral("btnPost_Folk"));
    p1->addWidget(btnPost, 0, Qt::AlignRight);
    outer->addWidget(m_panel1, 1);

    m_panel2 = new QFrame(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setFrameShape(QFrame::StyledPanel);
    auto *p2 = new QVBoxLayout(m_panel2);
    auto *heading = new QLabel(QStringLiteral("การบันทึกบุคคลในครอบครัว"), m_panel2);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    heading->setFont(hf);
    p2->addWidget(heading);

    auto *header = new QGroupBox(QStringLiteral("ประวัติพนักงาน"), m_panel2);
    header->setObjectName(QStringLiteral("GroupBox2"));
    auto *hg = new QGridLayout(header);
    m_name = MakeBox(header, QStringLiteral("edtEmp_F_Name3"), 0, true);
    m_empId = MakeBox(header, QStringLiteral("edtEMP_ID3"), 0, true);
    m_ssn = MakeBox(header, QStringLiteral("edtEmp_SSN3"), 0, true);
    m_hType = MakeBox(header, QStringLiteral("edtEmp_H_Type3"), 0, true);
    m_mPay = MakeBox(header, QStringLiteral("edtM_Pay3"), 0, true);
    m_hqId = MakeBox(header, QStringLiteral("edtHQ_ID3"), 0, true);
    m_position = MakeBox(header, QStringLiteral("edtEmp_Position3"), 0, true);
    AddRow(hg, 0, QStringLiteral("ชื่อ - นามสกุล"), m_name);
    AddRow(hg, 0, QStringLiteral("รหัสประจำตัวพนักงาน"), m_empId, 2);
    AddRow(hg, 1, QStringLiteral("รหัสประจำตัวประชาชน"), m_ssn);
    AddRow(hg, 1, QStringLiteral("HQ ID"), m_hqId, 2);
    AddRow(hg, 2, QStringLiteral("เลือกค่ารักษาพยาบาลประเภท"), m_hType);
    AddRow(hg, 2, QStringLiteral("สิทธิ"), m_mPay, 2);
    AddRow(hg, 3, QStringLiteral("ตำแหน่ง"), m_position);
    p2->addWidget(header);

    auto *family = new QGroupBox(QStringLiteral("รายละเอียดของบุคคลในครอบครัว"), m_panel2);
    family->setObjectName(QStringLiteral("GroupBox3"));
    auto *fg = new QGridLayout(family);
    const QStringList captions{QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"), QStringLiteral("นามสกุล"),
                               QStringLiteral("วันเดือนปี เกิด\n(วว/ดด/ปปปป(พ.ศ.))"), QStringLiteral("สิทธิพื้นฐาน 1"),
                               QStringLiteral("สิทธิพื้นฐาน 2"), QStringLiteral("สิทธิพื้นฐาน 3")};
    // Captions start at column 1 because column 0 of each row holds the relation's tick box.
    for (int c = 0; c < captions.size(); ++c)
        fg->addWidget(new QLabel(captions.at(c), family), 0, c + 1, Qt::AlignCenter);
    const QStringList relations{QStringLiteral("บิดา"), QStringLiteral("มารดา"), QStringLiteral("คู่สมรส"),
                                QStringLiteral("บุตรลำดับที่ 1"), QStringLiteral("บุตรลำดับที่ 2"),
                                QStringLiteral("บุตรลำดับที่ 3")};
    // Grid row i+1 belongs to relation code i+1, and the object names carry the same number.
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        Relation &r = m_rel[i];
        r.tick = new QCheckBox(relations.at(i), family);
        r.tick->setObjectName(QStringLiteral("CheckBox") + n);
        r.title = MakeBox(family, QStringLiteral("edtEF_Surname") + n, 35);
        r.first = MakeBox(family, QStringLiteral("edtEF_F_Name") + n, 40);
        r.last = MakeBox(family, QStringLiteral("edtEF_L_Name") + n, 40);
        fg->addWidget(r.tick, i + 1, 0);
        fg->addWidget(r.title, i + 1, 1);
        fg->addWidget(r.first, i + 1, 2);
        fg->addWidget(r.last, i + 1, 3);
        // Only rows 4 to 6 get a birthday picker; the others keep birthday null, which
        // enableRelation, the load and the save all check for.
        if (i >= 3) {
            r.birthday = new ThaiDateEdit(family);
            r.birthday->setObjectName(QStringLiteral("edtEF_Birthday") + n);
            fg->addWidget(r.birthday, i + 1, 4);
        }
        for (int k = 0; k < 3; ++k) {
            // Names end in the right number and then the relation number, e.g. k=1, i=2 gives
            // edtEF_Base_Right23; the three rights take grid columns 5 to 7.
            r.right[k] = MakeBox(family, QStringLiteral("edtEF_Base_Right%1%2").arg(k + 1).arg(i + 1), 100);
            fg->addWidget(r.right[k], i + 1, 5 + k);
        }
        // Ticking a relation enables its boxes and unticking disables them; the text stays either
        // way.
        connect(r.tick, &QCheckBox::toggled, this, [this, i](bool on) { enableRelation(i, on); });
    }
    p2->addWidget(family);
    auto *buttons = new QHBoxLayout;
    auto *btnSave2 = new QPushButton(QStringLiteral("บันทึกข้อมูล"), m_panel2);
    btnSave2->setObjectName(QStringLiteral("btnSave2"));
    auto *btnCancel = new QPushButton(QStringLiteral("ยกเลิก"), m_panel2);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnSave2);
    buttons->addWidget(btnCancel);
    p2->addLayout(buttons);
    p2->addStretch();
    outer->addWidget(m_panel2, 1);

    connect(m_search, &EmployeeSearchBlock::exitRequested, this, &ChildWindow::closeToMenu);
    connect(btnPost, &QPushButton::clicked, this, &TfrmEmp_Histry::btnPost_FolkClick);
    connect(btnSave2, &QPushButton::clicked, this, &TfrmEmp_Histry::btnSave2Click);
    // Cancel writes nothing; it only swaps the search back into view.
    connect(btnCancel, &QPushButton::clicked, this, [this] { showFamilyPanel(false); });
    // The window opens on the search, and the family panel appears only through showFamilyPanel.
    m_panel2->hide();
    finishSetup();
}

// The family panel opens in the search block's place with the whole width,
// so that nothing of the search is squeezed or moved and the family's boxes
// show their names whole; closing it brings the search back as it was.
void TfrmEmp_Histry::showFamilyPanel(bool on)
{
    m_panel2->setVisible(on);
    m_panel1->setVisible(!on);
}

void TfrmEmp_Histry::enableRelation(int index, bool on)
{
    Relation &r = m_rel[index];
    // The list names all six text boxes of a row, so a box added to Relation must be added here
    // and in the clearing loop in btnPost_FolkClick.
    for (QLineEdit *e : {r.title, r.first, r.last, r.right[0], r.right[1], r.right[2]})
        e->setEnabled(on);
    if (r.birthday)
        r.birthday->setEnabled(on);
}

void TfrmEmp_Histry::btnPost_FolkClick()
{
    // Cells are read as 1 citizen ID, 2 employee ID, 3 to 5 title and names, 6 benefit type, 7
    // HQ_ID and 8 position; missing cells give empty text.
    const QStringList row = m_search->selectedRow();
    auto cell = [&](int c) { return row.value(c); };
    m_ssn->setText(cell(1));
    m_empId->setText(cell(2));
    // The title and first name join directly, and two spaces separate the last name.
    m_name->setText(cell(3) + cell(4) + QStringLiteral("  ") + cell(5));
    m_hType->setText(cell(6));
    m_hqId->setText(cell(7));
    m_position->setText(cell(8));
    // With no row, the rights box stays empty instead of showing a limit for a blank type.
    m_mPay->setText(row.isEmpty() ? QString() : CreditLimitText(cell(6)));
    guarded([&] {
        // Every employee starts from fresh pickers, so no child's birthday
        // is carried over from the employee shown before.
        const QDate today = db().serverNow().date();
        // Each relation is reset to unticked, empty and disabled before the stored family is
        // loaded.
        for (int i = 0; i < 6; ++i) {
            Relation &r = m_rel[i];
            r.tick->setChecked(false);
            for (QLineEdit *e : {r.title, r.first, r.last, r.right[0], r.right[1], r.right[2]})
                e->clear();
            if (r.birthday)
                r.birthday->setDate(today);
            enableRelation(i, false);
        }
        // Loaded by the HQ_ID just shown. Keys must be relation codes 1 to 6 because key - 1
        // indexes m_rel. Loaded rows stay unticked and disabled until the user ticks them.
        const auto family = LoadFamily(db(), m_hqId->text());
        for (auto it = family.cbegin(); it != family.cend(); ++it) {
            Relation &r = m_rel[it.key() - 1];
            const FamilyMember &m = it.value();
            r.title->setText(m.title);
            r.first->setText(m.firstName);
            r.last->setText(m.lastName);
            r.right[0]->setText(m.right1);
            r.right[1]->setText(m.right2);
            r.right[2]->setText(m.right3);
            // A birthday that does not parse, or a relation without a picker, leaves the picker on
            // the date set above.
            const QDate born = DateFromThaiText(m.birthday);
            if (r.birthday && born.isValid())
                r.birthday->setDate(born);
        }
        // The panels are swapped last, after every relation has been reset and loaded.
        showFamilyPanel(true);
    });
}

void TfrmEmp_Histry::btnSave2Click()
{
    // Unticked relations are left out of the list, even when their boxes hold text.
    QList<FamilyMember> ticked;
    for (int i = 0; i < 6; ++i) {
        const Relation &r = m_rel[i];
        if (!r.tick->isChecked())
            continue;
        FamilyMember m;
        // Codes are 1-based, matching the grid row of the relation.
        m.code = i + 1;
        m.title = r.title->text();
        m.firstName = r.first->text();
        m.lastName = r.last->text();
        // Rows without a picker send an empty birthday.
        if (r.birthday)
            m.birthday = ThaiDateText(r.birthday->date());
        m.right1 = r.right[0]->text();
        m.right2 = r.right[1]->text();
        m.right3 = r.right[2]->text();
        ticked << m;
    }
    const QString hqId = m_hqId->text();
    // CheckFamily returns an empty string when the list may be saved and a message otherwise; when
    // a message comes back, nothing is written.
    if (const QString m = CheckFamily(hqId, ticked); !m.isEmpty()) {
        prompt().inform(m);
        return;
    }
    if (!prompt().confirm(QString::fromUtf16(kConfirmSave)))
        return;
    guarded([&] {
        const StaffOutcome r = SaveFamily(db(), hqId, ticked);
        prompt().inform(r.message);
        // On success the family panel closes and the search returns; otherwise the panel stays
        // open with the entries.
        if (r.done)
            showFamilyPanel(false);
    });
}

} // namespace welfare
