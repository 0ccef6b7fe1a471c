#include "app/Startup.h"
#include "claims/families/EntryFamilyWindows.h"
#include "claims/medical/ClaimWindows.h"
#include "claims/medical/SummaryWindows.h"
#include "staff/StaffWindows.h"
#include "ui/WindowRegistry.h"
#include "vouchers/VoucherWindows.h"

namespace welfare {

// Each feature folder registers its own windows.
void RegisterAllWindows(WindowRegistry &registry)
{
    RegisterMedicalClaimWindows(registry);
    RegisterEntryFamilyWindows(registry);
    RegisterMedicalSummaryWindows(registry);
    RegisterVoucherWindows(registry);
    RegisterStaffWindows(registry);
}

} // namespace welfare
