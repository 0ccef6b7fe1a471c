/*
 * The voucher list in its cancel kind: the clerk confirms the shown PVR number, the voucher is
 * cancelled, the service's message is shown, and the list is loaded again.
 */
#include "vouchers/Cancel_Sum_PV.h"

#include "ui/Prompt.h"
#include "vouchers/VoucherService.h"

namespace welfare {

TfrmCancel_Sum_PV::TfrmCancel_Sum_PV(const WindowContext &context, QWidget *parent)
    : VoucherListWindow(Kind::Cancel, context, parent)
{
    setObjectName(QStringLiteral("frmCancel_Sum_PV"));
    setWindowTitle(QString::fromUtf16(u"การยกเลิกใบสำคัญจ่าย (PV)"));
}

void TfrmCancel_Sum_PV::actionClick()
{
    // Read once, so the confirmation and the cancellation name the same voucher.
    const QString pvrNo = shownPvrNo();
    if (!prompt().confirm(QString::fromUtf16(u"ยืนยันการยกเลิกเลขที่ใบสำคัญจ่าย(PVR) : ") + pvrNo))
        return;
    guarded([this, &pvrNo] {
        const VoucherCancelResult r = CancelVoucher(db(), pvrNo);
        prompt().inform(r.message);
        // Listed again either way: a voucher another workstation cancelled
        // leaves the list too.
        hideDetail();
        refreshList();
    });
}

} // namespace welfare
