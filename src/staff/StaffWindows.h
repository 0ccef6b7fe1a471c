#pragma once
namespace welfare {
class WindowRegistry;
// Employees, family members, resignations and the employee import.
void RegisterStaffWindows(WindowRegistry &registry);
} // namespace welfare
