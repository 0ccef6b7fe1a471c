#pragma once
// Sent summaries per month and welfare category, with chart and export.
#include "ui/ChildWindow.h"

class QLineEdit;

namespace welfare {

class CategoryChart;
class OptionGroup;
class ReportGrid;

class TfrmRep_MY_Sent_Hq : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_MY_Sent_Hq(const WindowContext &context, QWidget *parent = nullptr);

    void btnSelectClick();
    QString btnExp_ExcelClick();

private:
    OptionGroup *m_year;
    OptionGroup *m_status;
    QLineEdit *edtEntry_Year;
    ReportGrid *StringGrid1;
    CategoryChart *m_chart;
};

} // namespace welfare
