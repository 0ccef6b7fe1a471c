#pragma once
// The summary windows of the education, co-pay, other-welfare, over-limit
// and in-patient families.

namespace welfare {

class WindowRegistry;

void RegisterFamilySummaryWindows(WindowRegistry &registry);

} // namespace welfare
