#include "db/Roles.h"
#include "common/PasswordHash.h"
#include "db/Transaction.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QRegularExpression>
#include <QSet>
#include <libpq-fe.h>

namespace welfare {

const char16_t kUpgradeNeedsAdminMessage[] =
    u"ฐานข้อมูลยังไม่ได้ปรับปรุงให้ตรงกับโปรแกรมรุ่นนี้\rกรุณาแจ้งผู้ดูแลระบบให้ปรับปรุงด้วยคำสั่ง welfare-admin create";
const char16_t kNoRoleRightsMessage[] = u"ท่านไม่มีสิทธิ์ทำรายการนี้";
const char16_t kUserExistsMessage[] = u"มีผู้ใช้งานชื่อนี้อยู่แล้ว";

QString InstalledRolePrefix(Database &db)
{
    return db.scalar(QStringLiteral("SELECT Setting_Value FROM T_Setting WHERE Setting_Name = 'Role_Prefix'")).toString();
}

namespace {

// A role name may hold 63 bytes; the prefix leaves room for the rest.
constexpr int kMaxPrefix = 30;
constexpr int kMaxRoleBytes = 63;

// The tables by what the program does with them.
const char *const kReferenceTables[] = {"T_Fact", "TR_Section", "T_Version", "TR_main_msg", "TR_Select_Year_Bud",
                                        "TR_Heal_Type", "Tr_Folk", "T_Setting", "T_Schema_Migration"};
const char *const kCounterTables[] = {"T_Emp_RunNo", "T_Berg_Runno", "T_Berg_Edu_Runno", "T_Sent_HQ_RunNo",
                                      "T_PVR_Runno"};
const char *const kWorkTables[] = {"T_Emp_Gov_Histry", "T_Emp_Folk",        "T_Year_Cur_Health", "T_PAY_Health",
                                   "T_Pay_Health_Detail", "T_Reciept",     "T_Sent_HQ_Detail", "T_Sent_HQ",
                                   "T_PV",                 "T_PV_Detail",  "T_Claim_Month_Total"};
// Every column of T_USER but the password.
const char kUserColumns[] = "ID, Username, U_Status, section, Fact_Code, User_Type, U_Surname, U_F_Name, U_L_Name, "
                            "U_Position, U_Tel_No";

// What the windows of a top-level menu write. Nothing is ever deleted or
// truncated by the program, so no group may.
struct Capability {
    const char *name;
    QStringList menus;
    QStringList grants;   // "<privileges> ON <table>"
};

// A credit line's used amounts: what claims, sends, cancellations and
// withdrawals move. Its limits are the flexible-benefit load's and the
// administrators'; the server gives a line a claim save opens its limits.
#define WELFARE_USED_COLUMNS "Fact_T_U_H, HQ_T_U_H, Fact_U_Copay, Hq_U_Copay"

const QList<Capability> &capabilities()
{
    // Rights by column where a table mixes what different users change: a
    // claim's status only (its amounts, employee and lines are written with
    // it and never after), a summary's and a voucher's status, a voucher's
    // document numbers.
    static const QList<Capability> all = {
        // Claims of every family and the credit lines they charge.
        {"claims",
         {"N2", "N21", "N41"},
         {"INSERT ON T_PAY_Health", "UPDATE (Berg_Doc_Status) ON T_PAY_Health", "INSERT ON T_Pay_Health_Detail",
          "INSERT ON T_Reciept", "INSERT (HQ_ID, Pay_Year) ON T_Year_Cur_Health",
          "UPDATE (" WELFARE_USED_COLUMNS ") ON T_Year_Cur_Health", "UPDATE (Run_No) ON T_Berg_Runno",
          "UPDATE (Run_No) ON T_Berg_Edu_Runno",
          // A claim for an employee without their own family row adds it.
          "INSERT ON T_Emp_Folk"}},
        // Control summaries sent and withdrawn: they change their claims'
        // status and the central used amounts.
        {"summaries",
         {"N2", "N21", "N41", "N10"},
         {"INSERT ON T_Sent_HQ", "INSERT ON T_Sent_HQ_Detail", "UPDATE (Sent_Doc_Status) ON T_Sent_HQ_Detail",
          "UPDATE (Berg_Doc_Status) ON T_PAY_Health", "UPDATE (" WELFARE_USED_COLUMNS ") ON T_Year_Cur_Health",
          "UPDATE (Run_No) ON T_Sent_HQ_RunNo"}},
        // Payment vouchers made, numbered and cancelled.
        {"vouchers",
         {"N2", "N41", "N10"},
         {"INSERT ON T_PV", "UPDATE (Sent_Doc_Status, Dep_Sub_Doc_No, FN_Doc_No, FN_Doc_Date, PV_Doc_No, PV_Date) ON T_PV",
          "INSERT ON T_PV_Detail", "UPDATE (Sent_Doc_Status) ON T_Sent_HQ_Detail", "UPDATE (Run_No) ON T_PVR_Runno"}},
        // Staff and their families, entered, imported and loaded.
        {"staff",
         {"HR1", "N10", "AdministratorTool1"},
         {"INSERT, UPDATE ON T_Emp_Gov_Histry", "INSERT, UPDATE ON T_Emp_Folk", "UPDATE (Run_No) ON T_Emp_RunNo"}},
        // Credit limits and flexible benefits: the flexible-benefit load.
        {"limits", {"AdministratorTool1"}, {"INSERT, UPDATE ON T_Year_Cur_Health"}},
    };
    return all;
}

QString sqlText(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ident(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool roleExists(Database &db, const QString &role)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() > 0;
}

void ensureRole(Database &db, const QString &role, const QString &options)
{
    if (!roleExists(db, role))
        db.exec(QStringLiteral("CREATE ROLE %1 %2").arg(ident(role), options));
}

// The prefix this database's roles carry: the one recorded when the roles
// were first made, so that a copy restored under another name keeps them.
QString installedPrefix(Database &db)
{
    const QString stored = InstalledRolePrefix(db);
    if (!stored.isEmpty())
        return stored;
    // welfare-admin server-setup may name another prefix for the session.
    QString prefix = db.scalar(QStringLiteral("SELECT current_setting('welfare.role_prefix', true)")).toString();
    if (prefix.isEmpty())
        prefix = RolePrefixFor(db.scalar(QStringLiteral("SELECT current_database()")).toString());
    db.exec(QStringLiteral("INSERT INTO T_Setting (Setting_Name, Setting_Value) VALUES ('Role_Prefix', ?)"), {prefix});
    return prefix;
}

// welfare_groups_of(level, faculty): the group roles of a user, from the
// same table as GroupKindsOf.
QString groupsFunction(const QString &prefix)
{
    QString levels;
    for (int level = 0; level <= 99; ++level) {
        QStringList names;
        for (const QString &kind : GroupKindsOf(level, QStringLiteral("--")))
            if (kind != QLatin1String("base"))
                names << sqlText(GroupRoleName(prefix, kind));
        if (!names.isEmpty())
            levels += QStringLiteral(" WHEN %1 THEN ARRAY[%2]").arg(level).arg(names.join(QLatin1Char(',')));
    }
    QStringList op;
    for (const UserGroup &g : UserGroups())
        if (g.opUnit)
            op << sqlText(GroupRoleName(prefix, QLatin1String(g.kind)));
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION welfare_groups_of(lvl integer, fact text) RETURNS text[] "
               "LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $f$ "
               "SELECT ARRAY[%1]::text[] || (CASE lvl%2 ELSE ARRAY[]::text[] END)::text[] "
               "|| (CASE WHEN fact = 'OP' THEN ARRAY[%3] ELSE ARRAY[]::text[] END)::text[] $f$")
        .arg(sqlText(GroupRoleName(prefix, QStringLiteral("base"))), levels,
             op.isEmpty() ? QStringLiteral("NULL") : op.join(QLatin1Char(',')));
}

// The groups kept to their own faculty (or, `own` false, those that see
// every faculty), as an SQL list of names.
QString ownFacultyGroups(const QString &prefix, bool own = true)
{
    QStringList names;
    for (const UserGroup &g : UserGroups())
        if (g.ownFaculty == own && QLatin1String(g.kind) != QLatin1String("base"))
            names << sqlText(GroupRoleName(prefix, QLatin1String(g.kind)));
    return names.join(QLatin1Char(','));
}

// What every user login may hold a transaction, a lock or a statement for,
// unless T_Setting says otherwise: a held lock ends by itself.
const char *const kSessionLimits[][3] = {
    {"idle_in_transaction_session_timeout", "Session_Idle_In_Transaction", "5min"},
    {"lock_timeout", "Session_Lock_Timeout", "30s"},
    {"statement_timeout", "Session_Statement_Timeout", "10min"},
};

QString sessionLimitStatements()
{
    QString out;
    for (const auto &l : kSessionLimits)
        out += QStringLiteral("EXECUTE format('ALTER ROLE %I SET %1 = %L', r, coalesce((SELECT Setting_Value FROM "
                              "T_Setting WHERE Setting_Name = '%2'), '%3')); ")
                   .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]));
    return out;
}

// The functions that keep login roles in step with T_USER and through which
// users are administered. Each runs as the owner and checks its caller.
QStringList adminFunctions(const QString &prefix, const QString &owner)
{
    const QString p = sqlText(prefix);
    const QString definer = QStringLiteral("SECURITY DEFINER SET search_path = public, pg_temp");
    return {
        QStringLiteral(
            // No SET clause: the server then inlines it where it is used,
            // once a row in the look-ups of the caller's own row.
            "CREATE OR REPLACE FUNCTION welfare_user_role(u text) RETURNS text LANGUAGE sql IMMUTABLE "
            "AS $f$ "
            "SELECT CASE WHEN octet_length(%1 || 'u_' || lower(u)) <= %2 THEN %1 || 'u_' || lower(u) "
            "ELSE %1 || 'u_' || left(md5(lower(u)), 24) END $f$")
            .arg(p)
            .arg(kMaxRoleBytes),
        groupsFunction(prefix),
        // The level of the one calling: the owner (and a superuser) above
        // every user; a user by their active row; anyone else none.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_caller_level() RETURNS integer LANGUAGE sql STABLE %1 AS $f$ "
            "SELECT CASE WHEN (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) "
            "OR pg_has_role(session_user, %2, 'MEMBER') THEN 99 "
            "ELSE coalesce((SELECT section FROM T_USER WHERE welfare_user_role(Username::text) = session_user "
            "AND U_Status = 'A' ORDER BY ID LIMIT 1), 0) END $f$")
            .arg(definer, sqlText(owner)),
        // The faculty of the one calling, from their active row (the program
        // asks it to know whose rows a user is kept to; the policies carry
        // the code themselves). A session can change neither the row nor who
        // it is logged in as; users read these columns of T_USER.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_caller_fact() RETURNS citext LANGUAGE sql STABLE AS $f$ "
            "SELECT w.Fact_Code FROM public.T_USER w "
            "WHERE public.welfare_user_role(w.Username::text) = session_user "
            "AND w.U_Status = 'A' ORDER BY w.ID LIMIT 1 $f$"),
        // An employee ID is one in the whole university: a faculty's user
        // adding an employee learns whose it is, without the citizen ID.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_emp_id_holder(wanted text) RETURNS TABLE (surname text, "
            "first_name text, last_name text, employee_id text) LANGUAGE sql STABLE %1 AS $f$ "
            "SELECT e.Emp_Surname::text, e.Emp_F_Name::text, e.Emp_L_Name::text, e.EMP_ID::text "
            "FROM T_Emp_Gov_Histry e WHERE e.Emp_Status = 'A' AND e.EMP_ID = wanted::citext LIMIT 1 $f$")
            .arg(definer),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_require_admin() RETURNS void LANGUAGE plpgsql STABLE %1 AS $f$ "
            "BEGIN IF welfare_caller_level() < 9 THEN "
            "RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = %2; END IF; END $f$")
            .arg(definer, sqlText(QString::fromUtf16(kNoRoleRightsMessage))),
        // A user's login role: made when missing, a member of exactly the
        // groups of the user's active row, and able to log in only while
        // there is one.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_sync_role(u text) RETURNS void LANGUAGE plpgsql %1 AS $f$ "
            "DECLARE r text; lvl integer; fact text; active boolean; want text[]; g record; is_member boolean; "
            "changed boolean := false; "
            "BEGIN "
            "IF u IS NULL OR u = '' THEN RETURN; END IF; "
            "r := welfare_user_role(u); "
            "SELECT section, Fact_Code::text INTO lvl, fact FROM T_USER WHERE Username = u::citext AND U_Status = 'A' "
            "ORDER BY ID LIMIT 1; "
            "active := FOUND; "
            "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN "
            "EXECUTE format('CREATE ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS "
            "INHERIT', r); END IF; "
            "want := CASE WHEN active THEN welfare_groups_of(coalesce(lvl, 0), fact) ELSE ARRAY[]::text[] END; "
            // A user kept to their faculty is a member of its group, which
            // the faculty's policies name.
            "IF want && ARRAY[%3]::text[] AND NOT want && ARRAY[%4]::text[] AND coalesce(fact, '') <> '' THEN "
            "want := want || welfare_faculty_group(fact); END IF; "
            "FOR g IN SELECT oid, rolname FROM pg_roles WHERE starts_with(rolname, %2) LOOP "
            "is_member := EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = g.oid "
            "AND m.member = (SELECT oid FROM pg_roles WHERE rolname = r)); "
            "IF g.rolname = ANY (want) AND NOT is_member THEN EXECUTE format('GRANT %I TO %I', g.rolname, r); "
            "changed := true; "
            "ELSIF is_member AND NOT g.rolname = ANY (want) THEN EXECUTE format('REVOKE %I FROM %I', g.rolname, r); "
            "changed := true; "
            "END IF; END LOOP; "
            "EXECUTE format('ALTER ROLE %I ' || CASE WHEN active THEN 'LOGIN' ELSE 'NOLOGIN' END, r); "
            "%5"
            // A session keeps the row policies its statements were planned
            // with: the user's open sessions end, and the next one (the
            // program reconnects by itself) has the new groups.
            "IF changed THEN BEGIN PERFORM pg_terminate_backend(pid) FROM pg_stat_activity "
            "WHERE usename = r AND pid <> pg_backend_pid(); "
            "EXCEPTION WHEN insufficient_privilege THEN NULL; END; END IF; "
            "END $f$")
            .arg(definer, sqlText(prefix + QStringLiteral("g_")), ownFacultyGroups(prefix),
                 ownFacultyGroups(prefix, false), sessionLimitStatements()),
        // Whatever writes a T_USER row, its login role follows. A password
        // written into the row as plain text (by hand, to be printed in the
        // user letter) is the role's password too.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_user_changed() RETURNS trigger LANGUAGE plpgsql %1 AS $f$ "
            "BEGIN "
            "IF TG_OP <> 'INSERT' THEN PERFORM welfare_sync_role(OLD.Username::text); END IF; "
            "IF TG_OP <> 'DELETE' THEN "
            "PERFORM welfare_sync_role(NEW.Username::text); "
            "IF coalesce(NEW.Password, '') <> '' AND NEW.Password NOT LIKE '$argon2%' "
            "AND (TG_OP = 'INSERT' OR NEW.Password IS DISTINCT FROM OLD.Password) THEN "
            "EXECUTE format('ALTER ROLE %I PASSWORD %L', welfare_user_role(NEW.Username::text), NEW.Password); "
            "END IF; END IF; RETURN NULL; END $f$")
            .arg(definer),
        QStringLiteral("CREATE OR REPLACE TRIGGER tg_welfare_user AFTER INSERT OR UPDATE OR DELETE ON T_USER "
                       "FOR EACH ROW EXECUTE FUNCTION welfare_user_changed()"),
        // A password: by an administrator for anyone, by a user for
        // themself. Only a SCRAM verifier reaches the role, never the text.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_set_password(u text, hash text, verifier text) RETURNS boolean "
            "LANGUAGE plpgsql %1 AS $f$ "
            "BEGIN "
            "IF welfare_caller_level() < 9 AND welfare_user_role(u) <> session_user THEN "
            "RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = %2; END IF; "
            "IF verifier NOT LIKE 'SCRAM-SHA-256$%' OR hash NOT LIKE '$argon2id$%' THEN "
            "RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'password must come hashed'; END IF; "
            "UPDATE T_USER SET Password = hash WHERE Username = u::citext; "
            "IF NOT FOUND THEN RETURN false; END IF; "
            "EXECUTE format('ALTER ROLE %I PASSWORD %L', welfare_user_role(u), verifier); "
            "RETURN true; END $f$")
            .arg(definer, sqlText(QString::fromUtf16(kNoRoleRightsMessage))),
        // After a login with a password the row held as plain text, the row
        // keeps its hash instead (the role already has its verifier).
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_forget_plain_password(hash text) RETURNS void LANGUAGE sql %1 AS $f$ "
            "UPDATE T_USER SET Password = hash WHERE hash LIKE '$argon2id$%' "
            "AND welfare_user_role(Username::text) = session_user AND U_Status = 'A' "
            "AND coalesce(Password, '') NOT LIKE '$argon2%' $f$")
            .arg(definer),
        // What a user letter prints: the password written as plain text, or
        // nothing for a hash (the letter then asks the user to call the
        // administrator). No one reads the password column itself.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_letter_password(user_id integer) RETURNS text LANGUAGE plpgsql "
            "STABLE %1 AS $f$ DECLARE stored text; BEGIN PERFORM welfare_require_admin(); "
            "SELECT Password INTO stored FROM T_USER WHERE ID = user_id ORDER BY ID LIMIT 1; "
            "RETURN CASE WHEN stored LIKE '$argon2%' THEN NULL ELSE stored END; END $f$")
            .arg(definer),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_add_user(u text, lvl integer, fact text, title text, first_name text, "
            "last_name text, job text, tel text, hash text, verifier text) RETURNS integer LANGUAGE plpgsql %1 AS $f$ "
            "DECLARE new_id integer; BEGIN PERFORM welfare_require_admin(); "
            "IF verifier NOT LIKE 'SCRAM-SHA-256$%' OR hash NOT LIKE '$argon2id$%' THEN "
            "RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'password must come hashed'; END IF; "
            "LOCK TABLE T_USER IN SHARE ROW EXCLUSIVE MODE; "
            // A disabled user's name stays theirs: enable brings them back.
            "IF EXISTS (SELECT 1 FROM T_USER WHERE Username = u::citext) THEN "
            "RAISE EXCEPTION USING ERRCODE = '23505', MESSAGE = %2; END IF; "
            "SELECT coalesce(max(ID), 0) + 1 INTO new_id FROM T_USER WHERE ID < 980; "
            "INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code, User_Type, U_Surname, U_F_Name, "
            "U_L_Name, U_Position, U_Tel_No) VALUES (new_id, u, hash, 'A', lvl, fact, 'U' || lvl, title, first_name, "
            "last_name, job, tel); "
            "EXECUTE format('ALTER ROLE %I PASSWORD %L', welfare_user_role(u), verifier); "
            "RETURN new_id; END $f$")
            .arg(definer, sqlText(QString::fromUtf16(kUserExistsMessage))),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_set_level(u text, lvl integer) RETURNS boolean LANGUAGE plpgsql %1 AS "
            "$f$ BEGIN PERFORM welfare_require_admin(); "
            // The server checks group membership at every statement: open
            // sessions of the user follow at once.
            "UPDATE T_USER SET section = lvl WHERE Username = u::citext AND U_Status = 'A'; RETURN FOUND; END $f$")
            .arg(definer),
        // A disabled user's role can no longer log in, and the sessions it
        // has are ended where the owner may end them.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_disable_user(u text) RETURNS boolean LANGUAGE plpgsql %1 AS $f$ "
            "DECLARE done boolean; BEGIN PERFORM welfare_require_admin(); "
            "UPDATE T_USER SET U_Status = 'C' WHERE Username = u::citext AND U_Status = 'A'; done := FOUND; "
            "BEGIN PERFORM pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = welfare_user_role(u); "
            "EXCEPTION WHEN insufficient_privilege THEN NULL; END; "
            "RETURN done; END $f$")
            .arg(definer),
        // The newest disabled row of the name becomes active again, unless
        // the name has an active row; the trigger opens the login role.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION welfare_enable_user(u text) RETURNS boolean LANGUAGE plpgsql %1 AS $f$ "
            "BEGIN PERFORM welfare_require_admin(); "
            "LOCK TABLE T_USER IN SHARE ROW EXCLUSIVE MODE; "
            "UPDATE T_USER SET U_Status = 'A' WHERE ID = (SELECT max(ID) FROM T_USER WHERE Username = u::citext "
            "AND U_Status = 'C') AND NOT EXISTS (SELECT 1 FROM T_USER WHERE Username = u::citext AND U_Status = 'A'); "
            "RETURN FOUND; END $f$")
            .arg(definer),
    };
}

const char *const kUserFunctions[] = {"welfare_caller_level()", "welfare_caller_fact()",
                                      "welfare_emp_id_holder(text)", "welfare_set_password(text, text, text)",
                                      "welfare_forget_plain_password(text)", "welfare_user_role(text)",
                                      "welfare_groups_of(integer, text)"};
const char *const kAdminFunctions[] = {"welfare_letter_password(integer)",
                                       "welfare_add_user(text, integer, text, text, text, text, text, text, text, text)",
                                       "welfare_set_level(text, integer)", "welfare_disable_user(text)",
                                       "welfare_enable_user(text)", "welfare_require_admin()"};
const char *const kPrivateFunctions[] = {"welfare_sync_role(text)", "welfare_user_changed()"};

// The rows of a faculty. For a user confined to one, a row is theirs when
// the row's expression holds, F being their faculty. Rows that hang from
// another are theirs with it; a claim's receipts and lines, a summary's
// lines and a voucher's lines also by the faculty their number carries,
// because they are written in the same statement as (or before) the row
// they hang from. A claim about one of the faculty's employees (an
// in-patient claim a hospital made) is the faculty's too, and so is the
// credit line a faculty's claim charged after the employee moved on.
// Those rarer cases are asked of the owner's functions below, called only
// when the first test fails: in a plan they weigh a call, not a tree of
// look-ups the server prepares for every statement.
struct RowRule {
    const char *table;
    const char *mine;
};
const RowRule kRowRules[] = {
    {"T_Emp_Gov_Histry", "Fact_code = F"},
    {"T_Emp_Folk", "EXISTS (SELECT 1 FROM T_Emp_Gov_Histry e WHERE e.HQ_ID = T_Emp_Folk.HQ_ID)"},
    {"T_Year_Cur_Health",
     "EXISTS (SELECT 1 FROM T_Emp_Gov_Histry e WHERE e.HQ_ID = T_Year_Cur_Health.HQ_ID) "
     "OR welfare_line_charged_in(HQ_ID, Pay_Year, F)"},
    {"T_PAY_Health", "Fact_Code = F OR welfare_emp_in(HQ_ID, F)"},
    // Claim numbers: faculty, four-digit year, "/", seven digits.
    {"T_Pay_Health_Detail", "left(Berg_Doc_ID::text, -12)::citext = F OR welfare_emp_in(HQ_ID, F)"},
    {"T_Reciept", "left(Berg_Doc_ID::text, -12)::citext = F OR welfare_claim_in(Berg_Doc_ID, F)"},
    {"T_Sent_HQ_Detail", "Fact_Code = F"},
    // Summary numbers: "HQ", year, "/", six digits, faculty.
    {"T_Sent_HQ", "substr(Sent_HQ_Doc_ID::text, 14)::citext = F OR welfare_summary_in(Sent_HQ_Doc_ID, F)"},
    {"T_PV", "Fact_Code = F"},
    // Voucher numbers: "PVR", year, "/", five digits, faculty.
    {"T_PV_Detail", "substr(PVR_NO::text, 14)::citext = F OR welfare_voucher_in(PVR_NO, F)"},
    {"T_Claim_Month_Total", "Fact_code = F"},
    // A faculty's claim numbers are its own to take.
    {"T_Berg_Runno", "Fact_Code = F"},
    {"T_Berg_Edu_Runno", "Fact_Code = F"},
};

// The owner's look-ups behind the rules' second tests. Each answers one
// yes or no about one key and one faculty.
const char *const kRowFunctions[][2] = {
    {"welfare_emp_in(k_hq citext, k_fact citext)",
     "SELECT EXISTS (SELECT 1 FROM T_Emp_Gov_Histry WHERE HQ_ID = k_hq AND Fact_code = k_fact)"},
    {"welfare_line_charged_in(k_hq citext, k_year citext, k_fact citext)",
     "SELECT EXISTS (SELECT 1 FROM T_PAY_Health WHERE HQ_ID = k_hq AND Pay_Year = k_year AND Fact_Code = k_fact)"},
    {"welfare_claim_in(k_doc citext, k_fact citext)",
     "SELECT EXISTS (SELECT 1 FROM T_PAY_Health p WHERE p.Berg_Doc_ID = k_doc AND (p.Fact_Code = k_fact "
     "OR EXISTS (SELECT 1 FROM T_Emp_Gov_Histry e WHERE e.HQ_ID = p.HQ_ID AND e.Fact_code = k_fact)))"},
    {"welfare_summary_in(k_doc citext, k_fact citext)",
     "SELECT EXISTS (SELECT 1 FROM T_Sent_HQ_Detail WHERE Sent_HQ_Doc_ID = k_doc AND Fact_Code = k_fact)"},
    {"welfare_voucher_in(k_pvr citext, k_fact citext)",
     "SELECT EXISTS (SELECT 1 FROM T_PV WHERE PVR_NO = k_pvr AND Fact_Code = k_fact)"},
};

// Row-level security hides rows by adding the policy to every statement;
// a condition of the statement itself may then use an index only when its
// operator cannot leak what it compares. citext's equality cannot (it
// compares two lower-cased texts and never fails), but the extension does
// not say so, and only a superuser may. Without it a faculty user's
// statements still give the same rows, only by slower plans.
void markCitextLeakproof(Database &db)
{
    if (!db.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool())
        return;
    for (const char *f : {"citext_eq(citext, citext)", "citext_ne(citext, citext)"})
        db.exec(QStringLiteral("ALTER FUNCTION %1 LEAKPROOF").arg(QLatin1String(f)));
}

PGconn *libpq(Database &db) { return static_cast<PGconn *>(db.nativePostgres()); }

QString scramVerifier(Database &db, const QString &role, const QString &password)
{
    PGconn *conn = libpq(db);
    if (!conn)
        throw DbError(QStringLiteral("no PostgreSQL connection to hash the password with"));
    char *v = PQencryptPasswordConn(conn, password.toUtf8().constData(), role.toUtf8().constData(), "scram-sha-256");
    if (!v)
        throw DbError(QString::fromUtf8(PQerrorMessage(conn)));
    const QString out = QString::fromUtf8(v);
    PQfreemem(v);
    return out;
}

} // namespace

QString RolePrefixFor(const QString &databaseName)
{
    QString out;
    for (const QChar c : databaseName.toLower()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
        out += plain ? c : QChar(u'_');
    }
    if (out.isEmpty() || out.at(0).isDigit())
        out.prepend(QStringLiteral("w"));
    return out.left(kMaxPrefix - 1) + QLatin1Char('_');
}

QString RolePrefix(const ConnectionSettings &settings)
{
    return settings.rolePrefix.isEmpty() ? RolePrefixFor(settings.databaseName) : settings.rolePrefix;
}

QString UserRoleName(const QString &prefix, const QString &username)
{
    const QString lower = username.toLower();
    const QString name = prefix + QStringLiteral("u_") + lower;
    if (name.toUtf8().size() <= kMaxRoleBytes)
        return name;
    return prefix + QStringLiteral("u_")
           + QString::fromLatin1(QCryptographicHash::hash(lower.toUtf8(), QCryptographicHash::Md5).toHex().left(24));
}

QString GateRoleName(const QString &prefix) { return prefix + QStringLiteral("gate"); }
QString OwnerRoleName(const QString &prefix) { return prefix + QStringLiteral("owner"); }
QString GroupRoleName(const QString &prefix, const QString &kind) { return prefix + QStringLiteral("g_") + kind; }

const QList<UserGroup> &UserGroups()
{
    // The cut follows the menu's role matrix: one group per role level that
    // has menus, and one for the "OP" unit, which also works in the central
    // division's menu. "base" is every user's: reading, and the year's
    // counter rows that the login adds.
    static const QList<UserGroup> groups = {
        {"base", u"ผู้ใช้งานทุกคน", {}, false, {"N3", "N4"}},
        {"admin", u"ผู้ดูแลระบบ (ระดับ 9)", {9}, false,
         {"N1", "N2", "HR1", "N3", "N21", "N41", "N10", "AdministratorTool1", "Utilities"}},
        {"finance", u"กองคลัง (ระดับ 7)", {7}, false, {"N1", "N2", "N3", "N10", "Utilities"}},
        {"hr", u"บันทึกข้อมูล HR (ระดับ 5)", {5}, false, {"HR1", "N3"}, true},
        {"chief", u"หัวหน้างานคณะ (ระดับ 4)", {4}, false, {"N2", "HR1", "N3"}, true},
        {"clerk", u"บันทึกข้อมูล FA (ระดับ 3)", {3}, false, {"N2", "N3"}, true},
        {"staff", u"เจ้าหน้าที่คณะ (ระดับ 2)", {2}, false, {"N2", "HR1", "N3", "N21"}},
        {"hospital", u"โรงพยาบาล (ระดับ 1)", {1}, false, {"N21"}},
        {"central", u"หน่วยงาน OP (สอบถาม/บันทึกของกองคลัง)", {}, true, {"N41"}},
    };
    return groups;
}

QStringList GroupKindsOf(int roleLevel, const QString &factCode)
{
    QStringList kinds{QStringLiteral("base")};
    for (const UserGroup &g : UserGroups()) {
        if (QLatin1String(g.kind) == QLatin1String("base"))
            continue;
        // "OP" exactly, as the menu tests it.
        if (g.levels.contains(roleLevel) || (g.opUnit && factCode == QLatin1String("OP")))
            kinds << QLatin1String(g.kind);
    }
    return kinds;
}

bool MayChangeSchema(Database &db)
{
    if (!db.isPostgres())
        return true;
    // Before the first table exists, whoever may create in the database may
    // also create the schema (welfare-admin create on a new database).
    return db.scalar(QStringLiteral(
                         "SELECT CASE WHEN r.rolsuper THEN true "
                         "WHEN t.tableowner IS NULL THEN has_database_privilege(current_database(), 'CREATE') "
                         "ELSE pg_has_role(current_user, t.tableowner, 'USAGE') END "
                         "FROM pg_roles r LEFT JOIN pg_tables t ON t.schemaname = 'public' AND t.tablename = 't_user' "
                         "WHERE r.rolname = current_user"))
        .toBool();
}

namespace {

// The user-administration functions and who may call them.
void installFunctions(Database &db, const QString &prefix, const QString &owner)
{
    const QString base = GroupRoleName(prefix, QStringLiteral("base"));
    for (const QString &sql : adminFunctions(prefix, owner))
        db.exec(sql);
    for (const char *f : kPrivateFunctions)
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(QLatin1String(f)));
    for (const char *f : kUserFunctions) {
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(QLatin1String(f)));
        db.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(QLatin1String(f), ident(base)));
    }
    for (const char *f : kAdminFunctions) {
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(QLatin1String(f)));
        // Every user may call them; they refuse all but administrators.
        db.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(QLatin1String(f), ident(base)));
    }
}

} // namespace

void InstallUserAdministration(Database &db)
{
    if (!db.isPostgres())
        return;
    const QString owner = db.scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = 'public' "
                                                   "AND tablename = 't_user'"))
                              .toString();
    installFunctions(db, installedPrefix(db), owner);
}

void InstallRoles(Database &db)
{
    if (!db.isPostgres())
        return;
    const bool mayCreateRoles =
        db.scalar(QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user")).toBool();
    if (!mayCreateRoles)
        throw DbError(QStringLiteral("บัญชีเจ้าของฐานข้อมูลต้องสร้างบัญชีผู้ใช้ได้ (CREATEROLE) "
                                     "กรุณาเตรียมเครื่องแม่ข่ายด้วยคำสั่ง welfare-admin server-setup"));
    const QString prefix = installedPrefix(db);
    const QString owner = db.scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = 'public' "
                                                   "AND tablename = 't_user'"))
                              .toString();

    const QString gate = GateRoleName(prefix);
    ensureRole(db, gate, QStringLiteral("LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS"));
    QStringList groups;
    for (const UserGroup &g : UserGroups()) {
        groups << GroupRoleName(prefix, QLatin1String(g.kind));
        ensureRole(db, groups.last(), QStringLiteral("NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS"));
    }
    const QString base = GroupRoleName(prefix, QStringLiteral("base"));
    QStringList everyone = groups;
    everyone << gate;
    QStringList quotedEveryone;
    for (const QString &r : everyone)
        quotedEveryone << ident(r);
    const QString all = quotedEveryone.join(QStringLiteral(", "));

    GuardDatabaseAccess(db);
    db.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(all));

    // Grants are set afresh each time: whatever was granted before goes.
    db.exec(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, %1").arg(all));
    db.exec(QStringLiteral("GRANT SELECT ON T_Version, TR_main_msg TO %1").arg(ident(gate)));
    QStringList readable;
    for (const char *t : kReferenceTables)
        readable << QLatin1String(t);
    for (const char *t : kCounterTables)
        readable << QLatin1String(t);
    for (const char *t : kWorkTables)
        readable << QLatin1String(t);
    // A table a later migration adds gets its grants when that migration runs.
    readable.erase(std::remove_if(readable.begin(), readable.end(),
                                  [&](const QString &t) {
                                      return db.scalar(QStringLiteral("SELECT to_regclass(?) IS NULL"), {t}).toBool();
                                  }),
                   readable.end());
    db.exec(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(readable.join(QStringLiteral(", ")), ident(base)));
    db.exec(QStringLiteral("GRANT SELECT (%1) ON T_USER TO %2").arg(QLatin1String(kUserColumns), ident(base)));
    for (const char *t : kCounterTables)   // the login adds the year's counter rows
        db.exec(QStringLiteral("GRANT INSERT ON %1 TO %2").arg(QLatin1String(t), ident(base)));
    for (const UserGroup &g : UserGroups()) {
        const QString role = ident(GroupRoleName(prefix, QLatin1String(g.kind)));
        QSet<QString> granted;
        for (const Capability &c : capabilities()) {
            bool applies = false;
            for (const QString &m : g.menus)
                applies = applies || c.menus.contains(m);
            if (!applies)
                continue;
            for (const QString &grant : c.grants)
                if (!granted.contains(grant)) {
                    granted.insert(grant);
                    db.exec(QStringLiteral("GRANT %1 TO %2").arg(grant, role));
                }
        }
    }

    GrantAuditReading(db);

    // The running totals are kept by triggers that write a table no user
    // may write: they run with the owner's rights.
    for (const char *f : {"claim_total_insert", "claim_total_delete", "claim_total_update", "claim_total_staff_insert",
                          "claim_total_staff_delete", "claim_total_staff_update"}) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = ?"), {QLatin1String(f)}).toInt() == 0)
            continue;
        db.exec(QStringLiteral("ALTER FUNCTION %1() SECURITY DEFINER SET search_path = public, pg_temp").arg(QLatin1String(f)));
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1() FROM PUBLIC").arg(QLatin1String(f)));
    }

    installFunctions(db, prefix, owner);

    // The row policies; they also give every user already stored a login
    // role in the groups of their row.
    InstallRowSecurity(db);

    // Rows that hold their password as plain text lend it to the role
    // (as a verifier: the text itself is not sent in a statement).
    QSqlQuery plain = db.exec(QStringLiteral("SELECT Username::text, Password FROM T_USER WHERE U_Status = 'A' "
                                             "AND coalesce(Password, '') <> '' AND Password NOT LIKE '$argon2%' "
                                             "ORDER BY ID"));
    QSet<QString> done;
    QList<QPair<QString, QString>> passwords;
    while (plain.next())
        if (!done.contains(plain.value(0).toString().toLower())) {
            done.insert(plain.value(0).toString().toLower());
            passwords.append({plain.value(0).toString(), plain.value(1).toString()});
        }
    for (const auto &[u, password] : passwords) {
        const QString role = UserRoleName(prefix, u);
        db.exec(QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(ident(role), sqlText(scramVerifier(db, role, password))));
    }
}

void GuardDatabaseAccess(Database &db)
{
    const QString prefix = InstalledRolePrefix(db);
    if (!db.isPostgres() || prefix.isEmpty())
        return;
    // Nobody but the owner, the gate and the users reaches the database at
    // all, whatever its name: no role on the server may connect to it or
    // make temporary objects in it by PUBLIC's rights (a user's temporary
    // object is code the owner's functions could be led to run).
    const QString database = ident(db.scalar(QStringLiteral("SELECT current_database()")).toString());
    db.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(database));
    db.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2, %3")
                .arg(database, ident(GateRoleName(prefix)), ident(GroupRoleName(prefix, QStringLiteral("base")))));
    db.exec(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
}

void GrantAuditReading(Database &db)
{
    // The audit trail is read by administrators only, and written by the
    // owner's triggers and functions alone.
    const QString prefix = InstalledRolePrefix(db);
    if (!db.isPostgres() || prefix.isEmpty()
        || db.scalar(QStringLiteral("SELECT to_regclass('t_audit_txn') IS NULL")).toBool())
        return;
    db.exec(QStringLiteral("GRANT SELECT ON T_Audit, T_Audit_Txn, T_Audit_Archive TO %1")
                .arg(ident(GroupRoleName(prefix, QStringLiteral("admin")))));
    // Transactions not chained yet are shown too.
    if (!db.scalar(QStringLiteral("SELECT to_regclass('t_audit_pending') IS NULL")).toBool())
        db.exec(QStringLiteral("GRANT SELECT ON T_Audit_Pending TO %1")
                    .arg(ident(GroupRoleName(prefix, QStringLiteral("admin")))));
}

void InstallRowSecurity(Database &db)
{
    if (!db.isPostgres())
        return;
    const QString prefix = InstalledRolePrefix(db);
    if (prefix.isEmpty())
        return;   // the roles come first; they bring the policies with them
    markCitextLeakproof(db);
    QStringList everywhere;
    for (const UserGroup &g : UserGroups())
        if (QLatin1String(g.kind) != QLatin1String("base") && !g.ownFaculty)
            everywhere << ident(GroupRoleName(prefix, QLatin1String(g.kind)));
    // Each faculty's users are kept to its rows by policies of their own,
    // which compare with the faculty's code written into them: the server
    // chooses them by the user's groups when it plans a statement, and the
    // statement then costs little more than the owner's. welfare_faculty_group
    // makes a faculty's group and policies the first time one of its users
    // needs them.
    QStringList rules;
    for (const RowRule &r : kRowRules) {
        QString mine = QLatin1String(r.mine);
        mine.replace(QRegularExpression(QStringLiteral("\\bF\\b")), QStringLiteral("@F@"));
        rules << QStringLiteral("[%1, %2]").arg(sqlText(QLatin1String(r.table)), sqlText(mine));
    }
    const QString base = ident(GroupRoleName(prefix, QStringLiteral("base")));
    for (const auto &f : kRowFunctions) {
        const QString signature = QLatin1String(f[0]);
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1 RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER "
                               "SET search_path = public, pg_temp AS $f$ BEGIN RETURN (%2); END $f$")
                    .arg(signature, QLatin1String(f[1])));
        // The policies call them as the user.
        const QString types = QString(signature).replace(QRegularExpression(QStringLiteral("\\b\\w+ citext")),
                                                         QStringLiteral("citext"));
        db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(types));
        db.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(types, base));
    }
    db.exec(QStringLiteral(
                "CREATE OR REPLACE FUNCTION welfare_faculty_group(fact text) RETURNS text LANGUAGE plpgsql "
                "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
                "DECLARE code text := lower(fact); part text; g text; rule text[]; "
                "BEGIN "
                "part := CASE WHEN code ~ '^[a-z0-9_]{1,20}$' THEN code ELSE left(md5(code), 16) END; "
                "g := %1 || part; "
                "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g) THEN "
                "EXECUTE format('CREATE ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS', g); "
                "ELSIF EXISTS (SELECT 1 FROM pg_policies WHERE policyname = 'welfare_f_' || part) THEN RETURN g; END IF; "
                "FOREACH rule SLICE 1 IN ARRAY ARRAY[%2]::text[] LOOP "
                "IF to_regclass(rule[1]) IS NOT NULL THEN "
                "EXECUTE format('CREATE POLICY %I ON %s TO %I USING (%s) WITH CHECK (%s)', 'welfare_f_' || part, rule[1], g, "
                "replace(rule[2], '@F@', quote_literal(fact) || '::citext'), "
                "replace(rule[2], '@F@', quote_literal(fact) || '::citext')); "
                "END IF; END LOOP; "
                // A new claim is for one of the faculty's own employees;
                // older claims of employees who moved on stay the faculty's.
                "EXECUTE format('CREATE POLICY %I ON T_PAY_Health AS RESTRICTIVE FOR INSERT TO %I WITH CHECK "
                "(welfare_emp_in(HQ_ID, %s))', 'welfare_fi_' || part, g, quote_literal(fact) || '::citext'); "
                "RETURN g; END $f$")
                .arg(sqlText(GroupRoleName(prefix, QStringLiteral("f_"))), rules.join(QStringLiteral(", "))));
    db.exec(QStringLiteral("REVOKE ALL ON FUNCTION welfare_faculty_group(text) FROM PUBLIC"));

    // Made afresh: every policy of the program goes and comes back as the
    // rules now say. The faculty groups stay, with their members, so that
    // no user's session is ended by an upgrade.
    for (const RowRule &r : kRowRules) {
        const QString table = QLatin1String(r.table);
        if (db.scalar(QStringLiteral("SELECT to_regclass(?) IS NULL"), {table}).toBool())
            continue;
        db.exec(QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table));
        QSqlQuery policies = db.exec(QStringLiteral("SELECT policyname FROM pg_policies WHERE schemaname = 'public' "
                                                    "AND tablename = lower(?) AND starts_with(policyname, 'welfare_')"),
                                     {table});
        QStringList names;
        while (policies.next())
            names << policies.value(0).toString();
        for (const QString &n : names)
            db.exec(QStringLiteral("DROP POLICY %1 ON %2").arg(ident(n), table));
        // A policy that is simply true lets the planner drop the check, so
        // the groups that see everything keep their plans.
        db.exec(QStringLiteral("CREATE POLICY welfare_every_faculty ON %1 TO %2 USING (true) WITH CHECK (true)")
                    .arg(table, everywhere.join(QStringLiteral(", "))));
    }
    // Every user's groups; a faculty group's policies come back with the
    // first of its users.
    QSqlQuery users = db.exec(QStringLiteral("SELECT DISTINCT Username::text FROM T_USER WHERE Username IS NOT NULL "
                                             "AND Username <> ''"));
    QStringList names;
    while (users.next())
        names << users.value(0).toString();
    for (const QString &u : names)
        db.exec(QStringLiteral("SELECT welfare_sync_role(?)"), {u});
}

std::optional<QString> OwnFacultyOnly(Database &db)
{
    if (!db.isPostgres())
        return std::nullopt;
    const QString prefix = InstalledRolePrefix(db);
    if (prefix.isEmpty())
        return std::nullopt;
    QStringList everywhere;
    for (const UserGroup &g : UserGroups())
        if (QLatin1String(g.kind) != QLatin1String("base") && !g.ownFaculty)
            everywhere << sqlText(GroupRoleName(prefix, QLatin1String(g.kind)));
    // The tables' owner and a superuser are not subject to the policies.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT r.rolsuper OR r.rolbypassrls OR pg_has_role(current_user, t.tableowner, 'MEMBER') "
                       "OR EXISTS (SELECT 1 FROM unnest(ARRAY[%1]::text[]) g(name) JOIN pg_roles x ON x.rolname = g.name "
                       "WHERE pg_has_role(current_user, x.oid, 'MEMBER')), coalesce(welfare_caller_fact()::text, '') "
                       "FROM pg_roles r, pg_tables t WHERE r.rolname = current_user AND t.schemaname = 'public' "
                       "AND t.tablename = 't_emp_gov_histry'")
            .arg(everywhere.join(QLatin1Char(','))));
    if (!q.next() || q.value(0).toBool())
        return std::nullopt;
    return q.value(1).toString();
}

std::unique_ptr<Database> OpenUserConnection(const ConnectionSettings &server, const QString &username,
                                             const QString &password, UserLoginFailure *failure)
{
    *failure = UserLoginFailure::Refused;
    // An empty password would let libpq look in the password file or the
    // environment, where the workstation's own logins are.
    if (username.isEmpty() || password.isEmpty())
        return nullptr;
    ConnectionSettings s = server;
    s.user = UserRoleName(RolePrefix(server), username);
    s.password = password;
    try {
        auto db = Database::open(s);
        // A server that let the role in without its password (trust, peer)
        // has not checked who is at the keyboard.
        PGconn *conn = libpq(*db);
        if (!conn || !PQconnectionUsedPassword(conn))
            return nullptr;
        *failure = UserLoginFailure::None;
        return db;
    } catch (const DbError &) {
        if (!Database::serverAnswers(server))
            *failure = UserLoginFailure::Unreachable;
        return nullptr;
    }
}

bool SetUserPassword(Database &db, const QString &username, const QString &password)
{
    if (!db.isPostgres())
        return db.change(QStringLiteral("UPDATE T_USER SET Password = ? WHERE Username = ?"),
                         {HashPassword(password), username}) > 0;
    const QString role = db.scalar(QStringLiteral("SELECT welfare_user_role(?)"), {username}).toString();
    return db.scalar(QStringLiteral("SELECT welfare_set_password(?, ?, ?)"),
                     {username, HashPassword(password), scramVerifier(db, role, password)})
        .toBool();
}

void GiveRolePassword(Database &db, const QString &username, const QString &password)
{
    if (!db.isPostgres()
        || db.scalar(QStringLiteral("SELECT to_regprocedure('welfare_user_role(text)') IS NULL")).toBool())
        return;
    const QString role = db.scalar(QStringLiteral("SELECT welfare_user_role(?)"), {username}).toString();
    db.exec(QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(ident(role), sqlText(scramVerifier(db, role, password))));
}

void AddUser(Database &db, const NewUser &u)
{
    if (!db.isPostgres()) {
        Transaction tx(db);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USER WHERE Username = ?"), {u.username})
                .toInt()
            > 0)
            throw DbError(QString::fromUtf16(kUserExistsMessage));
        const int id = db.scalar(QStringLiteral("SELECT coalesce(max(ID), 0) + 1 FROM T_USER WHERE ID < 980")).toInt();
        db.exec(QStringLiteral("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code, User_Type, "
                               "U_Surname, U_F_Name, U_L_Name, U_Position, U_Tel_No) "
                               "VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, u.username, HashPassword(u.password), u.level, u.factCode,
                 QStringLiteral("U") + QString::number(u.level), u.title, u.firstName, u.lastName, u.position, u.telNo});
        tx.commit();
        return;
    }
    const QString role = db.scalar(QStringLiteral("SELECT welfare_user_role(?)"), {u.username}).toString();
    db.exec(QStringLiteral("SELECT welfare_add_user(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {u.username, u.level, u.factCode, u.title, u.firstName, u.lastName, u.position, u.telNo,
             HashPassword(u.password), scramVerifier(db, role, u.password)});
}

bool SetUserLevel(Database &db, const QString &username, int level)
{
    if (!db.isPostgres())
        return db.change(QStringLiteral("UPDATE T_USER SET section = ? WHERE Username = ? AND U_Status = 'A'"),
                         {level, username}) > 0;
    return db.scalar(QStringLiteral("SELECT welfare_set_level(?, ?)"), {username, level}).toBool();
}

bool DisableUser(Database &db, const QString &username)
{
    if (!db.isPostgres())
        return db.change(QStringLiteral("UPDATE T_USER SET U_Status = 'C' WHERE Username = ? AND U_Status = 'A'"),
                         {username}) > 0;
    return db.scalar(QStringLiteral("SELECT welfare_disable_user(?)"), {username}).toBool();
}

bool EnableUser(Database &db, const QString &username)
{
    if (!db.isPostgres()) {
        Transaction tx(db);
        const bool done = db.change(QStringLiteral("UPDATE T_USER SET U_Status = 'A' WHERE ID = (SELECT max(ID) FROM "
                                                   "T_USER WHERE Username = ? AND U_Status = 'C') AND NOT EXISTS "
                                                   "(SELECT 1 FROM T_USER WHERE Username = ? AND U_Status = 'A')"),
                                    {username, username})
                          > 0;
        tx.commit();
        return done;
    }
    return db.scalar(QStringLiteral("SELECT welfare_enable_user(?)"), {username}).toBool();
}

QStringList ServerSetup(Database &server, const ConnectionSettings &target, const QString &prefixGiven,
                        const QString &ownerPassword)
{
    QStringList did;
    const QString prefix = prefixGiven.isEmpty() ? RolePrefixFor(target.databaseName) : prefixGiven;
    const QString owner = OwnerRoleName(prefix);
    if (roleExists(server, owner)) {
        did << QStringLiteral("owner role %1: exists, kept").arg(owner);
    } else {
        server.exec(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE NOSUPERUSER NOCREATEDB NOREPLICATION NOBYPASSRLS")
                        .arg(ident(owner)));
        did << QStringLiteral("owner role %1: created (may log in and create roles)").arg(owner);
    }
    if (!ownerPassword.isEmpty()) {
        server.exec(QStringLiteral("ALTER ROLE %1 PASSWORD %2")
                        .arg(ident(owner), sqlText(scramVerifier(server, owner, ownerPassword))));
        did << QStringLiteral("owner role %1: password set").arg(owner);
    }
    // Ending a disabled user's sessions needs this; a server that does not
    // allow it still disables the login itself.
    try {
        server.exec(QStringLiteral("GRANT pg_signal_backend TO %1").arg(ident(owner)));
    } catch (const DbError &) {
    }
    if (server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {target.databaseName}).toInt()
        == 0) {
        server.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8'")
                        .arg(ident(target.databaseName), ident(owner)));
        did << QStringLiteral("database %1: created, owned by %2").arg(target.databaseName, owner);
    } else {
        did << QStringLiteral("database %1: exists, kept").arg(target.databaseName);
    }
    return did;
}

QStringList SetUpSchemaAsOwner(Database &db, const QString &prefixGiven, const QString &gatePassword,
                               const std::function<void(Database &)> &createSchema)
{
    QStringList did;
    const QString prefix = prefixGiven.isEmpty() ? RolePrefixFor(db.settings().databaseName) : prefixGiven;
    const QString owner = OwnerRoleName(prefix);
    // What only a superuser may do, before the owner takes over.
    db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    markCitextLeakproof(db);
    // Everything made from here on belongs to the owner role.
    db.exec(QStringLiteral("SET ROLE %1").arg(ident(owner)));
    db.exec(QStringLiteral("SELECT set_config('welfare.role_prefix', ?, false)"), {prefix});
    createSchema(db);
    did << QStringLiteral("schema, roles and grants ready, owned by %1").arg(owner);
    const QString installed = InstalledRolePrefix(db);
    const QString gate = GateRoleName(installed);
    if (!gatePassword.isEmpty()) {
        db.exec(QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(ident(gate), sqlText(scramVerifier(db, gate, gatePassword))));
        did << QStringLiteral("gate role %1: password set").arg(gate);
    }
    QStringList groups;
    for (const UserGroup &g : UserGroups())
        groups << GroupRoleName(installed, QLatin1String(g.kind));
    did << QStringLiteral("group roles: %1").arg(groups.join(QStringLiteral(", ")));
    db.exec(QStringLiteral("RESET ROLE"));
    return did;
}

void SetGatePassword(Database &db, const QString &password)
{
    const QString prefix = InstalledRolePrefix(db);
    if (prefix.isEmpty())
        throw DbError(QStringLiteral("this database has no roles yet: run welfare-admin create as its owner first"));
    const QString gate = GateRoleName(prefix);
    db.exec(QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(ident(gate), sqlText(scramVerifier(db, gate, password))));
}

} // namespace welfare
