#pragma once
// Loading the flexible-benefit applicants from a spreadsheet: read, test,
// save, and the two exports.
#include "ui/ChildWindow.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace welfare {

class FilePanel;
class StringGrid;

class TfrmUpdate_Flexible_Benefit : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmUpdate_Flexible_Benefit(const WindowContext &context, QWidget *parent = nullptr);

    FilePanel *filePanel() const { return m_panel2; }
    // The file the last export wrote.
    const QString &lastExport() const { return m_lastExport; }

private:
    void btnOpenClick(const QString &path);
    void btnTest_DataClick();
    void btnTest_UpdateClick();
    void btnSave_DataClick();
    void btnExp_Excel1Click();
    void BitBtn1Click();
    // Save waits for a passing test of exactly what it would write.
    void requireTest();
    void showProgress(QProgressBar *bar, int row, int total);

    QLineEdit *m_year;
    FilePanel *m_panel2;
    StringGrid *m_grid1;
    QWidget *m_panel4;
    QLabel *m_label8;
    StringGrid *m_grid2;
    QPushButton *m_save;
    QProgressBar *m_progress1, *m_progress2;
    QList<QStringList> m_applicants;
    QString m_lastExport;
};

} // namespace welfare
