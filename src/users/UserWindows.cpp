/*
 * Registers the user list and letters window, the user form and the audit trail with the registry,
 * each under its class name, with a factory that builds a new window from the context it is given.
 */
#include "users/UserWindows.h"
#include "ui/WindowRegistry.h"
#include "users/Audit_Trail.h"
#include "users/New_User.h"
#include "users/Print_User.h"

namespace welfare {

void RegisterUserWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmPrint_User"), [](const WindowContext &c) { return new TfrmPrint_User(c); });
    registry.add(QStringLiteral("TfrmNew_User"), [](const WindowContext &c) { return new TfrmNew_User(c); });
    registry.add(QStringLiteral("TfrmAudit_Trail"), [](const WindowContext &c) { return new TfrmAudit_Trail(c); });
}

} // namespace welfare
