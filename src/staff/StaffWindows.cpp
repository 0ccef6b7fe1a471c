/*
 * Registers the four staff windows under their class names. Each registry entry is a factory that
 * builds a new window from the WindowContext it is given, with no parent.
 */
#include "staff/StaffWindows.h"
#include "staff/Add_Edit_Emp_His.h"
#include "staff/Emp_Exit.h"
#include "staff/Emp_Histry.h"
#include "staff/Imp_Emp_Histry_Excel.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterStaffWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmAdd_Edit_Emp_His"),
                 [](const WindowContext &c) { return new TfrmAdd_Edit_Emp_His(c); });
    registry.add(QStringLiteral("TfrmEmp_Histry"), [](const WindowContext &c) { return new TfrmEmp_Histry(c); });
    registry.add(QStringLiteral("TfrmEmp_Exit"), [](const WindowContext &c) { return new TfrmEmp_Exit(c); });
    registry.add(QStringLiteral("TfrmImp_Emp_Histry_Excel"),
                 [](const WindowContext &c) { return new TfrmImp_Emp_Histry_Excel(c); });
}

} // namespace welfare
