#pragma once
// A claim's life through the program's own services, as the audit trail
// records it: two claims of one employee saved, the second cancelled, the
// first sent in a summary and paid in a voucher.
#include "PaidClaimFixture.h"
#include "app/LoginService.h"
#include "claims/core/ClaimCancelService.h"
#include "claims/medical/MedicalClaimService.h"
#include "db/AuditTrail.h"
#include "db/Roles.h"

namespace welfare::test {

struct ClaimLife {
    QString sentClaim, cancelledClaim, summaryId, voucherNo;
    ClaimEmployee employee;
};

inline ClaimLife LiveClaims(TestDatabase &t)
{
    // The embedded file learns its user at login (a server knows the login).
    t.db().setAuditUser(QLatin1String(kTestUser));
    const PaidClaimWork paid = DoPaidClaimWork(t, [&](const PaidClaimWork &w) {
        if (!CancelClaim(t.db(), MedicalCancelFamily(), w.openClaim).cancelled)
            qFatal("claim not cancelled");
    });
    // Commits in quick succession wait to be chained by a later one.
    ChainAuditNow(OwnerOf(t.db()));
    return {paid.sentClaim, paid.openClaim, paid.summaryId, paid.voucherNo, paid.employee};
}

// The own login of a clerk (level 3) of faculty 12 on the shared database.
inline std::unique_ptr<Database> ClerkLogin(TestDatabase &t)
{
    NewUser clerk;
    clerk.username = "nida";
    clerk.level = 3;
    clerk.factCode = "12";
    clerk.password = "nida-pw";
    AddUser(t.owner(), clerk);
    UserLoginFailure failure = UserLoginFailure::None;
    return OpenUserConnection(t.owner().settings(), "nida", "nida-pw", &failure);
}

} // namespace welfare::test
