/*
 * Builds claim numbers and hands them out from the claim counter. TakeClaimNumber draws the next
 * run number for the budget year and faculty. It refuses, with a message, a missing counter row or
 * a run past kLastClaimRunNo, and otherwise formats the number. ClaimNumberRefusal later tells
 * these two refusals apart by peeking at the counter.
 */
#include "claims/core/ClaimNumbering.h"

#include "common/Utility.h"
#include "db/Counters.h"

namespace welfare {

const char16_t kMissingClaimCounterMessage[] =
    u"ไม่พบข้อมูล ในตารางใบเบิก \rเกิดความผิดพลาดในระบบ กรุณาแจ้งผู้ดูแลระบบครับ";

QString ClaimNumber(const QString &factCode, const QString &budYear, long long runNo)
{
    return factCode + budYear + QLatin1Char('/') + ZeroPad(runNo, 7);
}

QString ClaimNumbersExhaustedMessage(const QString &budYear)
{
    return QStringLiteral("เลขที่ใบเบิกของปีงบประมาณ %1 ครบ 7 หลักแล้ว ไม่สามารถออกเลขที่ใบเบิกได้").arg(budYear);
}

TakenClaimNumber TakeClaimNumber(Database &db, const QString &factCode, const QString &budYear)
{
    TakenClaimNumber out;
    const auto runNo = TakeNumber(db, Counter::Claim, {budYear, factCode});
    if (!runNo) {
        out.message = QString::fromUtf16(kMissingClaimCounterMessage);
        return out;
    }
    // A run past kLastClaimRunNo would need an eighth digit and break the fixed seven-digit width,
    // so nothing is handed out.
    if (*runNo > kLastClaimRunNo) {
        out.message = ClaimNumbersExhaustedMessage(budYear);
        return out;
    }
    out.claimNo = ClaimNumber(factCode, budYear, *runNo);
    return out;
}

QString ClaimNumberRefusal(Database &db, const QString &factCode, const QString &budYear)
{
    // If PeekNumber finds the row, the earlier refusal came from a full counter; if it finds no
    // row, the counter row is missing.
    return PeekNumber(db, Counter::Claim, {budYear, factCode}) ? ClaimNumbersExhaustedMessage(budYear)
                                                               : QString::fromUtf16(kMissingClaimCounterMessage);
}

} // namespace welfare
