#pragma once
namespace welfare {
class WindowRegistry;
// The staff and family lists and the education enquiries.
void RegisterStaffReportWindows(WindowRegistry &registry);
} // namespace welfare
