/*
 * The voucher list in its reprint kind. The layout is built once in the constructor and refilled
 * on each print. A click loads the shown voucher afresh and previews it only when it is found with
 * status "A"; otherwise the no-data message is shown.
 */
#include "vouchers/Re_Print_Sum_PV.h"

#include "ui/Prompt.h"
#include "ui/StringGrid.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherService.h"

namespace welfare {

TfrmRe_Print_Sum_PV::TfrmRe_Print_Sum_PV(const WindowContext &context, QWidget *parent)
    : VoucherListWindow(Kind::Reprint, context, parent), m_layout(BuildVoucherLayout())
{
    setObjectName(QStringLiteral("frmRe_Print_Sum_PV"));
    setWindowTitle(QString::fromUtf16(u"ขอพิมพ์ใบสำคัญจ่ายอีกครั้ง"));
}

void TfrmRe_Print_Sum_PV::actionClick()
{
    guarded([this] {
        const VoucherPrint print = LoadVoucherPrint(db(), shownPvrNo());
        // A voucher cancelled since it was listed is no longer printable.
        if (!print.found || print.status != QLatin1String("A")) {
            prompt().inform(QString::fromUtf16(kNoDataMessage));
            return;
        }
        // The payee the letter prints is the one loaded with the voucher.
        FillVoucher(m_layout, print, print.payee);
        PreviewVoucher(m_layout, print);
    });
}

} // namespace welfare
