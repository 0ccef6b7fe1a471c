#pragma once
namespace welfare {

class WindowRegistry;

// The payment-voucher windows: summarisation, reprint, cancellation and the
// two document-number windows.
void RegisterVoucherWindows(WindowRegistry &registry);

} // namespace welfare
