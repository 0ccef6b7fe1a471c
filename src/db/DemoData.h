#pragma once
#include "db/Database.h"
#include "db/Roles.h"

namespace welfare {

struct DemoUser {
    const char *username;
    int level;
    const char *factCode;
    bool active;
};
// The demo logins; every one has the password kDemoPassword.
extern const DemoUser kDemoUsers[];
extern const int kDemoUserCount;
constexpr const char *kDemoPassword = "1234";

// Faculties, one user per role level, and staff of all three health-right
// types with their families. Loading twice adds nothing.
void LoadDemoData(Database &db);

// Adds `count` active employees, each with their own family row, for
// benchmarks: given and family names drawn from a few thousand distinct Thai
// names with a skewed frequency, spread over twenty faculties of unequal
// size (added to T_Fact when missing). Loaded in bulk in one transaction.
// Deterministic for a given seed. Returns the number of rows added.
int GenerateEmployees(Database &db, int count, unsigned seed = 1);

// The distinct names the generator draws from.
QStringList GeneratedGivenNames();
QStringList GeneratedFamilyNames();


} // namespace welfare
