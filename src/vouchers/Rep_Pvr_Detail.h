#pragma once
// "4.4 รายงานรายละเอียดใบสำคัญจ่าย": per voucher its control summaries by
// claim kind, a subtotal after each voucher and the grand total.
#include "vouchers/VoucherReportWindow.h"

namespace welfare {

class TfrmRep_Pvr_Detail : public VoucherReportWindow {
    Q_OBJECT
public:
    explicit TfrmRep_Pvr_Detail(const WindowContext &context, QWidget *parent = nullptr);

protected:
    QList<QStringList> rows(const VoucherReportCriteria &criteria) override;
    QStringList headers() const override { return kVoucherDetailHeaders; }
    QList<int> widths() const override { return kVoucherDetailWidths; }
    sheet::SheetSpec sheetLayout() const override;
};

} // namespace welfare
