/*
 * Builds the window both voucher reports share: a criteria panel (faculty, voucher status, entry
 * date, show and exit buttons) above a result grid with a sheet-export button. Subclasses supply
 * rows, headers, widths and sheet layout through the pure virtual members. Showing checks the date
 * choice, gathers the three controls into a VoucherReportCriteria with criteria(), asks rows() for
 * the grid text and hands it to the grid. Export passes the subclass's sheetLayout() to the grid.
 */
#include "vouchers/VoucherReportWindow.h"
#include "ui/Controls.h"
#include "ui/DateChoice.h"
#include "ui/FacultyChoice.h"
#include "ui/OptionGroup.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

// Nothing here calls headers() or widths(), because the subclass overrides are not yet in place
// while the base class is being built; showHeaders() fills the grid once the subclass constructor
// has run.
VoucherReportWindow::VoucherReportWindow(const QString &heading, const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setWindowTitle(heading);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(heading, this);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #0c058f;"));
    root->addWidget(title);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *criteria = new QHBoxLayout(Panel1);
    criteria->setContentsMargins(0, 0, 0, 0);
    GroupBox2 = new FacultyChoice(readingDb(), session(), FacultyChoice::Source::Faculties,
                                  FacultyChoice::Start::OneFaculty, true, Panel1);
    // These options stay in the same order as VoucherReportCriteria::Status, because criteria()
    // turns the chosen value into that enum with a plain cast.
    m_status = new OptionGroup(QStringLiteral("สถานะใบเบิก"),
                               {{QStringLiteral("RadioButton6"), QStringLiteral("ทั้งหมด")},
                                {QStringLiteral("RadioButton7"), QStringLiteral("ปกติ")},
                                {QStringLiteral("RadioButton8"), QStringLiteral("ยกเลิก")}},
                               Panel1);
    // Opens on the session's current date.
    m_entryDate = new DateChoice({QStringLiteral("วันที่บันทึก"), QStringLiteral("RadioButton9"),
                                  QStringLiteral("วันที่บันทึกข้อมูล"), QStringLiteral("edtEntry_Date"),
                                  QStringLiteral("RadioButton10"), QStringLiteral("เดือน ปี ที่ บันทึก"),
                                  QStringLiteral("edtEntry_Month"), QStringLiteral("RadioButton11"),
                                  QStringLiteral("ปีที่บันทึก"), QStringLiteral("edtEntry_Year"),
                                  QStringLiteral("RadioButton13"), QStringLiteral("ทั้งหมด")},
                                 session().curDate, DateChoice::Boxes::AlwaysEnabled, Panel1);
    auto *buttons = new QVBoxLayout;
    auto *btnSelect = MakeButton(Panel1, QStringLiteral("btnSelect"), QStringLiteral("แสดงผล"));
    auto *btnExit = MakeButton(Panel1, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnExit);
    buttons->addStretch();
    criteria->addWidget(GroupBox2);
    criteria->addWidget(m_status);
    criteria->addWidget(m_entryDate);
    criteria->addLayout(buttons);
    criteria->addStretch();
    root->addWidget(Panel1);

    auto *Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *results = new QVBoxLayout(Panel2);
    results->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new ReportGrid(Panel2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    results->addWidget(StringGrid1);
    auto *foot = new QHBoxLayout;
    auto *btnExp_Excel = MakeButton(Panel2, QStringLiteral("btnExp_Excel"), QStringLiteral("พิมพ์ออกทาง MS Excel"));
    foot->addWidget(btnExp_Excel);
    foot->addStretch();
    results->addLayout(foot);
    // Stretch factor 1 gives any extra height to the result panel rather than the criteria panel.
    root->addWidget(Panel2, 1);

    connect(btnSelect, &QPushButton::clicked, this, [this] { guarded([this] { btnSelectClick(); }); });
    connect(btnExp_Excel, &QPushButton::clicked, this, [this] { guarded([this] { btnExp_ExcelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void VoucherReportWindow::showHeaders()
{
    // The grid gets one column per header and two rows, with the header text written into row 0.
    StringGrid1->reshape(headers().size(), 2);
    StringGrid1->setColumnWidths(widths());
    StringGrid1->setRowTexts(0, headers());
}

VoucherReportCriteria VoucherReportWindow::criteria() const
{
    VoucherReportCriteria c;
    c.factCode = GroupBox2->factCode();
    c.status = static_cast<VoucherReportCriteria::Status>(m_status->chosen());
    c.entryDate = m_entryDate->criterion();
    return c;
}

void VoucherReportWindow::btnSelectClick()
{
    // Nothing is queried when the date choice is not accepted.
    if (!m_entryDate->checked(prompt()))
        return;
    // The rows come from the subclass for the freshly gathered criteria and already include its
    // total lines.
    StringGrid1->showRows(headers(), widths(), rows(criteria()), ReportGrid::WhenEmpty::KeepShown, prompt());
}

QList<sheet::SheetColumn> VoucherReportWindow::sheetColumns(const QList<double> &widths, int amountColumn)
{
    QList<sheet::SheetColumn> out;
    for (int c = 0; c < widths.size(); ++c) {
        sheet::SheetColumn col;
        col.width = widths[c];
        // The amount test comes first, so the amount column is right-aligned even at a centred
        // position. With eight widths and amount column 7, columns 0, 1, 2, 4 and 6 are centred, 7
        // is right-aligned, and 3 and 5 keep the default alignment.
        if (c == amountColumn) {
            col.kind = sheet::ColumnKind::Amount;
            col.alignment = Qt::AlignRight;
        } else if (c <= 2 || c == 4 || c == 6) {
            col.alignment = Qt::AlignHCenter;
        }
        out << col;
    }
    return out;
}

// The export layout is whatever the subclass's sheetLayout() returns.
void VoucherReportWindow::btnExp_ExcelClick() { StringGrid1->exportSheet(sheetLayout()); }

} // namespace welfare
