#pragma once
// The file panel of the spreadsheet imports ("Panel2"): the drive and folder
// lists, the file list under a file-type filter, a name box and Open /
// Cancel. Open hands the chosen file to the window; Cancel hides the panel.
#include <QFrame>
#include <QList>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QTreeView;

namespace welfare {

class FilePanel : public QFrame {
    Q_OBJECT
public:
    struct FileType {
        QString caption;    // as the filter list shows it
        QString patterns;   // blank-separated name patterns
    };

    // Starts in the user's home folder with the filter `initialType`.
    FilePanel(const QList<FileType> &types, int initialType, QWidget *parent = nullptr);

    // The folder whose files the panel lists.
    QString folder() const { return m_folder; }
    // The file named in the name box (chosen in the list or typed).
    QString chosenFile() const;
    void goToFolder(const QString &dir);
    // Shows the panel with the current folder in sight.
    void open();

signals:
    // Open was pressed, a file activated in the list, or a file typed and Enter.
    void openRequested(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showFolder(const QString &dir);
    void openTyped();
    void requestOpen();

    QFileSystemModel *m_dirs, *m_files;
    QComboBox *m_drives;
    QTreeView *m_dirView;
    QListView *m_fileView;
    QComboBox *m_filter;
    QLineEdit *m_fileName;
    QString m_folder;
};

} // namespace welfare
