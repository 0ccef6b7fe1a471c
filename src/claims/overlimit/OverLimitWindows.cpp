/*
 * Registers the five over-limit windows with the registry, each keyed by its class name and built
 * by a lambda from the window context it is given.
 */
#include "claims/overlimit/OverLimitWindows.h"

#include "claims/overlimit/Entry_Health_Over_Vong_Money.h"
#include "claims/overlimit/Cancel_Berg_Over_Vong_Money.h"
#include "claims/overlimit/Re_Print_Over_Vong_Money.h"
#include "claims/overlimit/Sum_Berg_Over_Vong_Money.h"
#include "claims/overlimit/Re_Print_Sum_Over_Vong_Money.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterOverLimitWindows(WindowRegistry &registry)
{
    // Each lambda builds the window with the default null parent, leaving its placement to whoever
    // calls the factory.
    registry.add(QStringLiteral("TfrmEntry_Health_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmEntry_Health_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmCancel_Berg_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmCancel_Berg_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmRe_Print_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmSum_Berg_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmSum_Berg_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Sum_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmRe_Print_Sum_Over_Vong_Money(c); });
}

} // namespace welfare
