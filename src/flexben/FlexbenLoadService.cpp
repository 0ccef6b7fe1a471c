/*
 * Loads a sheet of Flexible Benefit applicants, checks each one against the active staff and that
 * year's credit lines, and writes the benefit amount to each applicant's line. ReadFlexbenSheet
 * keeps the rows of one staff category as string lists. TestApplicants reads staff and lines once
 * and notes every row's state and problems without writing. SaveApplicants repeats the checks
 * inside a retried write transaction after locking the lines concerned, then adds missing
 * employees and lines in bulk and sets M_Flexben on existing lines. Case-folded keys stand in for
 * the database's case-insensitive comparison, and long key lists go out as fixed-size IN lists.
 */
#include "flexben/FlexbenLoadService.h"

#include "claims/core/CreditLine.h"
#include "common/Money.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Roles.h"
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

// Passed to the sheet reader as the first data row, together with column 1 and the column count.
constexpr int kFirstDataRow = 2;    // row 1 holds the headings
constexpr int kSheetColumns = 10;   // A to J
// Example: 2,500 keys make three statements of 1,000 placeholders each, with the last 500 places
// filled by repeating the final key.
constexpr int kChunk = 1000;        // keys per statement of a load
// A refusal lists at most this many offending rows; the rest are not named.
constexpr int kListedProblems = 15; // rows a refusal names

// Separates the lines of a refusal message.
const QChar CR = QLatin1Char('\r');

QString savedMessage() { return QString::fromUtf16(kSavedMessage); }

// A type is valid exactly when HealthRightOf gives a right for it; SaveApplicants later
// dereferences that result for new lines and relies on this check.
bool validType(const QString &type) { return HealthRightOf(type).has_value(); }

// Splits `items` into lists of kChunk; the last is filled up with its own
// last item, so that every statement has the same shape and is prepared
// once.
template <typename T>
QList<QList<T>> chunks(const QList<T> &items)
{
    QList<QList<T>> out;
    for (qsizetype from = 0; from < items.size(); from += kChunk) {
        QList<T> chunk = items.mid(from, kChunk);
        // Padding happens only when there is more than one chunk: 700 items stay one chunk of 700,
        // while 1,700 give 1,000 and then 700 padded to 1,000. A repeated key in an IN list
        // matches the same rows again. An empty list gives no chunks, so callers then run no
        // statement.
        while (chunk.size() < kChunk && items.size() > kChunk)
            chunk.append(chunk.last());
        out << chunk;
    }
    return out;
}

// n question marks separated by commas; for example, 3 gives "?, ?, ?".
QString placeholders(qsizetype n)
{
    QStringList marks(n, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// Runs `head` + "IN (…)" + `tail` for `values` a list at a time, after the
// binds `before`, and hands each row to `onRow`.
template <typename OnRow>
void eachIn(Database &db, const QString &head, const QVariantList &before, const QStringList &values,
            const QString &tail, OnRow &&onRow)
{
    // Each chunk is its own statement, with `before` bound first to match the placeholders in
    // `head` that come before the IN list.
    for (const QStringList &chunk : chunks(values)) {
        QVariantList binds = before;
        for (const QString &v : chunk)
            binds << v;
        QSqlQuery q = db.exec(head + QStringLiteral("IN (") + placeholders(chunk.size()) + QStringLiteral(")") + tail,
                              binds);
        while (q.next())
            onRow(q);
    }
}

// Codes and names compare without regard to case, as the database does.
QString keyOf(const QString &text) { return text.toCaseFolded(); }

// The citizen ID with spaces trimmed; an empty result marks a row that every pass skips.
QString ssnOf(const QStringList &applicant) { return TrimSpaces(applicant.value(Applicant::CitizenId)); }

// Each value once, in the order the database sorts keys (without case).
QStringList distinct(QStringList values)
{
    // Empty entries go first. Sorting and then removing neighbours with the same case-folded text
    // keeps one spelling of each value.
    values.removeAll(QString());
    // The sorted order is also the lock order lockLines uses, so concurrent loads lock shared
    // lines in the same sequence.
    std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) { return keyOf(a) < keyOf(b); });
    values.erase(std::unique(values.begin(), values.end(),
                             [](const QString &a, const QString &b) { return keyOf(a) == keyOf(b); }),
                 values.end());
    return values;
}

// The HQ_ID and Emp_H_Type of one active staff record.
struct Employee {
    QString hqId;
    QString type;
};

// The U+001F separator keeps "ab"+"c" apart from "a"+"bc"; all three parts are case-folded.
QString nameKey(const QString &first, const QString &last, const QString &fact)
{
    return keyOf(first) + QChar(0x1f) + keyOf(last) + QChar(0x1f) + keyOf(fact);
}

// The active employees by citizen ID, and the citizen IDs by first name,
// family name and faculty; the first record by HQ_ID wins where several
// match. Read whole in one statement: a load touches a good part of the
// staff, and one pass costs less than thousands of look-ups.
struct Staff {
    QHash<QString, Employee> bySsn;
    QHash<QString, QString> ssnByName;

    // Keeps the first employee for a case-folded SSN; since activeStaff reads in HQ_ID order, that
    // is the lowest HQ_ID. SaveApplicants also adds the employees it creates, so a later sheet row
    // with the same SSN finds the new one.
    void add(const QString &ssn, const Employee &e)
    {
        if (!bySsn.contains(keyOf(ssn)))
            bySsn.insert(keyOf(ssn), e);
    }
    std::optional<Employee> withSsn(const QString &ssn) const
    {
        const auto it = bySsn.constFind(keyOf(ssn));
        return it == bySsn.cend() ? std::nullopt : std::optional<Employee>(*it);
    }
};

// Only rows with Emp_Status "A" are read.
Staff activeStaff(Database &db)
{
    Staff s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID, Emp_SSN, Emp_H_Type, Emp_F_Name, Emp_L_Name, Fact_code "
                                         "FROM T_Emp_Gov_Histry WHERE Emp_Status = ? ORDER BY HQ_ID"),
                          {QStringLiteral("A")});
    while (q.next()) {
        const QString ssn = q.value(1).toString();
        // A record without an SSN is left out of the SSN index but still enters the name index.
        if (!ssn.isEmpty())
            s.add(ssn, {q.value(0).toString(), q.value(2).toString()});
        const QString name = nameKey(q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
        // As with SSNs, the first record in HQ_ID order wins for a given name key.
        if (!s.ssnByName.contains(name))
            s.ssnByName.insert(name, ssn);
    }
    return s;
}

// True when any of `ssns` belongs to an active employee.
bool anyActive(Database &db, const QStringList &ssns)
{
    // Any returned row in any chunk sets found; an empty list of SSNs runs no statement and
    // returns false.
    bool found = false;
    eachIn(db, QStringLiteral("SELECT 1 FROM T_Emp_Gov_Histry WHERE Emp_Status = ? AND Emp_SSN "),
           {QStringLiteral("A")}, ssns, QString(), [&](QSqlQuery &) { found = true; });
    return found;
}

// Holds a line's Fact_T_H_Money, Fact_T_U_H and M_Flexben, with nulls read as 0. hasRoom ignores
// the stored flexben and works in satang. Example: limit 20,000.00 and used 15,500.00 plus a
// 5,000.00 benefit overshoots by 500.00, so there is no room; with used 15,000.00 the difference
// is exactly 0, which fits.
struct Line {
    double limit = 0;
    double used = 0;
    double flexben = 0;
    // Room for the benefit on top of what is used, to the satang.
    bool hasRoom() const { return ToSatang(limit) - (ToSatang(used) + ToSatang(kFlexbenAmount)) >= 0; }
};

// The credit lines of `payYear` by HQ_ID.
QHash<QString, Line> linesOfYear(Database &db, const QString &payYear)
{
    // Keys are case-folded HQ_IDs, matching Staff's keys.
    QHash<QString, Line> lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT HQ_ID, COALESCE(Fact_T_H_Money, 0), COALESCE(Fact_T_U_H, 0), "
                                         "COALESCE(M_Flexben, 0) FROM T_Year_Cur_Health WHERE Pay_Year = ?"),
                          {payYear});
    while (q.next())
        lines.insert(keyOf(q.value(0).toString()),
                     {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    return lines;
}

// Built from the line's limit and used amounts, and used both as the test's note and as the save's
// refusal text.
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

// An applicant not found by citizen ID whose name and faculty belong to an
// active employee is most likely that employee with a mistyped ID; saving
// would make the same person a second active employee.
QString nameMatchProblem(const QString &employeeSsn)
{
    return QStringLiteral("ชื่อ-นามสกุลและคณะตรงกับพนักงานเลขบัตรประชาชน ") + employeeSsn
           + QStringLiteral(" กรุณาแก้ไขเลขบัตรประชาชนในแฟ้ม");
}

// Looks up the applicant's first name, family name and faculty code in the name index and gives
// the matching active employee's SSN.
std::optional<QString> nameMatchOf(const Staff &staff, const QStringList &applicant)
{
    const auto match = staff.ssnByName.constFind(nameKey(applicant.value(Applicant::FirstName),
                                                         applicant.value(Applicant::LastName),
                                                         applicant.value(Applicant::FactCode)));
    return match == staff.ssnByName.cend() ? std::nullopt : std::optional<QString>(*match);
}

// Labels a refusal line with the row's 1-based position in the loaded list, its trimmed SSN and
// its name.
QString rowLabel(int number, const QStringList &applicant)
{
    return QStringLiteral("ลำดับที่ ") + QString::number(number) + QStringLiteral(" : ") + ssnOf(applicant)
           + QLatin1Char(' ') + applicant.value(Applicant::FirstName) + QLatin1Char(' ')
           + applicant.value(Applicant::LastName);
}

// M_Flexben = 5000 on the (locked) lines of `hqIds` in `payYear`.
void setFlexben(Database &db, const QStringList &hqIds, const QString &payYear)
{
    // Binds the benefit amount and the year ahead of the HQ_ID list; an empty list runs no
    // statement.
    eachIn(db, QStringLiteral("UPDATE T_Year_Cur_Health SET M_Flexben = ? WHERE Pay_Year = ? AND HQ_ID "),
           {kFlexbenAmount, payYear}, hqIds, QString(), [](QSqlQuery &) {});
}

// Locks the employees' lines of the year in (HQ_ID, Pay_Year) order, a
// list at a time.
void lockLines(Database &db, const QStringList &hqIds, const QString &payYear)
{
    // Each key pairs an HQ_ID with the year. The caller passes IDs already sorted and deduplicated
    // by distinct, so keys reach LockCreditLines in that order, 1,000 at a time.
    QList<CreditLineKey> keys;
    for (const QString &id : hqIds)
        keys.append({id, payYear});
    for (const QList<CreditLineKey> &chunk : chunks(keys))
        LockCreditLines(db, chunk);
}

} // namespace

// Headings for the rows ReadFlexbenSheet returns: the running number, then the ten sheet columns.
QStringList ApplicantHeaders()
{
    return {QStringLiteral("No. "),        QStringLiteral("เลขบัตรประชาชน"), QStringLiteral("คำนำหน้า"),
            QStringLiteral("ชื่อ"),          QStringLiteral("นามสกุล"),         QStringLiteral("ตำแหน่ง"),
            QStringLiteral("Dept_Code"),   QStringLiteral("ภาควิชา"),         QStringLiteral("วันที่บรรจุ"),
            QStringLiteral("รูปแบบที่เลือก"), QStringLiteral("ประเภทบุคคลากร")};
}

// One width per heading of ApplicantHeaders, in the same order.
QList<int> ApplicantWidths() { return {30, 90, 100, 100, 100, 100, 70, 140, 80, 80, 100}; }

// Headings for TestApplicants' rows; the last four take the note, the HQ_ID, the name-matched SSN
// and its status.
QStringList TestHeaders()
{
    return {QStringLiteral("No. "),        QStringLiteral("เลขบัตรประชาชน"), QStringLiteral("คำนำหน้า"),
            QStringLiteral("ชื่อ"),          QStringLiteral("นามสกุล"),         QStringLiteral("ตำแหน่ง"),
            QStringLiteral("Dept_Code"),   QStringLiteral("ภาควิชา"),         QStringLiteral("วันที่บรรจุ"),
            QStringLiteral("รูปแบบที่เลือก"), QStringLiteral("หมายเหตุ"),        QStringLiteral("หมายเหตุ2"),
            QStringLiteral("Emp_SSN"),     QStringLiteral("Emp_Status")};
}

QList<int> TestWidths() { return {30, 90, 100, 100, 100, 100, 200, 200, 80, 80, 300, 100, 100, 80}; }

// ReadFlexbenSheet keeps a row only when its tenth cell (column J) equals this text exactly.
QString TakenCategory() { return QStringLiteral("พนักงานส่วนงาน"); }

// Gives a dd/mm/yyyy text in Buddhist-era years, or an empty string. After NormaliseDate, a year
// below 2400 (say "05/06/2020") is taken as Gregorian and kBuddhistOffset is added. The result is
// returned only if DateFromThaiText accepts it, and text of any other shape gives empty.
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

// kMaxFlexbenRows is passed to the reader as its row limit; cancel and rowsRead go to the reader
// unchanged.
QList<QStringList> ReadFlexbenSheet(const QString &path, const std::atomic<bool> *cancel,
                                    const std::function<void(int)> &rowsRead)
{
    const QString taken = TakenCategory();
    // Counts only kept rows, so skipped rows leave no gap in the numbering.
    int number = 0;
    const sheet::SheetRequest request{path, kFirstDataRow, 1, kSheetColumns};
    return sheet::readKeptRows(request, {kMaxFlexbenRows},
                               [&](QStringList &cells) -> std::optional<QStringList> {
        // cells.value gives an empty string for a short row, so such a row is skipped.
        if (cells.value(9) != taken)
            return std::nullopt;
        QStringList g;
        g << QString::number(++number);
        // The output row is the running number followed by columns A to J, with only A (trimmed)
        // and H (the appointment date) rewritten.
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
        return g;
    }, cancel, rowsRead);
}

QString FlexbenYearProblem(const QString &payYear)
{
    return ThaiYearProblem(payYear);
}

// OwnFacultyOnly gives a faculty for users confined to one, and those users are refused because
// the file covers every faculty; on SQLite it gives nothing, so there is no refusal.
QString FlexbenScopeProblem(Database &db)
{
    if (!OwnFacultyOnly(db))
        return {};
    return QStringLiteral("แฟ้ม Flexible Benefit เป็นข้อมูลของพนักงานทุกส่วนงาน ผู้ใช้ระดับส่วนงานไม่สามารถปรับปรุงได้")
           + CR + QStringLiteral("กรุณาแจ้งกองคลังหรือผู้ดูแลระบบให้ปรับปรุงข้อมูล");
}

QString FlexbenTestResult::summary() const
{
    return QStringLiteral("จำนวนคนที่ ชื่อ-นามสกุล ตรง แต่ SSN ไม่ตรง : ") + QString::number(nameMatches)
           + QStringLiteral(" คน ");
}

// Staff and lines are read once, outside any transaction, so the notes can be stale by the time of
// saving; SaveApplicants checks again. Rows without an SSN produce no output row, so out.rows can
// be shorter than applicants.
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
        bool shortfall = false;
        // The sheet's own type is checked for every row, found or not, although only new employees
        // are saved with it.
        if (!validType(TrimSpaces(a.value(Applicant::Type))))
            problems << typeProblem(a.value(Applicant::Type));
        if (const auto e = staff.withSsn(ssn)) {
            hqId = e->hqId;
            const auto line = lines.constFind(keyOf(e->hqId));
            // With no line yet for the year, saving will create one from the employee's stored
            // type, so that type is the one that must be valid here.
            if (line == lines.cend()) {
                note = QStringLiteral("1.3 ยังไม่มีการเบิกค่ารักษาพยาบาล");
                if (!validType(e->type))
                    problems << ownTypeProblem(e->type);
            } else if (line->hasRoom()) {
                note = QStringLiteral("1.2 มีการเบิกค่ารักษาแล้ว");
            } else {
                note = shortfallNote(*line);
                shortfall = true;
            }
        } else {
            note = QStringLiteral("2. ไม่พบในข้อมูลประวัติ");
            // Only an applicant not on file needs a readable appointment date, because it becomes
            // the new employee's Emp_In_date2.
            if (AppointmentDate(a.value(Applicant::InDate)).isEmpty())
                problems << dateProblem(a.value(Applicant::InDate));
            if (const auto match = nameMatchOf(staff, a)) {
                nameSsn = QStringLiteral("'") + *match;
                nameStatus = QStringLiteral("'A");
                ++out.nameMatches;
                problems << nameMatchProblem(*match);
            }
        }
        if (!problems.isEmpty())
            note += QStringLiteral(" / ") + problems.join(QStringLiteral(" / "));
        // A shortfall or any problem blocks the load; firstBlocked is the index in out.rows, not
        // in applicants, of the first such row.
        if (shortfall || !problems.isEmpty()) {
            if (!out.blocked)
                out.firstBlocked = int(out.rows.size());
            out.blocked = true;
        }
        row << note << hqId << nameSsn << nameStatus;
        out.rows << row;
    }
    return out;
}

// Refusals come in this order: a bad year, a user confined to a faculty, no row with an SSN, then
// bad sheet types. Each one returns before any transaction opens.
FlexbenSaveResult SaveApplicants(Database &db, const QList<QStringList> &applicants, const QString &payYear,
                                 const FlexbenProgress &progress)
{
    FlexbenSaveResult refused;
    if (const QString p = FlexbenYearProblem(payYear); !p.isEmpty()) {
        refused.message = p;
        return refused;
    }
    if (const QString p = FlexbenScopeProblem(db); !p.isEmpty()) {
        refused.message = p;
        return refused;
    }
    // A load with no applicant in it is not reported as saved.
    if (std::none_of(applicants.begin(), applicants.end(), [](const QStringList &a) { return !ssnOf(a).isEmpty(); })) {
        refused.message = QStringLiteral("ยังไม่มีข้อมูลผู้สมัครที่จะบันทึก กรุณาเลือกแฟ้มและเปิดอ่านข้อมูลก่อน");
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

    // Everything in the lambda is one attempt, including the staff read, so when an attempt throws
    // ChangedWhileWaiting below, the next one starts from fresh data.
    return RetryOnConflict(db, [&]() -> FlexbenSaveResult {
        FlexbenSaveResult out;
        Transaction tx(db);
        // Reread inside the transaction rather than taken from the test.
        Staff staff = activeStaff(db);
        // Lock the lines of the applicants found, then read them: what the
        // test saw may have changed since.
        QStringList found;
        for (const QStringList &a : applicants)
            if (const auto e = staff.withSsn(ssnOf(a)))
                found << e->hqId;
        // Lines are locked before they are read, so the amounts checked below cannot change until
        // commit.
        lockLines(db, distinct(found), payYear);
        QHash<QString, Line> lines = linesOfYear(db, payYear);

        QStringList problems;
        // The same checks as the test apart from the sheet type, which was checked before the
        // transaction; each row reports only its first failing condition.
        for (int i = 0; i < applicants.size(); ++i) {
            const QStringList &a = applicants.at(i);
            const QString ssn = ssnOf(a);
            if (ssn.isEmpty())
                continue;
            if (const auto e = staff.withSsn(ssn)) {
                const auto line = lines.constFind(keyOf(e->hqId));
                if (line == lines.cend()) {
                    if (!validType(e->type))
                        problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + ownTypeProblem(e->type);
                } else if (!line->hasRoom()) {
                    problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + shortfallNote(*line);
                }
            } else if (AppointmentDate(a.value(Applicant::InDate)).isEmpty()) {
                problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + dateProblem(a.value(Applicant::InDate));
            } else if (const auto match = nameMatchOf(staff, a)) {
                problems << rowLabel(i + 1, a) + QStringLiteral(" : ") + nameMatchProblem(*match);
            }
        }
        // Returning without commit leaves tx to roll back, so nothing is written.
        if (!problems.isEmpty()) {
            out.message = QStringLiteral("วงเงินหรือข้อมูลของพนักงานต่อไปนี้เปลี่ยนไปหลังการทดสอบ "
                                         "ยังไม่ได้บันทึกข้อมูลใด ๆ กรุณาทดสอบข้อมูลใหม่")
                          + CR + problems.mid(0, kListedProblems).join(CR);
            return out;
        }

        // New rows are gathered and written together, existing lines changed
        // a list at a time: a load of thousands stays a few statements.
        // The new employees' numbers in one block; the counter is locked last.
        QStringList newSsns;
        for (const QStringList &a : applicants)
            if (!staff.withSsn(ssnOf(a)))
                newSsns << ssnOf(a);
        // Deduplicated so that an SSN repeated in the sheet takes only one number.
        newSsns = distinct(newSsns);
        QString counterYear;
        long long nextNumber = 0;
        if (!newSsns.isEmpty()) {
            counterYear = EmployeeCounterYear(db);
            LockEmployeeCounter(db, counterYear);
            // Every load that adds employees queues on this lock, so who is
            // new is settled only now: a load that committed while this one
            // waited may have added some of them. Their lines were not locked
            // in order, so the whole load starts again and finds them.
            if (anyActive(db, newSsns))
                throw ChangedWhileWaiting(db);
            const auto first = TakeNumbers(db, Counter::Employee, {counterYear, {}}, newSsns.size());
            // Example: a first number of 999,995 with 6 new employees ends at 1,000,000 and is
            // refused, while 5 end at 999,999 and pass. This return also leaves tx uncommitted, so
            // it rolls back.
            if (!first || *first + newSsns.size() - 1 > 999999) {
                FlexbenSaveResult full;
                full.message = QStringLiteral("ระบบเกิดผิดพลาด") + CR + QStringLiteral("เลขที่ HQ_ID ของปี ")
                               + counterYear + QStringLiteral(" ครบ 999999 แล้ว ไม่สามารถเพิ่มพนักงานได้");
                return full;
            }
            nextNumber = *first;
        }
        QList<QVariantList> newEmployees, newLines;
        QStringList changed;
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
                // Numbers are handed out in sheet order. staff.add below makes a later row with
                // the same SSN reuse this HQ_ID, so exactly newSsns.size() numbers are used.
                hqId = EmployeeKey(counterYear, nextNumber++);
                type = TrimSpaces(a.value(Applicant::Type));
                // Values follow the column order of the T_Emp_Gov_Histry bulkInsert below; EMP_ID,
                // Emp_Level and Bank_Account_No stay empty.
                newEmployees << QVariantList{hqId, QString(), ssn, a.value(Applicant::Title),
                                             a.value(Applicant::FirstName), a.value(Applicant::LastName),
                                             a.value(Applicant::Position), QString(), a.value(Applicant::Department),
                                             AppointmentDate(a.value(Applicant::InDate)), type,
                                             a.value(Applicant::FactCode), QString(), QStringLiteral("A")};
                staff.add(ssn, {hqId, type});
            }
            const QString key = keyOf(hqId);
            const auto line = lines.find(key);
            if (line == lines.end()) {
                // Every type reaching here was checked: sheet types before the transaction and
                // stored types in the recheck.
                const HealthRight right = *HealthRightOf(type);   // checked above
                // Both limit columns take right.health, both co-pay limits take right.copay, every
                // used amount starts at 0 and the benefit is set.
                newLines << QVariantList{hqId,        payYear,     right.health, 0.0, right.health, 0.0,
                                         right.copay, 0.0,         right.copay,  0.0, QString(),    kFlexbenAmount};
                // Recorded so that a second row for the same employee finds this line and adds
                // nothing more.
                lines.insert(key, {right.health, 0, kFlexbenAmount});
            } else if (!SameAmount(line->flexben, kFlexbenAmount)) {
                changed << hqId;
                line->flexben = kFlexbenAmount;
            }
        }
        // Employees are inserted before the lines that name their HQ_IDs; both inserts carry only
        // the rows gathered above.
        db.bulkInsert(QStringLiteral("T_Emp_Gov_Histry"),
                      {QStringLiteral("HQ_ID"), QStringLiteral("EMP_ID"), QStringLiteral("Emp_SSN"),
                       QStringLiteral("Emp_Surname"), QStringLiteral("Emp_F_Name"), QStringLiteral("Emp_L_Name"),
                       QStringLiteral("Emp_Position"), QStringLiteral("Emp_Level"), QStringLiteral("Emp_Dept_Name"),
                       QStringLiteral("Emp_In_date2"), QStringLiteral("Emp_H_Type"), QStringLiteral("Fact_code"),
                       QStringLiteral("Bank_Account_No"), QStringLiteral("Emp_Status")},
                      newEmployees);
        db.bulkInsert(QStringLiteral("T_Year_Cur_Health"),
                      {QStringLiteral("HQ_ID"), QStringLiteral("Pay_Year"), QStringLiteral("Fact_T_H_Money"),
                       QStringLiteral("Fact_T_U_H"), QStringLiteral("HQ_T_H_Money"), QStringLiteral("HQ_T_U_H"),
                       QStringLiteral("Fact_T_Copay"), QStringLiteral("Fact_U_Copay"), QStringLiteral("Hq_T_Copay"),
                       QStringLiteral("Hq_U_Copay"), QStringLiteral("Year_Remark"), QStringLiteral("M_Flexben")},
                      newLines);
        // Every changed line was locked by lockLines, since only employees found in the staff read
        // can have an existing line.
        setFlexben(db, changed, payYear);
        out.employeesAdded = int(newEmployees.size());
        out.linesAdded = int(newLines.size());
        out.linesChanged = int(changed.size());
        // commit runs the invariant checks and can throw, so done and the saved message are set
        // only once it succeeds.
        tx.commit();
        out.done = true;
        out.message = savedMessage();
        return out;
    });
}

} // namespace welfare
