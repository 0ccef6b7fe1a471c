/*
 * Lists the children's education claims of one entry year, in a chosen order and for one faculty
 * or all, and exports the list. Each listing records the year, order and faculty it was made from
 * in m_listed. The export then titles its sheet from that record, so the title matches the rows in
 * the grid even if the controls have changed since. A claim-history button is wired to the same
 * grid.
 */
#include "reports/Rep_Edu_Son.h"
#include "reports/GridSheet.h"
#include "ui/Controls.h"
#include "ui/FacultyChoice.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"
#include "users/ClaimHistory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Edu_Son::TfrmRep_Edu_Son(const WindowContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Edu_Son"));
    setWindowTitle(QStringLiteral("รายงานการเบิกสวัสดิการค่าเล่าเรียนบุตร"));
    auto *root = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("รายงานการเบิกสวัสดิการค่าเล่าเรียนบุตร"), this);
    heading->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold; font-size: 14pt;"));
    root->addWidget(heading);
    auto *top = new QHBoxLayout;

    auto *year = new QGridLayout;
    year->addWidget(new QLabel(QStringLiteral("ปีที่บันทึกการเบิก"), this), 0, 0);
    edtPay_Year = MakeBox(this, QStringLiteral("edtPay_Year"), 4);
    edtPay_Year->setText(session().curDate.mid(6, 4));
    edtPay_Year->setMaximumWidth(70);
    // Fixed sizing keeps the year box from stretching across the grid cell.
    edtPay_Year->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    year->addWidget(edtPay_Year, 0, 1);
    // The stretch row below pushes the label and box to the top of the row.
    year->setRowStretch(1, 1);
    top->addLayout(year);

    m_order = new OptionGroup(QStringLiteral("การเรียงลำดับข้อมูล"),
                              {{QStringLiteral("RadioButton1"), QStringLiteral("เลขที่ใบเบิก")},
                               {QStringLiteral("RadioButton2"), QStringLiteral("ชื่อ - นามสกุล")},
                               {QStringLiteral("RadioButton3"), QStringLiteral("รหัสประจำตัวพนักงาน")}},
                              this);
    m_order->setObjectName(QStringLiteral("GroupBox1"));
    top->addWidget(m_order);
    // Built with the own-code source and started on one faculty.
    m_faculty = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::OwnCode, FacultyChoice::Start::OneFaculty,
                                  true, this);
    top->addWidget(m_faculty);

    auto *btnSelect = MakeButton(this, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnOk2 = MakeButton(this, QStringLiteral("btnOk2"), QStringLiteral("Export Excel"));
    auto *btnCancel = MakeButton(this, QStringLiteral("btnCancel"), QString::fromUtf16(kBackToMenu));
    QVBoxLayout *buttons = ButtonColumn({btnSelect, btnOk2, btnCancel});
    top->addLayout(buttons);
    top->addStretch();
    root->addLayout(top);

    StringGrid2 = new ReportGrid(this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    // The header row is there from the start, so that an export before any
    // listing still carries it.
    StringGrid2->reshape(int(kEducationClaimHeaders.size()), 2);
    StringGrid2->setRowTexts(0, kEducationClaimHeaders);
    StringGrid2->setColumnWidths(kEducationClaimWidths);
    root->addWidget(StringGrid2, 1);
    // Placed into the already built button column at layout index 2. It is given the grid and
    // column 1, the column it reads rows from.
    buttons->insertWidget(2, MakeClaimHistoryButton(*this, *StringGrid2, 1, this));

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnOk2, &QPushButton::clicked, this, [this] { guarded([this] { btnOk2Click(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

TfrmRep_Edu_Son::Listed TfrmRep_Edu_Son::chosen() const
{
    // A negative index, meaning no order option is checked, falls back to index 0. The cast
    // requires the options to stay in EducationOrder's order.
    return Listed{edtPay_Year->text(), static_cast<EducationOrder>(std::max(0, m_order->chosen())),
                  m_faculty->factCode()};
}

void TfrmRep_Edu_Son::btnSelectClick()
{
    // The choices are read before the query, so m_listed records exactly what these rows were made
    // from.
    const Listed now = chosen();
    GridFill fill;
    fill.headers = kEducationClaimHeaders;
    fill.widths = kEducationClaimWidths;
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    // Repainting is held off while the grid is refilled and turned back on afterwards.
    StringGrid2->setUpdatesEnabled(false);
    FillGrid(*StringGrid2, fill, EducationClaimRows(readingDb(), now.year, now.factCode, now.order), prompt());
    StringGrid2->setUpdatesEnabled(true);
    // Recorded only after the fill has returned.
    m_listed = now;
}

QString TfrmRep_Edu_Son::btnOk2Click()
{
    using namespace sheet;
    // The title rows describe the rows exported: those of the last listing.
    const Listed listed = m_listed.value_or(chosen());
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานใบเบิกสวัสดิการค่าเล่าเรียนบุตร ปีที่เบิก : ") + listed.year;
    s.subtitle1 = EducationOrderCaption(listed.order);
    // With no faculty code the subtitle reads "ทั้งหมด".
    s.subtitle2 = listed.factCode ? QStringLiteral("หน่วยงาน : ") + *listed.factCode : QStringLiteral("หน่วยงาน : ทั้งหมด");
    const double widths[] = {4, 12.2, 14.6, 21.6, 9.8, 11, 10.6, 10.5};
    for (int c = 0; c < 8; ++c) {
        SheetColumn col;
        col.width = widths[c];
        // Column 5 is the amount column, right-aligned. Column 3 keeps the default alignment, and
        // every other column is centred.
        if (c == 5) {
            col.kind = ColumnKind::Amount;
            col.alignment = Qt::AlignRight;
        } else if (c != 3) {
            col.alignment = Qt::AlignHCenter;
        }
        s.columns << col;
    }
    // The sheet has eight columns, one per width given above.
    return ExportGrid(*StringGrid2, s, 1, this);
}

} // namespace welfare
