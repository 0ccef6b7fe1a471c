#pragma once
// The in-patient family's windows of the hospital menu, by class name.
namespace welfare {
class WindowRegistry;
void RegisterInPatientWindows(WindowRegistry &registry);
} // namespace welfare
