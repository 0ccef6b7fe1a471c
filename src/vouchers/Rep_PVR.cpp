/*
 * The voucher summary report: one row per voucher from ListVouchers on the reading database, with
 * the grid's headers and widths from the shared voucher report constants and a portrait sheet for
 * export.
 */
#include "vouchers/Rep_PVR.h"

namespace welfare {

TfrmRep_PVR::TfrmRep_PVR(const WindowContext &context, QWidget *parent)
    : VoucherReportWindow(QStringLiteral("รายงานใบสำคัญจ่าย"), context, parent)
{
    setObjectName(QStringLiteral("frmRep_PVR"));
    showHeaders();
}

QList<QStringList> TfrmRep_PVR::rows(const VoucherReportCriteria &criteria)
{
    return VoucherReportRows(ListVouchers(readingDb(), criteria));
}

sheet::SheetSpec TfrmRep_PVR::sheetLayout() const
{
    sheet::SheetSpec s;
    s.sheetName = QStringLiteral("ใบสำคัญ");
    s.title = QStringLiteral("รายงานสรุปใบสำคัญจ่าย (PV) ");
    // Eleven widths; 3, counted from 0 as the detail report's 14 for column O is, names column D.
    s.columns = sheetColumns({4, 12.5, 10.5, 14, 1.2, 7, 7, 8, 6.9, 9, 6}, 3);
    s.orientation = sheet::PageOrientation::Portrait;
    return s;
}

} // namespace welfare
