/*
 * Lists the family records of the employees of one faculty, in a chosen order, optionally only
 * those matching a first name, and exports the list. The faculty box starts on the user's faculty
 * and is locked for a faculty-level user. A listing builds its criteria from the boxes and option
 * groups at click time. The export sizes its sheet from the header list, so it covers every grid
 * column whatever it holds.
 */
#include "reports/Rep_Emp_Folk.h"
#include "reports/GridSheet.h"
#include "reports/StaffListService.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Emp_Folk::TfrmRep_Emp_Folk(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Emp_Folk"));
    setWindowTitle(QStringLiteral("frmRep_Emp_Folk"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *fact = new QVBoxLayout;
    fact->addWidget(new QLabel(QStringLiteral("รหัสส่วนงาน"), this));
    edtFact_Code = MakeBox(this, QStringLiteral("edtFact_Code"));
    // Applies the text-box guard with the value 10.
    GuardTextBox(edtFact_Code, 10);
    // Starts on the user's own faculty code.
    edtFact_Code->setText(session().userFactCode);
    edtFact_Code->setMaximumWidth(70);
    // Only a faculty-level user is held to the own faculty.
    edtFact_Code->setEnabled(!session().isFc());
    fact->addWidget(edtFact_Code);
    fact->addStretch();
    top->addLayout(fact);

    GroupBox2 = new OptionGroup(QString(), {{QStringLiteral("RadioButton4"), QStringLiteral("ทั้งหมด")},
                                            {QStringLiteral("RadioButton5"), QStringLiteral("เฉพาะชื่อ")}},
                                this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // The name box stays usable whichever option is chosen; it counts only under "เฉพาะชื่อ".
    edtEmp_F_Name = MakeBox(GroupBox2, QStringLiteral("edtEmp_F_Name"));
    GuardTextBox(edtEmp_F_Name, 40);
    edtEmp_F_Name->setMinimumWidth(160);
    // Placed at row 1, column 1, beside the "เฉพาะชื่อ" option. The cast requires the group's
    // layout to be a QGridLayout.
    static_cast<QGridLayout *>(GroupBox2->layout())->addWidget(edtEmp_F_Name, 1, 1);
    top->addWidget(GroupBox2);

    GroupBox1 = new OptionGroup(QStringLiteral("พิมพ์รายงานสรุปใบเบิกสวัสดิการ"),
                                {{QStringLiteral("RadioButton1"), QStringLiteral("เรียงตามชื่อ พนักงาน")},
                                 {QStringLiteral("RadioButton2"), QStringLiteral("เรียงตามรหัสพนักงาน")},
                                 {QStringLiteral("RadioButton3"), QStringLiteral("เรียงตามเลขบัตรประชาชน")}},
                                this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    top->addWidget(GroupBox1);

    auto *btnSelect_all = MakeButton(this, QStringLiteral("btnSelect_all"), QStringLiteral("แสดงข้อมูล"));
    auto *BitBtn1 = MakeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("พิมพ์ออกทาง MS Ecel"));
    auto *btnExit2 = MakeButton(this, QStringLiteral("btnExit2"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect_all, BitBtn1, btnExit2}));
    top->addStretch();
    root->addLayout(top);

    StringGrid1 = new ReportGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header row is there from the start, so that an export before any
    // listing still carries it.
    StringGrid1->reshape(int(kFamilyHeaders.size()), 2);
    StringGrid1->setRowTexts(0, kFamilyHeaders);
    StringGrid1->setColumnWidths(kFamilyWidths);
    root->addWidget(StringGrid1, 1);

    connect(btnSelect_all, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_allClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(btnExit2, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRep_Emp_Folk::btnSelect_allClick()
{
    FamilyCriteria c;
    c.factCode = edtFact_Code->text();
    // Option 1 is "เฉพาะชื่อ". Under the "ทั้งหมด" option, or with nothing chosen, the first name
    // is left unset.
    if (GroupBox2->chosen() == 1)
        c.firstName = edtEmp_F_Name->text();
    // No checked order option gives −1, which is clamped to 0. Option indexes map straight onto
    // FamilyOrder.
    c.order = static_cast<FamilyOrder>(std::max(0, GroupBox1->chosen()));
    GridFill fill;
    fill.headers = kFamilyHeaders;
    fill.widths = kFamilyWidths;
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    // Repainting is held off during the fill and turned back on afterwards.
    StringGrid1->setUpdatesEnabled(false);
    FillGrid(*StringGrid1, fill, FamilyRows(readingDb(), c), prompt());
    StringGrid1->setUpdatesEnabled(true);
}

QString TfrmRep_Emp_Folk::BitBtn1Click()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานบุคคลในครอบครัวของพนักงาน");
    // The title is given eight columns.
    s.titleColumns = 8;
    const QList<double> widths{4, 10.5, 6.8, 13, 13, 15, 6, 25, 25, 8.9, 15};
    // Every column of the grid gets its header, colour and borders.
    for (int c = 0; c < kFamilyHeaders.size(); ++c) {
        SheetColumn col;
        // Eleven widths are listed. Any header column past the eleventh gets 8.43; for example, a
        // twelfth header column would export at width 8.43.
        col.width = c < widths.size() ? widths[c] : 8.43;
        s.columns << col;
    }
    return ExportGrid(*StringGrid1, s, 1, this);
}

} // namespace welfare
