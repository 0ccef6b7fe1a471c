#pragma once
// Claims by welfare category per month of entry ("ทั้ง HQ") and per month
// and faculty ("แยกตามเดือนคณะ"), each page with its chart and export.
#include "reports/StatisticsService.h"
#include "ui/ChildWindow.h"

class QLineEdit;
class QTabWidget;

namespace welfare {

class CategoryChart;
class OptionGroup;
class ReportGrid;

class TfrmRep_Berg_Heal_Type : public ChildWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Berg_Heal_Type(const WindowContext &context, QWidget *parent = nullptr);

    ClaimStatsCriteria criteria() const;
    void btnSelectClick();
    void btnShow_Res2Click();
    QString btnExp_ExcelClick();
    QString btnExp_Excel2Click();

private:
    // The status and year chosen, as the chart titles name them.
    QString selection() const;

    OptionGroup *m_status;
    OptionGroup *m_entry;
    QLineEdit *edtEntry_Year;
    QTabWidget *PageControl1;
    ReportGrid *StringGrid1;
    ReportGrid *StringGrid2;
    CategoryChart *m_chart1;
    CategoryChart *m_chart2;
};

} // namespace welfare
