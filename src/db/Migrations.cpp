#include "db/Migrations.h"
#include "db/Schema.h"
#include "db/AuditTrail.h"
#include "db/ClaimTotals.h"
#include "db/Institution.h"
#include "db/Invariants.h"
#include "db/Keys.h"
#include "db/Roles.h"
#include "db/Transaction.h"

#include <algorithm>

namespace welfare {

namespace {

constexpr int kRolesMigration = 900;

// The database-wide lock key of an upgrade (any fixed number no other lock
// of the program uses).
constexpr qint64 kMigrationLockKey = 0x57454c46415245;   // "WELFARE"

void ensureMigrationTable(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Schema_Migration ("
                           "Migration_No INTEGER PRIMARY KEY, Migration_Desc VARCHAR(200))"));
}

// Each area of the program keeps its changes in its own list, numbered in
// its own block, so that work on one area never renumbers another's.
// Never renumber or edit a migration once it has landed: add a new one.

// Documents, settings and the shared windows (100–199).
QList<Migration> documentMigrations()
{
    return {
        {100, "settings table with the institution name printed on summaries and vouchers",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_Setting ("
                                    "Setting_Name VARCHAR(50) NOT NULL PRIMARY KEY, Setting_Value VARCHAR(200))"));
             db.exec(QStringLiteral("INSERT INTO T_Setting (Setting_Name, Setting_Value) VALUES (?, ?) "
                                    "ON CONFLICT DO NOTHING"),
                     {QStringLiteral("Institution_Name"), DefaultInstitutionName()});
         }},
    };
}


// Safety: locking, text and secrets (200–299).
QList<Migration> safetyMigrations()
{
    return {
    };
}


// Who may do what on a shared database (900–999).
QList<Migration> securityMigrations()
{
    return {
        {900, "PostgreSQL: gate and group roles, grants, a login role per user, user administration through functions",
         [](Database &db) { InstallRoles(db); }},
        {901, "PostgreSQL: a faculty's users see and write only their faculty's rows",
         [](Database &db) { InstallRowSecurity(db); }},
        {910, "audit trail: every change of money, status, people and users, hash-chained at commit",
         [](Database &db) { InstallAuditTrail(db); }},
        {920, "invariants at commit: credit lines move only by their claims, statuses only along their cycle, "
              "a summary in one live voucher, counters only forward",
         [](Database &db) { InstallInvariants(db); }},
        {930, "audit trail: a transaction waits apart until its link is written; links written at most once a "
              "second, many in one statement; a transaction's rows are one range of the primary key",
         [](Database &db) { InstallAuditTrail(db); }},
        {940, "the money guarded by the server: column rights, foreign keys, lines fixed once written, vouchers "
              "equal to their claims, counters by issued numbers, session time-outs",
         [](Database &db) {
             InstallForeignKeys(db);
             InstallInvariants(db);
             InstallAuditTrail(db);
             InstallRoles(db);
         }},
        {945, "audit trail: each chaining writes the chain's new head to the server's log",
         [](Database &db) { InstallAuditTrail(db); }},
        {960, "user administration: a name is added once, active or disabled; a disabled user can be enabled again",
         [](Database &db) { InstallUserAdministration(db); }},
    };
}

// Speed: indexes and stored search columns (300–399).
QList<Migration> speedMigrations()
{
    return {
        {301, "employee search: the first-name index also holds the columns the search filters and pages on",
         [](Database &db) {
             // Counting and paging a search then reads the index alone.
             if (db.isPostgres())
                 db.exec(QStringLiteral(
                     "CREATE INDEX IF NOT EXISTS sx_emp_fact_fname ON T_Emp_Gov_Histry "
                     "(Fact_code, lower(Emp_F_Name::text) text_pattern_ops) "
                     "INCLUDE (Emp_F_Name, Emp_Status, Emp_L_Name, HQ_ID)"));
             else
                 db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS sx_emp_fact_fname ON T_Emp_Gov_Histry "
                                        "(Fact_code, Emp_F_Name, Emp_Status, Emp_L_Name, HQ_ID)"));
         }},
        {302, "claims of one month of one faculty found by index (claim reprint list)",
         [](Database &db) {
             // Date_Ent is a dd/mm/yyyy text; the list asks for its mm/yyyy
             // part and orders by the text and the claim number.
             if (db.isPostgres())
                 db.exec(QStringLiteral(
                     "CREATE INDEX IF NOT EXISTS sx_pay_health_fact_month ON T_PAY_Health "
                     "(Fact_Code, substr(Date_Ent::text, 4, 7), Date_Ent, Berg_Doc_ID) "
                     "INCLUDE (Berg_Type_Code, Berg_Doc_Status, HQ_ID, M_Can_Berg)"));
             else
                 db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS sx_pay_health_fact_month ON T_PAY_Health "
                                        "(Fact_Code, substr(Date_Ent, 4, 7), Date_Ent, Berg_Doc_ID)"));
         }},
        {303, "PostgreSQL: staff name indexes no statement can use are dropped",
         [](Database &db) {
             // Name searches there go through lower(name::text) (see
             // Database::prefixMatch) and sort in the Thai collation, so the
             // case-folded name indexes serve nothing; px_emp_fact_fname is
             // sx_emp_fact_fname without its included columns. Each one only
             // slowed every staff insert and load.
             if (db.isPostgres())
                 db.exec(QStringLiteral("DROP INDEX IF EXISTS px_emp_fact_fname, ix_t_emp_gov_histry_emp_f_name, "
                                        "ix_t_emp_gov_histry_fact_code_emp_f_name"));
         }},
        {304, "employee names by key read from the index alone (claim lists join them per claim)",
         [](Database &db) {
             // A month's reprint list looks up the employee of each of its
             // claims; with the names in the index no table row is read.
             if (db.isPostgres())
                 db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS sx_emp_hq_names ON T_Emp_Gov_Histry (HQ_ID) "
                                        "INCLUDE (EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name)"));
             else
                 db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS sx_emp_hq_names ON T_Emp_Gov_Histry "
                                        "(HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, Emp_L_Name)"));
         }},
    };
}


// Control summaries of every claim family (400–499).
QList<Migration> summaryMigrations()
{
    return {
    };
}


// Claim entry of every family (500–599).
QList<Migration> entryMigrations()
{
    return {
        {501, "receipts by date and hospital, for the duplicate-receipt warning",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_reciept_date_doc_hospital "
                                    "ON T_Reciept (Date_Doc, Hospital_Name)"));
         }},
    };
}


// Education, other welfare and cancellations (600–699).
QList<Migration> cancellationMigrations()
{
    return {
    };
}


// Reports, registers and enquiries (700–799).
QList<Migration> reportMigrations()
{
    // The registers choose claims of one faculty by the day or the month of
    // a date text; the month indexes are on exactly the expression the month
    // condition compares (see DateCondition), so both engines can use them.
    return {
        {701, "claim register: claims of a faculty by claim month",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_pay_health_fact_berg_month "
                                    "ON T_PAY_Health (Fact_Code, substr(Date_berg, 4, 7))"));
         }},
        // Claims of a faculty by entry month are served by the reprint list's
        // covering index sx_pay_health_fact_month.
        // The register opens on today's claims of one faculty, by day.
        {703, "claim register: claims of a faculty by entry day",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_pay_health_fact_ent_day "
                                    "ON T_PAY_Health (Fact_Code, Date_Ent)"));
         }},
        {704, "claim register: claims of a faculty by claim day",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_pay_health_fact_berg_day "
                                    "ON T_PAY_Health (Fact_Code, Date_berg)"));
         }},
        // The statistics over every year group by entry month and patient
        // kind: this index hands the claims over in that order with every
        // column the statements read, so no sort and no table read is needed.
        {750, "statistics: claims by entry month and kind over every year",
         [](Database &db) {
             // PostgreSQL reads every year's claims faster by a parallel
             // scan with hashed groups; there the index would only cost
             // writes and draw the monthly lists away from their own index.
             if (db.isPostgres())
                 return;
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_pay_health_ent_month_kind "
                                    "ON T_PAY_Health (substr(Date_Ent, 4, 7), Health_In_Out_t, Berg_Doc_Status, "
                                    "M_Can_Berg, HQ_ID, Berg_Doc_ID, Date_Ent)"));
         }},
        // Claims per faculty look up each claimant's present faculty; the
        // lookup then reads this small index instead of the staff rows.
        {751, "statistics: the faculty of an employee read from an index",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_emp_gov_histry_hq_fact "
                                    "ON T_Emp_Gov_Histry (HQ_ID, Fact_code)"));
         }},
        {752, "statistics: health-right choices counted per faculty from an index",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_emp_gov_histry_fact_h_type "
                                    "ON T_Emp_Gov_Histry (Fact_code, Emp_H_Type)"));
         }},
        // The statistics per entry month (and faculty) over a million claims
        // read running totals the database keeps as claims and staff change.
        {760, "statistics: claims counted per entry month, faculty, kind and status, kept by triggers",
         [](Database &db) { CreateClaimTotals(db); }},
    };
}


// Staff lists, flexible benefit and users (800–899).
QList<Migration> staffMigrations()
{
    // The statistics choose claims by the year of their entry date text and
    // summaries by the year of their sending date; the indexes are on the
    // very expressions the year condition compares (see DateCondition).
    return {
        // It also holds every column the statistics read, so that a year of
        // claims is counted from the index alone, already in month order.
        {800, "statistics: claims by entry year",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_pay_health_ent_year "
                                    "ON T_PAY_Health (substr(Date_Ent, 7, 4), substr(Date_Ent, 4, 7), "
                                    "Health_In_Out_t, Berg_Doc_Status, M_Can_Berg, HQ_ID, Berg_Doc_ID, Date_Ent)"));
         }},
        {801, "statistics: summaries by sending year",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_sent_hq_detail_sent_year "
                                    "ON T_Sent_HQ_Detail (substr(Sent_Date, 7, 4))"));
         }},
        // The education enquiries read the claims of one budget year of one kind.
        {880, "education reports: claims by budget year and kind",
         [](Database &db) {
             db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_t_pay_health_year_kind "
                                    "ON T_PAY_Health (Pay_Year, Health_In_Out_t, Fact_Code)"));
         }},
        // The statistics by entry month read the running totals of migration
        // 760; these two wide indexes served nothing else and cost every claim
        // save their upkeep.
        {881, "statistics: the claim indexes by entry month and year are dropped (the statistics read totals)",
         [](Database &db) {
             db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_t_pay_health_ent_year"));
             db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_t_pay_health_ent_month_kind"));
         }},
    };
}

QList<Migration> allMigrations()
{
    QList<Migration> all;
    for (const auto &part : {documentMigrations(), safetyMigrations(), speedMigrations(), summaryMigrations(),
                             entryMigrations(), cancellationMigrations(), reportMigrations(), staffMigrations(), securityMigrations()})
        all += part;
    std::sort(all.begin(), all.end(), [](const Migration &a, const Migration &b) { return a.number < b.number; });
    return all;
}

} // namespace

const QList<Migration> &Migrations()
{
    static const QList<Migration> list = allMigrations();
    return list;
}

int LatestMigration()
{
    return Migrations().isEmpty() ? 0 : Migrations().last().number;
}

int AppliedMigration(Database &db)
{
    // Read only: a user's login may not create tables.
    if (!HasTable(db, QStringLiteral("T_Schema_Migration")))
        return 0;
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Migration_No), 0) FROM T_Schema_Migration")).toInt();
}

QString SchemaTooNewMessage(int databaseNumber, int programNumber)
{
    return QStringLiteral("ฐานข้อมูลนี้ถูกปรับโครงสร้างโดยโปรแกรมรุ่นที่ใหม่กว่า (ลำดับ %1 โปรแกรมนี้รู้จักถึงลำดับ %2) "
                          "กรุณาใช้โปรแกรมรุ่นล่าสุด")
        .arg(databaseNumber)
        .arg(programNumber);
}

void LockSchemaChanges(Database &db)
{
    if (db.isPostgres())
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))"), {kMigrationLockKey});
}

int ApplyMigrations(Database &db)
{
    Transaction tx(db);
    // Two workstations starting an upgrade at once: the second waits here
    // until the first commits and then finds its work done.
    LockSchemaChanges(db);
    ensureMigrationTable(db);
    const int latest = LatestMigration();
    const int applied = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Migration_No), 0) FROM T_Schema_Migration")).toInt();
    if (applied > latest)
        throw DbError(SchemaTooNewMessage(applied, latest));
    int count = 0;
    bool rolesNow = false;
    for (const Migration &m : Migrations()) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Schema_Migration WHERE Migration_No = ?"), {m.number}).toInt() > 0)
            continue;
        rolesNow = rolesNow || m.number == kRolesMigration;
        m.apply(db);
        db.exec(QStringLiteral("INSERT INTO T_Schema_Migration (Migration_No, Migration_Desc) VALUES (?, ?)"),
                {m.number, QString::fromUtf8(m.what)});
        ++count;
    }
    // Tables and functions a later change brought get their grants too.
    if (count > 0 && !rolesNow && db.isPostgres()
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Schema_Migration WHERE Migration_No = ?"), {kRolesMigration})
                   .toInt() > 0)
        InstallRoles(db);
    // Whatever its name and however it came (created, restored, copied),
    // the database grants PUBLIC nothing; only its owner may say so.
    if (db.isPostgres() && !InstalledRolePrefix(db).isEmpty() && MayChangeSchema(db))
        GuardDatabaseAccess(db);
    tx.commit();
    return count;
}

} // namespace welfare
