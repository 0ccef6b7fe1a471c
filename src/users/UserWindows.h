#pragma once

namespace welfare {

class WindowRegistry;

// The user list and letters, the user form and the audit trail.
void RegisterUserWindows(WindowRegistry &registry);

} // namespace welfare
