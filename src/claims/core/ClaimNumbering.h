#pragma once
// Claim numbers: faculty + budget year + "/" + seven-digit run number, taken
// from the faculty's row of T_Berg_RunNo inside the caller's transaction.
// Every claim family numbers its claims through here.
#include "common/Session.h"

#include <QString>

namespace welfare {

class Database;

// "ไม่พบข้อมูล ในตารางใบเบิก " CR "เกิดความผิดพลาดในระบบ กรุณาแจ้งผู้ดูแลระบบครับ"
extern const char16_t kMissingClaimCounterMessage[];

QString ClaimNumber(const QString &factCode, const QString &budYear, long long runNo);

// The refusal when a run number would pass seven digits.
QString ClaimNumbersExhaustedMessage(const QString &budYear);

// The highest run number a claim may carry.
constexpr long long kLastClaimRunNo = 9999999;

struct TakenClaimNumber {
    QString claimNo;   // empty when refused
    QString message;   // why no number was handed out
};

// The next claim number of (factCode, budYear). A missing counter row or a
// run number past seven digits hands out nothing; the caller then rolls its
// transaction back.
TakenClaimNumber TakeClaimNumber(Database &db, const QString &factCode, const QString &budYear);

// Why a save that took no number was refused: the row is there but full, or
// it is missing.
QString ClaimNumberRefusal(Database &db, const QString &factCode, const QString &budYear);

} // namespace welfare
