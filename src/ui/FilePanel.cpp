/*
 * Builds a file chooser from two file system models. A folders-only model, rooted at the top of
 * the file system, feeds the tree; a files-only model feeds the list and is re-rooted by
 * showFolder on each folder change. The drives and the tree move the list, and the list's current
 * file fills the name box. Open, activating a file and Enter in the box all end in requestOpen,
 * which emits only a path that is not empty and not a folder. m_folder is the listed folder and
 * the base for relative typed names.
 */
#include "ui/FilePanel.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace welfare {

FilePanel::FilePanel(const QList<FileType> &types, int initialType, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel2"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);

    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());

    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setRootPath(QString());
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    // Files that miss the filter are hidden rather than shown greyed.
    m_files->setNameFilterDisables(false);

    m_dirView = new QTreeView(this);
    m_dirView->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_dirView->setModel(m_dirs);
    // Only the name column stays; the size, type and date columns are hidden.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        m_dirView->hideColumn(c);
    m_dirView->setHeaderHidden(true);
    m_fileView = new QListView(this);
    m_fileView->setObjectName(QStringLiteral("FileListBox1"));
    m_fileView->setModel(m_files);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("FilterComboBox1"));
    for (const FileType &t : types)
        m_filter->addItem(t.caption, t.patterns);
    m_fileName = MakeBox(this, QStringLiteral("edtFileName"));
    auto *btnOpen = MakeButton(this, QStringLiteral("btnOpen"), QStringLiteral("Open"));
    auto *btnCancel = MakeButton(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"));

    grid->addWidget(new QLabel(QStringLiteral("เลือกไดร์ฟ"), this), 0, 0);
    grid->addWidget(m_drives, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ชื่อแฟ้ม"), this), 0, 2);
    grid->addWidget(m_fileName, 0, 3);
    grid->addWidget(m_dirView, 1, 0, 1, 2);
    grid->addWidget(m_fileView, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ประเภทแฟ้ม"), this), 2, 2);
    grid->addWidget(m_filter, 2, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    setMinimumHeight(240);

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
    connect(m_drives, &QComboBox::activated, this, [this] { goToFolder(m_drives->currentData().toString()); });
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(btnOpen, &QPushButton::clicked, this, &FilePanel::requestOpen);
    // The folder and file lists follow the current item, so keys choose as
    // well as clicks.
    connect(m_dirView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { showFolder(m_dirs->filePath(index)); });
    connect(m_fileView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    m_fileName->setText(m_files->filePath(index));
            });
    connect(m_fileView, &QListView::activated, this, &FilePanel::requestOpen);
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] {
        // The entry's patterns are split on blanks, so "*.xls *.xlsx" becomes two name filters.
        m_files->setNameFilters(m_filter->currentData().toString().split(QLatin1Char(' ')));
    });
    // Adding the first type already made index 0 current, so setting initialType 0 directly would
    // emit nothing. Passing through -1 makes the filter apply whatever initialType is.
    m_filter->setCurrentIndex(-1);
    m_filter->setCurrentIndex(initialType);
    goToFolder(QDir::homePath());
}

QString FilePanel::chosenFile() const { return m_fileName->text().trimmed(); }

void FilePanel::open()
{
    show();
    // The tree has its size only once the shown panel is laid out.
    QTimer::singleShot(0, m_dirView, [this] {
        m_dirView->scrollTo(m_dirView->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void FilePanel::showEvent(QShowEvent *event)
{
    // Enter in the name box opens what was typed rather than moving on: the
    // filter goes in (again) now, so that it is asked before the window's
    // Enter-as-Tab, which the window installs after building its panels.
    m_fileName->removeEventFilter(this);
    // Qt asks the most recently installed filter first, so removing and reinstalling puts this one
    // ahead of any filter added since.
    m_fileName->installEventFilter(this);
    QFrame::showEvent(event);
}

bool FilePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fileName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openTyped();
            // Returning true swallows Enter, so no later filter sees it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FilePanel::openTyped()
{
    // A typed folder is opened, a typed file is read; relative names are
    // taken from the listed folder.
    QString typed = QDir::fromNativeSeparators(chosenFile());
    // A leading ~ becomes the home folder, so ~/data becomes <home>/data.
    if (typed.startsWith(QLatin1Char('~')))
        typed = QDir::homePath() + typed.mid(1);
    // filePath keeps an absolute name as it is and joins a relative one to the listed folder.
    const QFileInfo info(QDir(m_folder).filePath(typed));
    // A name that is neither an existing folder nor an existing file does nothing.
    if (info.isDir()) {
        goToFolder(info.absoluteFilePath());
    } else if (info.isFile()) {
        m_fileName->setText(info.absoluteFilePath());
        requestOpen();
    }
}

void FilePanel::requestOpen()
{
    const QString path = chosenFile();
    // Empty names and folders emit nothing, so the window is handed only a path that is not a
    // folder.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    emit openRequested(path);
}

void FilePanel::goToFolder(const QString &dir)
{
    const QModelIndex index = m_dirs->index(dir);
    // Setting the current index fires currentChanged, which also lists the folder. The direct
    // showFolder below covers an index that is already current, where no signal fires.
    m_dirView->setCurrentIndex(index);
    m_dirView->expand(index);
    m_dirView->scrollTo(index, QAbstractItemView::PositionAtTop);
    showFolder(dir);
}

void FilePanel::showFolder(const QString &dir)
{
    // An invalid tree index yields an empty path, and the listed folder then stays as it was.
    if (dir.isEmpty())
        return;
    m_folder = dir;
    m_fileView->setRootIndex(m_files->setRootPath(dir));
}

} // namespace welfare
