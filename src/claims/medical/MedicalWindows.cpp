/*
 * Registers the five medical windows, each keyed by a string equal to its class name. Each is
 * built by a lambda from the WindowContext the registry passes in. Every window is created with no
 * Qt parent, so whoever calls a factory takes charge of the returned window.
 */
#include "claims/medical/MedicalWindows.h"

#include "claims/medical/Cancel_Berg.h"
#include "claims/medical/Entry_Health.h"
#include "claims/medical/Re_Print_Berg_HL.h"
#include "claims/medical/Re_Print_Docontrol.h"
#include "claims/medical/Sum_Berg_FC.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterMedicalWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmEntry_Health"), [](const WindowContext &c) { return new TfrmEntry_Health(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Berg_HL"), [](const WindowContext &c) { return new TfrmRe_Print_Berg_HL(c); });
    registry.add(QStringLiteral("TfrmCancel_Berg"), [](const WindowContext &c) { return new TfrmCancel_Berg(c); });
    registry.add(QStringLiteral("TfrmSum_Berg_FC"), [](const WindowContext &c) { return new TfrmSum_Berg_FC(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Docontrol"),
                 [](const WindowContext &c) { return new TfrmRe_Print_Docontrol(c); });
}

} // namespace welfare
