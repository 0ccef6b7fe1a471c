#pragma once
// Running totals of the claims per entry month, entry year, the claimant's
// present faculty, patient kind and claim status, kept by the database
// itself (triggers on the claims and on the staff), so the statistics over
// a million claims read a few thousand rows instead. Every writer, in the
// program or not, keeps them right.
//
// T_Claim_Month_Total holds one row per key with the number of claims, the
// number of them with an employee ID (COUNT(HQ_ID)) and the sum of their
// payable amounts in whole satang. A key part the claim does not have (no
// entry date, no employee row, no kind, no status) is stored as NoKey(),
// a control character no text bound by the program can contain; readers
// give it back as an empty, missing value.
#include "db/Database.h"

namespace welfare {

// The stored stand-in for a missing key part, and the same as an SQL
// expression (bound text cannot carry it: control characters are stripped).
QString NoKey();
QString NoKeySql(const Database &db);

// Creates the table and its triggers and counts the claims already stored.
void CreateClaimTotals(Database &db);

// Counts every claim again from scratch (after a bulk load, or to repair).
void RecountClaimTotals(Database &db);
// The totals as the claims give them now: a SELECT of the table's columns.
QString CountedClaimTotals(const Database &db);

// A bulk load of claims or staff: the triggers are set aside inside the
// caller's transaction and the totals counted once in finish(), which must
// run before the commit (a rollback brings the triggers back with it).
class DeferredClaimTotals {
public:
    explicit DeferredClaimTotals(Database &db);
    void finish();

private:
    Database &m_db;
    bool m_open = true;
};

} // namespace welfare
