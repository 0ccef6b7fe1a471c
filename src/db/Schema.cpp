/*
 * Describes the welfare tables once, in a static list, and turns that list into DDL for PostgreSQL
 * or SQLite by mapping each column kind to the engine's type and each key list to a named index.
 * CreateSchema runs in one write transaction under the schema-change lock. On PostgreSQL it first
 * adds the citext extension and a Thai ICU collation, then creates the tables and indexes, inserts
 * the reference rows and commits, and only then applies the migrations. The same list answers
 * column look-ups without touching the database, while HasTable and SchemaExists ask the engine's
 * catalogue.
 */
#include "db/Schema.h"
#include "common/ThaiDate.h"
#include "db/Migrations.h"
#include "db/Transaction.h"

#include <QSqlRecord>
#include <vector>

namespace welfare {

namespace {

// Column kinds; each engine spells them in its own way.
enum class Kind {
    // Becomes citext on PostgreSQL and TEXT COLLATE NOCASE on SQLite, so unique indexes on these
    // columns also treat "abc" and "ABC" as one value.
    Code,     // text compared without regard to case
    // Plain TEXT on both engines, so equality and uniqueness are case-sensitive.
    Secret,   // text compared exactly (passwords)
    Int,
    // Floating point on both engines (double precision, REAL); FindSchemaColumn reports columns of
    // this kind as money.
    Money,
    // Only PostgreSQL gets a real timestamp type; SQLite keeps the value as TEXT.
    Stamp,    // date and time
};

struct Column {
    const char *name;
    Kind kind;
};

// Each entry of uniqueKeys becomes a unique index named uk_<table>_<columns>, and each entry of
// indexes becomes a plain index named ix_<table>_<columns>. A list of several names makes one
// composite index with its columns in that order.
struct Table {
    const char *name;
    std::vector<Column> columns;
    std::vector<std::vector<const char *>> uniqueKeys;
    std::vector<std::vector<const char *>> indexes;
};

// Built on the first call as a function-local static and then shared read-only by table creation
// and the column look-ups. Its order is the order in which the tables are created.
const std::vector<Table> &tables()
{
    using K = Kind;
    // T_USER's Username and ID get plain indexes here, not unique ones.
    static const std::vector<Table> all = {
        // Reference, user and numbering tables.
        {"T_USER",
         {{"ID", K::Int}, {"Username", K::Code}, {"Password", K::Secret}, {"U_Status", K::Code},
          {"section", K::Int}, {"Fact_Code", K::Code}, {"User_Type", K::Code}, {"U_Surname", K::Code},
          {"U_F_Name", K::Code}, {"U_L_Name", K::Code}, {"U_Position", K::Code}, {"U_Tel_No", K::Code}},
         {},
         {{"Username"}, {"ID"}}},
        {"T_Fact", {{"Fact_Code", K::Code}, {"Fact_Name", K::Code}}, {{"Fact_Code"}}, {}},
        {"TR_Section", {{"section", K::Int}, {"Section_Name", K::Code}}, {{"section"}}, {}},
        {"T_Version", {{"Version_NO", K::Code}}, {}, {}},
        {"TR_main_msg", {{"main_msg1", K::Code}, {"main_msg2", K::Code}, {"main_msg3", K::Code}}, {}, {}},
        {"TR_Select_Year_Bud", {{"Sel_Year_BudDate", K::Code}}, {{"Sel_Year_BudDate"}}, {}},
        {"TR_Heal_Type",
         {{"Health_In_Out_t", K::Code}, {"Health_Desc", K::Code}, {"Health_Other_Code", K::Code}},
         {{"Health_In_Out_t"}},
         {}},
        {"Tr_Folk", {{"Emp_Folk", K::Code}, {"Folk_name", K::Code}}, {{"Emp_Folk"}}, {}},
        {"T_Emp_RunNo", {{"Emp_Year", K::Code}, {"Run_No", K::Int}}, {{"Emp_Year"}}, {}},
        {"T_Berg_Runno",
         {{"Fact_Code", K::Code}, {"Berg_Year", K::Code}, {"Run_No", K::Int}},
         {{"Berg_Year", "Fact_Code"}},
         {}},
        {"T_Berg_Edu_Runno",
         {{"Fact_Code", K::Code}, {"Berg_Year", K::Code}, {"Run_No", K::Int}},
         {{"Berg_Year", "Fact_Code"}},
         {}},
        {"T_Sent_HQ_RunNo", {{"Sent_Year", K::Code}, {"Run_No", K::Int}}, {{"Sent_Year"}}, {}},
        {"T_PVR_Runno", {{"Sent_Year", K::Code}, {"Run_No", K::Int}}, {{"Sent_Year"}}, {}},

        // Staff and family tables.
        {"T_Emp_Gov_Histry",
         {{"HQ_ID", K::Code}, {"EMP_ID", K::Code}, {"Emp_SSN", K::Code}, {"Emp_Surname", K::Code},
          {"Emp_F_Name", K::Code}, {"Emp_L_Name", K::Code}, {"Emp_Position", K::Code}, {"Emp_Level", K::Code},
          {"Emp_Dept_Name", K::Code}, {"Emp_Fact", K::Code}, {"Emp_In_date", K::Stamp},
          {"Emp_In_date2", K::Code}, {"Emp_H_Type", K::Code}, {"Fact_code", K::Code}, {"Emp_Status", K::Code},
          {"Emp_Out_date", K::Code}, {"Exit_Reason", K::Code}, {"Exit_doc", K::Code}, {"USER_E_Exit", K::Code},
          {"USER_E_Del", K::Code}, {"Bank_Account_No", K::Code}},
         {{"HQ_ID"}},
         // The employee search: first name within a faculty, employee ID and
         // citizen ID, each as a prefix.
         {{"Fact_code", "Emp_F_Name"}, {"EMP_ID"}, {"Emp_SSN"}, {"Emp_F_Name"}}},
        {"T_Emp_Folk",
         {{"HQ_ID", K::Code}, {"Emp_Folk", K::Code}, {"EF_Surname", K::Code}, {"EF_F_Name", K::Code},
          {"EF_L_Name", K::Code}, {"EF_Birthday", K::Code}, {"EF_Base_Right1", K::Code},
          {"EF_Base_Right2", K::Code}, {"EF_Base_Right3", K::Code}, {"EF_SSN", K::Code}},
         {{"HQ_ID", "Emp_Folk"}},
         {}},

        // Claim, balance, summary and voucher tables.
        {"T_Year_Cur_Health",
         {{"HQ_ID", K::Code}, {"Pay_Year", K::Code}, {"Fact_T_H_Money", K::Money}, {"Fact_T_U_H", K::Money},
          {"HQ_T_H_Money", K::Money}, {"HQ_T_U_H", K::Money}, {"Fact_T_Copay", K::Money},
          {"Fact_U_Copay", K::Money}, {"Hq_T_Copay", K::Money}, {"Hq_U_Copay", K::Money},
          {"Year_Remark", K::Code}, {"M_Flexben", K::Money}},
         {{"HQ_ID", "Pay_Year"}},
         {}},
        {"T_PAY_Health",
         {{"Berg_Doc_ID", K::Code}, {"HQ_ID", K::Code}, {"Pay_Year", K::Code}, {"Date_berg", K::Code},
          {"T_M_Berg", K::Money}, {"Date_Ent", K::Code}, {"Time_Ent", K::Code}, {"Vong_M_Befor", K::Money},
          {"M_Can_Berg", K::Money}, {"Berg_Doc_Status", K::Code}, {"User_Type", K::Code}, {"Ent_User", K::Code},
          {"Ent_From", K::Code}, {"Health_In_Out_t", K::Code}, {"Fact_Code", K::Code},
          {"Berg_Type_Code", K::Code}, {"Doc_No", K::Code}, {"Doc_Date", K::Code}, {"Mati_No", K::Code},
          {"Mati_date", K::Code}, {"Doc_Detail", K::Code}},
         {{"Berg_Doc_ID"}},
         {{"HQ_ID", "Pay_Year"}, {"Fact_Code", "Berg_Doc_Status", "Berg_Type_Code"}}},
        {"T_Pay_Health_Detail",
         {{"Berg_Doc_ID", K::Code}, {"Emp_Folk", K::Code}, {"HQ_ID", K::Code}, {"Health_In_Out_t", K::Code},
          {"M_Berg", K::Money}, {"HM_Can_Berg", K::Money}},
         {{"Berg_Doc_ID", "Emp_Folk"}},
         {}},
        {"T_Reciept",
         {{"Berg_Doc_ID", K::Code}, {"Order_Doc", K::Int}, {"Emp_Folk", K::Code}, {"Date_Doc", K::Code},
          {"P_money", K::Money}, {"Hospital_Name", K::Code}, {"EF_Surname", K::Code}, {"EF_F_Name", K::Code},
          {"EF_L_Name", K::Code}, {"EF_Birthday", K::Code}, {"Edu_Type", K::Code}, {"Edu_Level", K::Code},
          {"Edu_Term", K::Code}, {"Edu_Year", K::Code}, {"School_Name", K::Code}},
         {{"Berg_Doc_ID", "Order_Doc"}},
         {}},
        {"T_Sent_HQ_Detail",
         {{"Sent_HQ_Doc_ID", K::Code}, {"Sent_Date", K::Code}, {"Sent_Time", K::Code},
          {"Sent_Doc_Status", K::Code}, {"Sent_Doc_Type", K::Code}, {"Fact_Code", K::Code},
          {"Sent_User", K::Code}},
         {{"Sent_HQ_Doc_ID"}},
         {{"Fact_Code", "Sent_Doc_Status"}}},
        {"T_Sent_HQ",
         {{"Berg_Doc_ID", K::Code}, {"Sent_HQ_Doc_ID", K::Code}, {"Order_No", K::Int}},
         {{"Sent_HQ_Doc_ID", "Berg_Doc_ID"}},
         {{"Berg_Doc_ID"}}},
        {"T_PV",
         {{"PVR_NO", K::Code}, {"Sent_Date", K::Code}, {"Sent_Time", K::Code}, {"Sent_Doc_Status", K::Code},
          {"Fact_Code", K::Code}, {"Sent_User", K::Code}, {"EDU_Count", K::Int}, {"EDU_Money", K::Money},
          {"He_In_Count", K::Int}, {"He_In_Money", K::Money}, {"He_Out_Count", K::Int},
          {"He_Out_Money", K::Money}, {"Oth_Count", K::Int}, {"Oth_Money", K::Money},
          {"Oth_Detail1", K::Code}, {"Oth_Detail2", K::Code}, {"Oth_Detail3", K::Code},
          {"Oth_Detail4", K::Code}, {"Oth_Detail5", K::Code}, {"Pay_For_Per", K::Code},
          {"Dep_Sub_Doc_No", K::Code}, {"FN_Doc_No", K::Code}, {"FN_Doc_Date", K::Code},
          {"PV_Doc_No", K::Code}, {"PV_Date", K::Code}},
         {{"PVR_NO"}},
         {{"Fact_Code", "Sent_Doc_Status"}}},
        {"T_PV_Detail",
         {{"PVR_NO", K::Code}, {"Sent_HQ_Doc_ID", K::Code}, {"Order_No", K::Int}},
         {{"PVR_NO", "Sent_HQ_Doc_ID"}},
         {{"Sent_HQ_Doc_ID"}}},
    };
    return all;
}

// Secret is the only kind spelled the same on both engines; a kind outside the switch gives an
// empty type name.
QString typeName(bool pg, Kind k)
{
    switch (k) {
    case Kind::Code: return pg ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
    case Kind::Secret: return QStringLiteral("TEXT");
    case Kind::Int: return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case Kind::Money: return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case Kind::Stamp: return pg ? QStringLiteral("timestamp") : QStringLiteral("TEXT");
    }
    return {};
}

// Example: table T_Sent_HQ with key {Sent_HQ_Doc_ID, Berg_Doc_ID} and prefix "uk" gives
// "uk_t_sent_hq_sent_hq_doc_id_berg_doc_id". Lower-casing matches how PostgreSQL stores an
// unquoted identifier, and createTables compares its skip list against these exact strings.
QString indexName(const Table &t, const std::vector<const char *> &cols, const char *prefix)
{
    QString n = QLatin1String(prefix) + QLatin1Char('_') + QLatin1String(t.name);
    for (const char *c : cols)
        n += QLatin1Char('_') + QLatin1String(c);
    return n.toLower();
}

// Joins the names with ", " for the parentheses of CREATE INDEX; the names are written unquoted.
QString columnList(const std::vector<const char *> &cols)
{
    QStringList l;
    for (const char *c : cols)
        l << QLatin1String(c);
    return l.join(QStringLiteral(", "));
}

// Every statement uses IF NOT EXISTS, so on an existing database only missing tables and indexes
// are made. A table that already exists keeps its columns even when the list here has more.
void createTables(Database &db)
{
    const bool pg = db.isPostgres();
    // Each table's unique indexes are created right after the table, and its plain indexes after
    // those.
    for (const Table &t : tables()) {
        QStringList cols;
        for (const Column &c : t.columns)
            cols << QLatin1String(c.name) + QLatin1Char(' ') + typeName(pg, c.kind);
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                    .arg(QLatin1String(t.name), cols.join(QStringLiteral(", "))));
        for (const auto &key : t.uniqueKeys)
            db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(indexName(t, key, "uk"), QLatin1String(t.name), columnList(key)));
        for (const auto &ix : t.indexes) {
            // Name order and name prefixes on PostgreSQL are served by the
            // lower-case and Thai-order indexes instead (migration 303).
            const QString name = indexName(t, ix, "ix");
            // These are exactly the names indexName yields for T_Emp_Gov_Histry's {Emp_F_Name} and
            // {Fact_code, Emp_F_Name}. Renaming that table or those columns in the list would stop
            // the skip from matching.
            if (pg && (name == QLatin1String("ix_t_emp_gov_histry_emp_f_name")
                       || name == QLatin1String("ix_t_emp_gov_histry_fact_code_emp_f_name")))
                continue;
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(name, QLatin1String(t.name), columnList(ix)));
        }
    }
    // text_pattern_ops lets a B-tree index serve LIKE 'abc%' on the lowered text whatever the
    // database collation is.
    if (pg) {
        // Prefix searches on PostgreSQL go through lower(column::text) LIKE
        // (see Database::prefixMatch); these indexes serve them (within a
        // faculty, sx_emp_fact_fname of migration 301).
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS px_emp_fname ON T_Emp_Gov_Histry "
                               "(lower(Emp_F_Name::text) text_pattern_ops)"));
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS px_emp_empid ON T_Emp_Gov_Histry "
                               "(lower(EMP_ID::text) text_pattern_ops)"));
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS px_emp_ssn ON T_Emp_Gov_Histry "
                               "(lower(Emp_SSN::text) text_pattern_ops)"));
    }
}

// Every insert either skips existing keys (ON CONFLICT DO NOTHING against the unique indexes made
// just before) or first checks that the table is empty. Running it again therefore adds nothing
// that is already there.
void insertReference(Database &db)
{
    // Health_Other_Code groups the codes: the first three map to themselves and the last four all
    // map to "O".
    const struct { const char16_t *code, *desc, *other; } healTypes[] = {
        {u"0", u"ค่ารักษาพยาบาลคนไข้นอก", u"0"},
        {u"1", u"ค่ารักษาพยาบาลคนไข้ใน", u"1"},
        {u"E", u"ค่าเล่าเรียนบุตร", u"E"},
        {u"M", u"เงินช่วยพิเศษกรณีพนักงานมหาวิทยาลัยถึงแก่กรรม", u"O"},
        {u"N", u"เงินสงเคราะห์กรณีพนักงานมหาวิทยาลัยถึงแก่กรรม", u"O"},
        {u"S", u"เงินช่วยเหลือกรณีที่ได้รับอุบัติเหตุเนื่องจากการทำงาน", u"O"},
        {u"D", u"เงินชดเชย เมื่อพนักงานมหาวิทยาลัยพ้นสภาพ", u"O"},
    };
    for (const auto &h : healTypes)
        db.exec(QStringLiteral("INSERT INTO TR_Heal_Type (Health_In_Out_t, Health_Desc, Health_Other_Code) "
                               "VALUES (?, ?, ?) ON CONFLICT DO NOTHING"),
                {QString::fromUtf16(h.code), QString::fromUtf16(h.desc), QString::fromUtf16(h.other)});

    // Each code is the array position as text, "0" for the first name through "6" for the last;
    // the loop bound of 7 must match the array's length.
    const char16_t *folks[] = {u"ตนเอง", u"บิดา", u"มารดา", u"คู่สมรส",
                               u"บุตรลำดับที่1", u"บุตรลำดับที่2", u"บุตรลำดับที่3"};
    for (int i = 0; i < 7; ++i)
        db.exec(QStringLiteral("INSERT INTO Tr_Folk (Emp_Folk, Folk_name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {QString::number(i), QString::fromUtf16(folks[i])});

    // Levels 6 and 8 get no row here.
    const struct { int level; const char16_t *name; } sections[] = {
        {1, u"โรงพยาบาล"},
        {2, u"เจ้าหน้าที่ส่วนงาน (การเงินและบุคคล)"},
        {3, u"เจ้าหน้าที่การเงินส่วนงาน"},
        {4, u"หัวหน้างานคลังส่วนงาน"},
        {5, u"เจ้าหน้าที่บุคคลส่วนงาน"},
        {7, u"เจ้าหน้าที่กองคลัง"},
        {9, u"ผู้ดูแลระบบ"},
    };
    for (const auto &s : sections)
        db.exec(QStringLiteral("INSERT INTO TR_Section (section, Section_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {s.level, QString::fromUtf16(s.name)});

    // T_Version and TR_main_msg have no unique key, so ON CONFLICT could not catch a repeat; an
    // emptiness check guards them instead. An existing row is never overwritten here, even by a
    // later program version.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Version")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO T_Version (Version_NO) VALUES (?)"), {QLatin1String(kProgramVersion)});

    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TR_main_msg")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO TR_main_msg (main_msg1, main_msg2, main_msg3) VALUES (?, ?, ?)"),
                {QStringLiteral("ยินดีต้อนรับสู่ระบบสวัสดิการพนักงานส่วนงาน"),
                 QStringLiteral("กรุณาส่งใบสรุปใบเบิกให้กองคลังภายในวันที่ 25 ของทุกเดือน"),
                 QStringLiteral("สอบถามการใช้งานได้ที่กองคลัง โทร. 2101")});

    // Budget years offered by the claim windows: a few years back and the next one.
    const QString budYear = BudgetYearOf(ThaiDateText(db.serverNow().date()));
    // The budget year comes from the server's clock, not the workstation's. Six years are
    // inserted: with a budget year of 2568 they are 2564 to 2569. Years already present are kept,
    // so older years stay on offer.
    for (int y = budYear.toInt() - 4; y <= budYear.toInt() + 1; ++y)
        db.exec(QStringLiteral("INSERT INTO TR_Select_Year_Bud (Sel_Year_BudDate) VALUES (?) ON CONFLICT DO NOTHING"),
                {QString::number(y)});
}

} // namespace

// Matches table and column names without regard to case and returns the spelling in the list, or
// nullopt when either name is unknown. Only this list is searched, so a column that exists only
// through a migration is not found.
std::optional<SchemaColumn> FindSchemaColumn(const QString &table, const QString &column)
{
    for (const Table &t : tables()) {
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0)
            continue;
        for (const Column &c : t.columns)
            if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                return SchemaColumn{QLatin1String(c.name), c.kind == Kind::Money};
    }
    return std::nullopt;
}

// Empty for a table that is not in the list.
QStringList SchemaColumnNames(const QString &table)
{
    QStringList out;
    for (const Table &t : tables())
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            for (const Column &c : t.columns)
                out << QLatin1String(c.name);
    return out;
}

// to_regclass gives NULL, not an error, for a missing name, and resolves the name along the search
// path. The name is lower-cased because unquoted identifiers are stored in lower case.
bool HasTable(Database &db, const QString &table)
{
    return db.isPostgres() ? db.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {table.toLower()}).toBool()
                           : db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                                      "AND name = ? COLLATE NOCASE"),
                                       {table})
                                     .toInt() > 0;
}

// On PostgreSQL only the current schema counts, so welfare tables in another schema of the same
// database are not taken as present.
bool SchemaExists(Database &db)
{
    const QString sql = db.isPostgres()
        ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 't_version' AND table_schema = current_schema()")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'T_Version'");
    return db.scalar(sql).toInt() > 0;
}

void CreateSchema(Database &db)
{
    // Table creation and reference rows commit together; if any statement throws, the Transaction
    // destructor rolls both back.
    Transaction tx(db);
    // Two workstations starting on an empty database at once: the second
    // waits for the first and then finds every table there ("IF NOT EXISTS"
    // alone still collides in the catalogue).
    LockSchemaChanges(db);
    // The citext extension must exist before createTables spells Code columns with it.
    if (db.isPostgres()) {
        db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        db.exec(QStringLiteral("CREATE COLLATION IF NOT EXISTS thai (provider = icu, locale = 'th-TH')"));
    }
    createTables(db);
    insertReference(db);
    tx.commit();
    // Migrations run after the commit, outside this transaction, and therefore see the committed
    // tables and reference rows.
    ApplyMigrations(db);
}

} // namespace welfare
