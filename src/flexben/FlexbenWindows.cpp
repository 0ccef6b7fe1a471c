/*
 * Registers the flexible-benefit load window under the name TfrmUpdate_Flexible_Benefit, building
 * a new one for each window context asked for.
 */
#include "flexben/FlexbenWindows.h"
#include "flexben/Update_Flexible_Benefit.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterFlexbenWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmUpdate_Flexible_Benefit"),
                 [](const WindowContext &c) { return new TfrmUpdate_Flexible_Benefit(c); });
}

} // namespace welfare
