#pragma once
namespace welfare {
class WindowRegistry;
// The voucher report windows.
void RegisterVoucherReportWindows(WindowRegistry &registry);
} // namespace welfare
