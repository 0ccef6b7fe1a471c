#pragma once
// The other-welfare family's windows, by class name.
namespace welfare {
class WindowRegistry;
void RegisterOtherWelfareWindows(WindowRegistry &registry);
} // namespace welfare
