/*
 * One window class serves both the health-right type report and the staff enquiry, and a flag
 * fixed at construction chooses between them. The two public constructors only pass that flag to
 * the protected one. The flag decides whether the name group exists, which headers and widths the
 * grid uses, whether the grid sits in a group box, and how many columns the export has. In the
 * report form the name controls stay null, so each use of them is gated on the flag.
 */
#include "reports/Rep_Emp_Histry.h"
#include "reports/GridSheet.h"
#include "reports/StaffListService.h"
#include "ui/Controls.h"
#include "ui/FacultyChoice.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Emp_Histry::TfrmRep_Emp_Histry(const WindowContext &context, QWidget *parent)
    : TfrmRep_Emp_Histry(context, false, parent)
{
}

TfrmQuery_Emp_Histry::TfrmQuery_Emp_Histry(const WindowContext &context, QWidget *parent)
    : TfrmRep_Emp_Histry(context, true, parent)
{
}

// The object name and title are the same string and follow the flag.
TfrmRep_Emp_Histry::TfrmRep_Emp_Histry(const WindowContext &context, bool enquiry, QWidget *parent)
    : ChildWindow(context, parent), m_enquiry(enquiry)
{
    const QString name = enquiry ? QStringLiteral("frmQuery_Emp_Histry") : QStringLiteral("frmRep_Emp_Histry");
    setObjectName(name);
    setWindowTitle(name);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    // Option 0 is "ทั้งหมด"; options 1 to 3 are turned into type numbers in btnSelectClick().
    RadioGroup1 = new OptionGroup(QStringLiteral("รูปแบบ"),
                                  {{QStringLiteral("RadioGroup1_0"), QStringLiteral("ทั้งหมด")},
                                   {QStringLiteral("RadioGroup1_1"), QStringLiteral("รูปแบบที่ 1")},
                                   {QStringLiteral("RadioGroup1_2"), QStringLiteral("รูปแบบที่ 2")},
                                   {QStringLiteral("RadioGroup1_3"), QStringLiteral("รูปแบบที่ 3")}},
                                  this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    top->addWidget(RadioGroup1);

    // The report kit's faculty group, under this window's names. A
    // faculty-level user sees the own faculty, locked.
    GroupBox1 = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::Faculties,
                                  FacultyChoice::Start::OneFaculty, true, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setTitle(QStringLiteral("เลือกหน่วยงาน"));
    GroupBox1->allOption()->setObjectName(QStringLiteral("RadioButton1"));
    GroupBox1->oneOption()->setObjectName(QStringLiteral("RadioButton2"));
    // The faculty group is shown explicitly here.
    GroupBox1->setVisible(true);
    top->addWidget(GroupBox1);

    // The name group exists only in the enquiry. Otherwise RadioButton4 and both name boxes stay
    // null.
    if (enquiry) {
        auto *GroupBox3 = new QGroupBox(QStringLiteral("เลือกชื่อ"), this);
        GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
        auto *g = new QGridLayout(GroupBox3);
        auto *RadioButton3 = new QRadioButton(QStringLiteral("ทั้งหมด"), GroupBox3);
        RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
        RadioButton4 = new QRadioButton(QStringLiteral("เฉพาะชื่อ"), GroupBox3);
        RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
        edtEmp_F_Name = MakeBox(GroupBox3, QStringLiteral("edtEmp_F_Name"));
        edtEmp_L_Name = MakeBox(GroupBox3, QStringLiteral("edtEmp_L_Name"));
        GuardTextBox(edtEmp_F_Name, 40);
        GuardTextBox(edtEmp_L_Name, 40);
        g->addWidget(RadioButton3, 0, 0);
        g->addWidget(RadioButton4, 1, 0);
        g->addWidget(edtEmp_F_Name, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("นามสกุล"), GroupBox3), 1, 2);
        g->addWidget(edtEmp_L_Name, 1, 3);
        g->setRowStretch(2, 1);
        GroupBox3->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        RadioButton3->setChecked(true);
        // The name boxes can be edited only while "เฉพาะชื่อ" is checked.
        const auto follow = [this] {
            edtEmp_F_Name->setEnabled(RadioButton4->isChecked());
            edtEmp_L_Name->setEnabled(RadioButton4->isChecked());
        };
        connect(RadioButton4, &QRadioButton::toggled, this, follow);
        // Run once so the boxes start disabled, since "ทั้งหมด" is checked first.
        follow();
        top->addWidget(GroupBox3);
    }

    auto *btnSelect = MakeButton(this, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnExp_Excel = MakeButton(this, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect, btnExp_Excel, btnExit}));
    top->addStretch();
    root->addLayout(top);

    StringGrid1 = new ReportGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The header row is there from the start, so that an export before any
    // listing still carries it.
    const QStringList &headers = enquiry ? kStaffEnquiryHeaders : kHealthTypeHeaders;
    StringGrid1->reshape(int(headers.size()), 2);
    StringGrid1->setRowTexts(0, headers);
    StringGrid1->setColumnWidths(enquiry ? kStaffEnquiryWidths : kHealthTypeWidths);
    // Only the enquiry frames the grid in a group box.
    if (enquiry) {
        auto *shown = new QGroupBox(QStringLiteral("แสดงผล"), this);
        auto *l = new QVBoxLayout(shown);
        l->addWidget(StringGrid1);
        root->addWidget(shown, 1);
    } else {
        root->addWidget(StringGrid1, 1);
    }

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRep_Emp_Histry::btnSelectClick()
{
    StaffCriteria c;
    c.factCode = GroupBox1->factCode();
    const int type = RadioGroup1->chosen();
    // The option index becomes the type number, so "รูปแบบที่ 2" gives "2". Index 0 ("ทั้งหมด")
    // and −1 (nothing chosen) leave the type unset.
    if (type > 0)
        c.healthType = QString::number(type);
    // m_enquiry is tested first because RadioButton4 is null in the report form.
    if (m_enquiry && RadioButton4->isChecked()) {
        c.byName = true;
        c.firstName = edtEmp_F_Name->text();
        c.lastName = edtEmp_L_Name->text();
    }
    // The flag goes to the query as well. An empty result leaves only the header row.
    StringGrid1->showRows(m_enquiry ? kStaffEnquiryHeaders : kHealthTypeHeaders,
                          m_enquiry ? kStaffEnquiryWidths : kHealthTypeWidths, HealthTypeRows(readingDb(), c, m_enquiry),
                          ReportGrid::WhenEmpty::HeaderOnly, prompt());
}

QString TfrmRep_Emp_Histry::btnExp_ExcelClick()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานสถานภาพพนักงาน");
    const double widths[] = {4, 15.3, 14.6, 6.9, 9.8, 11, 20.3, 3.9, 8, 8.9, 9.5, 8.43};
    // The enquiry exports twelve columns and the report eleven. The twelfth width, 8.43, is used
    // only by the enquiry.
    for (int c = 0; c < (m_enquiry ? 12 : 11); ++c) {
        SheetColumn col;
        col.width = widths[c];
        // Column 10 is the amount. Columns 0 to 2 and 7 to 9 are centred, and columns 3 to 6 and
        // 11 keep the default alignment.
        if (c == 10) {
            col.kind = ColumnKind::Amount;
            col.alignment = Qt::AlignRight;
        } else if (c <= 2 || (c >= 7 && c <= 9)) {
            col.alignment = Qt::AlignHCenter;
        }
        s.columns << col;
    }
    return ExportGrid(*StringGrid1, s, 1, this);
}

} // namespace welfare
