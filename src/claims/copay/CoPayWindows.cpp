/*
 * Registers the five co-pay windows under their class names, so the registry can create any of
 * them from a name. Each factory builds a new window from the given context with no parent.
 */
#include "claims/copay/CoPayWindows.h"

#include "claims/copay/Co_Pay_Entry.h"
#include "claims/copay/Cancel_Berg_COP.h"
#include "claims/copay/Re_Print_Berg_Cop.h"
#include "claims/copay/Rep_COP_Sent_Hq.h"
#include "claims/copay/Re_Print_Doc_Cop.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterCoPayWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmCo_Pay_Entry"), [](const WindowContext &c) { return new TfrmCo_Pay_Entry(c); });
    registry.add(QStringLiteral("TfrmCancel_Berg_COP"), [](const WindowContext &c) { return new TfrmCancel_Berg_COP(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Berg_Cop"), [](const WindowContext &c) { return new TfrmRe_Print_Berg_Cop(c); });
    registry.add(QStringLiteral("TfrmRep_COP_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_COP_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Doc_Cop"), [](const WindowContext &c) { return new TfrmRe_Print_Doc_Cop(c); });
}

} // namespace welfare
