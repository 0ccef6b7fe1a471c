#include "claims/education/EducationWindows.h"

#include "claims/copay/Cancel_Berg_COP.h"
#include "claims/overlimit/Cancel_Berg_Over_Vong_Money.h"
#include "claims/otherwelfare/Cancel_Other_Health.h"
#include "claims/education/Cancel_Son_Stu.h"
#include "claims/otherwelfare/Entry_Other_Health.h"
#include "claims/education/Entry_Son_Stu.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterCancelAndEntryWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmEntry_Son_Stu"), [](const WindowContext &c) { return new TfrmEntry_Son_Stu(c); });
    registry.add(QStringLiteral("TfrmEntry_Other_Health"),
                 [](const WindowContext &c) { return new TfrmEntry_Other_Health(c); });
    registry.add(QStringLiteral("TfrmCancel_Son_Stu"), [](const WindowContext &c) { return new TfrmCancel_Son_Stu(c); });
    registry.add(QStringLiteral("TfrmCancel_Berg_COP"), [](const WindowContext &c) { return new TfrmCancel_Berg_COP(c); });
    registry.add(QStringLiteral("TfrmCancel_Other_Health"),
                 [](const WindowContext &c) { return new TfrmCancel_Other_Health(c); });
    registry.add(QStringLiteral("TfrmCancel_Berg_Over_Vong_Money"),
                 [](const WindowContext &c) { return new TfrmCancel_Berg_Over_Vong_Money(c); });
}

} // namespace welfare
