#pragma once
namespace welfare {
class WindowRegistry;
// The flexible-benefit load window.
void RegisterFlexbenWindows(WindowRegistry &registry);
} // namespace welfare
