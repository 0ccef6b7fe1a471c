#include "claims/copay/CoPayWindows.h"

#include "claims/copay/Co_Pay_Entry.h"
#include "claims/overlimit/Entry_Health_Over_Vong_Money.h"
#include "claims/inpatient/Hospital_Entry.h"
#include "claims/copay/Re_Print_Berg_Cop.h"
#include "claims/overlimit/Re_Print_Over_Vong_Money.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterEntryFamilyWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmCo_Pay_Entry"), [](const WindowContext &c) { return new TfrmCo_Pay_Entry(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Berg_Cop"),
                 [](const WindowContext &c) { return new TfrmRe_Print_Berg_Cop(c); });
    registry.add(QStringLiteral("TfrmEntry_Health_Over_Vong_Money"),
                 [](const WindowContext &c) { return new TfrmEntry_Health_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Over_Vong_Money"),
                 [](const WindowContext &c) { return new TfrmRe_Print_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmHospital_Entry"), [](const WindowContext &c) { return new TfrmHospital_Entry(c); });
}

} // namespace welfare
