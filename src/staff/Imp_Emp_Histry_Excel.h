#pragma once
// New employees and their families imported from a spreadsheet.
#include "ui/ChildWindow.h"

class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QTreeView;

namespace welfare {

class StringGrid;

class TfrmImp_Emp_Histry_Excel : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmImp_Emp_Histry_Excel(const WindowContext &context, QWidget *parent = nullptr);

    // The folder whose files the panel lists.
    QString folder() const { return m_folder; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnOpenClick();
    void btnUpd_DataClick();
    void btnUpd_DateClick();

private:
    QList<QStringList> gridRows() const;
    void goToFolder(const QString &dir);
    void showFolder(const QString &dir);
    void openTyped();

    QFrame *m_panel2;
    QFileSystemModel *m_dirs, *m_files;
    QTreeView *m_dirView;
    QListView *m_fileView;
    QComboBox *m_filter;
    QLineEdit *m_fileName;
    QLineEdit *m_fact;
    QLineEdit *m_hqId, *m_empName, *m_folk, *m_folkName;
    QLabel *m_rowLabel;
    StringGrid *m_grid;
    QString m_folder;
};

} // namespace welfare
