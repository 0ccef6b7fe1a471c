#include "claims/medical/MedicalWindows.h"

#include "claims/core/ClaimCancelWindow.h"
#include "claims/medical/Entry_Health.h"
#include "claims/core/ClaimReprintWindow.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterMedicalClaimWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmEntry_Health"), [](const WindowContext &c) { return new TfrmEntry_Health(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Berg_HL"), [](const WindowContext &c) { return new TfrmRe_Print_Berg_HL(c); });
    registry.add(QStringLiteral("TfrmCancel_Berg"), [](const WindowContext &c) { return new TfrmCancel_Berg(c); });
}

} // namespace welfare
