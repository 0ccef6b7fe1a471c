#pragma once
#include "db/Database.h"

namespace welfare {

constexpr const char *kProgramVersion = "22.00";

// Creates every table, key and index and the reference rows. Running it on a
// database that already has them changes nothing.
void CreateSchema(Database &db);

// True when the welfare tables exist (the version table is the marker).
bool SchemaExists(Database &db);

} // namespace welfare
