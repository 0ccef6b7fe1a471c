#pragma once
// The co-pay family's windows, by class name.
namespace welfare {
class WindowRegistry;
void RegisterCoPayWindows(WindowRegistry &registry);
} // namespace welfare
