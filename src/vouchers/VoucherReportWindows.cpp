/*
 * Registers the two voucher report windows by name, each with a factory that builds it from the
 * window context.
 */
#include "vouchers/VoucherReportWindows.h"
#include "ui/WindowRegistry.h"
#include "vouchers/Rep_PVR.h"
#include "vouchers/Rep_Pvr_Detail.h"

namespace welfare {

void RegisterVoucherReportWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRep_PVR"), [](const WindowContext &c) { return new TfrmRep_PVR(c); });
    registry.add(QStringLiteral("TfrmRep_Pvr_Detail"),
                 [](const WindowContext &c) { return new TfrmRep_Pvr_Detail(c); });
}

} // namespace welfare
