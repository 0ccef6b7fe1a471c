#pragma once
// The education family's windows, by class name.
namespace welfare {
class WindowRegistry;
void RegisterEducationWindows(WindowRegistry &registry);
} // namespace welfare
