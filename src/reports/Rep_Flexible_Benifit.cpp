/*
 * A window that lists the flexible-benefit applicants of a year typed in edtPay_Year, for the
 * faculty picked in GroupBox2, in a ReportGrid, and exports that grid to a spreadsheet. The year
 * box starts at the session's budget year. btnSelectClick checks the year, then passes
 * ListFlexbenApplicants through FlexbenApplicantRows into the grid. btnExp_ExcelClick builds a
 * sheet layout and exports whatever the grid holds at that moment. kFlexbenHeaders and
 * kFlexbenWidths are shared by the constructor and both actions, so the grid keeps one shape.
 */
#include "reports/Rep_Flexible_Benifit.h"
#include "reports/FlexbenReportService.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/FacultyChoice.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmRep_Flexible_Benifit::TfrmRep_Flexible_Benifit(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Flexible_Benifit"));
    setWindowTitle(QStringLiteral("frmRep_Flexible_Benifit"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *year = new QGridLayout;
    year->addWidget(new QLabel(QStringLiteral("ปีที่ตัดเงิน"), this), 0, 0);
    edtPay_Year = MakeBox(this, QStringLiteral("edtPay_Year"));
    edtPay_Year->setInputMask(DateChoice::kYearMask);
    // The year mask is set before the text, so the starting budget year is laid into the masked
    // box.
    edtPay_Year->setText(session().budYear);
    edtPay_Year->setMaximumWidth(70);
    year->addWidget(edtPay_Year, 0, 1);
    auto *note = new QLabel(QStringLiteral("ข้อมูลเรียงตาม ภาควิชา และชื่อ-นามสกุล"), this);
    note->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold;"));
    year->addWidget(note, 1, 0, 1, 3);
    year->setRowStretch(2, 1);
    year->setColumnStretch(2, 1);
    top->addLayout(year);

    GroupBox2 = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::ActiveUserFaculties,
                                  FacultyChoice::Start::OneFaculty, true, this);
    top->addWidget(GroupBox2);
    auto *btnSelect = MakeButton(this, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnExp_Excel = MakeButton(this, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addLayout(ButtonColumn({btnSelect, btnExp_Excel, btnExit}));
    top->addStretch();
    root->addLayout(top);

    StringGrid1 = new ReportGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // One column per report header, and a header row plus one blank row, until the first listing
    // replaces them.
    StringGrid1->reshape(kFlexbenHeaders.size(), 2);
    StringGrid1->setColumnWidths(kFlexbenWidths);
    root->addWidget(StringGrid1, 1);

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRep_Flexible_Benifit::btnSelectClick()
{
    // A year that fails the check stops the listing, and the grid keeps what it showed.
    if (!CheckDateBox(edtPay_Year, DatePart::Year, prompt()))
        return;
    // With no applicants, HeaderOnly decides what the grid keeps; the same headers and widths as
    // in the constructor are passed again, so the grid's shape stays the same.
    StringGrid1->showRows(kFlexbenHeaders, kFlexbenWidths,
                          FlexbenApplicantRows(ListFlexbenApplicants(readingDb(), edtPay_Year->text(), GroupBox2->factCode())),
                          ReportGrid::WhenEmpty::HeaderOnly, prompt());
}

void TfrmRep_Flexible_Benifit::btnExp_ExcelClick()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("Receipt");
    s.title = QStringLiteral("รายงานค่ารักษาพยาบาลแยกตามญาติ ");
    // Seven sheet column widths, in grid column order, each wrapped in its own SheetColumn.
    for (double w : {5.0, 18.0, 21.0, 12.0, 18.0, 18.0, 60.0}) {
        SheetColumn col;
        col.width = w;
        s.columns << col;
    }
    s.orientation = PageOrientation::Landscape;
    // Before any listing the grid has no header texts yet: the export still
    // carries the report's headers, as the sheet's template wants them.
    if (StringGrid1->cell(0, 0).isEmpty())
        StringGrid1->setRowTexts(0, kFlexbenHeaders);
    // The grid is exported as it stands, so an export straight after opening carries only the
    // header row and the blank row.
    StringGrid1->exportSheet(s);
}

} // namespace welfare
