#pragma once
// The income spreadsheet viewer: a chosen sheet's rows in a grid; nothing
// is written to the database.
#include "ui/ChildWindow.h"

namespace welfare {

class FilePanel;
class StringGrid;

class TfrmImp_Excel_Income : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmImp_Excel_Income(const WindowContext &context, QWidget *parent = nullptr);

    FilePanel *filePanel() const { return m_panel2; }

private:
    void btnOpenClick(const QString &path);

    FilePanel *m_panel2;
    StringGrid *m_grid;
};

} // namespace welfare
