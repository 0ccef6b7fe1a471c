#pragma once

namespace welfare {

class WindowRegistry;

// The user list and letters, and the user form.
void RegisterUserWindows(WindowRegistry &registry);

} // namespace welfare
