#pragma once
// Start-up checks and the login, without widgets.
#include "common/Session.h"
#include "db/ConnectionSettings.h"

#include <QString>
#include <memory>
#include <optional>

namespace welfare {

class Database;

struct StartupValues {
    QString curDate;    // server date, "dd/mm/yyyy" Buddhist era
    QString budYear;
    QString versionNo;  // first row of T_Version, empty when there is none
    QString notices[3]; // first row of TR_main_msg
};

StartupValues ReadStartupValues(Database &db);

// The message that ends the program when the database belongs to another
// version of it; nothing when the stored version is exactly ours.
std::optional<QString> VersionMismatchMessage(const QString &storedVersion);

extern const char16_t kConnectFailedMessage[]; // "ไม่สามารถติดต่อฐานข้อมูลได้"
extern const char16_t kLoginFailedMessage[];   // "ชื่อหรือรหัสผ่านผิด กรุณาใส่ใหม่"

struct LoginOutcome {
    bool ok = false;
    QString message;  // the refusal text when !ok
    int roleLevel = 0;
    QString factCode, factName, userType, username, fullName;
    // On a shared database: the connection of the user's own login role,
    // which every window of the session works through.
    std::shared_ptr<Database> connection;
    // The same user's login on the reading servers, when they are set and
    // reachable: what the reports read through.
    std::shared_ptr<Database> readingConnection;
};

// Looks the user up among active users; the typed texts are used exactly as
// typed. An empty password is refused, and a user whose row holds no
// password cannot log in until an administrator sets one.
// On SQLite the row's password is checked: a stored argon2id hash or, for
// rows written by hand, the plain text, which is then replaced by its hash.
// On PostgreSQL the server checks it: the login connects as the user's own
// login role with the typed password (a server that cannot be reached gives
// kConnectFailedMessage, any refusal kLoginFailedMessage, never the server's
// text); `db` (the start-up connection) gives the server and database.
// `reading` names the reading connection's servers (see ReadingSettings); the
// user logs in there the same way, and when it cannot be reached the reports
// read through the user's main connection.
LoginOutcome Login(Database &db, const QString &username, const QString &password,
                   const ConnectionSettings *reading = nullptr);

// Inserts this budget year's counter rows that do not exist yet (the
// faculty's claim counters and the year's employee, summary and voucher
// counters). Returns how many rows were inserted.
int SeedYearCounters(Database &db, const QString &budYear, const QString &factCode);

// The login values after a successful login.
Session SessionAfterLogin(const StartupValues &start, const LoginOutcome &login);

// What changed in the logged-in user's own row since the login: nothing,
// the user was disabled, or their level or faculty changed (their menus
// and rights no longer match what the session shows).
enum class AccountChange { None, Disabled, RightsChanged };
AccountChange AccountChangeSince(Database &db, const Session &session);
extern const char16_t kAccountDisabledMessage[];
extern const char16_t kRightsChangedMessage[];

} // namespace welfare
