#include "flexben/FlexbenLoadService.h"

#include "claims/core/CreditLine.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"
#include "sheet/SheetReader.h"
#include "staff/EmployeeService.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace welfare {

namespace {

constexpr int kFirstDataRow = 2;    // row 1 holds the headings
constexpr int kSheetColumns = 10;   // A to J
constexpr int kLockChunk = 200;     // credit lines locked per statement
constexpr int kListedProblems = 15; // rows a refusal names

const QChar CR = QLatin1Char('\r');

QString savedMessage() { return QString::fromUtf16(kSavedMessage); }

bool validType(const QString &type) { return HealthRightOf(type).has_value(); }

struct Employee {
    QString hqId;
    QString ssn;
    QString type;
};

// The active employees, by citizen ID and by name within a faculty; the
// first record by HQ_ID wins where several match.
struct Staff {
    QHash<QString, Employee> bySsn;
    QHash<QString, Employee> byName;

    static QString nameKey(const QString &first, const QString &last, const QString &fact)
    {
        return first + QChar(0x1f) + last + QChar(0x1f) + fact.toUpper();
    }

    void add(const Employee &e, const QString &first, const QString &last, const QString &fact)
    {
        if (!e.ssn.isEmpty() && !bySsn.contains(e.ssn))
            bySsn.insert(e.ssn, e);
        const QString key = nameKey(first, last, fact);
        if (!byName.contains(key))
            byName.insert(key, e);
    }

    std::optional<Employee> withSsn(const QString &ssn) const
    {
        const auto it = bySsn.constFind(ssn);
        return it == bySsn.cend() ? std::nullopt : std::optional<Employee>(*it);
    }
};

Staff activeStaff(Database &db)
{
    Staff s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID, Emp_SSN, Emp_H_Type, Emp_F_Name, Emp_L_Name, Fact_code "
                                         "FROM T_Emp_Gov_Histry WHERE Emp_Status = 'A' ORDER BY HQ_ID"));
    while (q.next())
        s.add({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, q.value(3).toString(),
              q.value(4).toString(), q.value(5).toString());
    return s;
}

struct Line {
    double limit = 0;
    double used = 0;
    double flexben = 0;
    // Room for the benefit on top of what is used, to the satang.
    bool hasRoom() const { return ToSatang(limit) - (ToSatang(used) + ToSatang(kFlexbenAmount)) >= 0; }
};

// The year's credit lines by HQ_ID (upper case: keys compare without case).
QHash<QString, Line> linesOfYear(Database &db, const QString &payYear)
{
    QHash<QString, Line> lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID, COALESCE(Fact_T_H_Money, 0), COALESCE(Fact_T_U_H, 0), "
                                         "COALESCE(M_Flexben, 0) FROM T_Year_Cur_Health WHERE Pay_Year = ?"),
                          {payYear});
    while (q.next())
        lines.insert(q.value(0).toString().toUpper(),
                     {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    return lines;
}

QString ssnOf(const QStringList &applicant) { return TrimSpaces(applicant.value(Applicant::CitizenId)); }

QString shortfallNote(const Line &line)
{
    return QStringLiteral("1.1 จำนวนเงินไม่พอใช้ Flex ben F_H=(") + FormatAmount(line.limit) + QStringLiteral("F_U=")
           + FormatAmount(line.used) + QStringLiteral("Flex=5,000") + FormatAmount(line.used) + QLatin1Char(')');
}

QString typeProblem(const QString &type)
{
    return QStringLiteral("รูปแบบที่เลือกต้องเป็น 1,2,3 เท่านั้น (") + type + QLatin1Char(')');
}

QString ownTypeProblem(const QString &type)
{
    return QStringLiteral("ประเภทสิทธิในข้อมูลประวัติต้องเป็น 1,2,3 จึงจะสร้างวงเงินได้ (") + type + QLatin1Char(')');
}

QString dateProblem(const QString &text)
{
    return QStringLiteral("วันที่บรรจุไม่ถูกต้อง (") + text + QLatin1Char(')');
}

QString rowLabel(int number, const QStringList &applicant)
{
    return QStringLiteral("ลำดับที่ ") + QString::number(number) + QStringLiteral(" : ") + ssnOf(applicant)
           + QLatin1Char(' ') + applicant.value(Applicant::FirstName) + QLatin1Char(' ')
           + applicant.value(Applicant::LastName);
}

void insertLine(Database &db, const QString &hqId, const QString &payYear, const HealthRight &right)
{
    db.exec(QStringLiteral("INSERT INTO T_Year_Cur_Health (HQ_ID, Pay_Year, Fact_T_H_Money, Fact_T_U_H, "
                           "HQ_T_H_Money, HQ_T_U_H, Fact_T_Copay, Fact_U_Copay, Hq_T_Copay, Hq_U_Copay, Year_Remark, "
                           "M_Flexben) VALUES (?, ?, ?, 0, ?, 0, ?, 0, ?, 0, '', ?)"),
            {hqId, payYear, right.health, right.health, right.copay, right.copay, kFlexbenAmount});
}

// Locks the lines in (HQ_ID, Pay_Year) order, a chunk at a time; every
// statement has the same shape, so it is prepared once.
void lockLines(Database &db, QList<CreditLineKey> keys)
{
    std::sort(keys.begin(), keys.end(), [](const CreditLineKey &a, const CreditLineKey &b) {
        return a.hqId.toUpper() < b.hqId.toUpper();
    });
    for (qsizetype from = 0; from < keys.size(); from += kLockChunk) {
        QList<CreditLineKey> chunk = keys.mid(from, kLockChunk);
        while (chunk.size() < kLockChunk && keys.size() > kLockChunk)
            chunk.append(chunk.last());
        LockCreditLines(db, chunk);
    }
}

} // namespace

QStringList ApplicantHeaders()
{
    return {QStringLiteral("No. "),        QStringLiteral("เลขบัตรประชาชน"), QStringLiteral("คำนำหน้า"),
            QStringLiteral("ชื่อ"),          QStringLiteral("นามสกุล"),         QStringLiteral("ตำแหน่ง"),
            QStringLiteral("Dept_Code"),   QStringLiteral("ภาควิชา"),         QStringLiteral("วันที่บรรจุ"),
            QStringLiteral("รูปแบบที่เลือก"), QStringLiteral("ประเภทบุคคลากร")};
}

QList<int> ApplicantWidths() { return {30, 90, 100, 100, 100, 100, 70, 140, 80, 80, 100}; }

QStringList TestHeaders()
{
    return {QStringLiteral("No. "),        QStringLiteral("เลขบัตรประชาชน"), QStringLiteral("คำนำหน้า"),
            QStringLiteral("ชื่อ"),          QStringLiteral("นามสกุล"),         QStringLiteral("ตำแหน่ง"),
            QStringLiteral("Dept_Code"),   QStringLiteral("ภาควิชา"),         QStringLiteral("วันที่บรรจุ"),
            QStringLiteral("รูปแบบที่เลือก"), QStringLiteral("หมายเหตุ"),        QStringLiteral("หมายเหตุ2"),
            QStringLiteral("Emp_SSN"),     QStringLiteral("Emp_Status")};
}

QList<int> TestWidths() { return {30, 90, 100, 100, 100, 100, 200, 200, 80, 80, 300, 100, 100, 80}; }

QString TakenCategory() { return QStringLiteral("พนักงานส่วนงาน"); }

QString AppointmentDate(const QString &cell)
{
    const QString text = NormaliseDate(cell);
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = shape.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (year < 2400)
        year += kBuddhistOffset;
    const QString stored = m.captured(1) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + QString::number(year);
    return DateFromThaiText(stored).isValid() ? stored : QString();
}

QList<QStringList> ReadFlexbenSheet(const QString &path)
{
    const QList<QStringList> sheet = sheet::readSheet(path, kFirstDataRow, 1, kSheetColumns);
    const QString taken = TakenCategory();
    QList<QStringList> rows;
    for (const QStringList &cells : sheet) {
        if (cells.value(9) != taken)
            continue;
        QStringList g;
        g << QString::number(rows.size() + 1);
        for (int c = 0; c < kSheetColumns; ++c) {
            const QString cell = cells.value(c);
            if (c == 0)
                g << TrimSpaces(cell);
            else if (c == 7) {
                // A cell that is no date stays as written, for the test to name.
                const QString date = AppointmentDate(cell);
                g << (date.isEmpty() ? cell : date);
            } else
                g << cell;
        }
        rows << g;
    }
    return rows;
}

QString FlexbenYearProblem(const QString &payYear)
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    return year.match(payYear).hasMatch() ? QString() : QStringLiteral("กรุณาใส่ปีงบประมาณให้ถูกต้อง (4 หลัก)");
}

QString FlexbenTestResult::summary() const
{
    return QStringLiteral("จำนวนคนที่ ชื่อ-นามสกุล ตรง แต่ SSN ไม่ตรง : ") + QString::number(nameMatches)
           + QStringLiteral(" คน ");
}

FlexbenTestResult TestApplicants(Database &db, const QList<QStringList> &applicants, const QString &payYear,
                                 const FlexbenProgress &progress)
{
    FlexbenTestResult out;
    const Staff staff = activeStaff(db);
    const QHash<QString, Line> lines = linesOfYear(db, payYear);
    const int total = int(applicants.size());
    for (int i = 0; i < total; ++i) {
        const QStringList &a = applicants.at(i);
        if (progress)
            progress(i + 1, total);
        const QString ssn = ssnOf(a);
        if (ssn.isEmpty())
            continue;
        QStringList row;
        row << a.value(Applicant::Number) << QStringLiteral("'") + ssn;
        for (int c = Applicant::Title; c <= Applicant::Type; ++c)
            row << a.value(c);
        QString note, hqId, nameSsn, nameStatus;
        QStringList problems;
        const QString type = TrimSpaces(a.value(Applicant::Type));
        if (!validType(type))
            problems << typeProblem(a.value(Applicant::Type));
        if (const auto e = staff.withSsn(ssn)) {
            hqId = e->hqId;
            const auto line = lines.constFind(e->hqId.toUpper());
            if (line == lines.cend()) {
                note = QStringLiteral("1.3 ยังไม่มีการเบิกค่ารักษาพยาบาล");
                if (!validType(e->type))
                    problems << ownTypeProblem(e->type);
            } else if (line->hasRoom()) {
                note = QStringLiteral("1.2 มีการเบิกค่ารักษาแล้ว");
            } else {
                note = shortfallNote(*line);
                out.blocked = true;
            }
        } else {
            note = QStringLiteral("2. ไม่พบในข้อมูลประวัติ");
            if (AppointmentDate(a.value(Applicant::InDate)).isEmpty())
                problems << dateProblem(a.value(Applicant::InDate));
            const auto byName = staff.byName.constFind(
                Staff::nameKey(a.value(Applicant::FirstName), a.value(Applicant::LastName), a.value(Applicant::FactCode)));
            if (byName != staff.byName.cend()) {
                nameSsn = QStringLiteral("'") + byName->ssn;
                nameStatus = QStringLiteral("'A");
                ++out.nameMatches;
            }
        }
        if (!problems.isEmpty()) {
            note += QStringLiteral(" / ") + problems.join(QStringLiteral(" / "));
            out.blocked = true;
        }
        row << note << hqId << nameSsn << nameStatus;
        out.rows << row;
    }
    return out;
}

FlexbenSaveResult SaveApplicants(Database &db, const QList<QStringList> &applicants, const QString &payYear,
                                 const FlexbenProgress &progress)
{
    FlexbenSaveResult refused;
    if (const QString p = FlexbenYearProblem(payYear); !p.isEmpty()) {
        refused.message = p;
        return refused;
    }
    // What cannot be written whatever the database holds is refused first.
    QStringList problems;
    for (int i = 0; i < applicants.size(); ++i) {
        const QStringList &a = applicants.at(i);
        if (!ssnOf(a).isEmpty() && !validType(TrimSpaces(a.value(Applicant::Type))))
            problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + typeProblem(a.value(Applicant::Type));
    }
    if (!problems.isEmpty()) {
        refused.message = QStringLiteral("ข้อมูลในแฟ้มไม่ถูกต้อง ยังไม่ได้บันทึกข้อมูล กรุณาตรวจสอบ") + CR
                          + problems.mid(0, kListedProblems).join(CR);
        return refused;
    }

    return RetryOnConflict(db, [&]() -> FlexbenSaveResult {
        FlexbenSaveResult out;
        Transaction tx(db);
        Staff staff = activeStaff(db);
        // Lock the lines of the employees found, then read them: what the
        // test saw may have changed since.
        QList<CreditLineKey> keys;
        for (const QStringList &a : applicants)
            if (const auto e = staff.withSsn(ssnOf(a)))
                keys.append({e->hqId, payYear});
        lockLines(db, keys);
        QHash<QString, Line> lines = linesOfYear(db, payYear);

        QStringList problems;
        for (int i = 0; i < applicants.size(); ++i) {
            const QStringList &a = applicants.at(i);
            const QString ssn = ssnOf(a);
            if (ssn.isEmpty())
                continue;
            if (const auto e = staff.withSsn(ssn)) {
                const auto line = lines.constFind(e->hqId.toUpper());
                if (line == lines.cend()) {
                    if (!validType(e->type))
                        problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + ownTypeProblem(e->type);
                } else if (!line->hasRoom()) {
                    problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + shortfallNote(*line);
                }
            } else if (AppointmentDate(a.value(Applicant::InDate)).isEmpty()) {
                problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + dateProblem(a.value(Applicant::InDate));
            }
        }
        if (!problems.isEmpty()) {
            out.message = QStringLiteral("วงเงินหรือข้อมูลของพนักงานต่อไปนี้เปลี่ยนไปหลังการทดสอบ "
                                         "ยังไม่ได้บันทึกข้อมูลใด ๆ กรุณาทดสอบข้อมูลใหม่")
                          + CR + problems.mid(0, kListedProblems).join(CR);
            return out;
        }

        QString counterYear;   // locked at the first new employee: counters come last
        const int total = int(applicants.size());
        for (int i = 0; i < total; ++i) {
            const QStringList &a = applicants.at(i);
            if (progress)
                progress(i + 1, total);
            const QString ssn = ssnOf(a);
            if (ssn.isEmpty())
                continue;
            QString hqId;
            QString type;
            if (const auto e = staff.withSsn(ssn)) {
                hqId = e->hqId;
                type = e->type;
            } else {
                if (counterYear.isEmpty()) {
                    counterYear = EmployeeCounterYear(db);
                    LockEmployeeCounter(db, counterYear);
                }
                hqId = TakeEmployeeKey(db, counterYear);
                if (hqId.isEmpty()) {
                    FlexbenSaveResult full;
                    full.message = QStringLiteral("ระบบเกิดผิดพลาด") + CR + QStringLiteral("เลขที่ HQ_ID ของปี ")
                                   + counterYear + QStringLiteral(" ครบ 999999 แล้ว ไม่สามารถเพิ่มพนักงานได้");
                    return full;
                }
                type = TrimSpaces(a.value(Applicant::Type));
                db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, "
                                       "Emp_F_Name, Emp_L_Name, Emp_Position, Emp_Level, Emp_Dept_Name, "
                                       "Emp_In_date2, Emp_H_Type, Fact_code, Bank_Account_No, Emp_Status) "
                                       "VALUES (?, '', ?, ?, ?, ?, ?, '', ?, ?, ?, ?, '', 'A')"),
                        {hqId, ssn, a.value(Applicant::Title), a.value(Applicant::FirstName),
                         a.value(Applicant::LastName), a.value(Applicant::Position), a.value(Applicant::Department),
                         AppointmentDate(a.value(Applicant::InDate)), type, a.value(Applicant::FactCode)});
                staff.add({hqId, ssn, type}, a.value(Applicant::FirstName), a.value(Applicant::LastName),
                          a.value(Applicant::FactCode));
                ++out.employeesAdded;
            }
            const QString key = hqId.toUpper();
            const auto line = lines.find(key);
            if (line == lines.end()) {
                const HealthRight right = *HealthRightOf(type);   // checked above
                insertLine(db, hqId, payYear, right);
                lines.insert(key, {right.health, 0, kFlexbenAmount});
                ++out.linesAdded;
            } else if (!SameAmount(line->flexben, kFlexbenAmount)) {
                db.exec(QStringLiteral("UPDATE T_Year_Cur_Health SET M_Flexben = ? WHERE HQ_ID = ? AND Pay_Year = ?"),
                        {kFlexbenAmount, hqId, payYear});
                line->flexben = kFlexbenAmount;
                ++out.linesChanged;
            }
        }
        tx.commit();
        out.done = true;
        out.message = savedMessage();
        return out;
    });
}

} // namespace welfare
