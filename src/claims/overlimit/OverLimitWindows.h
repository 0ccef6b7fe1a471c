#pragma once
// The over-limit family's windows, by class name.
namespace welfare {
class WindowRegistry;
void RegisterOverLimitWindows(WindowRegistry &registry);
} // namespace welfare
