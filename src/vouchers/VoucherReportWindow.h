#pragma once
// The criteria panel and editable result grid the two voucher reports
// share; each report says what it lists and how its sheet looks.
#include "sheet/SheetExport.h"
#include "ui/ChildWindow.h"
#include "vouchers/VoucherReportService.h"

namespace welfare {

class DateChoice;
class FacultyChoice;
class OptionGroup;
class ReportGrid;

class VoucherReportWindow : public ChildWindow {
    Q_OBJECT
public:
    VoucherReportWindow(const QString &heading, const WindowContext &context, QWidget *parent = nullptr);

    VoucherReportCriteria criteria() const;

protected:
    // The report's rows for the criteria, total lines included.
    virtual QList<QStringList> rows(const VoucherReportCriteria &criteria) = 0;
    virtual QStringList headers() const = 0;
    virtual QList<int> widths() const = 0;
    virtual sheet::SheetSpec sheetLayout() const = 0;

    // The column layout both sheets share: widths, the amount column, and
    // columns A–C, E and G centred.
    static QList<sheet::SheetColumn> sheetColumns(const QList<double> &widths, int amountColumn);

    // Call at the end of the subclass's constructor.
    void showHeaders();

private:
    void btnSelectClick();
    void btnExp_ExcelClick();

    FacultyChoice *GroupBox2;
    OptionGroup *m_status;
    DateChoice *m_entryDate;
    ReportGrid *StringGrid1;
};

} // namespace welfare
