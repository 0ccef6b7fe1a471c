/*
 * Shows one row per faculty with counts for each health-right type choice and a total, and exports
 * that table. The grid has its header row from construction. Each listing first resets the grid to
 * the header plus one blank row and then writes the rows under it, so an empty result leaves the
 * header in place. The export takes its title from the institution name and a subtitle with the
 * data date.
 */
#include "reports/Rep_Fact_H_Type.h"
#include "db/Institution.h"
#include "reports/CategoryGrid.h"
#include "reports/GridSheet.h"
#include "reports/StatisticsService.h"
#include "ui/Controls.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

namespace {
const QStringList kHeaders{QStringLiteral("No"), QStringLiteral("รหัสคณะ"), QStringLiteral("ชื่อคณะ"),
                           QStringLiteral("เลือกประเภท 1 "), QStringLiteral("เลือกประเภท 2"), QStringLiteral("รวม")};
const QList<int> kWidths{50, 70, 220, 80, 80, 50};
}

TfrmRep_Fact_H_Type::TfrmRep_Fact_H_Type(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmRep_Fact_H_Type"));
    setWindowTitle(QStringLiteral("frmRep_Fact_H_Type"));
    auto *root = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("รายงานแสดงจำนวนพนักงานที่เลือกประเภทค่ารักษา"), this);
    heading->setStyleSheet(QStringLiteral("color: #0c058f; font-weight: bold; font-size: 14pt;"));
    root->addWidget(heading);
    StringGrid1 = new ReportGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->reshape(int(kHeaders.size()), 2);
    StringGrid1->setRowTexts(0, kHeaders);
    StringGrid1->setColumnWidths(kWidths);
    root->addWidget(StringGrid1, 1);
    auto *buttons = new QHBoxLayout;
    auto *btnSelect_all = MakeButton(this, QStringLiteral("btnSelect_all"), QStringLiteral("แสดงข้อมูล"));
    auto *BitBtn1 = MakeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("พิมพ์ออกทาง MS Ecel"));
    auto *btnExit2 = MakeButton(this, QStringLiteral("btnExit2"), QString::fromUtf16(kBackToMenu));
    buttons->addWidget(btnSelect_all);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(btnExit2);
    buttons->addStretch();
    root->addLayout(buttons);
    connect(btnSelect_all, &QPushButton::clicked, this, [this] { guarded([this] { btnSelect_allClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(btnExit2, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    finishSetup();
}

void TfrmRep_Fact_H_Type::btnSelect_allClick()
{
    // The rows are fetched before the grid is reset.
    const QList<QStringList> rows = HealthTypeChoiceRows(readingDb());
    StringGrid1->clearContents();
    // Resets the grid to the header row and one blank row, so no rows from an earlier listing
    // survive.
    StringGrid1->reshape(int(kHeaders.size()), 2);
    StringGrid1->setRowTexts(0, kHeaders);
    StringGrid1->setColumnWidths(kWidths);
    // With no rows, the reset header is kept and only the notice is shown.
    if (rows.isEmpty()) {
        prompt().inform(QString::fromUtf16(kNoDataSpaced));
        return;
    }
    // One header row plus the data rows; for example, 3 faculties give 4 grid rows, filled at rows
    // 1 to 3.
    StringGrid1->setRowCount(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        StringGrid1->setRowTexts(1 + r, rows[r]);
}

QString TfrmRep_Fact_H_Type::BitBtn1Click()
{
    using namespace sheet;
    SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = InstitutionName(db());
    s.subtitle1 = QStringLiteral("สรุปสมาชิกกองทุนสวัสดิการพนักงานมหาวิทยาลัย");
    // The sheet's file stem reuses the summary subtitle.
    s.fileStem = s.subtitle1;
    s.subtitle2 = DataAsOfLine(session().curDate);
    const double widths[] = {4.5, 7, 48, 11, 11, 11};
    for (int c = 0; c < 6; ++c) {
        SheetColumn col;
        col.width = widths[c];
        // Columns 3 to 5 hold counts, right-aligned. Columns 0 and 1 are centred, and column 2,
        // the faculty name, is left-aligned.
        col.kind = c >= 3 ? ColumnKind::Count : ColumnKind::Text;
        col.alignment = c >= 3 ? Qt::AlignRight : c <= 1 ? Qt::AlignHCenter : Qt::AlignLeft;
        s.columns << col;
    }
    return ExportGrid(*StringGrid1, s, 1, this);
}

} // namespace welfare
