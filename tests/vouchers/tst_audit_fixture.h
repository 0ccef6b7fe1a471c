#pragma once
// A claim's life through the program's own services, as the audit trail
// records it: two claims of one employee saved, the second cancelled, the
// first sent in a summary and paid in a voucher.
#include "../claims/medical/tst_medical_entry_fixture.h"
#include "app/LoginService.h"
#include "claims/core/ClaimCancelService.h"
#include "claims/core/ControlSummaryService.h"
#include "claims/medical/MedicalClaimService.h"
#include "db/Roles.h"
#include "vouchers/VoucherService.h"

namespace welfare::test {

struct ClaimLife {
    QString sentClaim, cancelledClaim, summaryId, voucherNo;
    ClaimEmployee employee;
};

inline ClaimLife LiveClaims(TestDatabase &t)
{
    Database &db = t.db();
    // The embedded file learns its user at login (a server knows the login).
    db.setAuditUser(QLatin1String(kTestUser));
    OwnerOf(db).exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('HQ', 'กองคลัง')");
    const ClaimEmployee e = AddEmployee(db, "HQ2560/000001", "2", "12");
    AddCreditLine(db, e.hqId, "2567", 20000, 0, 0);
    SeedYearCounters(db, "2567", "12");
    ClaimLife w;
    w.employee = e;
    const Session clerk = ClerkSession("12");
    w.sentClaim = SaveMedicalClaim(db, clerk, Draft(e, "2567", "0:1000")).claimNo;
    w.cancelledClaim = SaveMedicalClaim(db, clerk, Draft(e, "2567", "0:500")).claimNo;
    if (!CancelClaim(db, MedicalCancelFamily(), w.cancelledClaim).cancelled)
        qFatal("claim not cancelled");
    w.summaryId = SendSummary(db, MedicalSummaryFamily(), clerk, "12", {w.sentClaim}).summaryId;
    Session central = ClerkSession("HQ");
    central.entryMode = "HQ";
    VoucherRequest request;
    request.factCode = "12";
    request.summaryIds = {w.summaryId};
    request.payee = "คณะวิทยาศาสตร์";
    w.voucherNo = MakeVoucher(db, central, request).pvrNo;
    return w;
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
