#pragma once
// The numbering tables. Each row holds the next number to hand out; numbers
// are taken with one atomic statement inside the caller's transaction, so two
// workstations never receive the same number.
#include "db/Database.h"

#include <optional>

namespace welfare {

enum class Counter {
    Employee,       // T_Emp_RunNo (Emp_Year)
    Claim,          // T_Berg_Runno (Fact_Code, Berg_Year)
    EducationClaim, // T_Berg_Edu_Runno (Fact_Code, Berg_Year)
    Summary,        // T_Sent_HQ_RunNo (Sent_Year)
    Voucher,        // T_PVR_Runno (Sent_Year)
};

struct CounterKey {
    QString year;
    QString factCode; // only for the per-faculty counters
};

// Inserts the row with Run_No 1 when it is missing; returns true when it did.
bool SeedCounter(Database &db, Counter counter, const CounterKey &key);

// Hands out the row's number and advances it; nothing when the row is missing.
std::optional<long long> TakeNumber(Database &db, Counter counter, const CounterKey &key);

// As TakeNumber, creating a missing row (run number 1) first.
long long TakeNumberCreating(Database &db, Counter counter, const CounterKey &key);

// Hands out `count` consecutive numbers in one statement (a load of many
// new rows); returns the first. Nothing when the row is missing.
std::optional<long long> TakeNumbers(Database &db, Counter counter, const CounterKey &key, long long count);

// The number the row would hand out next, or nothing (for display and tests).
std::optional<long long> PeekNumber(Database &db, Counter counter, const CounterKey &key);

} // namespace welfare
