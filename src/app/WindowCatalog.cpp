/*
 * Fills the window registry with every window class, one feature folder after another, and then
 * sets the access rule the launcher applies to each window it is asked to open. That rule is the
 * menu's own visibility rule, so a window hidden from a user's menus is refused however it is
 * requested.
 */
#include "app/Startup.h"
#include "app/MenuTree.h"
#include "claims/copay/CoPayWindows.h"
#include "claims/core/Cancel_Sent_HQ_Doc.h"
#include "claims/education/EducationWindows.h"
#include "claims/inpatient/InPatientWindows.h"
#include "claims/medical/MedicalWindows.h"
#include "claims/otherwelfare/OtherWelfareWindows.h"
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
    RegisterMedicalWindows(registry);
    RegisterEducationWindows(registry);
    RegisterCoPayWindows(registry);
    RegisterOtherWelfareWindows(registry);
    RegisterOverLimitWindows(registry);
    RegisterInPatientWindows(registry);
    RegisterSummaryWithdrawalWindow(registry);
    RegisterVoucherWindows(registry);
    RegisterStaffWindows(registry);
    RegisterVoucherReportWindows(registry);
    RegisterReportWindows(registry);
    RegisterStatisticsWindows(registry);
    RegisterUserWindows(registry);
    RegisterStaffReportWindows(registry);
    RegisterFlexbenWindows(registry);
    // The menu hides what a level may not use; the launcher refuses it too.
    registry.setAccess([](const QString &className, const Session &session) {
        // Reads the logged-in session's role level and unit code. The rule returns false unless
        // some menu item that opens the class sits under a top-level menu visible to that session,
        // so a class no menu item opens is refused.
        return WindowAllowed(className, session.roleLevel, session.userFactCode);
    });
}

} // namespace welfare
