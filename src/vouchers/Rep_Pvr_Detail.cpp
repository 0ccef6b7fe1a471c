/*
 * The voucher detail report: rows from ListVoucherDetails on the reading database, laid out by
 * VoucherDetailRows, shown under headers set at construction and exported as a landscape sheet
 * named like the summary report's.
 */
#include "vouchers/Rep_Pvr_Detail.h"

namespace welfare {

TfrmRep_Pvr_Detail::TfrmRep_Pvr_Detail(const WindowContext &context, QWidget *parent)
    : VoucherReportWindow(QStringLiteral("รายงานรายละเอียดใบสำคัญจ่าย"), context, parent)
{
    setObjectName(QStringLiteral("frmRep_Pvr_Detail"));
    showHeaders();
}

QList<QStringList> TfrmRep_Pvr_Detail::rows(const VoucherReportCriteria &criteria)
{
    return VoucherDetailRows(ListVoucherDetails(readingDb(), criteria));
}

sheet::SheetSpec TfrmRep_Pvr_Detail::sheetLayout() const
{
    sheet::SheetSpec s;
    s.sheetName = QStringLiteral("ใบสำคัญ");
    s.title = QStringLiteral("รายงานสรุปรายละเอียดใบสำคัญจ่าย (PV) ");
    // The amount format belongs on the amount column (O), not the date column.
    s.columns = sheetColumns({4, 5.6, 12.5, 10.5, 12.2, 7.5, 7, 9.5, 6.9, 8.72, 2.5, 12.6, 16.9, 16.9, 10}, 14);
    // Landscape for fifteen columns, where the eleven-column summary report uses portrait.
    s.orientation = sheet::PageOrientation::Landscape;
    return s;
}

} // namespace welfare
