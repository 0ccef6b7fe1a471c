#include "app/Startup.h"
#include "claims/education/EducationWindows.h"
#include "claims/copay/CoPayWindows.h"
#include "claims/medical/MedicalWindows.h"
#include "claims/core/SummaryGrid.h"
#include "claims/overlimit/OverLimitWindows.h"
#include "flexben/FlexbenWindows.h"
#include "reports/ReportWindows.h"
#include "reports/StaffReportWindows.h"
#include "reports/StatisticsWindows.h"
#include "staff/StaffWindows.h"
#include "ui/WindowRegistry.h"
#include "users/UserWindows.h"
#include "vouchers/VoucherReportWindows.h"
#include "vouchers/VoucherWindows.h"

namespace welfare {

// Each feature folder registers its own windows.
void RegisterAllWindows(WindowRegistry &registry)
{
    RegisterMedicalClaimWindows(registry);
    RegisterEntryFamilyWindows(registry);
    RegisterMedicalSummaryWindows(registry);
    RegisterFamilySummaryWindows(registry);
    RegisterVoucherWindows(registry);
    RegisterStaffWindows(registry);
    RegisterCancelAndEntryWindows(registry);
    RegisterVoucherReportWindows(registry);
    RegisterReportWindows(registry);
    RegisterStatisticsWindows(registry);
    RegisterUserWindows(registry);
    RegisterStaffReportWindows(registry);
    RegisterFlexbenWindows(registry);
}

} // namespace welfare
