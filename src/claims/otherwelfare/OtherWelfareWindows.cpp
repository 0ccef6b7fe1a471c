/*
 * Registers the four other-welfare windows with the window registry, each under its class name,
 * with a factory that builds the window from the window context it is given.
 */
#include "claims/otherwelfare/OtherWelfareWindows.h"

#include "claims/otherwelfare/Entry_Other_Health.h"
#include "claims/otherwelfare/Cancel_Other_Health.h"
#include "claims/otherwelfare/Rep_Oth_Sent_Hq.h"
#include "claims/otherwelfare/Re_Print_Doc_Oth.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterOtherWelfareWindows(WindowRegistry &registry)
{
    // Each key is the class name written as text, so renaming a class does not change its key
    // unless it is also edited here.
    registry.add(QStringLiteral("TfrmEntry_Other_Health"), [](const WindowContext &c) { return new TfrmEntry_Other_Health(c); });
    registry.add(QStringLiteral("TfrmCancel_Other_Health"), [](const WindowContext &c) { return new TfrmCancel_Other_Health(c); });
    registry.add(QStringLiteral("TfrmRep_Oth_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_Oth_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Doc_Oth"), [](const WindowContext &c) { return new TfrmRe_Print_Doc_Oth(c); });
}

} // namespace welfare
