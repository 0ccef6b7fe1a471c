/*
 * Registers the four education windows with the window registry under their class names. Each
 * factory builds a new window from the WindowContext it is given.
 */
#include "claims/education/EducationWindows.h"

#include "claims/education/Entry_Son_Stu.h"
#include "claims/education/Cancel_Son_Stu.h"
#include "claims/education/Rep_Edu_Sent_Hq.h"
#include "claims/education/Re_Print_Doc_Edu.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterEducationWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmEntry_Son_Stu"), [](const WindowContext &c) { return new TfrmEntry_Son_Stu(c); });
    registry.add(QStringLiteral("TfrmCancel_Son_Stu"), [](const WindowContext &c) { return new TfrmCancel_Son_Stu(c); });
    registry.add(QStringLiteral("TfrmRep_Edu_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_Edu_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Doc_Edu"), [](const WindowContext &c) { return new TfrmRe_Print_Doc_Edu(c); });
}

} // namespace welfare
