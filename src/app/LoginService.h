#pragma once
// Start-up checks and the login, without widgets.
#include "common/Session.h"

#include <QString>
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
};

// Looks the user up among active users; the typed texts are used exactly as
// typed. A stored argon2id hash or, for rows written by hand, the plain text
// is accepted; a plain text that let the user in is replaced by its hash. An empty password is refused, and a user whose row holds no
// password cannot log in until an administrator sets one.
LoginOutcome Login(Database &db, const QString &username, const QString &password);

// Inserts this budget year's counter rows that do not exist yet (the
// faculty's claim counters and the year's employee, summary and voucher
// counters). Returns how many rows were inserted.
int SeedYearCounters(Database &db, const QString &budYear, const QString &factCode);

// The login values after a successful login.
Session SessionAfterLogin(const StartupValues &start, const LoginOutcome &login);

} // namespace welfare
