/*
 * Builds a window for recording an employee's resignation. The left panel is an
 * EmployeeSearchBlock set to hospital columns. The right panel shows the chosen employee in
 * read-only boxes, with boxes for the date, reason and order number. Step 3 copies the search
 * grid's selected row into the right panel and opens it. Saving reads those boxes back into a
 * Resignation and passes it to RecordResignation. After a successful save the panel closes and the
 * grid is cut back to its header row.
 */
#include "staff/Emp_Exit.h"
#include "staff/FamilyService.h"
#include "staff/ResignationService.h"
#include "staff/StaffWidgets.h"
#include "ui/EmployeeSearchBlock.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

namespace {
// resetGrid writes this back as the header row. Its indexes are the cells btnOk2Click reads: 2 is
// the employee ID, 6 the type, 7 HQ_ID and 8 the faculty code.
const QStringList kHeaders{QStringLiteral("No"), QStringLiteral("รหัสประจำตัวประชาชน"),
                           QStringLiteral("รหัสประจำตัวพนักงาน"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"),
                           QStringLiteral("นามสกุล"), QStringLiteral("ปรเภท"), QStringLiteral("HQ_ID"),
                           QStringLiteral("Fact")};
}

TfrmEmp_Exit::TfrmEmp_Exit(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmEmp_Exit"));
    setWindowTitle(QStringLiteral("การบันทึกข้อมูลการลาออก"));
    auto *outer = new QHBoxLayout(this);

    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *p1 = new QVBoxLayout(panel1);
    EmployeeSearchConfig cfg;
    cfg.faculty = EmployeeSearchConfig::Faculty::OwnWhenFc;
    cfg.columns = EmployeeSearchConfig::Columns::Hospital;
    cfg.lastNameCriterion = false;
    cfg.emptyNameCheck = false;
    cfg.order = SearchOrder::FirstAndLastName;
    cfg.gridName = QStringLiteral("StringGrid2");
    m_search = new EmployeeSearchBlock(cfg, session(), db(), panel1);
    const auto groups = m_search->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
    // The block's direct group boxes are renamed and retitled only when exactly two are found; any
    // other count leaves them as the block built them.
    if (groups.size() == 2) {
        groups[0]->setObjectName(QStringLiteral("GroupBox1"));
        groups[0]->setTitle(QStringLiteral("1. การค้นหา"));
        groups[1]->setObjectName(QStringLiteral("GroupBox4"));
        groups[1]->setTitle(QStringLiteral("2. เลือกพนักงาน"));
    }
    if (auto *select = m_search->findChild<QPushButton *>(QStringLiteral("btnSelect")))
        select->setText(QStringLiteral("ค้นหาชื่อ"));
    m_search->exitButton()->setObjectName(QStringLiteral("btnCancel"));
    p1->addWidget(m_search, 1);
    auto *btnOk2 = new QPushButton(QStringLiteral("3. บันทึกการลาออก"), panel1);
    btnOk2->setObjectName(QStringLiteral("btnOk2"));
    p1->addWidget(btnOk2, 0, Qt::AlignRight);
    outer->addWidget(panel1, 3);

    m_panel2 = new QFrame(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    KeepPlaceWhenHidden(m_panel2);
    m_panel2->setFrameShape(QFrame::StyledPanel);
    auto *p2 = new QVBoxLayout(m_panel2);
    auto *heading = new QLabel(QStringLiteral("การบันทึกข้อมูลการลาออก"), m_panel2);
    heading->setObjectName(QStringLiteral("Label10"));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    heading->setFont(hf);
    p2->addWidget(heading);
    auto *info = new QGroupBox(QStringLiteral("ประวัติ"), m_panel2);
    info->setObjectName(QStringLiteral("GroupBox2"));
    auto *ig = new QGridLayout(info);
    m_name = MakeBox(info, QStringLiteral("edtEmp_Name"), 0, true);
    m_empId = MakeBox(info, QStringLiteral("edtEMP_ID3"), 0, true);
    m_hType = MakeBox(info, QStringLiteral("edtEmp_H_Type"), 0, true);
    m_hqId = MakeBox(info, QStringLiteral("edtHQ_ID3"), 0, true);
    m_limit = MakeBox(info, QStringLiteral("edtT_U_H"), 0, true);
    m_limit->setAlignment(Qt::AlignRight);
    m_factCode = MakeBox(info, QStringLiteral("edtFact_Code"), 0, true);
    m_factName = MakeBox(info, QStringLiteral("edtFact_Name"), 0, true);
    AddRow(ig, 0, QStringLiteral("ชื่อ - นามสกุล"), m_name);
    AddRow(ig, 1, QStringLiteral("รหัสประจำตัวพนักงาน"), m_empId);
    AddRow(ig, 2, QStringLiteral("สิทธิค่ารักษาประเภท"), m_hType);
    AddRow(ig, 3, QStringLiteral("HQ_ID"), m_hqId);
    AddRow(ig, 4, QStringLiteral("ยอดวงเงิน"), m_limit);
    ig->addWidget(new QLabel(QStringLiteral("บาท"), info), 4, 2);
    AddRow(ig, 5, QStringLiteral("รหัสหน่วยงาน"), m_factCode);
    AddRow(ig, 6, QStringLiteral("ชื่อหน่วยงาน"), m_factName);
    p2->addWidget(info);
    auto *details = new QGroupBox(QStringLiteral("รายละเอียดการลาออก"), m_panel2);
    details->setObjectName(QStringLiteral("GroupBox3"));
    auto *dg = new QGridLayout(details);
    m_outDate = MakeDateMaskBox(details, QStringLiteral("edtEmp_Out_date"));
    m_reason = MakeBox(details, QStringLiteral("edtExit_Reason"), 100);
    m_doc = MakeBox(details, QStringLiteral("edtExit_doc"), 20);
    AddRow(dg, 0, QStringLiteral("วันที่ลาออก"), m_outDate);
    AddRow(dg, 1, QStringLiteral("สาเหตุการลาออก"), m_reason);
    AddRow(dg, 2, QStringLiteral("เลขที่คำสั่งลาออก"), m_doc);
    p2->addWidget(details);
    auto *buttons = new QHBoxLayout;
    auto *btnSave = new QPushButton(QStringLiteral("บันทึกข้อมูล"), m_panel2);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto *btnCancelSave = new QPushButton(QStringLiteral("ออก"), m_panel2);
    btnCancelSave->setObjectName(QStringLiteral("btnCancelSave"));
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancelSave);
    p2->addLayout(buttons);
    p2->addStretch();
    outer->addWidget(m_panel2, 2);

    connect(m_search, &EmployeeSearchBlock::exitRequested, this, &ChildWindow::closeToMenu);
    connect(btnOk2, &QPushButton::clicked, this, &TfrmEmp_Exit::btnOk2Click);
    connect(btnSave, &QPushButton::clicked, this, &TfrmEmp_Exit::btnSaveClick);
    // Leaving only hides the panel; the boxes keep their text until the next step 3 refills them.
    connect(btnCancelSave, &QPushButton::clicked, m_panel2, &QWidget::hide);

    m_limit->setText(QStringLiteral("0"));
    m_panel2->hide();
    finishSetup();
}

void TfrmEmp_Exit::btnOk2Click()
{
    // cell() uses value(), so an index past the row's end gives an empty string instead of
    // failing.
    const QStringList row = m_search->selectedRow();
    auto cell = [&](int c) { return row.value(c); };
    // The title and first name join with no space, and one space comes before the last name, e.g.
    // cells "T", "F", "L" give "TF L".
    m_name->setText(cell(3) + cell(4) + QLatin1Char(' ') + cell(5));
    m_empId->setText(cell(2));
    m_hType->setText(cell(6));
    m_hqId->setText(cell(7));
    m_factCode->setText(cell(8));
    // The limit text is derived from the benefit type in cell 6, not read from a stored amount.
    m_limit->setText(CreditLimitText(cell(6)));
    // Only the faculty name needs a database lookup, and that lookup is wrapped in guarded; the
    // boxes above are filled before it runs.
    guarded([&] { m_factName->setText(FacultyName(db(), cell(8))); });
    // The resignation fields are emptied so that nothing typed for the previous employee is saved
    // against this one.
    ClearDateMaskBox(m_outDate);
    m_reason->clear();
    m_doc->clear();
    m_panel2->show();
}

void TfrmEmp_Exit::resetGrid()
{
    StringGrid *grid = m_search->grid();
    // Rebuilds the grid with one column per header and two rows, the header row and one blank row,
    // which drops the old search results.
    grid->reshape(static_cast<int>(kHeaders.size()), 2);
    grid->setRowTexts(0, kHeaders);
    grid->clearRow(1, 0, 7);
}

void TfrmEmp_Exit::btnSaveClick()
{
    // HQ_ID comes from the box that step 3 filled, so it stays empty until an employee has been
    // taken from the grid.
    const Resignation r{m_hqId->text(), MaskedDateText(m_outDate), m_reason->text(), m_doc->text()};
    if (r.hqId.isEmpty()) {
        prompt().inform(QString::fromUtf16(kChooseEmployee));
        return;
    }
    // Declining the confirmation leaves the form as it is.
    if (!prompt().confirm(QString::fromUtf16(kConfirmSave)))
        return;
    guarded([&] {
        // The logged-in user's name goes with the record; the service decides whether the save
        // succeeds and which message is shown.
        const StaffOutcome out = RecordResignation(db(), r, session().loginUserName);
        prompt().inform(out.message);
        // The panel closes and the grid resets only on success, so a refused save keeps the
        // entered details for correction.
        if (out.done) {
            m_panel2->hide();
            resetGrid();
        }
    });
}

} // namespace welfare
