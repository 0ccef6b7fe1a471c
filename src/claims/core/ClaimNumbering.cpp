#include "claims/core/ClaimNumbering.h"

#include "claims/core/ClaimChecks.h"
#include "db/Counters.h"

namespace welfare {

const char16_t kNoClaimCounterMessage[] =
    u"ไม่พบข้อมูล ในตารางใบเบิก \rเกิดความผิดพลาดในระบบ กรุณาแจ้งผู้ดูแลระบบครับ";

namespace {
constexpr long long kLastRunNo = 9999999; // seven digits
}

TakenClaimNumber TakeFacultyClaimNumber(Database &db, const Session &session)
{
    TakenClaimNumber out;
    const auto runNo = TakeNumber(db, Counter::Claim, {session.budYear, session.userFactCode});
    if (!runNo) {
        out.message = QString::fromUtf16(kNoClaimCounterMessage);
        return out;
    }
    if (*runNo > kLastRunNo) {
        out.message = QStringLiteral("เลขที่ใบเบิกของปีงบประมาณ %1 ครบ 7 หลักแล้ว ไม่สามารถออกเลขที่ใบเบิกได้").arg(session.budYear);
        return out;
    }
    out.claimNo = ClaimNumber(session.userFactCode, session.budYear, *runNo);
    return out;
}

} // namespace welfare
