#pragma once
// Backup and restore of a whole welfare database, while clerks work.
// SQLite: the engine's online backup of the live file, one consistent copy.
// PostgreSQL: pg_dump in its custom format (one snapshot of the database) and
// pg_restore; the server password goes to the tools through their
// environment, never on a command line.
#include "db/ConnectionSettings.h"

#include <QString>
#include <QStringList>

namespace welfare {

class Database;

// Writes a consistent copy of the database to `file` (readable by its owner
// only). Throws DbError.
void BackupDatabase(Database &db, const QString &file);

struct RestoreOptions {
    bool force = false; // overwrite a database that already holds the welfare tables
};

struct RestoreReport {
    int backupMigration = 0;   // the schema number the backup was taken at
    int upgradedBy = 0;        // migrations applied after the restore
    QStringList checks;        // what was checked at the end, one line each
};

// Restores `file` into the database `target` names. Refuses, changing
// nothing, when the target already holds the welfare tables (unless forced)
// or when the backup comes from a newer program; a backup from an older one
// is brought up to this program's schema. Ends with the engine's integrity
// check where it has one. Throws DbError.
RestoreReport RestoreDatabase(const ConnectionSettings &target, const QString &file,
                              const RestoreOptions &options = {});

// The refusal when the target holds data and the restore was not forced.
QString RestoreWouldOverwriteMessage(const QString &where);

} // namespace welfare
