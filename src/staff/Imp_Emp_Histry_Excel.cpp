/*
 * A window that loads employee rows from a spreadsheet into a grid and then writes them to the
 * database for one faculty. The Select button shows the hidden file panel. The panel's
 * openRequested signal sends the chosen path to btnOpenClick, which reads the sheet on another
 * thread, suggests a faculty code and fills the grid under its header row. btnUpd_DataClick reads
 * the grid's data rows back through gridRows, checks them with ImportRefusal and asks for
 * confirmation. It then runs ImportEmployees inside guarded, whose progress callback keeps the
 * status boxes current. The date button only asks its question.
 */
#include "staff/Imp_Emp_Histry_Excel.h"
#include "ui/BackgroundWork.h"
#include "ui/Controls.h"
#include "sheet/SheetReader.h"
#include "staff/EmployeeImportService.h"
#include "staff/StaffWidgets.h"
#include "ui/FilePanel.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace welfare {

TfrmImp_Emp_Histry_Excel::TfrmImp_Emp_Histry_Excel(const WindowContext &context, QWidget *parent)
    : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("frmImp_Emp_Histry_Excel"));
    setWindowTitle(QStringLiteral("นำเข้าข้อมูลพนักงานจากแฟ้ม Excel"));
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("เลือกแฟ้มที่ต้องการ"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *btnSelect = MakeButton(this, QStringLiteral("btnSelect"), QStringLiteral("เลือก"));
    auto *label5 = new QLabel(QStringLiteral("รหัสคณะ"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    // The faculty box holds at most two characters, through MakeBox's GuardTextBox. Its text is
    // what both ImportRefusal and ImportEmployees receive.
    m_fact = MakeBox(this, QStringLiteral("edtFact_code"), 2);
    m_fact->setMaximumWidth(50);
    auto *btnUpdData = MakeButton(this, QStringLiteral("btnUpd_Data"), QStringLiteral("บันทึกลงฐานข้อมูล"));
    auto *btnUpdDate = MakeButton(this, QStringLiteral("btnUpd_Date"), QStringLiteral("Update วันที่บรรจุ"));
    auto *btnExit = MakeButton(this, QStringLiteral("btnExit"), QString::fromUtf16(kBackToMenu));
    top->addWidget(label1);
    top->addWidget(btnSelect);
    top->addSpacing(20);
    top->addWidget(label5);
    top->addWidget(m_fact);
    top->addStretch();
    top->addWidget(btnUpdData);
    top->addWidget(btnUpdDate);
    top->addWidget(btnExit);
    outer->addLayout(top);

    // Panel2: choosing the file (folders, files, file type).
    m_panel2 = new FilePanel({{QStringLiteral("All files (*.*)"), QStringLiteral("*")},
                              {QStringLiteral("Microsoft Excel Worksheet (*.xls)"), QStringLiteral("*.xls *.xlsx")}},
                             1, this);
    outer->addWidget(m_panel2);

    auto *progress = new QGroupBox(QStringLiteral("สถานะการบันทึกข้อมูล"), this);
    progress->setObjectName(QStringLiteral("GroupBox1"));
    auto *pg = new QGridLayout(progress);
    // Read-only and unlimited (0); only the import's progress callback writes these four boxes.
    m_hqId = MakeBox(progress, QStringLiteral("edtHQ_ID_G"), 0, true);
    m_empName = MakeBox(progress, QStringLiteral("edtEmp_Name_G"), 0, true);
    m_folk = MakeBox(progress, QStringLiteral("edtEmp_Folk_G"), 0, true);
    m_folkName = MakeBox(progress, QStringLiteral("edtEmp_Folk_Name_G"), 0, true);
    m_rowLabel = new QLabel(QStringLiteral("ลำดับ"), progress);
    m_rowLabel->setObjectName(QStringLiteral("Label10"));
    AddRow(pg, 0, QStringLiteral("HQ ID"), m_hqId);
    // With column 2 the caption lands in grid column 2 and the box in column 3, so two caption/box
    // pairs share a row; the row label below spans all four columns.
    AddRow(pg, 0, QStringLiteral("ชื่อ - นามสกุล พนักงาน"), m_empName, 2);
    AddRow(pg, 1, QStringLiteral("บุคลในครอบครัว"), m_folk);
    AddRow(pg, 1, QStringLiteral("ชื่อ-นามสกุล"), m_folkName, 2);
    pg->addWidget(m_rowLabel, 2, 0, 1, 4);
    outer->addWidget(progress);

    m_grid = new StringGrid(this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    // Two rows to start: row 0 carries the headers and gridRows reads data from row 1 on.
    m_grid->reshape(kImportColumns, 2);
    m_grid->setRowTexts(0, ImportGridHeaders());
    m_grid->setColumnWidths({30, 90, 70, 70, 80, 140, 40, 100, 100, 100, 100, 100});
    outer->addWidget(m_grid, 1);

    // Choosing a file is two steps: this button only shows the panel, and the panel's
    // openRequested passes the path to btnOpenClick, which hides the panel again.
    connect(btnSelect, &QPushButton::clicked, m_panel2, &FilePanel::open);
    connect(m_panel2, &FilePanel::openRequested, this, &TfrmImp_Emp_Histry_Excel::btnOpenClick);
    connect(btnUpdData, &QPushButton::clicked, this, &TfrmImp_Emp_Histry_Excel::btnUpd_DataClick);
    connect(btnUpdDate, &QPushButton::clicked, this, &TfrmImp_Emp_Histry_Excel::btnUpd_DateClick);
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);

    // finishSetup comes last so that EnableEnterAsTab sees every control already built.
    m_panel2->hide();
    finishSetup();
}

QString TfrmImp_Emp_Histry_Excel::folder() const { return m_panel2->folder(); }

void TfrmImp_Emp_Histry_Excel::btnOpenClick(const QString &path)
{
    m_panel2->hide();
    std::optional<QList<QStringList>> read;
    try {
        // Read on another thread: the window repaints and "ยกเลิก" ends the reader.
        read = ReadSheetInBackground(this, path, [&path](const std::atomic<bool> *cancel, const auto &rowsRead) {
            return ReadEmployeeSheet(path, cancel, rowsRead);
        });
    } catch (const sheet::SheetReadError &e) {
        prompt().error(e.message());
        return;
    }
    if (!read)
        return;   // the clerk stopped it; the grid keeps what it showed
    const QList<QStringList> &rows = *read;
    // Each successful read replaces whatever faculty code the clerk had typed with the one
    // suggested from the rows.
    m_fact->setText(SuggestedFaculty(rows));
    // The header row comes before the data, matching gridRows, which skips row 0; an empty sheet
    // gives no message.
    GridFill fill;
    fill.headers = ImportGridHeaders();
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    fill.messageWhenEmpty = false;
    FillGrid(*m_grid, fill, rows, prompt());
}

QList<QStringList> TfrmImp_Emp_Histry_Excel::gridRows() const
{
    QList<QStringList> rows;
    // Rows 1 to dataRowCount inclusive, so a dataRowCount of 3 yields grid rows 1, 2 and 3 and
    // never the header.
    for (int r = 1; r <= m_grid->dataRowCount(); ++r)
        rows << m_grid->rowTexts(r);
    return rows;
}

void TfrmImp_Emp_Histry_Excel::btnUpd_DataClick()
{
    // Refused before the question: nothing loaded, or no faculty.
    const QList<QStringList> rows = gridRows();
    // An empty refusal means the import may go ahead; a non-empty one is shown and nothing is
    // asked or written.
    if (const QString refusal = ImportRefusal(rows, m_fact->text()); !refusal.isEmpty()) {
        prompt().inform(refusal);
        return;
    }
    if (!prompt().confirm(QStringLiteral("ยืนยันการปรับปรุงข้อมูล ")))
        return;
    // guarded catches a std::exception from the import and shows a single error box, so the
    // outcome message appears only when ImportEmployees returns.
    guarded([&] {
        // Each progress report updates the row label with its row number and Emp_ID and fills the
        // status boxes with the HQ ID, name and family member.
        const ImportOutcome r = ImportEmployees(db(), rows, m_fact->text(), [this](const ImportProgress &p) {
            m_rowLabel->setText(QStringLiteral("ลำดับที่ ") + QString::number(p.row) + QStringLiteral(" : Emp_ID = ")
                                + p.employeeId);
            m_hqId->setText(p.hqId);
            m_empName->setText(p.name);
            // A folk value of zero leaves the box empty rather than showing "0".
            m_folk->setText(p.folk ? QString::number(p.folk) : QString());
            m_folkName->setText(p.folkName);
        });
        prompt().inform(r.message);
    });
}

void TfrmImp_Emp_Histry_Excel::btnUpd_DateClick()
{
    // Asks, as the clerks know it, and changes nothing.
    prompt().confirm(QStringLiteral("ยืนยันการปรับปรุงข้อมูล "));
}

} // namespace welfare
