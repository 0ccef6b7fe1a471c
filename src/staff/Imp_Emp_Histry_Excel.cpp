#include "staff/Imp_Emp_Histry_Excel.h"
#include "ui/Controls.h"
#include "sheet/SheetReader.h"
#include "staff/EmployeeImportService.h"
#include "staff/StaffWidgets.h"
#include "ui/Prompt.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace welfare {

namespace {
} // namespace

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
    m_panel2 = new QFrame(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setFrameShape(QFrame::StyledPanel);
    auto *p2 = new QGridLayout(m_panel2);
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setRootPath(QString());
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilterDisables(false);
    m_dirView = new QTreeView(m_panel2);
    m_dirView->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_dirView->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        m_dirView->hideColumn(c);
    m_dirView->setHeaderHidden(true);
    m_fileView = new QListView(m_panel2);
    m_fileView->setObjectName(QStringLiteral("FileListBox1"));
    m_fileView->setModel(m_files);
    m_filter = new QComboBox(m_panel2);
    m_filter->setObjectName(QStringLiteral("FilterComboBox1"));
    m_filter->addItem(QStringLiteral("All files (*.*)"), QStringLiteral("*"));
    m_filter->addItem(QStringLiteral("Microsoft Excel Worksheet (*.xls)"), QStringLiteral("*.xls *.xlsx"));
    m_fileName = MakeBox(m_panel2, QStringLiteral("edtFileName"));
    auto *btnOpen = MakeButton(m_panel2, QStringLiteral("btnOpen"), QStringLiteral("Open"));
    auto *btnCancel = MakeButton(m_panel2, QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    p2->addWidget(m_dirView, 0, 0, 1, 2);
    p2->addWidget(m_fileView, 0, 2, 1, 2);
    p2->addWidget(m_fileName, 1, 0, 1, 2);
    p2->addWidget(m_filter, 1, 2, 1, 2);
    p2->addWidget(btnOpen, 2, 2);
    p2->addWidget(btnCancel, 2, 3);
    m_panel2->setMinimumHeight(220);
    outer->addWidget(m_panel2);

    auto *progress = new QGroupBox(QStringLiteral("สถานะการบันทึกข้อมูล"), this);
    progress->setObjectName(QStringLiteral("GroupBox1"));
    auto *pg = new QGridLayout(progress);
    m_hqId = MakeBox(progress, QStringLiteral("edtHQ_ID_G"), 0, true);
    m_empName = MakeBox(progress, QStringLiteral("edtEmp_Name_G"), 0, true);
    m_folk = MakeBox(progress, QStringLiteral("edtEmp_Folk_G"), 0, true);
    m_folkName = MakeBox(progress, QStringLiteral("edtEmp_Folk_Name_G"), 0, true);
    m_rowLabel = new QLabel(QStringLiteral("ลำดับ"), progress);
    m_rowLabel->setObjectName(QStringLiteral("Label10"));
    AddRow(pg, 0, QStringLiteral("HQ ID"), m_hqId);
    AddRow(pg, 0, QStringLiteral("ชื่อ - นามสกุล พนักงาน"), m_empName, 2);
    AddRow(pg, 1, QStringLiteral("บุคลในครอบครัว"), m_folk);
    AddRow(pg, 1, QStringLiteral("ชื่อ-นามสกุล"), m_folkName, 2);
    pg->addWidget(m_rowLabel, 2, 0, 1, 4);
    outer->addWidget(progress);

    m_grid = new StringGrid(this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->reshape(kImportColumns, 2);
    m_grid->setRowTexts(0, ImportGridHeaders());
    m_grid->setColumnWidths({30, 90, 70, 70, 80, 140, 40, 100, 100, 100, 100, 100});
    outer->addWidget(m_grid, 1);

    connect(btnSelect, &QPushButton::clicked, m_panel2, [this] {
        m_panel2->show();
        // The tree has its size only once the shown panel is laid out.
        QTimer::singleShot(0, m_dirView, [this] {
            m_dirView->scrollTo(m_dirView->currentIndex(), QAbstractItemView::PositionAtCenter);
        });
    });
    // The folders load in the background: keep the current one in sight.
    connect(m_dirs, &QFileSystemModel::directoryLoaded, this, [this] {
        m_dirView->scrollTo(m_dirView->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    // A loaded folder's entries are sorted a moment later, which can push
    // the current folder out of sight again.
    connect(m_dirs, &QAbstractItemModel::layoutChanged, this, [this] {
        if (m_dirView->isVisible())
            m_dirView->scrollTo(m_dirView->currentIndex(), QAbstractItemView::EnsureVisible);
    });
    connect(btnCancel, &QPushButton::clicked, m_panel2, &QWidget::hide);
    connect(btnOpen, &QPushButton::clicked, this, &TfrmImp_Emp_Histry_Excel::btnOpenClick);
    connect(btnUpdData, &QPushButton::clicked, this, &TfrmImp_Emp_Histry_Excel::btnUpd_DataClick);
    connect(btnUpdDate, &QPushButton::clicked, this, &TfrmImp_Emp_Histry_Excel::btnUpd_DateClick);
    connect(btnExit, &QPushButton::clicked, this, &ChildWindow::closeToMenu);
    // The folder and file lists follow the current item, so keys choose as
    // well as clicks; a folder typed into the name box (Enter) is opened,
    // a file typed there is read.
    connect(m_dirView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { showFolder(m_dirs->filePath(index)); });
    connect(m_fileView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    m_fileName->setText(m_files->filePath(index));
            });
    connect(m_fileView, &QListView::activated, this, &TfrmImp_Emp_Histry_Excel::btnOpenClick);

    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] {
        m_files->setNameFilters(m_filter->currentData().toString().split(QLatin1Char(' ')));
    });
    m_filter->setCurrentIndex(1);
    goToFolder(QDir::homePath());

    m_panel2->hide();
    finishSetup();
    // Enter in the name box opens what was typed rather than moving on
    // (installed after the window's Enter-as-Tab, so it is asked first).
    m_fileName->installEventFilter(this);
}

bool TfrmImp_Emp_Histry_Excel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fileName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openTyped();
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void TfrmImp_Emp_Histry_Excel::openTyped()
{
    QString typed = QDir::fromNativeSeparators(m_fileName->text().trimmed());
    if (typed.startsWith(QLatin1Char('~')))
        typed = QDir::homePath() + typed.mid(1);
    const QFileInfo info(QDir(m_folder).filePath(typed));   // relative to the listed folder
    if (info.isDir()) {
        goToFolder(info.absoluteFilePath());
    } else if (info.isFile()) {
        m_fileName->setText(info.absoluteFilePath());
        btnOpenClick();
    }
}

void TfrmImp_Emp_Histry_Excel::goToFolder(const QString &dir)
{
    const QModelIndex index = m_dirs->index(dir);
    m_dirView->setCurrentIndex(index);
    m_dirView->expand(index);
    m_dirView->scrollTo(index, QAbstractItemView::PositionAtTop);
    showFolder(dir);
}

void TfrmImp_Emp_Histry_Excel::showFolder(const QString &dir)
{
    if (dir.isEmpty())
        return;
    m_folder = dir;
    m_fileView->setRootIndex(m_files->setRootPath(dir));
}

void TfrmImp_Emp_Histry_Excel::btnOpenClick()
{
    const QString path = m_fileName->text().trimmed();
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    m_panel2->hide();
    QList<QStringList> rows;
    try {
        rows = ReadEmployeeSheet(path);
    } catch (const sheet::SheetReadError &e) {
        prompt().error(e.message());
        return;
    }
    m_fact->setText(SuggestedFaculty(rows));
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
    for (int r = 1; r <= m_grid->dataRowCount(); ++r)
        rows << m_grid->rowTexts(r);
    return rows;
}

void TfrmImp_Emp_Histry_Excel::btnUpd_DataClick()
{
    // Refused before the question: nothing loaded, or no faculty.
    const QList<QStringList> rows = gridRows();
    if (const QString refusal = ImportRefusal(rows, m_fact->text()); !refusal.isEmpty()) {
        prompt().inform(refusal);
        return;
    }
    if (!prompt().confirm(QStringLiteral("ยืนยันการปรับปรุงข้อมูล ")))
        return;
    guarded([&] {
        const ImportOutcome r = ImportEmployees(db(), rows, m_fact->text(), [this](const ImportProgress &p) {
            m_rowLabel->setText(QStringLiteral("ลำดับที่ ") + QString::number(p.row) + QStringLiteral(" : Emp_ID = ")
                                + p.employeeId);
            m_hqId->setText(p.hqId);
            m_empName->setText(p.name);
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
