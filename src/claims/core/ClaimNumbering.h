#pragma once
// What the claim entries without a credit line share: the claim number from
// the user's own faculty counter, taken inside the caller's transaction.
#include "common/Session.h"

#include <QString>
#include <optional>

namespace welfare {

class Database;

// "ไม่พบข้อมูล ในตารางใบเบิก " CR "เกิดความผิดพลาดในระบบ กรุณาแจ้งผู้ดูแลระบบครับ"
extern const char16_t kNoClaimCounterMessage[];

struct TakenClaimNumber {
    QString claimNo;   // empty when refused
    QString message;   // why no number was handed out
};

// The next claim number of (User_Fact_Code, Bud_Year). A missing counter row
// or a run number past seven digits hands out nothing; the caller then rolls
// its transaction back.
TakenClaimNumber TakeFacultyClaimNumber(Database &db, const Session &session);

} // namespace welfare
