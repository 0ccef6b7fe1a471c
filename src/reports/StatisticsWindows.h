#pragma once
// Registers the balance, history and statistics windows.
namespace welfare {
class WindowRegistry;
void RegisterStatisticsWindows(WindowRegistry &registry);
}
