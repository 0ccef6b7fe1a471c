#include "app/Startup.h"
#include "claims/medical/ClaimWindows.h"
#include "claims/medical/SummaryWindows.h"
#include "reports/ReportWindows.h"
#include "reports/StatisticsWindows.h"
#include "staff/StaffWindows.h"
#include "ui/WindowRegistry.h"
#include "vouchers/VoucherReportWindows.h"
#include "vouchers/VoucherWindows.h"

namespace welfare {

// Each feature folder registers its own windows.
void RegisterAllWindows(WindowRegistry &registry)
{
    RegisterMedicalClaimWindows(registry);
    RegisterMedicalSummaryWindows(registry);
    RegisterVoucherWindows(registry);
    RegisterStaffWindows(registry);
    RegisterVoucherReportWindows(registry);
    RegisterReportWindows(registry);
    RegisterStatisticsWindows(registry);
}

} // namespace welfare
