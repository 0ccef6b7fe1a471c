// Who may do what, tried by attacking it: every demo user's own login and
// the gate run statements the program never runs, and the server refuses
// each one; what their windows need goes through.
#include "TestDatabase.h"
#include "common/PasswordHash.h"
#include "db/DbError.h"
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


// The tables whose rows belong to a faculty.
const QStringList kFacultyTables = {"T_Emp_Gov_Histry", "T_Emp_Folk",   "T_Year_Cur_Health", "T_PAY_Health",
                                    "T_Pay_Health_Detail", "T_Reciept", "T_Sent_HQ_Detail",  "T_Sent_HQ",
                                    "T_PV",             "T_PV_Detail",  "T_Claim_Month_Total"};

// One of everything for a faculty `f`: employee HQf, family, credit line,
// claim f2567/0000001 with its line and receipt, summary and voucher.
void facultyWorld(Database &db, const QString &f)
{
    const QString hq = "HQ" + f, claim = f + "2567/0000001", summary = "HQ2567/000001" + f,
                  voucher = "PVR2567/00001" + f;
    test::EnsureFaculty(db, f);
    db.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_F_Name, Fact_code, Emp_Status) "
            "VALUES (?, ?, ?, 'ชื่อ', ?, 'A')",
            {hq, "E" + f, "31000000000" + f, f});
    db.exec("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_F_Name) VALUES (?, '0', 'ชื่อ')", {hq});
    db.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H) VALUES (?, '2567', 20000, 100)",
            {hq});
    db.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_Ent, T_M_Berg, M_Can_Berg, Berg_Doc_Status, "
            "Health_In_Out_t, Fact_Code, Berg_Type_Code) VALUES (?, ?, '2567', '01/10/2566', 100, 100, 'HQ', '0', ?, 'FAE')",
            {claim, hq, f});
    db.exec("INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID, M_Berg) VALUES (?, '0', ?, 100)", {claim, hq});
    db.exec("INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc, Emp_Folk, P_money) VALUES (?, 1, '0', 100)", {claim});
    db.exec("INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Sent_Doc_Status, Sent_Doc_Type, Fact_Code) "
            "VALUES (?, 'P', 'FAE', ?)",
            {summary, f});
    db.exec("INSERT INTO T_Sent_HQ (Sent_HQ_Doc_ID, Berg_Doc_ID, Order_No) VALUES (?, ?, 1)", {summary, claim});
    db.exec("INSERT INTO T_PV (PVR_NO, Sent_Doc_Status, Fact_Code) VALUES (?, 'A', ?)", {voucher, f});
    db.exec("INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID, Order_No) VALUES (?, ?, 1)", {voucher, summary});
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
        const QString limit = "UPDATE T_Year_Cur_Health SET Fact_T_H_Money = Fact_T_H_Money WHERE false";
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
            {"hr", claim, false},       {"hr", credit, false},        {"hr", voucher, false},
            {"hr", read, true},         {"chief", claim, true},      {"chief", staff, true},
            {"clerk", credit, true},    {"admin", limit, true},      {"clerk", limit, false},
            {"finance", limit, false},  {"staff", limit, false},     {"hospital", limit, false},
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

    // A faculty's users (levels 3, 4 and 5) see and write only their
    // faculty's rows; the others see every faculty. Tried in SQL through
    // each one's own login, reading and writing across the line.
    void facultyRowsStayWithTheirFaculty()
    {
        if (CurrentEngine() != Engine::Postgres)
            QSKIP("the shared database's roles");
        TestDatabase t;
        Database &owner = t.owner();
        for (const char *f : {"10", "11", "12"})
            facultyWorld(owner, QLatin1String(f));
        // An in-patient claim the hospital made about 11's employee is 11's
        // too; 12's employee moved to 11, and the claim 12 made before still
        // lets 12 give its credit back.
        facultyWorld(owner, "20");
        for (const char *table : {"T_PAY_Health", "T_Pay_Health_Detail"})
            owner.exec(QStringLiteral("UPDATE %1 SET HQ_ID = 'HQ11' WHERE Berg_Doc_ID = '202567/0000001'").arg(table));
        owner.exec("INSERT INTO T_Emp_Gov_Histry (HQ_ID, Fact_code, Emp_Status) VALUES ('HQ99', '11', 'A')");
        owner.exec("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year) VALUES ('HQ99', '2567')");
        owner.exec("INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Fact_Code, Berg_Doc_Status) "
                   "VALUES ('122567/0000002', 'HQ99', '2567', '12', 'FC')");
        const struct { const char *user; int level; const char *fact; } users[] = {
            {"fa11", 3, "11"}, {"chief10", 4, "10"}, {"hr10", 5, "10"}, {"opfa", 3, "OP"},
            {"fin", 7, "HQ"},  {"adm", 9, "HQ"},     {"ward", 1, "20"}, {"fa12", 3, "12"},
        };
        std::map<QString, std::unique_ptr<Database>> login;
        for (const auto &u : users) {
            NewUser n;
            n.username = QLatin1String(u.user);
            n.password = QStringLiteral("pw-") + n.username;
            n.level = u.level;
            n.factCode = QLatin1String(u.fact);
            AddUser(owner, n);
            login[n.username] = loginAs(t, n.username, n.password);
            QVERIFY2(login[n.username], u.user);
        }
        // Rows each sees of each table, by the keys that tell faculties apart.
        const auto seen = [&](const QString &who, const QString &table) {
            const QString key = table == "T_Claim_Month_Total" ? "Fact_code" : "*";
            return login[who]->scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM (SELECT %2 FROM %3) r")
                                          .arg(key == "*" ? "r::text" : key, key, table))
                .toInt();
        };
        QStringList wrong;
        for (const QString &table : kFacultyTables) {
            const int all = owner.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
            const int months = owner.scalar("SELECT COUNT(DISTINCT Fact_code) FROM T_Claim_Month_Total").toInt();
            for (const char *who : {"opfa", "fin", "adm", "ward"})
                if (seen(who, table) != (table == "T_Claim_Month_Total" ? months : all))
                    wrong << QStringLiteral("%1 sees %2 of %3").arg(who).arg(seen(who, table)).arg(table);
        }
        // 11's clerk: its own world, the hospital's claim about its
        // employee with the claim's lines and receipts, and the employee
        // who moved in.
        const struct { const char *who, *table; int rows; } mine[] = {
            {"fa11", "T_Emp_Gov_Histry", 2},    {"fa11", "T_Emp_Folk", 1},        {"fa11", "T_Year_Cur_Health", 2},
            {"fa11", "T_PAY_Health", 3},        {"fa11", "T_Pay_Health_Detail", 2}, {"fa11", "T_Reciept", 2},
            {"fa11", "T_Sent_HQ_Detail", 1},    {"fa11", "T_Sent_HQ", 1},         {"fa11", "T_PV", 1},
            {"fa11", "T_PV_Detail", 1},         {"fa11", "T_Claim_Month_Total", 1}, {"fa12", "T_Emp_Gov_Histry", 1},
            {"fa12", "T_Year_Cur_Health", 2},   {"fa12", "T_PAY_Health", 2},      {"chief10", "T_PAY_Health", 1},
            {"hr10", "T_Emp_Gov_Histry", 1},    {"hr10", "T_Emp_Folk", 1},        {"hr10", "T_Year_Cur_Health", 1},
        };
        for (const auto &m : mine)
            if (seen(QLatin1String(m.who), QLatin1String(m.table)) != m.rows)
                wrong << QStringLiteral("%1 sees %2 of %3, not %4")
                             .arg(m.who)
                             .arg(seen(QLatin1String(m.who), QLatin1String(m.table)))
                             .arg(m.table)
                             .arg(m.rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        // Citizen IDs of other faculties are not to be had.
        QCOMPARE(login["fa11"]->scalar("SELECT string_agg(Emp_SSN::text, ',') FROM T_Emp_Gov_Histry").toString(),
                 QString("3100000000011"));

        // Writing across the line: new rows of another faculty are refused,
        // another faculty's rows are not there to change.
        const struct { const char *who; const char *sql; } refused[] = {
            {"fa11", "INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money) VALUES ('HQ10', '2568', 99999999)"},
            {"fa11", "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Fact_Code) VALUES ('102567/0000009', 'HQ10', '10')"},
            {"fa11", "INSERT INTO T_Pay_Health_Detail (Berg_Doc_ID, Emp_Folk, HQ_ID) VALUES ('102567/0000001', '1', 'HQ10')"},
            {"fa11", "INSERT INTO T_Reciept (Berg_Doc_ID, Order_Doc) VALUES ('102567/0000001', 9)"},
            {"fa11", "INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk) VALUES ('HQ10', '6')"},
            {"fa11", "INSERT INTO T_Sent_HQ_Detail (Sent_HQ_Doc_ID, Fact_Code) VALUES ('HQ2567/00000910', '10')"},
            {"fa11", "INSERT INTO T_Sent_HQ (Sent_HQ_Doc_ID, Berg_Doc_ID) VALUES ('HQ2567/00000910', '102567/0000001')"},
            {"fa11", "INSERT INTO T_PV (PVR_NO, Fact_Code) VALUES ('PVR2567/0000910', '10')"},
            {"fa11", "INSERT INTO T_PV_Detail (PVR_NO, Sent_HQ_Doc_ID) VALUES ('PVR2567/0000910', 'x')"},
            {"fa11", "UPDATE T_PAY_Health SET Fact_Code = '10', HQ_ID = 'HQ10' WHERE Berg_Doc_ID = '112567/0000001'"},
            {"hr10", "INSERT INTO T_Emp_Gov_Histry (HQ_ID, Fact_code, Emp_Status) VALUES ('HQX', '12', 'A')"},
            {"hr10", "UPDATE T_Emp_Gov_Histry SET Fact_code = '12' WHERE HQ_ID = 'HQ10'"},
            // A line's limits are not a faculty user's to change, theirs or not.
            {"fa11", "UPDATE T_Year_Cur_Health SET Fact_T_H_Money = 99999999 WHERE HQ_ID = 'HQ10'"},
            {"fa11", "UPDATE T_Year_Cur_Health SET Fact_T_H_Money = 99999999 WHERE HQ_ID = 'HQ11'"},
        };
        for (const auto &r : refused)
            if (const QString got = outcome(*login[QLatin1String(r.who)], QLatin1String(r.sql)); got != "42501")
                wrong << QStringLiteral("%1: %2 -> %3").arg(r.who, r.sql, got);
        for (const char *sql : {"UPDATE T_Year_Cur_Health SET Fact_T_U_H = 99999999 WHERE HQ_ID = 'HQ10'",
                                "UPDATE T_PAY_Health SET Berg_Doc_Status = 'FC' WHERE Fact_Code = '10'",
                                "UPDATE T_PV SET Sent_Doc_Status = 'C' WHERE Fact_Code = '10'"})
            if (const int n = login["fa11"]->change(QLatin1String(sql)); n != 0)
                wrong << QStringLiteral("fa11 changed %1 rows: %2").arg(n).arg(sql);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QCOMPARE(owner.scalar("SELECT MAX(Fact_T_H_Money) FROM T_Year_Cur_Health").toDouble(), 20000.0);

        // The faculty a user is kept to comes from their own active row,
        // not from anything the session may set.
        QCOMPARE(OwnFacultyOnly(*login["fa11"]), std::optional<QString>("11"));
        QCOMPARE(OwnFacultyOnly(*login["adm"]), std::optional<QString>());
        QCOMPARE(OwnFacultyOnly(owner), std::optional<QString>());
        login["fa11"]->exec("SET SESSION AUTHORIZATION DEFAULT");
        QCOMPARE(seen("fa11", "T_Emp_Gov_Histry"), 2);

        // A user moved to another faculty sees that faculty's rows from the
        // next statement on: the session planned with the old faculty ends
        // and the connection comes back with the new groups.
        owner.exec("UPDATE T_USER SET Fact_Code = '12' WHERE Username = 'fa11'");
        QCOMPARE(login["fa11"]->scalar("SELECT string_agg(HQ_ID::text, ',') FROM T_Emp_Gov_Histry").toString(),
                 QString("HQ12"));
        owner.exec("UPDATE T_USER SET Fact_Code = '11' WHERE Username = 'fa11'");

        // The policy costs a faculty's user no index: a claim by its number
        // is still found through the key, not by reading the faculty.
        login["fa11"]->exec("SET enable_seqscan = off");
        QSqlQuery plan = login["fa11"]->exec("EXPLAIN SELECT * FROM T_PAY_Health WHERE Berg_Doc_ID = '112567/0000001'");
        QString text;
        while (plan.next())
            text += plan.value(0).toString() + '\n';
        QVERIFY2(text.contains("Index Cond: (berg_doc_id ="), qPrintable(text));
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

    // A name belongs to one user, active or disabled: adding it again is
    // refused with its message and writes no second row; enable brings the
    // disabled user back with their password and level. A user disabled
    // while logged in hears so at their next statement (the server ended
    // the session and refuses its login), not that the server is gone.
    void disabledUserComesBack()
    {
        TestDatabase t;
        LoadDemoData(t.owner());
        const bool pg = CurrentEngine() == Engine::Postgres;
        std::unique_ptr<Database> adminLogin = pg ? loginAs(t, "admin") : t.connectOwner();
        QVERIFY(adminLogin);
        const NewUser u{QStringLiteral("staff2"), QStringLiteral("pw-staff2"), QStringLiteral("11"), 3};
        AddUser(*adminLogin, u);
        std::unique_ptr<Database> session = pg ? loginAs(t, u.username, u.password) : nullptr;
        QVERIFY(!pg || session);
        QVERIFY(DisableUser(*adminLogin, u.username));
        for (const QString &name : {u.username, QStringLiteral("STAFF2")}) {
            NewUser again = u;
            again.username = name;
            try {
                AddUser(*adminLogin, again);
                QFAIL("a disabled user's name was added again");
            } catch (const DbError &e) {
                QVERIFY2(e.text().contains(QString::fromUtf16(kUserExistsMessage)), qPrintable(e.text()));
            }
        }
        QCOMPARE(t.owner().scalar("SELECT COUNT(*) FROM T_USER WHERE Username = ?", {u.username}).toInt(), 1);
        if (pg) {
            try {
                session->scalar("SELECT 1");
                QFAIL("the disabled user's session went on");
            } catch (const DbError &e) {
                QCOMPARE(e.code(), QStringLiteral("28000"));
                QVERIFY2(e.text().startsWith(QString::fromUtf16(kLoginRevokedMessage)), qPrintable(e.text()));
            }
        }
        QVERIFY(!EnableUser(*adminLogin, "nobody-of-that-name"));
        QVERIFY(EnableUser(*adminLogin, u.username));
        QVERIFY(!EnableUser(*adminLogin, u.username));   // already active
        QCOMPARE(t.owner().scalar("SELECT section FROM T_USER WHERE Username = ? AND U_Status = 'A'", {u.username})
                     .toInt(),
                 3);
        if (pg) {
            QVERIFY(loginAs(t, u.username, u.password));
            // A clerk enables nobody (the demo's former user stays out).
            auto clerk = loginAs(t, u.username, u.password);
            QVERIFY_THROWS_EXCEPTION(DbError, EnableUser(*clerk, "former"));
        }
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
        db.exec("DELETE FROM T_Schema_Migration WHERE Migration_No IN (900, 901)");
        for (const QString &table : kFacultyTables)
            db.exec(QStringLiteral("ALTER TABLE %1 DISABLE ROW LEVEL SECURITY").arg(table));
        db.exec("DELETE FROM T_Setting WHERE Setting_Name = 'Role_Prefix'");
        QVERIFY(!loginAs(t, "handmade", "มือ-123"));
        const int users = db.scalar("SELECT COUNT(*) FROM T_USER").toInt();
        const int staff = db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt();

        QCOMPARE(ApplyMigrations(db), 2);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_USER").toInt(), users);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(), staff);
        QCOMPARE(prefixOf(t), prefix);
        QVERIFY(loginAs(t, "handmade", "มือ-123"));
        // The demo users' passwords are hashes: they wait for set-password.
        QVERIFY(!loginAs(t, "clerk"));
        QVERIFY(SetUserPassword(db, "clerk", kDemoPassword));
        auto clerk = loginAs(t, "clerk");
        QVERIFY(clerk);
        // and is kept to the rows of the faculty.
        QCOMPARE(clerk->scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry").toInt(),
                 db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE Fact_code = '11'").toInt());
        QVERIFY(db.scalar("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE Fact_code <> '11'").toInt() > 0);
        QCOMPARE(ApplyMigrations(db), 0);
    }
};

WELFARE_DB_TEST_MAIN(TestRoles)
#include "tst_roles.moc"
