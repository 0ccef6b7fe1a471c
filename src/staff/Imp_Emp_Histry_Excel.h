#pragma once
// New employees and their families imported from a spreadsheet.
#include "ui/ChildWindow.h"

class QLabel;
class QLineEdit;

namespace welfare {

class FilePanel;
class StringGrid;

class TfrmImp_Emp_Histry_Excel : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmImp_Emp_Histry_Excel(const WindowContext &context, QWidget *parent = nullptr);

    // The folder whose files the panel lists.
    QString folder() const;

private slots:
    void btnOpenClick(const QString &path);
    void btnUpd_DataClick();
    void btnUpd_DateClick();

private:
    QList<QStringList> gridRows() const;

    FilePanel *m_panel2;
    QLineEdit *m_fact;
    QLineEdit *m_hqId, *m_empName, *m_folk, *m_folkName;
    QLabel *m_rowLabel;
    StringGrid *m_grid;
};

} // namespace welfare
