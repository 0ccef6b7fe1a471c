#pragma once
// The co-pay, over-limit and in-patient entry windows and their claim
// reprints, by class name.
namespace welfare {
class WindowRegistry;
void RegisterEntryFamilyWindows(WindowRegistry &registry);
} // namespace welfare
