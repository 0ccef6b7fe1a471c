#pragma once
// The shared database guards itself (PostgreSQL): every user logs in with a
// login role of their own, which is a member of the group roles of their kind
// of user; the groups hold exactly the privileges their windows need. A gate
// role reads the version and notices before anyone logs in. Users are
// administered through functions owned by the schema's owner, which check the
// caller's level themselves. Row-level policies keep the users of a faculty's
// groups to that faculty's rows. The embedded SQLite file has one local user
// and none of this.
#include "db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace welfare {

// Role names. The prefix keeps one welfare database's roles apart from every
// other role on the server: the database name folded to lower-case letters,
// digits and '_', followed by '_' ("FN_Velmora" gives "fn_velmora_").
QString RolePrefixFor(const QString &databaseName);
// The prefix the settings give ("role_prefix" in the URL), or the one the
// database name gives.
QString RolePrefix(const ConnectionSettings &settings);
// The prefix this database's roles were made with (empty before).
QString InstalledRolePrefix(Database &db);
// "<prefix>u_<user name in lower case>"; a name too long for the server
// (63 bytes) is replaced by the first 24 hex digits of its MD5.
QString UserRoleName(const QString &prefix, const QString &username);
QString GateRoleName(const QString &prefix);
QString OwnerRoleName(const QString &prefix);
QString GroupRoleName(const QString &prefix, const QString &kind);

// One group role per kind of user, cut along the menu's role matrix.
struct UserGroup {
    const char *kind;           // "admin", "finance", ... (the role is "<prefix>g_<kind>")
    const char16_t *what;       // for the administrator
    QList<int> levels;          // role levels (T_USER.section) that belong to it
    bool opUnit = false;        // also every user of the "OP" unit, whatever the level
    QStringList menus;          // the top-level menus whose windows the group works in
    // Sees and writes only the rows of the user's own faculty (claims,
    // credit lines, summaries, vouchers, staff and families): every window
    // of its menus works on the user's faculty alone.
    bool ownFaculty = false;
};
const QList<UserGroup> &UserGroups();
// The kinds of group a user of this level and faculty belongs to ("base" first).
QStringList GroupKindsOf(int roleLevel, const QString &factCode);

// Creates or refreshes (inside the caller's transaction, as the owner) the
// gate and group roles, their grants, the user-administration functions, the
// trigger that keeps every T_USER row's login role in step with the row, and
// a login role for every user already stored. PostgreSQL only.
void InstallRoles(Database &db);
// The row-level policies that keep a faculty's users to their faculty's
// rows (part of InstallRoles; on its own for an upgrade that adds them).
void InstallRowSecurity(Database &db);
// No CONNECT or TEMP for PUBLIC on this database (whatever its name or role
// prefix), CONNECT for the gate and the users' groups: on every install,
// upgrade and restore, as the owner.
void GuardDatabaseAccess(Database &db);
// SELECT on the audit tables for the administrators' group, once both exist.
void GrantAuditReading(Database &db);

// The faculty the connected user's rows are confined to, or nothing when
// the user sees every faculty (and always on SQLite).
std::optional<QString> OwnFacultyOnly(Database &db);

// True when the connection may create and upgrade the schema: on PostgreSQL
// when its role owns the welfare tables (or is a superuser), on SQLite always.
bool MayChangeSchema(Database &db);

// The login as a user of the shared database: a connection of the user's own
// login role with the typed password. Why it could not be opened:
enum class UserLoginFailure { None, Refused, Unreachable };
std::unique_ptr<Database> OpenUserConnection(const ConnectionSettings &server, const QString &username,
                                             const QString &password, UserLoginFailure *failure);

// A user's password: its argon2id hash in T_USER and, on PostgreSQL, the
// SCRAM-SHA-256 verifier of the user's login role (computed here, so the
// password itself never reaches the server). An administrator may set any
// user's; a user their own. False when there is no such user.
bool SetUserPassword(Database &db, const QString &username, const QString &password);

// The login role's password alone, for rows the owner writes itself (the
// demo users); nothing on SQLite or before the roles exist.
void GiveRolePassword(Database &db, const QString &username, const QString &password);

// User administration (administrators only; PostgreSQL refuses anyone else
// in the database itself). Each returns false when the user does not exist.
struct NewUser {
    QString username, password, factCode;
    int level = 0;
    QString title, firstName, lastName, position, telNo;
};
void AddUser(Database &db, const NewUser &user);
bool SetUserLevel(Database &db, const QString &username, int level);
bool DisableUser(Database &db, const QString &username);
// A disabled user may log in again (false when the name has no disabled row,
// or has an active one). AddUser refuses a name that exists, active or not.
bool EnableUser(Database &db, const QString &username);
// The user-administration functions again, as this program defines them
// (a migration that changes one of them).
void InstallUserAdministration(Database &db);

// Setting up a new server (welfare-admin server-setup), run by a login that
// may create roles and databases: the owner role (a login that may create
// roles) and the database it owns. Returns what was done, without passwords.
QStringList ServerSetup(Database &server, const ConnectionSettings &target, const QString &prefix,
                        const QString &ownerPassword);
// Then, connected to the new database: the schema made as the owner role
// (by `createSchema`, which brings the gate and group roles), and the gate's
// password set.
QStringList SetUpSchemaAsOwner(Database &db, const QString &prefix, const QString &gatePassword,
                               const std::function<void(Database &)> &createSchema);
void SetGatePassword(Database &db, const QString &password);

// Role-related refusals in Thai.
extern const char16_t kUpgradeNeedsAdminMessage[];
extern const char16_t kNoRoleRightsMessage[];
extern const char16_t kUserExistsMessage[];

} // namespace welfare
