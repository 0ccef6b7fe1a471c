#pragma once
// Numbered schema changes after the first schema. Each database records the
// numbers it has; the missing ones are applied in ascending order, all in one
// transaction, by `welfare-admin create` and at start-up.
#include "db/Database.h"

#include <QList>
#include <QString>
#include <functional>

namespace welfare {

struct Migration {
    int number;
    const char *what;                       // one line for the administrator
    std::function<void(Database &)> apply;  // may ask db.isPostgres() for the dialect
};

// Every migration the program knows, in ascending order of number.
const QList<Migration> &Migrations();
int LatestMigration();

// The highest migration number recorded in the database (0 when none).
int AppliedMigration(Database &db);

// Applies the missing migrations in one transaction and returns how many were
// applied. A database already past the program's latest number is refused
// with a Thai message (DbError), as the version check refuses a newer
// database.
int ApplyMigrations(Database &db);

// Inside the caller's transaction on PostgreSQL: waits until no other
// connection is creating or upgrading the schema, and holds that turn to the
// commit (SQLite's write transaction already holds the whole file).
void LockSchemaChanges(Database &db);

QString SchemaTooNewMessage(int databaseNumber, int programNumber);

} // namespace welfare
