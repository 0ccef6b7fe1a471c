#include "claims/overlimit/OverLimitWindows.h"

#include "claims/copay/Re_Print_Doc_Cop.h"
#include "claims/education/Re_Print_Doc_Edu.h"
#include "claims/otherwelfare/Re_Print_Doc_Oth.h"
#include "claims/overlimit/Re_Print_Sum_Over_Vong_Money.h"
#include "claims/copay/Rep_COP_Sent_Hq.h"
#include "claims/education/Rep_Edu_Sent_Hq.h"
#include "claims/otherwelfare/Rep_Oth_Sent_Hq.h"
#include "claims/overlimit/Sum_Berg_Over_Vong_Money.h"
#include "claims/inpatient/Sum_Hospital.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterFamilySummaryWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmRep_Edu_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_Edu_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Doc_Edu"), [](const WindowContext &c) { return new TfrmRe_Print_Doc_Edu(c); });
    registry.add(QStringLiteral("TfrmRep_COP_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_COP_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Doc_Cop"), [](const WindowContext &c) { return new TfrmRe_Print_Doc_Cop(c); });
    registry.add(QStringLiteral("TfrmRep_Oth_Sent_Hq"), [](const WindowContext &c) { return new TfrmRep_Oth_Sent_Hq(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Doc_Oth"), [](const WindowContext &c) { return new TfrmRe_Print_Doc_Oth(c); });
    registry.add(QStringLiteral("TfrmSum_Berg_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmSum_Berg_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmRe_Print_Sum_Over_Vong_Money"), [](const WindowContext &c) { return new TfrmRe_Print_Sum_Over_Vong_Money(c); });
    registry.add(QStringLiteral("TfrmSum_Hospital"), [](const WindowContext &c) { return new TfrmSum_Hospital(c); });
}

} // namespace welfare
