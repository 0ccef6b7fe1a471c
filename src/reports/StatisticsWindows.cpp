/*
 * Adds six entries to the window registry. Each maps a window class name to a lambda that builds
 * that class with new from the WindowContext passed in, so the registry can create any of these
 * windows from the name string alone.
 */
#include "reports/StatisticsWindows.h"
#include "reports/Q_Hospital.h"
#include "reports/Query_Health.h"
#include "reports/Rep_Berg_Heal_Type.h"
#include "reports/Rep_Fact_H_Type.h"
#include "reports/Rep_Fact_Sent_Hq.h"
#include "reports/Rep_MY_Sent_Hq.h"
#include "ui/WindowRegistry.h"

namespace welfare {

// The name strings are the keys the registry is asked for later, so each must match the class it
// builds exactly.
void RegisterStatisticsWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRep_Fact_H_Type"), [](const WindowContext &c) { return new TfrmRep_Fact_H_Type(c); });
    registry.add(QStringLiteral("TfrmRep_Berg_Heal_Type"),
                 [](const WindowContext &c) { return new TfrmRep_Berg_Heal_Type(c); });
    registry.add(QStringLiteral("TfrmRep_Fact_Sent_Hq"),
                 [](const WindowContext &c) { return new TfrmRep_Fact_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmQ_Hospital"), [](const WindowContext &c) { return new TfrmQ_Hospital(c); });
    registry.add(QStringLiteral("TfrmQuery_Health"), [](const WindowContext &c) { return new TfrmQuery_Health(c); });
    registry.add(QStringLiteral("TfrmRep_MY_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_MY_Sent_Hq(c); });
}

} // namespace welfare
