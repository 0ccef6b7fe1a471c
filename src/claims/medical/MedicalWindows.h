#pragma once
// The medical claim entry, reprint and cancellation windows, by class name.
namespace welfare {
class WindowRegistry;
void RegisterMedicalClaimWindows(WindowRegistry &registry);
} // namespace welfare
