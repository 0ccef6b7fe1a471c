#pragma once
// What the database enforces, as one text a reviewer reads: tables with
// their keys, grants by group and column, row policies, triggers and the
// definer functions' heads (PostgreSQL); tables, keys and triggers
// (SQLite). Role names are written with "<p>" for this database's prefix, so
// that a snapshot of any install compares with the one kept in the
// repository.
#include "db/Database.h"

#include <QString>

namespace welfare {

QString GuardSnapshot(Database &db);

} // namespace welfare
