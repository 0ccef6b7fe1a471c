/*
 * Fills a database with sample content in two ways: a small fixed set of faculties, users, staff
 * and their relatives, or any number of generated staff. LoadDemoData writes inside one
 * Transaction and checks each table before filling it, so running it again adds nothing that is
 * already there. GenerateEmployees builds name pools from joined name parts, weights them by rank,
 * and streams rows in batches of 20000 through Database::bulkInsert. While the server loads one
 * batch, a second thread draws the next. It may defer the index and claim-total upkeep until the
 * end.
 */
#include "db/DemoData.h"
#include "db/Roles.h"
#include "db/BulkLoad.h"
#include "db/ClaimTotals.h"
#include "common/CitizenId.h"
#include "common/PasswordHash.h"
#include "db/Institution.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Transaction.h"

#include <algorithm>
#include <future>
#include <optional>
#include <cmath>
#include <random>

namespace welfare {

// Each entry gives username, level, faculty code and whether the account is active. Only "former"
// is inactive, and it is stored with status "C". The level fills both section and User_Type, so
// admin with level 9 gets "U9".
const DemoUser kDemoUsers[] = {
    {"admin", 9, "HQ", true},    {"finance", 7, "HQ", true},  {"hr", 5, "10", true},
    {"chief", 4, "10", true},    {"clerk", 3, "11", true},    {"staff", 2, "12", true},
    {"hospital", 1, "20", true}, {"opclerk", 3, "OP", true},  {"former", 3, "11", false},
};
// Counted from the array itself, so adding an entry needs no other change. With nine entries, the
// indexes into kMaleFirst, kFemaleFirst and kLast stay within range.
const int kDemoUserCount = sizeof kDemoUsers / sizeof kDemoUsers[0];

namespace {

// The codes here cover every faculty code used by kDemoUsers and by the fixed staff, so their rows
// have a T_Fact row to point to.
const struct { const char16_t *code, *name; } kFaculties[] = {
    {u"HQ", u"กองคลัง"},
    {u"OP", u"สำนักงานอธิการบดี"},
    {u"10", u"คณะแพทยศาสตร์"},
    {u"11", u"คณะวิทยาศาสตร์"},
    {u"12", u"คณะวิศวกรรมศาสตร์"},
    {u"13", u"คณะมนุษยศาสตร์และสังคมศาสตร์"},
    {u"20", u"โรงพยาบาลมหาวิทยาลัย"},
};

// LoadDemoData indexes these tables directly, by user number or by run number modulo the table
// size, so reordering them changes which names the demo data gets.
const char16_t *kMaleFirst[] = {u"สมชาย", u"สมศักดิ์", u"ประเสริฐ", u"วิชัย", u"ธนากร", u"กิตติพงษ์",
                                u"ณัฐพล", u"อนุชา", u"สุริยา", u"พงศกร", u"ชัยวัฒน์", u"ธีรวัฒน์",
                                u"บุญมี", u"เกียรติศักดิ์", u"ภานุวัฒน์", u"วรวุฒิ"};
const char16_t *kFemaleFirst[] = {u"สมหญิง", u"มาลี", u"วันดี", u"สุภาพร", u"กาญจนา", u"นภัสสร",
                                  u"ปิยะนุช", u"อรุณี", u"ศิริพร", u"จันทร์เพ็ญ", u"พิมพ์ชนก", u"รัตนา",
                                  u"ดวงใจ", u"ณัฐธิดา", u"บุษบา", u"ทิพวรรณ"};
const char16_t *kLast[] = {u"ใจดี", u"รักษ์ไทย", u"ทองคำ", u"ศรีสุข", u"บุญเรือง", u"แก้วมณี",
                           u"สุขสวัสดิ์", u"วงศ์ใหญ่", u"ประเสริฐศรี", u"มั่นคง", u"พูลสวัสดิ์",
                           u"เจริญผล", u"ชัยมงคล", u"นาคสุข", u"อินทรวงศ์", u"สายบุญ", u"จันทร์หอม",
                           u"ธนารักษ์", u"ศรีวิไล", u"เพชรรัตน์"};
const char16_t *kPositions[] = {u"นักวิชาการเงินและบัญชี", u"เจ้าหน้าที่บริหารงานทั่วไป", u"อาจารย์",
                                u"พยาบาลวิชาชีพ", u"นักวิทยาศาสตร์", u"วิศวกร", u"บรรณารักษ์"};

// Turns a UTF-16 literal from the tables into a QString.
QString u(const char16_t *s) { return QString::fromUtf16(s); }

// The birthday is kept as day/month/year text, exactly as it is written to EF_Birthday.
struct Person {
    QString title, first, last, birthday;
};

// The level, department and status 'A' are the same for every demo employee. Only identity,
// position, faculty, type and start date vary.
void insertEmployee(Database &db, const QString &hqId, const QString &empId, const QString &ssn, const Person &p,
                    const QString &position, const QString &fact, const QString &type, const QString &inDate)
{
    db.exec(QStringLiteral(
                "INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, "
                "Emp_Position, Emp_Level, Emp_Dept_Name, Emp_In_date2, Emp_H_Type, Fact_code, Emp_Status) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
            {hqId, empId, ssn, p.title, p.first, p.last, position, QStringLiteral("5"),
             QStringLiteral("งานบริหารทั่วไป"), inDate, type, fact});
}

// Twelve digits and their check digit, so that the demo staff's IDs pass the
// check the add-employee window makes.
QString demoCitizenId(const QString &twelve) { return twelve + QString::number(CitizenIdCheckDigit(twelve)); }

// ON CONFLICT DO NOTHING lets a relative that already exists be skipped rather than fail the whole
// transaction. The folk number is stored as text.
void insertFolk(Database &db, const QString &hqId, int folk, const Person &p)
{
    db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
                           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
            {hqId, QString::number(folk), p.title, p.first, p.last, p.birthday});
}

} // namespace

// Each part is guarded by a count or by ON CONFLICT, so this can run on a database that already
// holds some of the demo content.
void LoadDemoData(Database &db)
{
    Transaction tx(db);
    // A real-sounding heading on the demo's summaries, vouchers and letters
    // instead of the old data's placeholder.
    const QString heading =
        db.scalar(QStringLiteral("SELECT Setting_Value FROM T_Setting WHERE Setting_Name = 'Institution_Name'"))
            .toString()
            .trimmed();
    // An institution name the user has set is left alone. Only an empty name or the default one is
    // replaced.
    if (heading.isEmpty() || heading == DefaultInstitutionName())
        SetInstitutionName(db, QStringLiteral("มหาวิทยาลัยธาราวดี"));
    // Faculties go in first, so that the users and staff below refer to codes that already exist.
    for (const auto &f : kFaculties)
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {u(f.code), u(f.name)});

    // Users numbered from 980 are the system's own and do not count.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USER WHERE ID < 980")).toInt() == 0) {
        // User IDs are i + 1, so the demo users take 1 to 9, below the 980 threshold checked
        // above.
        for (int i = 0; i < kDemoUserCount; ++i) {
            const DemoUser &d = kDemoUsers[i];
            const QString hash = HashPassword(QLatin1String(kDemoPassword));   // each with its own salt
            // Even positions get a male title and a name from kMaleFirst, odd ones a female title
            // and a name from kFemaleFirst, both at index i.
            const bool male = i % 2 == 0;
            db.exec(QStringLiteral("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code, User_Type, "
                                   "U_Surname, U_F_Name, U_L_Name, U_Position, U_Tel_No) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {i + 1, QLatin1String(d.username), hash, d.active ? QStringLiteral("A") : QStringLiteral("C"),
                     d.level, QLatin1String(d.factCode), QStringLiteral("U") + QString::number(d.level),
                     male ? QStringLiteral("นาย") : QStringLiteral("นางสาว"),
                     male ? u(kMaleFirst[i]) : u(kFemaleFirst[i]), u(kLast[i]), u(kPositions[i % 7]),
                     QStringLiteral("02-555-%1").arg(1000 + i)});
            // On a shared database the login role checks the password.
            GiveRolePassword(db, QLatin1String(d.username), QLatin1String(kDemoPassword));
        }
    }

    // Staff are added only to an empty table, because the HQ_ID numbers below start at 1 and would
    // clash with existing rows.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry")).toInt() == 0) {
        // Takes the last four characters of the Thai text of the server's date. This year names
        // the HQ_IDs and the T_Emp_RunNo row.
        const QString year = RightChars(ThaiDateText(db.serverNow().date()), 4);
        // Runs across all faculties, from 1 to 36 (six faculties with six staff each), and drives
        // every name and number chosen below.
        int run = 0;
        const QStringList facts{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                QStringLiteral("13"), QStringLiteral("OP"), QStringLiteral("20")};
        for (int fi = 0; fi < facts.size(); ++fi) {
            for (int k = 0; k < 6; ++k) {
                ++run;
                // Odd run numbers are men, so staff alternate within each faculty.
                const bool male = (run % 2) == 1;
                const QString hqId = QStringLiteral("HQ%1/%2").arg(year, ZeroPad(run, 6));
                // Cycles the H_Type through 1, 2, 3 for k = 0 to 5.
                const QString type = QString::number(k % 3 + 1);
                // For example, k = 0 and run = 1 give a man named from kMaleFirst[3] and kLast[1],
                // born "10/01/2511".
                Person emp{male ? QStringLiteral("นาย") : QStringLiteral("นาง"),
                           male ? u(kMaleFirst[(run * 3) % 16]) : u(kFemaleFirst[(run * 5) % 16]),
                           u(kLast[run % 20]), QStringLiteral("%1/0%2/25%3").arg(10 + k).arg(k + 1).arg(10 + run % 20)};
                // For run = 1 in faculty "10", the EMP_ID is "10" + "1001" = "101001". The citizen
                // ID starts from "31" + "1000007919", and demoCitizenId adds its check digit.
                insertEmployee(db, hqId, QStringLiteral("%1%2").arg(facts[fi]).arg(1000 + run, 4, 10, QLatin1Char('0')),
                               demoCitizenId(QStringLiteral("31%1").arg(1000000000LL + run * 7919LL)), emp,
                               u(kPositions[run % 7]),
                               facts[fi], type, QStringLiteral("01/0%1/2560").arg(k + 1));
                // Folk 0 repeats the employee's own name and birthday. Folks 1 and 2 share the
                // employee's family name and have fixed birthdays.
                insertFolk(db, hqId, 0, emp);
                insertFolk(db, hqId, 1, {QStringLiteral("นาย"), u(kMaleFirst[(run + 7) % 16]), emp.last, QStringLiteral("02/02/2490")});
                insertFolk(db, hqId, 2, {QStringLiteral("นาง"), u(kFemaleFirst[(run + 3) % 16]), emp.last, QStringLiteral("03/03/2493")});
                // Only k = 0, 2 and 4 get a folk 3 of the other sex, so three staff in each
                // faculty have one.
                if (k % 2 == 0)
                    insertFolk(db, hqId, 3, {male ? QStringLiteral("นาง") : QStringLiteral("นาย"),
                                             male ? u(kFemaleFirst[(run + 1) % 16]) : u(kMaleFirst[(run + 1) % 16]),
                                             emp.last, QStringLiteral("04/04/2525")});
                // k % 4 gives 0, 1, 2, 3, 0, 1 children for k = 0 to 5, numbered from folk 4.
                for (int c = 0; c < k % 4; ++c)
                    insertFolk(db, hqId, 4 + c, {c % 2 ? QStringLiteral("ด.ญ.") : QStringLiteral("ด.ช."),
                                                 c % 2 ? u(kFemaleFirst[(run + c + 9) % 16]) : u(kMaleFirst[(run + c + 9) % 16]),
                                                 emp.last, QStringLiteral("1%1/05/255%2").arg(c).arg(5 + c)});
            }
        }
        // The next employee number of this calendar year follows the demo staff.
        db.exec(QStringLiteral("INSERT INTO T_Emp_RunNo (Emp_Year, Run_No) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {year, run + 1});
    }
    // Nothing is committed until every part above has run.
    tx.commit();
}

namespace {

// Thai given names and family names are built from a few dozen common
// parts; their combinations give thousands of distinct names, and a
// Zipf-like weight makes a few of them common and most of them rare, as in
// a real staff list.
const char16_t *kGivenHeads[] = {
    u"สม", u"ประ", u"วิ", u"ธนา", u"กิตติ", u"ณัฐ", u"อนุ", u"สุ", u"พง", u"ชัย", u"ธีร", u"บุญ", u"เกียรติ",
    u"ภา", u"วร", u"มาลี", u"วัน", u"กาญ", u"นภ", u"ปิย", u"อรุ", u"ศิริ", u"จันทร์", u"พิมพ์", u"รัต", u"ดวง",
    u"บุษ", u"ทิพ", u"เพ็ญ", u"ไพ", u"โสภ", u"แสง", u"อำ", u"เอก", u"อภิ", u"จิร", u"ปริ", u"ศุภ", u"นิ",
    u"ขวัญ", u"ลักษ", u"เยาว", u"อุ", u"ชนา", u"ธิดา", u"กมล", u"พรร", u"ยุ", u"ฤดี", u"หทัย", u"ปัท", u"ดารา",
    u"ชล", u"ศักดิ์", u"เฉลิม", u"ไกร", u"ใจ", u"สาย", u"ทอง", u"ผุสดี"};
const char16_t *kGivenTails[] = {
    u"ชาย", u"ศักดิ์", u"เสริฐ", u"ชัย", u"กร", u"พงษ์", u"พล", u"ชา", u"ริยา", u"วัฒน์", u"มี", u"นุช",
    u"พร", u"นา", u"สร", u"ณี", u"ดี", u"ใจ", u"ทิพย์", u"วรรณ", u"ลักษณ์", u"ภรณ์", u"รัตน์", u"นันท์",
    u"ศรี", u"ธร", u"วุฒิ", u"เดช", u"ฤทธิ์", u"เพ็ญ", u"จิต", u"ตรา", u"มณี", u"กานต์", u"ทัย", u"วดี",
    u"ยา", u"ภัทร", u"ธิดา", u"ปราณี", u"สิทธิ์", u"กุล", u"วงศ์", u"ฉัตร", u"ภพ", u"เกศ", u"นิภา", u"อร",
    u"พันธ์", u"เนตร"};
const char16_t *kFamilyHeads[] = {
    u"ใจ", u"รักษ์", u"ทอง", u"ศรี", u"บุญ", u"แก้ว", u"สุข", u"วงศ์", u"ประเสริฐ", u"มั่น", u"พูล", u"เจริญ",
    u"ชัย", u"นาค", u"อินทร", u"สาย", u"จันทร์", u"ธนา", u"เพชร", u"พรหม", u"สมบูรณ์", u"ศักดิ์", u"กิจ",
    u"ปัญญา", u"เรือง", u"มณี", u"สิทธิ", u"วัฒนา", u"นิล", u"ทรัพย์", u"คำ", u"เงิน", u"โชติ", u"ไชย",
    u"อุดม", u"พึ่ง", u"เลิศ", u"กลาง", u"หอม", u"ขาว"};
const char16_t *kFamilyMiddles[] = {u"", u"", u"", u"สุ", u"ประ", u"วร", u"ธรรม", u"ศิริ", u"พิทักษ์", u"มงคล"};
const char16_t *kFamilyTails[] = {
    u"ดี", u"ไทย", u"คำ", u"สุข", u"เรือง", u"มณี", u"สวัสดิ์", u"ใหญ่", u"ศรี", u"คง", u"ผล", u"มงคล",
    u"วงศ์", u"บุญ", u"หอม", u"รักษ์", u"วิไล", u"รัตน์", u"กุล", u"พันธ์", u"ทอง", u"ชัย", u"สิทธิ์", u"เจริญ",
    u"พงษ์", u"สกุล", u"นนท์", u"ทรัพย์", u"ประเสริฐ", u"ภักดี"};

// Faculties of generated staff and their relative sizes: the hospital and
// the medical school are large, most faculties a few percent each.
const struct { const char16_t *code, *name; int weight; } kGeneratedFaculties[] = {
    {u"20", u"โรงพยาบาลมหาวิทยาลัย", 16}, {u"10", u"คณะแพทยศาสตร์", 12},      {u"OP", u"สำนักงานอธิการบดี", 6},
    {u"11", u"คณะวิทยาศาสตร์", 6},        {u"12", u"คณะวิศวกรรมศาสตร์", 6},   {u"13", u"คณะมนุษยศาสตร์และสังคมศาสตร์", 5},
    {u"14", u"คณะพยาบาลศาสตร์", 5},       {u"15", u"คณะทันตแพทยศาสตร์", 4},   {u"16", u"คณะเภสัชศาสตร์", 4},
    {u"17", u"คณะเกษตรศาสตร์", 4},        {u"18", u"คณะศึกษาศาสตร์", 4},      {u"19", u"คณะนิติศาสตร์", 3},
    {u"21", u"คณะบริหารธุรกิจ", 3},       {u"22", u"คณะสถาปัตยกรรมศาสตร์", 3}, {u"23", u"คณะเทคนิคการแพทย์", 3},
    {u"24", u"คณะสาธารณสุขศาสตร์", 3},    {u"25", u"คณะวิทยาการสารสนเทศ", 3}, {u"26", u"คณะศิลปกรรมศาสตร์", 2},
    {u"27", u"คณะสัตวแพทยศาสตร์", 2},     {u"28", u"สำนักหอสมุด", 2},
};

template <typename T, size_t N>
constexpr size_t countOf(T (&)[N]) { return N; }

// Every combination once, in an order shuffled by the seed, and a weight
// that falls with the rank (1 / rank^0.9).
struct NamePool {
    QStringList names;
    std::discrete_distribution<int> pick;
};

// Takes the list by value and shuffles it with the caller's generator, so the rank order depends
// on the seed. Weights fall as 1 / rank^0.9: rank 1 weighs 1, rank 2 about 0.536, rank 10 about
// 0.126.
NamePool makePool(QStringList names, std::mt19937 &rng)
{
    // Keeps each distinct name once, so the same name never holds two ranks in the pool.
    names.removeDuplicates();
    std::shuffle(names.begin(), names.end(), rng);
    std::vector<double> weights(size_t(names.size()));
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = 1.0 / std::pow(double(i + 1), 0.9);
    return {names, std::discrete_distribution<int>(weights.begin(), weights.end())};
}

} // namespace

// Every head is joined with every tail. Joins that produce the same text are removed.
QStringList GeneratedGivenNames()
{
    QStringList out;
    for (const char16_t *h : kGivenHeads)
        for (const char16_t *t : kGivenTails)
            out << u(h) + u(t);
    out.removeDuplicates();
    return out;
}

// kFamilyMiddles repeats an entry, so the same head and tail would give the same name more than
// once. removeDuplicates keeps one of each.
QStringList GeneratedFamilyNames()
{
    QStringList out;
    for (const char16_t *h : kFamilyHeads)
        for (const char16_t *m : kFamilyMiddles)
            for (const char16_t *t : kFamilyTails)
                out << u(h) + u(m) + u(t);
    out.removeDuplicates();
    return out;
}

// Returns the count it was asked for. New HQ_IDs continue after any "HQ2500/" rows already
// present.
int GenerateEmployees(Database &db, int count, unsigned seed)
{
    // Both name pools and every later draw use this one generator, in a fixed order. makePool must
    // therefore be called given first and family second.
    std::mt19937 rng(seed);
    NamePool given = makePool(GeneratedGivenNames(), rng);
    NamePool family = makePool(GeneratedFamilyNames(), rng);
    std::vector<int> factWeights;
    // The weights total 96, so the hospital's 16 gives each generated employee about a one-in-six
    // chance of belonging to it.
    for (const auto &f : kGeneratedFaculties)
        factWeights.push_back(f.weight);
    std::discrete_distribution<int> pickFact(factWeights.begin(), factWeights.end());

    // Generated staff get a year of their own so they never meet real numbers.
    const QString year = QStringLiteral("2500");
    // For example, with 300 rows already under HQ2500, the first new employee gets n = 301.
    const long long start = db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE HQ_ID LIKE ?"),
                                      {QStringLiteral("HQ2500/%")})
                                .toLongLong();
    Transaction tx(db);
    // A load as large as what the tables hold already goes faster with
    // their indexes built once at the end.
    std::optional<DeferredIndexes> deferred;
    // For example, 50000 rows into a table of 30000 defers the indexes, while 50000 into 80000
    // does not. Loads under 10000 rows never defer them.
    if (count >= 10000
        && count >= db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry")).toLongLong())
        deferred.emplace(db, QStringList{QStringLiteral("T_Emp_Gov_Histry"), QStringLiteral("T_Emp_Folk")});
    // The claim totals' staff triggers would keep every new row for their
    // statement; the totals are counted once at the end instead.
    std::optional<DeferredClaimTotals> totals;
    // The claim totals are deferred only together with the indexes, that is, only for large loads.
    if (deferred)
        totals.emplace(db);
    for (const auto &f : kGeneratedFaculties)
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {u(f.code), u(f.name)});
    // These lists must name the columns in the same order as the values that draw appends for each
    // row.
    const QStringList empColumns{"HQ_ID", "EMP_ID", "Emp_SSN", "Emp_Surname", "Emp_F_Name", "Emp_L_Name",
                                 "Emp_Position", "Emp_Level", "Emp_Dept_Name", "Emp_In_date2", "Emp_H_Type",
                                 "Fact_code", "Emp_Status"};
    const QStringList folkColumns{"HQ_ID", "Emp_Folk", "EF_Surname", "EF_F_Name", "EF_L_Name", "EF_Birthday"};
    const QString dept = QStringLiteral("งานบริหารทั่วไป");
    const QString inDate = QStringLiteral("01/10/2560");
    // self is folk number "0", the same number LoadDemoData uses for the employee's own row in
    // T_Emp_Folk.
    const QString level = QStringLiteral("5"), active = QStringLiteral("A"), self = QStringLiteral("0");
    QStringList positions;
    for (const char16_t *p : kPositions)
        positions << u(p);
    const QString titles[] = {QStringLiteral("นาย"), QStringLiteral("นาง"), QStringLiteral("นางสาว")};
    constexpr int kBatch = 20000;
    struct Batch {
        QList<QVariantList> emps, folks;
    };
    // Draws the next `size` employees; batches are drawn one after the
    // other, so the staff depend on the seed alone.
    const auto draw = [&](int from, int size) {
        Batch b;
        b.emps.reserve(size);
        b.folks.reserve(size);
        for (int i = from; i < from + size; ++i) {
            // n counts from start + 1. For n = 1, the HQ_ID is "HQ2500/" + ZeroPad(1, 7) and the
            // EMP_ID is "G" + ZeroPad(1, 8).
            const long long n = start + i + 1;
            const QString &title = titles[rng() % 3];
            const QString &first = given.names.at(given.pick(rng));
            const QString &last = family.names.at(family.pick(rng));
            const QString hqId = QStringLiteral("HQ%1/%2").arg(year, ZeroPad(n, 7));
            const QString birthday = QStringLiteral("%1/%2/25%3")
                                         .arg(ZeroPad(rng() % 28 + 1, 2), ZeroPad(rng() % 12 + 1, 2))
                                         .arg(rng() % 40 + 10);
            // The remainder is taken before the addition, so the ID body runs from 100000000000 to
            // 999999999998 and always has twelve digits. For n = 1 this gives "1100000104729".
            b.emps << QVariantList{hqId, QStringLiteral("G%1").arg(ZeroPad(n, 8)),
                                   QStringLiteral("1%1").arg(ZeroPad(100000000000LL + n * 104729LL % 899999999999LL, 12)),
                                   title, first, last, positions.at(int(rng() % positions.size())), level, dept,
                                   inDate, QString::number(rng() % 3 + 1),
                                   u(kGeneratedFaculties[pickFact(rng)].code), active};
            // Each generated employee gets exactly one T_Emp_Folk row, their own, with the same
            // name and title.
            b.folks << QVariantList{hqId, self, title, first, last, birthday};
        }
        return b;
    };
    // The next batch is drawn on a second thread while the server loads
    // this one.
    std::future<Batch> next;
    // Without this check a count of zero would leave no future, and next.get() would be called on
    // nothing. The loop below does not run then.
    if (count > 0)
        next = std::async(std::launch::async, draw, 0, std::min(kBatch, count));
    for (int from = 0; from < count; from += kBatch) {
        const Batch b = next.get();
        // For count = 45000, the loop draws batches of 20000, 20000 and 5000. At from = 40000 no
        // further draw is started, because 60000 is not below 45000.
        if (from + kBatch < count)
            next = std::async(std::launch::async, draw, from + kBatch, std::min(kBatch, count - from - kBatch));
        // The employee rows of a batch are sent before its folk rows.
        db.bulkInsert(QStringLiteral("T_Emp_Gov_Histry"), empColumns, b.emps);
        db.bulkInsert(QStringLiteral("T_Emp_Folk"), folkColumns, b.folks);
    }
    // Both finishing steps run inside the transaction, before commit.
    if (deferred)
        deferred->rebuild();
    if (totals)
        totals->finish();
    tx.commit();
    return count;
}


} // namespace welfare
