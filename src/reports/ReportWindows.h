#pragma once
namespace welfare {
class WindowRegistry;
// The registers and the flexible-benefit applicant report.
void RegisterReportWindows(WindowRegistry &registry);
} // namespace welfare
