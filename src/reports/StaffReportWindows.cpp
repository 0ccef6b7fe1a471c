/*
 * Adds five entries to the window registry. Each pairs a class-name string with a lambda that
 * builds that window class with new from the WindowContext it is handed, so the registry can
 * create each of these windows from its name alone.
 */
#include "reports/StaffReportWindows.h"
#include "reports/Query_Edu_Son.h"
#include "reports/Rep_Edu_Son.h"
#include "reports/Rep_Emp_Folk.h"
#include "reports/Rep_Emp_Histry.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterStaffReportWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRep_Emp_Histry"), [](const WindowContext &c) { return new TfrmRep_Emp_Histry(c); });
    registry.add(QStringLiteral("TfrmQuery_Emp_Histry"),
                 [](const WindowContext &c) { return new TfrmQuery_Emp_Histry(c); });
    registry.add(QStringLiteral("TfrmRep_Emp_Folk"), [](const WindowContext &c) { return new TfrmRep_Emp_Folk(c); });
    registry.add(QStringLiteral("TfrmQuery_Edu_Son"), [](const WindowContext &c) { return new TfrmQuery_Edu_Son(c); });
    registry.add(QStringLiteral("TfrmRep_Edu_Son"), [](const WindowContext &c) { return new TfrmRep_Edu_Son(c); });
}

} // namespace welfare
