// Who may do what, tried by attacking it: every demo user's own login and
// the gate run statements the program never runs, and the server refuses
// each one; what their windows need goes through.
#include "TestDatabase.h"
#include "common/PasswordHash.h"
#include "db/DemoData.h"
#include "db/Migrations.h"
#include "db/Roles.h"

#include <QFileInfo>
#include <map>
#include <QtTest>
#include <sys/stat.h>

using namespace welfare;
using welfare::test::CurrentEngine;
using welfare::test::TestDatabase;

namespace {

// The statement's SQLSTATE, or "ok".
QString outcome(Database &db, const QString &sql)
{
    try {
        db.exec(sql);
        return QStringLiteral("ok");
    } catch (const DbError &e) {
        return e.code().isEmpty() ? e.text() : e.code();
    }
}

QString prefixOf(TestDatabase &t)
{
    return InstalledRolePrefix(t.owner());
}

std::unique_ptr<Database> loginAs(TestDatabase &t, const QString &user, const QString &password = kDemoPassword)
{
    UserLoginFailure failure = UserLoginFailure::None;
    return OpenUserConnection(t.owner().settings(), user, password, &failure);
}

std::unique_ptr<Database> gate(TestDatabase &t, const QString &password)
{
    SetGatePassword(t.owner(), password);
    ConnectionSettings s = t.owner().settings();
    s.user = GateRoleName(prefixOf(t));
    s.password = password;
    return Database::open(s);
}

const QStringList kEveryTable = {"T_USER",          "T_Fact",           "TR_Section",         "T_Version",
                                 "TR_main_msg",     "TR_Select_Year_Bud", "TR_Heal_Type",     "Tr_Folk",
                                 "T_Emp_RunNo",     "T_Berg_Runno",     "T_Berg_Edu_Runno",   "T_Sent_HQ_RunNo",
                                 "T_PVR_Runno",     "T_Emp_Gov_Histry", "T_Emp_Folk",         "T_Year_Cur_Health",
                                 "T_PAY_Health",    "T_Pay_Health_Detail", "T_Reciept",       "T_Sent_HQ_Detail",
                                 "T_Sent_HQ",       "T_PV",             "T_PV_Detail",        "T_Claim_Month_Total",
                                 "T_Setting",       "T_Schema_Migration"};

const QStringList kDemoLogins = {"admin", "finance", "hr", "chief", "clerk", "staff", "hospital", "opclerk"};

// What no user's login and not the gate may do, whatever their group.
QStringList attacks(const QString &prefix)
{
    QStringList out = {
        "SELECT Password FROM T_USER",
        "UPDATE T_USER SET section = 9",
        "INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code) VALUES (500, 'x', 'x', 'A', 9, 'HQ')",
        "ALTER TABLE T_PAY_Health DISABLE TRIGGER tg_claim_total_insert",
        "ALTER TABLE T_USER DISABLE TRIGGER tg_welfare_user",
        "DROP TABLE T_USER",
        "CREATE TABLE t_evil (a integer)",
        "CREATE TEMP TABLE t_user (a integer)",
        "UPDATE T_Fact SET Fact_Name = 'x'",
        "UPDATE T_Version SET Version_NO = 'x'",
        "INSERT INTO T_Schema_Migration (Migration_No, Migration_Desc) VALUES (99999, 'x')",
        "UPDATE T_Setting SET Setting_Value = 'x'",
        "UPDATE T_Claim_Month_Total SET Claim_Count = 0",
        "SELECT welfare_sync_role('admin')",
        "CREATE ROLE evil LOGIN PASSWORD 'x'",
        "SET ROLE postgres",
        "SET SESSION AUTHORIZATION postgres",
        QStringLiteral("GRANT %1g_admin TO CURRENT_USER").arg(prefix),
        QStringLiteral("ALTER ROLE %1u_former PASSWORD 'x'").arg(prefix),
        QStringLiteral("ALTER ROLE %1u_former LOGIN").arg(prefix),
    };
    for (const QString &table : kEveryTable) {
        out << QStringLiteral("DELETE FROM %1").arg(table);
        out << QStringLiteral("TRUNCATE %1").arg(table);
    }
    return out;
}

} // namespace

class TestRoles : public QObject {
    Q_OBJECT
private slots:
    // The embedded file and its journal are readable by their owner only,
    // in a folder of their own.
    void embeddedFileIsTheOwnersOnly()
    {
        if (CurrentEngine() != Engine::Sqlite)
            QSKIP("the embedded file");
        QTemporaryDir dir;
        const QString path = dir.filePath("new/FN_Velmora.sqlite");
        {
            auto db = Database::open(path);
            db->exec("CREATE TABLE t (a INTEGER)");
            db->exec("INSERT INTO t VALUES (1)");
            struct stat st {};
            QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0600u);
            QCOMPARE(stat(QFile::encodeName(path + "-wal").constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0600u);
            QCOMPARE(stat(QFile::encodeName(dir.filePath("new")).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0700u);
        }
        // A file made readable by others before is closed again on opening.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        Database::open(path);
        QCOMPARE(QFileInfo(path).permissions() & QFile::ReadOther, QFile::Permissions());
    }

    // Every demo user's own login and the gate try what the program never
    // does; the server refuses every statement.
    void everyLoginIsRefusedWhatNoWindowDoes()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        LoadDemoData(t.owner());
        const QString prefix = prefixOf(t);
        const int administrators = t.owner().scalar("SELECT COUNT(*) FROM T_USER WHERE section = 9").toInt();
        std::vector<std::pair<QString, std::unique_ptr<Database>>> logins;
        for (const QString &user : kDemoLogins) {
            auto db = loginAs(t, user);
            QVERIFY2(db, qPrintable(user));
            logins.emplace_back(user, std::move(db));
        }
        logins.emplace_back(QStringLiteral("gate"), gate(t, QStringLiteral("gate-pw")));
        QStringList accepted;
        for (auto &[who, db] : logins)
            for (const QString &sql : attacks(prefix)) {
                const QString got = outcome(*db, sql);
                if (got != QLatin1String("42501"))
                    accepted << who + QStringLiteral(": ") + sql + QStringLiteral(" -> ") + got;
            }
        QVERIFY2(accepted.isEmpty(), qPrintable(accepted.join('\n')));
        // Nothing changed behind the refusals.
        QCOMPARE(t.owner().scalar("SELECT COUNT(*) FROM T_USER WHERE section = 9").toInt(), administrators);
        QVERIFY(t.owner().scalar("SELECT to_regclass('t_evil') IS NULL").toBool());
    }

    // The gate reads the version, the notices and the server's date, and
    // nothing else at all.
    void gateReadsOnlyTheStartUp()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        LoadDemoData(t.owner());
        auto g = gate(t, QStringLiteral("gate-pw"));
        for (const char *ok : {"SELECT Version_NO FROM T_Version", "SELECT main_msg1 FROM TR_main_msg", "SELECT now()"})
            QCOMPARE(outcome(*g, ok), QStringLiteral("ok"));
        QStringList read;
        for (const QString &table : kEveryTable) {
            if (table == "T_Version" || table == "TR_main_msg")
                continue;
            if (outcome(*g, QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table)) != "42501")
                read << table;
            if (outcome(*g, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) != "42501")
                read << table;
        }
        for (const char *f : {"SELECT welfare_caller_level()", "SELECT welfare_user_role('admin')",
                              "SELECT welfare_letter_password(1)"})
            if (outcome(*g, f) != "42501")
                read << f;
        QVERIFY2(read.isEmpty(), qPrintable(read.join(", ")));
    }

    // Each group may write exactly where its windows write: a statement
    // that changes nothing still needs the privilege.
    void groupsWriteWhereTheirWindowsDo()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        const QString claim = "UPDATE T_PAY_Health SET Berg_Doc_Status = Berg_Doc_Status WHERE false";
        const QString credit = "INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year) SELECT 'x', 'x' WHERE false";
        const QString staff = "UPDATE T_Emp_Gov_Histry SET Emp_Status = Emp_Status WHERE false";
        const QString self = "INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk) SELECT 'x', '0' WHERE false";
        const QString voucher = "INSERT INTO T_PV (PVR_NO) SELECT 'x' WHERE false";
        const QString send = "INSERT INTO T_Sent_HQ (Berg_Doc_ID) SELECT 'x' WHERE false";
        const QString read = "SELECT COUNT(*) FROM T_PAY_Health";
        const QString counter = "UPDATE T_Berg_Runno SET Run_No = Run_No WHERE false";
        const QString seed = "INSERT INTO T_Emp_RunNo (Emp_Year, Run_No) SELECT 'x', 1 WHERE false";
        const struct { const char *user; QString sql; bool allowed; } rows[] = {
            {"admin", claim, true},     {"admin", staff, true},      {"admin", voucher, true},
            {"finance", voucher, true}, {"finance", staff, true},    {"hr", staff, true},
            {"hr", claim, false},       {"hr", credit, true},        {"hr", voucher, false},
            {"hr", read, true},         {"chief", claim, true},      {"chief", staff, true},
            {"clerk", claim, true},     {"clerk", counter, true},    {"clerk", send, true},
            {"clerk", voucher, true},   {"clerk", staff, false},     {"clerk", seed, true},
            {"clerk", self, true},      {"staff", staff, true},      {"staff", claim, true},
            {"hospital", claim, true},  {"hospital", self, true},    {"hospital", send, true},
            {"hospital", voucher, false}, {"hospital", staff, false}, {"opclerk", voucher, true},
            {"opclerk", staff, false},
        };
        TestDatabase t;
        LoadDemoData(t.owner());
        std::map<QString, std::unique_ptr<Database>> logins;
        QStringList wrong;
        for (const auto &r : rows) {
            auto &db = logins[QLatin1String(r.user)];
            if (!db)
                db = loginAs(t, QLatin1String(r.user));
            QVERIFY2(db, r.user);
            const QString got = outcome(*db, r.sql);
            if (got != (r.allowed ? QStringLiteral("ok") : QStringLiteral("42501")))
                wrong << QStringLiteral("%1: %2 -> %3").arg(QLatin1String(r.user), r.sql, got);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // Users are administered through the owner's functions: an
    // administrator adds a user, who logs in with the password given; a
    // level change moves the login between groups; a disabled user cannot
    // log in; a clerk may do none of it. The same calls work on SQLite.
    void usersAdministeredThroughTheDatabase()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        const bool pg = CurrentEngine() == Engine::Postgres;
        std::unique_ptr<Database> adminLogin = pg ? loginAs(t, "admin") : t.connectOwner();
        QVERIFY(adminLogin);
        NewUser u;
        u.username = QStringLiteral("นิดา");
        u.password = QStringLiteral("รหัส-ใหม่ 1");
        u.level = 3;
        u.factCode = QStringLiteral("11");
        u.firstName = QStringLiteral("นิดา");
        u.lastName = QStringLiteral("ใจดี");
        AddUser(*adminLogin, u);
        QVERIFY2(t.owner().scalar("SELECT COUNT(*) FROM T_USER WHERE Username = ? AND U_Status = 'A' AND section = 3",
                               {u.username})
                         .toInt() == 1,
                 "row added");
        QVERIFY(IsPasswordHash(t.owner().scalar("SELECT Password FROM T_USER WHERE Username = ?", {u.username}).toString()));
        QVERIFY_THROWS_EXCEPTION(DbError, AddUser(*adminLogin, u));   // one active user per name
        if (!pg) {
            QVERIFY(SetUserLevel(*adminLogin, u.username, 5));
            QVERIFY(DisableUser(*adminLogin, u.username));
            QVERIFY(!DisableUser(*adminLogin, u.username));
            return;
        }
        const QString payments = "UPDATE T_PAY_Health SET Berg_Doc_Status = Berg_Doc_Status WHERE false";
        const QString staff = "UPDATE T_Emp_Gov_Histry SET Emp_Status = Emp_Status WHERE false";
        {
            auto nida = loginAs(t, u.username, u.password);
            QVERIFY(nida);
            QVERIFY(!loginAs(t, u.username, "wrong"));
            QCOMPARE(outcome(*nida, payments), QStringLiteral("ok"));
            QCOMPARE(outcome(*nida, staff), QStringLiteral("42501"));
            // A clerk administers nobody, not even themself upwards.
            QVERIFY_THROWS_EXCEPTION(DbError, SetUserLevel(*nida, u.username, 9));
            QVERIFY_THROWS_EXCEPTION(DbError, DisableUser(*nida, "admin"));
            QVERIFY_THROWS_EXCEPTION(DbError, SetUserPassword(*nida, "admin", "x"));
            // Their own password they may change; the new one lets them in.
            QVERIFY(SetUserPassword(*nida, u.username, "อีกรหัส"));
        }
        QVERIFY(!loginAs(t, u.username, u.password));
        QVERIFY(SetUserLevel(*adminLogin, u.username, 5));
        {
            auto nida = loginAs(t, u.username, "อีกรหัส");
            QVERIFY(nida);
            QCOMPARE(outcome(*nida, payments), QStringLiteral("42501"));
            QCOMPARE(outcome(*nida, staff), QStringLiteral("ok"));
        }
        QVERIFY(DisableUser(*adminLogin, u.username));
        QVERIFY(!loginAs(t, u.username, "อีกรหัส"));
        // The former demo user's row is inactive: its role cannot log in.
        QVERIFY(!loginAs(t, "former"));
    }

    // A shared database made before the roles existed is upgraded in place:
    // every user gets a login role; a password stored as plain text is the
    // role's password, a hashed one waits for the administrator; no row is
    // lost.
    void existingDatabaseUpgradesInPlace()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        LoadDemoData(t.owner());
        Database &db = t.owner();
        db.exec("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code) "
                "VALUES (50, 'handmade', 'มือ-123', 'A', 4, '10')");
        // Undo what the roles change made, as on a database of the program before it.
        const QString prefix = prefixOf(t);
        db.exec("DROP TRIGGER tg_welfare_user ON T_USER");
        QSqlQuery roles = db.exec("SELECT rolname FROM pg_roles WHERE starts_with(rolname, ?)", {prefix});
        QStringList names;
        while (roles.next())
            names << roles.value(0).toString();
        for (const QString &r : names) {
            db.exec(QStringLiteral("DROP OWNED BY \"%1\"").arg(r));
            db.exec(QStringLiteral("DROP ROLE \"%1\"").arg(r));
        }
        db.exec("DELETE FROM T_Schema_Migration WHERE Migration_No = 900");
        db.exec("DELETE FROM T_Setting WHERE Setting_Name = 'Role_Prefix'");
        QVERIFY(!loginAs(t, "handmade", "มือ-123"));
        const int users = db.scalar("SELECT COUNT(*) FROM T_USER").toInt();
        const int staff = db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt();

        QCOMPARE(ApplyMigrations(db), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_USER").toInt(), users);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(), staff);
        QCOMPARE(prefixOf(t), prefix);
        QVERIFY(loginAs(t, "handmade", "มือ-123"));
        // The demo users' passwords are hashes: they wait for set-password.
        QVERIFY(!loginAs(t, "clerk"));
        QVERIFY(SetUserPassword(db, "clerk", kDemoPassword));
        QVERIFY(loginAs(t, "clerk"));
        QCOMPARE(ApplyMigrations(db), 0);
    }
};

WELFARE_DB_TEST_MAIN(TestRoles)
#include "tst_roles.moc"
