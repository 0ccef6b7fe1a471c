/*
 * Adds three report windows to the WindowRegistry under their class names, each with a factory
 * that builds a new window from the WindowContext it is given.
 */
#include "reports/ReportWindows.h"
#include "reports/Rep_Berg_Doc_ID.h"
#include "reports/Rep_Flexible_Benifit.h"
#include "reports/Rep_Sum_Doc_Con.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterReportWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRep_Berg_Doc_ID"),
                 [](const WindowContext &c) { return new TfrmRep_Berg_Doc_ID(c); });
    registry.add(QStringLiteral("TfrmRep_Sum_Doc_Con"),
                 [](const WindowContext &c) { return new TfrmRep_Sum_Doc_Con(c); });
    registry.add(QStringLiteral("TfrmRep_Flexible_Benifit"),
                 [](const WindowContext &c) { return new TfrmRep_Flexible_Benifit(c); });
}

} // namespace welfare
