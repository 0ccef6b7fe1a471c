#include "db/DemoData.h"
#include "common/PasswordHash.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Transaction.h"

#include <random>

namespace welfare {

const DemoUser kDemoUsers[] = {
    {"admin", 9, "HQ", true},    {"finance", 7, "HQ", true},  {"hr", 5, "10", true},
    {"chief", 4, "10", true},    {"clerk", 3, "11", true},    {"staff", 2, "12", true},
    {"hospital", 1, "20", true}, {"opclerk", 3, "OP", true},  {"former", 3, "11", false},
};
const int kDemoUserCount = sizeof kDemoUsers / sizeof kDemoUsers[0];

namespace {

const struct { const char16_t *code, *name; } kFaculties[] = {
    {u"HQ", u"กองคลัง"},
    {u"OP", u"สำนักงานอธิการบดี"},
    {u"10", u"คณะแพทยศาสตร์"},
    {u"11", u"คณะวิทยาศาสตร์"},
    {u"12", u"คณะวิศวกรรมศาสตร์"},
    {u"13", u"คณะมนุษยศาสตร์และสังคมศาสตร์"},
    {u"20", u"โรงพยาบาลมหาวิทยาลัย"},
};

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

QString u(const char16_t *s) { return QString::fromUtf16(s); }

struct Person {
    QString title, first, last, birthday;
};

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

void insertFolk(Database &db, const QString &hqId, int folk, const Person &p)
{
    db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
                           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
            {hqId, QString::number(folk), p.title, p.first, p.last, p.birthday});
}

} // namespace

void LoadDemoData(Database &db)
{
    Transaction tx(db);
    for (const auto &f : kFaculties)
        db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {u(f.code), u(f.name)});

    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_USER")).toInt() == 0) {
        for (int i = 0; i < kDemoUserCount; ++i) {
            const DemoUser &d = kDemoUsers[i];
            const QString hash = HashPassword(QLatin1String(kDemoPassword));   // each with its own salt
            const bool male = i % 2 == 0;
            db.exec(QStringLiteral("INSERT INTO T_USER (ID, Username, Password, U_Status, section, Fact_Code, User_Type, "
                                   "U_Surname, U_F_Name, U_L_Name, U_Position, U_Tel_No) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {i + 1, QLatin1String(d.username), hash, d.active ? QStringLiteral("A") : QStringLiteral("C"),
                     d.level, QLatin1String(d.factCode), QStringLiteral("U") + QString::number(d.level),
                     male ? QStringLiteral("นาย") : QStringLiteral("นางสาว"),
                     male ? u(kMaleFirst[i]) : u(kFemaleFirst[i]), u(kLast[i]), u(kPositions[i % 7]),
                     QStringLiteral("02-555-%1").arg(1000 + i)});
        }
    }

    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry")).toInt() == 0) {
        const QString year = RightChars(ThaiDateText(db.serverNow().date()), 4);
        int run = 0;
        const QStringList facts{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                QStringLiteral("13"), QStringLiteral("OP"), QStringLiteral("20")};
        for (int fi = 0; fi < facts.size(); ++fi) {
            for (int k = 0; k < 6; ++k) {
                ++run;
                const bool male = (run % 2) == 1;
                const QString hqId = QStringLiteral("HQ%1/%2").arg(year, ZeroPad(run, 6));
                const QString type = QString::number(k % 3 + 1);
                Person emp{male ? QStringLiteral("นาย") : QStringLiteral("นาง"),
                           male ? u(kMaleFirst[(run * 3) % 16]) : u(kFemaleFirst[(run * 5) % 16]),
                           u(kLast[run % 20]), QStringLiteral("%1/0%2/25%3").arg(10 + k).arg(k + 1).arg(10 + run % 20)};
                insertEmployee(db, hqId, QStringLiteral("%1%2").arg(facts[fi]).arg(1000 + run, 4, 10, QLatin1Char('0')),
                               QStringLiteral("31%1").arg(10000000000LL + run * 7919LL), emp, u(kPositions[run % 7]),
                               facts[fi], type, QStringLiteral("01/0%1/2560").arg(k + 1));
                insertFolk(db, hqId, 0, emp);
                insertFolk(db, hqId, 1, {QStringLiteral("นาย"), u(kMaleFirst[(run + 7) % 16]), emp.last, QStringLiteral("02/02/2490")});
                insertFolk(db, hqId, 2, {QStringLiteral("นาง"), u(kFemaleFirst[(run + 3) % 16]), emp.last, QStringLiteral("03/03/2493")});
                if (k % 2 == 0)
                    insertFolk(db, hqId, 3, {male ? QStringLiteral("นาง") : QStringLiteral("นาย"),
                                             male ? u(kFemaleFirst[(run + 1) % 16]) : u(kMaleFirst[(run + 1) % 16]),
                                             emp.last, QStringLiteral("04/04/2525")});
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
    tx.commit();
}

int GenerateEmployees(Database &db, int count, unsigned seed)
{
    std::mt19937 rng(seed);
    const QStringList facts{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                            QStringLiteral("13"), QStringLiteral("OP"), QStringLiteral("20")};
    // Generated staff get a year of their own so they never meet real numbers.
    const QString year = QStringLiteral("2500");
    const long long start = db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Emp_Gov_Histry WHERE HQ_ID LIKE 'HQ2500/%'"))
                                .toLongLong();
    Transaction tx(db);
    QSqlQuery emp = db.prepare(QStringLiteral(
        "INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, Emp_L_Name, Emp_Position, "
        "Emp_Level, Emp_Dept_Name, Emp_In_date2, Emp_H_Type, Fact_code, Emp_Status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"));
    QSqlQuery folk = db.prepare(QStringLiteral(
        "INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday) "
        "VALUES (?, '0', ?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        const long long n = start + i + 1;
        const bool male = rng() % 2;
        const QString first = male ? u(kMaleFirst[rng() % 16]) : u(kFemaleFirst[rng() % 16]);
        const QString last = u(kLast[rng() % 20]) + (rng() % 3 ? QString() : u(kLast[rng() % 20]));
        const QString title = male ? QStringLiteral("นาย") : QStringLiteral("นาง");
        const QString hqId = QStringLiteral("HQ%1/%2").arg(year, ZeroPad(n, 6));
        const QString birthday = QStringLiteral("%1/%2/25%3")
                                     .arg(ZeroPad(rng() % 28 + 1, 2), ZeroPad(rng() % 12 + 1, 2))
                                     .arg(rng() % 40 + 10);
        Database::run(emp, {hqId, QStringLiteral("G%1").arg(ZeroPad(n, 8)),
                            QStringLiteral("1%1").arg(ZeroPad(100000000000LL + n * 104729LL % 899999999999LL, 12)),
                            title, first, last, u(kPositions[rng() % 7]), QStringLiteral("5"),
                            QStringLiteral("งานบริหารทั่วไป"), QStringLiteral("01/10/2560"),
                            QString::number(rng() % 3 + 1), facts[static_cast<int>(rng() % facts.size())]});
        Database::run(folk, {hqId, title, first, last, birthday});
    }
    tx.commit();
    return count;
}

bool SetUserPassword(Database &db, const QString &username, const QString &password)
{
    return db.change(QStringLiteral("UPDATE T_USER SET Password = ? WHERE Username = ?"),
                     {HashPassword(password), username}) > 0;
}

} // namespace welfare
