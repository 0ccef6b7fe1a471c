/*
 * Keeps employee records in T_Emp_Gov_Histry. The draft checks run first and return the first
 * message that applies; each write then runs inside InWriteTransaction and calls commit only on
 * success, returning a StaffOutcome on every path. Adding locks the year's counter row before it
 * searches for duplicates and takes the next number, so both happen under one lock. Editing locks
 * the employee row itself and copies the names to the family row "0". Deleting only changes
 * Emp_Status from 'A' to 'D'.
 */
#include "staff/EmployeeService.h"
#include "common/CitizenId.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"
#include "db/Counters.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare {

// These arrays keep external linkage only because the extern declarations in the included header
// come before them; a const array at namespace scope would otherwise be local to this file.
const char16_t kSavedMessage[] = u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว";
const char16_t kChooseEmployee[] = u"กรุณาเลือกชื่อพนักงานด้วย";
const char16_t kConfirmSave[] = u"ยืนยันการบันทึกข้อมูล ";
const char16_t kBadInDate[] = u"วันที่บรรจุเป็นพนักงานไม่ถูกต้อง กรุณาตรวจสอบ";

namespace {

// A carriage return separates the lines of every message built here.
const QChar CR = QLatin1Char('\r');

QString saved() { return QString::fromUtf16(kSavedMessage); }

// A refusal never carries an HQ_ID.
StaffOutcome refused(const QString &message) { return {false, message, {}}; }

// The faculty code is the first two characters of the box text, so "01  Name" gives "01"; shorter
// text gives whatever characters there are.
QString factCodeOf(const EmployeeDraft &d) { return d.factChoice.left(2); }

// The name line that opens every duplicate message.
QString nameLine(const QSqlQuery &q)
{
    // Columns 0 to 2 are the title, first name and last name. The title and first name are joined
    // with no blank, then come two blanks and the last name. Every query passed here must return
    // those three columns first.
    return QStringLiteral("ข้อมูลพนักงาน ชื่อ : ") + q.value(0).toString() + q.value(1).toString()
           + QStringLiteral("  ") + q.value(2).toString() + CR;
}

// The first active record that blocks adding `d`, as the message to show.
QString duplicateMessage(Database &db, const EmployeeDraft &d)
{
    const QString cols = QStringLiteral("SELECT Emp_Surname, Emp_F_Name, Emp_L_Name, EMP_ID, Emp_SSN "
                                        "FROM T_Emp_Gov_Histry WHERE Emp_Status = 'A' AND ");
    // The citizen-ID checks look in the faculty the record is added to: a
    // central-level clerk adding to another faculty is checked there too.
    const QString fact = factCodeOf(d);
    // First check: the same employee ID and citizen ID already active in the target faculty. Its
    // message shows both IDs, and only the first blocking record of the first matching check is
    // reported.
    QSqlQuery q = db.exec(cols + QStringLiteral("Fact_code = ? AND EMP_ID = ? AND Emp_SSN = ?"),
                          {fact, d.employeeId, d.citizenId});
    if (q.next())
        return nameLine(q) + QStringLiteral("รหัสประจำตัวพนักงาน : ") + q.value(3).toString() + CR
               + QStringLiteral("รหัสประจำประชาชน : ") + q.value(4).toString() + CR
               + QStringLiteral("นี้มีในระบบแล้ว ไม่สามารถเพิ่มในระบบได้ กรุณาตรวจสอบ");
    // The employee ID is checked in every faculty, also those whose rows the
    // user may not read.
    q = db.isPostgres() ? db.exec(QStringLiteral("SELECT * FROM welfare_emp_id_holder(?)"), {d.employeeId})
                        : db.exec(cols + QStringLiteral("EMP_ID = ?"), {d.employeeId});
    // On Postgres the lookup goes through welfare_emp_id_holder, and its result is read by the
    // same positions as the plain query: the three name columns, then the employee ID at 3.
    if (q.next())
        return nameLine(q) + QStringLiteral("รหัสประจำตัวพนักงาน : ") + q.value(3).toString() + CR
               + QStringLiteral("รหัสประจำตัวพนักงานนี้ มีในระบบแล้ว ไม่สามารถเพิ่มในระบบได้ กรุณาตรวจสอบ");
    // Last check: the citizen ID alone, again only in the target faculty. An active record with
    // the same citizen ID in another faculty under a different employee ID does not block the add.
    q = db.exec(cols + QStringLiteral("Fact_code = ? AND Emp_SSN = ?"), {fact, d.citizenId});
    if (q.next())
        return nameLine(q) + QStringLiteral("รหัสประจำประชาชน : ") + q.value(4).toString() + CR
               + QStringLiteral("รหัสประจำตัวประชาชน นี้มีในระบบแล้ว ไม่สามารถเพิ่มในระบบได้ กรุณาตรวจสอบ");
    // Empty text means nothing blocks the add.
    return {};
}

} // namespace

QList<FacultyItem> ListFaculties(Database &db)
{
    QList<FacultyItem> out;
    // Ordered by code, so the faculty box lists faculties in code order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT Fact_Code, Fact_Name FROM T_Fact ORDER BY Fact_Code"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// factCodeOf reads the code back as the first two characters of this text, so the round trip holds
// only for two-character codes.
QString FacultyChoiceText(const QString &code, const QString &name) { return code + QStringLiteral("  ") + name; }

QString EmployeeKey(const QString &year, long long runNo)
{
    // For example, year "2567" and run number 42 give "HQ2567/000042", with the number padded to
    // six digits.
    return QStringLiteral("HQ") + year + QLatin1Char('/') + ZeroPad(runNo, 6);
}

QString CheckedThaiDate(const QString &typed)
{
    // The normalised text is what gets stored, not the typed text. When that text does not parse
    // as a Thai date, empty text is returned, and callers treat this as a bad date.
    const QString text = NormaliseDate(typed);
    return DateFromThaiText(text).isValid() ? text : QString();
}

QString CheckEmployeeDraft(const EmployeeDraft &d)
{
    // Checks stop at the first missing field in this order: employee ID, title, first name, last
    // name, faculty, date. Only the faculty text is trimmed, so a faculty of blanks counts as
    // missing while other fields made of blanks pass.
    if (d.employeeId.isEmpty())
        return QStringLiteral("กรุณาใส่รหัสประจำตัวพนักงานด้วย");
    if (d.title.isEmpty())
        return QStringLiteral("กรุณาใส่คำนำหน้าชื่อพนักงานด้วย");
    if (d.firstName.isEmpty())
        return QStringLiteral("กรุณาใส่ชื่อพนักงานด้วย");
    if (d.lastName.isEmpty())
        return QStringLiteral("กรุณาใส่นามสกุลพนักงานด้วย");
    if (TrimSpaces(d.factChoice).isEmpty())
        return QStringLiteral("กรุณาใส่ข้อมูลคณะด้วย");
    // Checked before anything is written, so a bad date never uses up a number.
    if (CheckedThaiDate(d.inDate).isEmpty())
        return QString::fromUtf16(kBadInDate);
    return {};
}

QString CheckDraftCitizenId(const EmployeeDraft &d, const QString &stored)
{
    const QString digits = CitizenIdDigits(d.citizenId);
    // An empty ID is allowed. An ID equal to the stored one passes unchecked, so an edit can keep
    // an old ID whose check digit fails. On an add, `stored` is empty, so every non-empty ID goes
    // through CitizenIdProblem.
    if (digits.isEmpty() || (!stored.isEmpty() && digits == stored))
        return {};
    return CitizenIdProblem(digits);
}

// Uses the server's clock, not the workstation's, so every workstation numbers under the same
// year; that year is the calendar year plus kBuddhistOffset.
QString EmployeeCounterYear(Database &db) { return QString::number(db.serverNow().date().year() + kBuddhistOffset); }

void LockEmployeeCounter(Database &db, const QString &year)
{
    // In October to December the login has seeded next year's row only;
    // the calendar-year row is created here instead of refusing.
    SeedCounter(db, Counter::Employee, {year, {}});
    // The select holds the row through db.forUpdate() until the transaction ends. The seed runs
    // first so that there is a row to hold.
    db.exec(QStringLiteral("SELECT Run_No FROM T_Emp_RunNo WHERE Emp_Year = ?") + db.forUpdate(), {year});
}

QString TakeEmployeeKey(Database &db, const QString &year)
{
    const auto n = TakeNumber(db, Counter::Employee, {year, {}});
    // TakeNumber may give no value; a number past 999999 would need a seventh digit. Both cases
    // return empty text, and the caller refuses.
    if (!n || *n > 999999)
        return {};
    return EmployeeKey(year, *n);
}

StaffOutcome AddEmployee(Database &db, const EmployeeDraft &typed)
{
    // On an add the order is: draft fields, then citizen ID, then type "1". All three run before
    // the transaction, so a refusal here writes nothing.
    if (const QString m = CheckEmployeeDraft(typed); !m.isEmpty())
        return refused(m);
    if (const QString m = CheckDraftCitizenId(typed); !m.isEmpty())
        return refused(m);
    // The copy carries the citizen ID as digits only; these digits are what the duplicate search
    // compares and what is stored.
    EmployeeDraft d = typed;
    d.citizenId = CitizenIdDigits(typed.citizenId);
    // EditEmployee makes no such check on the type.
    if (d.healthType == QLatin1String("1"))
        return refused(QStringLiteral("ไม่สามารถเลือกสิทธิประเภทนี้ได้ โปรดตรวจสอบ"));

    return InWriteTransaction(db, [&](Transaction &tx) -> StaffOutcome {
        // The year is read inside the transaction, and the same value names both the locked
        // counter row and the new key.
        const QString year = EmployeeCounterYear(db);
        LockEmployeeCounter(db, year);
        // A refusal here or below returns without calling commit, so neither a seeded counter row
        // nor a taken number is committed.
        if (const QString m = duplicateMessage(db, d); !m.isEmpty())
            return refused(m);
        const QString key = TakeEmployeeKey(db, year);
        if (key.isEmpty())
            return refused(QStringLiteral("ระบบเกิดผิดพลาด") + CR + QStringLiteral("เลขที่ HQ_ID ของปี ") + year
                           + QStringLiteral(" ครบ 999999 แล้ว ไม่สามารถเพิ่มพนักงานได้"));
        // The stored date is the normalised form from CheckedThaiDate, already known to be valid,
        // and the record starts active ('A').
        db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, "
                               "Emp_L_Name, Emp_Position, Emp_Level, Emp_Dept_Name, Emp_In_date2, Emp_H_Type, "
                               "Fact_code, Emp_Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
                {key, d.employeeId, d.citizenId, d.title, d.firstName, d.lastName, d.position, d.level, d.deptName,
                 CheckedThaiDate(d.inDate), d.healthType, factCodeOf(d)});
        tx.commit();
        return {true, saved(), key};
    });
}

StaffOutcome EditEmployee(Database &db, const EmployeeDraft &typed)
{
    if (const QString m = CheckEmployeeDraft(typed); !m.isEmpty())
        return refused(m);
    EmployeeDraft d = typed;
    d.citizenId = CitizenIdDigits(typed.citizenId);
    const QString notFound = QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข");
    // Without a key there is no record to correct, so this is shown as not found.
    if (d.hqId.isEmpty())
        return refused(notFound);

    return InWriteTransaction(db, [&](Transaction &tx) -> StaffOutcome {
        // Locks the row for the rest of the transaction, so the stored type and citizen ID
        // compared below cannot change before the update.
        QSqlQuery cur = db.exec(
            QStringLiteral("SELECT Emp_H_Type, Emp_SSN FROM T_Emp_Gov_Histry WHERE HQ_ID = ?") + db.forUpdate(),
            {d.hqId});
        if (!cur.next())
            return refused(notFound);
        // The citizen ID is compared with the locked stored value, so an unchanged ID is accepted
        // as it stands.
        if (const QString m = CheckDraftCitizenId(d, cur.value(1).toString()); !m.isEmpty())
            return refused(m);
        // Compared with the type stored now, not the one loaded earlier.
        const QString storedType = cur.value(0).toString();
        // A type change is refused once any T_Year_Cur_Health row has this HQ_ID; keeping the same
        // type skips the lookup.
        if (d.healthType != storedType
            && !db.scalar(QStringLiteral("SELECT HQ_ID FROM T_Year_Cur_Health WHERE HQ_ID = ?"), {d.hqId}).isNull())
            return refused(QStringLiteral("พนักงานคนนี้มีการเบิกค่ารักษาพยาบาลแล้ว") + CR
                           + QStringLiteral("ไม่สามารถเปลี่ยนประเภทได้"));
        const int changed = db.change(
            QStringLiteral("UPDATE T_Emp_Gov_Histry SET EMP_ID = ?, Emp_SSN = ?, Emp_Surname = ?, Emp_F_Name = ?, "
                           "Emp_L_Name = ?, Emp_Position = ?, Emp_Level = ?, Emp_Dept_Name = ?, Emp_In_date2 = ?, "
                           "Fact_code = ?, Emp_H_Type = ? WHERE HQ_ID = ?"),
            {d.employeeId, d.citizenId, d.title, d.firstName, d.lastName, d.position, d.level, d.deptName,
             CheckedThaiDate(d.inDate), factCodeOf(d), d.healthType, d.hqId});
        // Any count other than one changed row is shown as not found, and nothing is committed.
        if (changed != 1)
            return refused(notFound);
        // When the employee's own row '0' is absent, this update changes nothing and the save
        // still succeeds.
        db.exec(QStringLiteral("UPDATE T_Emp_Folk SET EF_Surname = ?, EF_F_Name = ?, EF_L_Name = ? "
                               "WHERE HQ_ID = ? AND Emp_Folk = '0'"),
                {d.title, d.firstName, d.lastName, d.hqId});
        tx.commit();
        return {true, saved(), d.hqId};
    });
}

std::optional<EmployeeRecord> LoadEmployee(Database &db, const QString &hqId)
{
    if (hqId.isEmpty())
        return std::nullopt;
    // The outer join lets a record load even when its faculty code has no T_Fact row. There is no
    // status filter, so deleted records load too.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT e.HQ_ID, e.EMP_ID, e.Emp_SSN, e.Emp_Surname, e.Emp_F_Name, e.Emp_L_Name, "
                       "e.Emp_Position, e.Emp_Level, e.Emp_Dept_Name, e.Emp_In_date2, e.Emp_H_Type, e.Fact_code, "
                       "f.Fact_Name FROM T_Emp_Gov_Histry e LEFT OUTER JOIN T_Fact f ON f.Fact_Code = e.Fact_code "
                       "WHERE e.HQ_ID = ?"),
        {hqId});
    if (!q.next())
        return std::nullopt;
    EmployeeRecord r;
    EmployeeDraft &d = r.draft;
    d.hqId = q.value(0).toString();
    d.employeeId = q.value(1).toString();
    d.citizenId = q.value(2).toString();
    d.title = q.value(3).toString();
    d.firstName = q.value(4).toString();
    d.lastName = q.value(5).toString();
    d.position = q.value(6).toString();
    d.level = q.value(7).toString();
    d.deptName = q.value(8).toString();
    d.inDate = q.value(9).toString();
    d.healthType = q.value(10).toString();
    r.factCode = q.value(11).toString();
    d.factChoice = FacultyChoiceText(r.factCode, q.value(12).toString());
    return r;
}

QString DeleteRefusal(Database &db, const QString &hqId)
{
    if (hqId.isEmpty())
        return QString::fromUtf16(kChooseEmployee);
    // Any T_PAY_Health row for the employee blocks deletion, whatever its Berg_Doc_ID.
    if (!db.scalar(QStringLiteral("SELECT Berg_Doc_ID FROM T_PAY_Health WHERE HQ_ID = ?"), {hqId}).isNull())
        return QStringLiteral("พนักงานนี้มีการเบิกค่ารักษาพยาบาลแล้วไม่สามารถลบข้อมูลได้");
    return {};
}

StaffOutcome DeleteEmployee(Database &db, const QString &hqId, const QString &userName)
{
    return InWriteTransaction(db, [&](Transaction &tx) -> StaffOutcome {
        // Checked again inside the transaction: a claim may have been saved
        // since the question was asked.
        if (const QString m = DeleteRefusal(db, hqId); !m.isEmpty())
            return refused(m);
        // Only an active row changes. A record already deleted or missing changes nothing and is
        // refused without commit.
        const int changed = db.change(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_Status = 'D', USER_E_Del = ? "
                                                     "WHERE HQ_ID = ? AND Emp_Status = 'A'"),
                                      {userName, hqId});
        if (changed != 1)
            return refused(QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        tx.commit();
        return {true, QStringLiteral("ทำการลบข้อมูลเรียบร้อยแล้ว"), hqId};
    });
}

} // namespace welfare
