/*
 * Registers six payment-voucher window classes with a WindowRegistry, each under its class name,
 * with a factory that builds a new window from the WindowContext it is given. The registry can
 * then create any of these windows by name.
 */
#include "vouchers/VoucherWindows.h"

#include "ui/WindowRegistry.h"
#include "vouchers/Cancel_Sum_PV.h"
#include "vouchers/Entry_Depart_DocNo.h"
#include "vouchers/Entry_PV_Doc.h"
#include "vouchers/Imp_Excel_Income.h"
#include "vouchers/Re_Print_Sum_PV.h"
#include "vouchers/Sum_PV.h"

namespace welfare {

void RegisterVoucherWindows(WindowRegistry &registry)
{
    // Each key must equal the window name the menu tree gives, because the catalogue test compares
    // a window's class name with its menu item's window name.
    registry.add(QStringLiteral("TfrmSum_PV"), [](const WindowContext &c) { return new TfrmSum_PV(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Sum_PV"),
                 [](const WindowContext &c) { return new TfrmRe_Print_Sum_PV(c); });
    registry.add(QStringLiteral("TfrmCancel_Sum_PV"), [](const WindowContext &c) { return new TfrmCancel_Sum_PV(c); });
    registry.add(QStringLiteral("TfrmEntry_Depart_DocNo"),
                 [](const WindowContext &c) { return new TfrmEntry_Depart_DocNo(c); });
    registry.add(QStringLiteral("TfrmEntry_PV_Doc"), [](const WindowContext &c) { return new TfrmEntry_PV_Doc(c); });
    registry.add(QStringLiteral("TfrmImp_Excel_Income"),
                 [](const WindowContext &c) { return new TfrmImp_Excel_Income(c); });
}

} // namespace welfare
