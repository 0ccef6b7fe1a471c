/*
 * Builds a user form of two panels under a title and add, edit and exit buttons. Panel2, from
 * searchPanel, offers three radio-chosen ways to search for an employee and a grid to pick one
 * from; Panel3, from userPanel, holds the user's name, position and level boxes and two combo
 * boxes. The constructor connects only each panel's cancel button, which hides that panel, and the
 * exit button, and Panel3 starts hidden.
 */
#include "users/New_User.h"

#include "ui/Controls.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QFormLayout>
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

// Returns the search panel and hands its cancel button back through `cancel` so the constructor
// can connect it to hiding the panel.
QWidget *searchPanel(QWidget *parent, QPushButton *&cancel)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;

    auto *search = new QGroupBox(QStringLiteral("1. ค้นหาข้อมูลพนักงาน"), panel);
    search->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(search);
    // Each entry pairs a radio button with its box, and `length` is the value passed to MakeBox
    // for that box (40 for the name, 10 for the employee number, 13 for the citizen ID).
    const struct { const char *radio, *box; const char16_t *caption; int length; } ways[] = {
        {"RadioButton1", "edtEmp_F_Name", u"ชื่อ", 40},
        {"RadioButton2", "edtEMP_ID", u"รหัสประจำตัวพนักงาน", 10},
        {"RadioButton3", "edtEmp_SSN", u"รหัสประจำตัวประชาชน", 13},
    };
    int r = 0;
    for (const auto &w : ways) {
        auto *radio = new QRadioButton(QString::fromUtf16(w.caption), search);
        radio->setObjectName(QLatin1String(w.radio));
        // Only the first way starts checked; the three radios share the group box as parent, so Qt
        // lets only one be checked at a time.
        radio->setChecked(r == 0);
        grid->addWidget(radio, r, 0);
        QLineEdit *box = MakeBox(search, QLatin1String(w.box), w.length);
        // The match is by box name, so only the citizen-ID box gets GuardCitizenIdBox.
        if (QLatin1String(w.box) == QLatin1String("edtEmp_SSN"))
            GuardCitizenIdBox(box);
        grid->addWidget(box, r, 1);
        ++r;
    }
    row->addWidget(search);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(MakeButton(panel, QStringLiteral("btnSelect"), QStringLiteral("ค้นหา")));
    buttons->addWidget(MakeButton(panel, QStringLiteral("btnOk2"), QStringLiteral("3. แก้ไขข้อมูล")));
    cancel = MakeButton(panel, QStringLiteral("btnCancel2"), QStringLiteral("ออก"));
    buttons->addWidget(cancel);
    buttons->addStretch();
    row->addLayout(buttons);
    row->addStretch();
    col->addLayout(row);

    auto *pick = new QGroupBox(QStringLiteral("2. คลิกเลือกพนักงาน"), panel);
    pick->setObjectName(QStringLiteral("GroupBox2"));
    auto *pickLayout = new QVBoxLayout(pick);
    auto *grid1 = new StringGrid(pick);
    grid1->setObjectName(QStringLiteral("StringGrid1"));
    grid1->reshape(5, 2);
    pickLayout->addWidget(grid1);
    col->addWidget(pick, 1);
    return panel;
}

// Returns the user-details panel and hands its cancel button back through `cancel`, as searchPanel
// does.
QWidget *userPanel(QWidget *parent, QPushButton *&cancel)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(QStringLiteral("ข้อมูลผู้ใช้งานระบบ"), panel);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto *form = new QFormLayout(group);
    const struct { const char *name; const char16_t *caption; int length; } boxes[] = {
        {"edtU_Surname", u"คำนำหน้า", 35}, {"edtU_F_Name", u"ชื่อ", 40},     {"edtU_L_Name", u"นามสกุล", 40},
        {"edtU_Position", u"ตำแหน่ง", 250}, {"edtU_Level", u"ระดับ", 2},
    };
    for (const auto &b : boxes) {
        QLineEdit *box = MakeBox(group, QLatin1String(b.name), b.length);
        // Only the level box, whose length is 2, is narrow at 40; every other box, with lengths
        // from 35 to 250, gets 260.
        box->setMinimumWidth(b.length > 2 ? 260 : 40);
        form->addRow(QString::fromUtf16(b.caption), box);
    }
    auto *cmbSection = new QComboBox(group);
    cmbSection->setObjectName(QStringLiteral("cmbSection"));
    form->addRow(QStringLiteral("ส่วน"), cmbSection);
    auto *cmbFact_Code3 = new QComboBox(group);
    cmbFact_Code3->setObjectName(QStringLiteral("cmbFact_Code3"));
    form->addRow(QStringLiteral("คณะ"), cmbFact_Code3);
    row->addWidget(group);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(MakeButton(panel, QStringLiteral("btnSave3"), QStringLiteral("บันทึกข้อมูล")));
    cancel = MakeButton(panel, QStringLiteral("btnCancel3"), QStringLiteral("ออก"));
    buttons->addWidget(cancel);
    buttons->addStretch();
    row->addLayout(buttons);
    row->addStretch();
    return panel;
}

} // namespace

TfrmNew_User::TfrmNew_User(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmNew_User"));
    setWindowTitle(QStringLiteral("การเพิ่ม/แก้ไขข้อมูลผู้ใชระบบ"));
    auto *root = new QVBoxLayout(this);

    auto *title = new QLabel(QStringLiteral("การเพิ่ม/แก้ไขข้อมูลผู้ใชระบบ"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    root->addWidget(title);

    auto *top = new QHBoxLayout;
    top->addWidget(MakeButton(this, QStringLiteral("btnAdd_data"), QStringLiteral("เพิ่มข้อมูล")));
    top->addWidget(MakeButton(this, QStringLiteral("btnEdit_Data"), QStringLiteral("แก้ไขข้อมูล")));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addWidget(btnExit);
    top->addStretch();
    root->addLayout(top);

    // Both are null until the panel builders set them, and they must be set before the connect
    // calls below.
    QPushButton *btnCancel2 = nullptr, *btnCancel3 = nullptr;
    Panel2 = searchPanel(this, btnCancel2);
    root->addWidget(Panel2, 1);
    Panel3 = userPanel(this, btnCancel3);
    root->addWidget(Panel3);
    KeepPlaceWhenHidden(Panel2);
    KeepPlaceWhenHidden(Panel3);
    // Panel3 starts hidden, and the connections made here can only hide panels, never show them.
    Panel3->hide();

    connect(btnCancel2, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(btnCancel3, &QPushButton::clicked, Panel3, &QWidget::hide);
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

} // namespace welfare
