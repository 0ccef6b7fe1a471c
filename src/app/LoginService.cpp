/*
 * Reads the start-up values, checks the stored program version, logs a user in, builds the session
 * from the result and seeds the year's counters. Login takes one of two paths. On SQLite,
 * readUserRow checks the typed password against the row and replaces a plain-text password with
 * its hash. On PostgreSQL the server checks the password when a connection is opened as the user's
 * own login role, and the row is then read through that connection without its password column.
 * AccountChangeSince later compares the same T_USER row with the level and faculty that
 * SessionAfterLogin copied into the session.
 */
#include "app/LoginService.h"
#include "common/PasswordHash.h"
#include "common/ThaiDate.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/LockOrder.h"
#include "db/Roles.h"
#include "db/Transaction.h"

namespace welfare {

const char16_t kConnectFailedMessage[] = u"ไม่สามารถติดต่อฐานข้อมูลได้";
const char16_t kLoginFailedMessage[] = u"ชื่อหรือรหัสผ่านผิด กรุณาใส่ใหม่";
const char16_t kAccountDisabledMessage[] =
    u"บัญชีผู้ใช้ของท่านถูกระงับการใช้งานแล้ว\rหากยังต้องใช้งาน กรุณาติดต่อผู้ดูแลระบบ";
const char16_t kRightsChangedMessage[] =
    u"สิทธิ์การใช้งานของท่านถูกเปลี่ยนแปลงระหว่างที่เข้าสู่ระบบอยู่\rกรุณาเข้าสู่ระบบใหม่";

// Only the first active row by ID counts, and no active row at all means Disabled. The level must
// match exactly, but the faculty code is compared case-insensitively, so "a1" against "A1" is no
// change.
AccountChange AccountChangeSince(Database &db, const Session &session)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT section, Fact_Code FROM T_USER WHERE Username = ? AND U_Status = 'A' "
                                         "ORDER BY ID"),
                          {session.loginUserName});
    if (!q.next())
        return AccountChange::Disabled;
    if (q.value(0).toInt() != session.roleLevel
        || q.value(1).toString().compare(session.userFactCode, Qt::CaseInsensitive) != 0)
        return AccountChange::RightsChanged;
    return AccountChange::None;
}

// Each query reads only its first row; a missing table row leaves the notices or the version
// empty. The date comes from the server's clock, not the workstation's, and the budget year is
// derived from that date text.
StartupValues ReadStartupValues(Database &db)
{
    StartupValues v;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT main_msg1, main_msg2, main_msg3 FROM TR_main_msg"));
        if (q.next())
            for (int i = 0; i < 3; ++i)
                v.notices[i] = q.value(i).toString();
    }
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT Version_NO FROM T_Version"));
        if (q.next())
            v.versionNo = q.value(0).toString();
    }
    v.curDate = ThaiDateText(db.serverNow().date());
    v.budYear = BudgetYearOf(v.curDate);
    return v;
}

// The comparison is exact, so any difference, even a trailing space, yields the message. Its three
// parts are separated by '\r'.
std::optional<QString> VersionMismatchMessage(const QString &storedVersion)
{
    const QString ours = QLatin1String(kProgramVersion);
    if (storedVersion == ours)
        return std::nullopt;
    return QStringLiteral("โปรแกรมมีการเปลี่ยนแปลง Version แล้ว ") + QLatin1Char('\r') + QStringLiteral("Version นี้(")
           + ours + QStringLiteral(")ไม่สามารถใช้งานได้") + QLatin1Char('\r')
           + QStringLiteral("Version ปัจจุบันคือ  ") + storedVersion;
}

namespace {

// The user's active row, first by number; on a shared database read through
// the user's own login, which the server has already let in.
bool readUserRow(Database &db, const QString &username, const QString &password, bool checkPassword,
                 LoginOutcome &out)
{
    // %1 adds the password as column 9 only when checkPassword is set; columns 0 to 8 keep the
    // same places either way. When several active rows share a username, they are tried in ID
    // order.
    QSqlQuery q = db.exec(QStringLiteral(
                              "SELECT T_USER.section, T_USER.Fact_Code, T_USER.User_Type, "
                              "T_USER.Username, T_USER.U_Surname, T_USER.U_F_Name, T_USER.U_L_Name, T_Fact.Fact_Name, "
                              "T_USER.ID%1 "
                              "FROM T_USER LEFT OUTER JOIN T_Fact ON T_USER.Fact_Code = T_Fact.Fact_Code "
                              "WHERE T_USER.Username = ? AND T_USER.U_Status = 'A' ORDER BY T_USER.ID")
                              .arg(checkPassword ? QStringLiteral(", T_USER.Password") : QString()),
                          {username});
    while (q.next()) {
        if (checkPassword) {
            const QString stored = q.value(9).toString();
            // A row whose password does not match is skipped, and later rows with the same name
            // are still tried, so the first matching row wins.
            if (!PasswordMatches(stored, password))
                continue;
            if (!IsPasswordHash(stored)) {
                // A password written into the table by hand is good for this
                // login only as it stands: from now on the row holds its hash.
                // The update changes the row only while it still holds that text.
                db.change(QStringLiteral("UPDATE T_USER SET Password = ? WHERE ID = ? AND Password = ?"),
                          {HashPassword(password), q.value(8), stored});
            }
        }
        out.ok = true;
        out.message.clear();
        out.roleLevel = q.value(0).toInt();
        out.factCode = q.value(1).toString();
        out.userType = q.value(2).toString();
        out.username = q.value(3).toString();
        // The first two name columns are joined with no space between them; only the last name is
        // set off by a space.
        out.fullName = q.value(4).toString() + q.value(5).toString() + QLatin1Char(' ') + q.value(6).toString();
        out.factName = q.value(7).toString();
        return true;
    }
    return false;
}

} // namespace

LoginOutcome Login(Database &db, const QString &username, const QString &password, const ConnectionSettings *reading)
{
    // The outcome starts as a refusal with the login-failed text; only a row found by readUserRow
    // sets ok.
    LoginOutcome out;
    out.message = QString::fromUtf16(kLoginFailedMessage);
    // An empty password is refused before any query or connection is made, on both engines.
    if (password.isEmpty())
        return out;
    // The audit user is set only after a row matched; a failed login leaves the trail's user as it
    // was.
    if (!db.isPostgres()) {
        // The trail of the embedded file names the program's user.
        if (readUserRow(db, username, password, true, out))
            db.setAuditUser(out.username);
        return out;
    }
    // The server checks the password: the user's own login role, with the
    // typed password, on the server and database of the start-up connection.
    UserLoginFailure failure = UserLoginFailure::None;
    // failure tells an unreachable server apart from a refused login; only Unreachable replaces
    // the message, so a wrong password and an unknown role both give the same login-failed text.
    auto own = OpenUserConnection(db.settings(), username, password, &failure);
    if (!own) {
        if (failure == UserLoginFailure::Unreachable)
            out.message = QString::fromUtf16(kConnectFailedMessage);
        return out;
    }
    // The user's connection reads time from the start-up connection's clock, so dates taken
    // through either connection agree.
    own->setClock(db.clock());
    // A server that accepts the role but finds no active T_USER row still gives a failed login.
    if (!readUserRow(*own, username, password, false, out))
        return out;
    // A row that held its password as plain text keeps its hash from now on.
    own->exec(QStringLiteral("SELECT welfare_forget_plain_password(?)"), {HashPassword(password)});
    own->setAuditUser(username);
    out.connection = std::shared_ptr<Database>(std::move(own));
    // The reading login is tried only for a PostgreSQL reading setting; if it fails,
    // readingConnection stays empty and the login still succeeds.
    if (reading && reading->engine == Engine::Postgres) {
        UserLoginFailure readingFailure = UserLoginFailure::None;
        if (auto r = OpenUserConnection(*reading, username, password, &readingFailure)) {
            r->setClock(db.clock());
            out.readingConnection = std::shared_ptr<Database>(std::move(r));
        }
    }
    return out;
}

// All five counters are seeded in one write transaction. Employee, summary and voucher counters
// are per year; the two claim counters are per year and faculty. The return value is the sum of
// the rows inserted, 0 when all of them already existed.
int SeedYearCounters(Database &db, const QString &budYear, const QString &factCode)
{
    return InWriteTransaction(db, [&](Transaction &tx) -> int {
        int inserted = 0;
        inserted += SeedCounter(db, Counter::Employee, {budYear, {}});
        inserted += SeedCounter(db, Counter::Claim, {budYear, factCode});
        inserted += SeedCounter(db, Counter::EducationClaim, {budYear, factCode});
        inserted += SeedCounter(db, Counter::Summary, {budYear, {}});
        inserted += SeedCounter(db, Counter::Voucher, {budYear, {}});
        tx.commit();
        return inserted;
    });
}

// entryMode is left at its default here; the main window's chooseItem sets it from the menu item
// that opens a window.
Session SessionAfterLogin(const StartupValues &start, const LoginOutcome &login)
{
    Session s;
    s.curDate = start.curDate;
    s.budYear = start.budYear;
    s.userFactCode = login.factCode;
    s.loginUserType = login.userType;
    s.loginUserName = login.username;
    s.roleLevel = login.roleLevel;
    s.factName = login.factName;
    s.userFullName = login.fullName;
    return s;
}

} // namespace welfare
