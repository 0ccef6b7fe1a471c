#pragma once
// The system's users as the user list and the user letters read them.
// Users numbered 980 and above are the system's own and never appear.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace welfare {

class Database;

struct UserRow {
    int id = 0;
    QString username;
    // What the letter prints for the password: the stored text when it is
    // the password itself, the administrator notice when it is a hash. The
    // stored hash never leaves the service.
    QString printedPassword;
    QString firstName, lastName, position, telNo;
    QString factCode, factName;   // factName empty without a T_Fact row
    QString sectionName;          // empty without a TR_Section row
};

constexpr int kFirstHiddenUserId = 980;

// Every listed user, ordered by number; only those of `factCode` when given.
QList<UserRow> ListUsers(Database &db, const std::optional<QString> &factCode);
// The users numbered `from` to `to` (both included), ordered by number.
QList<UserRow> LetterUsers(Database &db, long long from, long long to);

// The list's cells of one user, without the running number.
QStringList UserListCells(const UserRow &user);
extern const QStringList kUserListHeaders;
extern const QList<int> kUserListWidths;

// A range box's number; nothing when the text is not a whole number.
std::optional<long long> UserNumber(const QString &text);

// The letter's date: "05/10/2566" gives "5 ตุลาคม 2566".
QString LetterDateText(const QString &thaiDate);

// The password text a letter prints for a stored password.
QString PrintedPassword(const QString &stored);

// One letter's row for the layout (the column names its fields read).
QVariantMap LetterRow(const UserRow &user);

extern const char16_t kHashedPasswordNotice[]; // "รหัสผ่านถูกตั้งโดยผู้ดูแลระบบ กรุณาติดต่อผู้ดูแลระบบ"
extern const char16_t kUserNumberMessage[];    // the range boxes hold no whole number

} // namespace welfare
