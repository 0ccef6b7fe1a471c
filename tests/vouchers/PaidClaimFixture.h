#pragma once
// One employee's claims through the whole cycle: one sent in a summary that
// a voucher pays, one left open.
#include "TestDatabase.h"
#include "../claims/medical/tst_medical_entry_fixture.h"
#include "app/LoginService.h"
#include "claims/core/ControlSummaryService.h"
#include "vouchers/VoucherService.h"

#include <functional>

namespace welfare::test {

struct PaidClaimWork {
    ClaimEmployee employee;
    QString sentClaim, openClaim, summaryId, voucherNo;
};

// `beforeSending` runs once both claims are saved (e.g. to cancel the open one).
inline PaidClaimWork DoPaidClaimWork(TestDatabase &t, const std::function<void(const PaidClaimWork &)> &beforeSending = {})
{
    Database &db = t.db();
    OwnerOf(db).exec("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ('HQ', 'กองคลัง')");
    PaidClaimWork w;
    w.employee = AddEmployee(db, "HQ2560/000001", "2", "12");
    AddCreditLine(db, w.employee.hqId, "2567", 20000, 0, 0);
    SeedYearCounters(db, "2567", "12");
    const Session clerk = ClerkSession("12");
    w.sentClaim = SaveMedicalClaim(db, clerk, Draft(w.employee, "2567", "0:1000")).claimNo;
    w.openClaim = SaveMedicalClaim(db, clerk, Draft(w.employee, "2567", "0:500")).claimNo;
    if (beforeSending)
        beforeSending(w);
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

} // namespace welfare::test
