#pragma once
// The education and other-welfare entry windows and every family's
// cancellation window, by class name.
namespace welfare {
class WindowRegistry;
void RegisterCancelAndEntryWindows(WindowRegistry &registry);
} // namespace welfare
