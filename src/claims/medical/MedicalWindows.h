#pragma once
// The medical family's windows, by class name.
namespace welfare {
class WindowRegistry;
void RegisterMedicalWindows(WindowRegistry &registry);
} // namespace welfare
