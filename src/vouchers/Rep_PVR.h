#pragma once
// "4.3 รายงานใบสำคัญจ่าย": one line per voucher with its amount and numbers.
#include "vouchers/VoucherReportWindow.h"

namespace welfare {

class TfrmRep_PVR : public VoucherReportWindow {
    Q_OBJECT
public:
    explicit TfrmRep_PVR(const WindowContext &context, QWidget *parent = nullptr);

protected:
    QList<QStringList> rows(const VoucherReportCriteria &criteria) override;
    QStringList headers() const override { return kVoucherReportHeaders; }
    QList<int> widths() const override { return kVoucherReportWidths; }
    sheet::SheetSpec sheetLayout() const override;
};

} // namespace welfare
