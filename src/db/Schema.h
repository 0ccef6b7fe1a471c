#pragma once
#include "db/Database.h"

#include <optional>

namespace welfare {

constexpr const char *kProgramVersion = "22.00";

// Creates every table, key and index and the reference rows. Running it on a
// database that already has them changes nothing.
void CreateSchema(Database &db);

// True when the welfare tables exist (the version table is the marker).
bool SchemaExists(Database &db);
// Whether the database has the table (named in any case); read only, so a
// user's login may ask it too.
bool HasTable(Database &db, const QString &table);

// A column of a welfare table as the schema spells it, named in any case
// (the audit trail keeps lower-case names), and whether it holds money.
struct SchemaColumn {
    QString name;
    bool money = false;
};
std::optional<SchemaColumn> FindSchemaColumn(const QString &table, const QString &column);
// Every column of a welfare table, as the schema spells them.
QStringList SchemaColumnNames(const QString &table);

} // namespace welfare
