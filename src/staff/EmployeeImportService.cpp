/*
 * Reads an employee spreadsheet into grid rows and writes them to the employee and family tables.
 * ReadEmployeeSheet turns each sheet row into a 39-cell grid row through gridRow. ImportRefusal
 * and rowProblem check all rows before any write. ImportEmployees then works inside one write
 * transaction with the year's employee counter locked: it adds each new employee and any family
 * slot not yet stored. It reports progress per employee and per relation slot through an optional
 * callback.
 */
#include "staff/EmployeeImportService.h"

#include <algorithm>
#include "common/Utility.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"
#include "sheet/SheetReader.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace welfare {

namespace {

constexpr int kFirstDataRow = 5;
constexpr int kSheetColumns = 40; // A to AN

// Grid columns of each relation: citizen ID, prefix, first name, family name
// and (children) date of birth.
struct FolkColumns {
    // A birthday of -1 means the relation has no birthday column.
    int ssn, title, first, last, birthday;
};
FolkColumns folkColumns(int code)
{
    // Codes 1 to 3 take four columns each, starting at 12, e.g. code 2 gives 16 to 19. Codes 4 to
    // 6 take five columns each, starting at 24, e.g. code 5 gives 29 to 33 with its birthday at
    // 33.
    if (code <= 3) {
        const int base = 12 + (code - 1) * 4;
        return {base, base + 1, base + 2, base + 3, -1};
    }
    const int base = 24 + (code - 4) * 5;
    return {base, base + 1, base + 2, base + 3, base + 4};
}

QStringList gridRow(const QStringList &sheet, int number)
{
    // Columns past the end of a short sheet row read as empty text.
    auto at = [&](int col) { return col < sheet.size() ? sheet.at(col) : QString(); };
    QStringList g;
    g << QString::number(number);
    // Cell 0 is the running number in place of sheet column A. Sheet index 9 (column J) is the
    // start date and is normalised; the others are copied as read.
    for (int c = 1; c <= 10; ++c)   // B..K
        g << (c == 9 ? NormaliseDate(at(c)) : at(c));
    // Grid cell 11 joins sheet columns L and M, so from column N on the grid index is one less
    // than the sheet index.
    g << TrimSpaces(at(11) + at(12)); // L and M together
    for (int c = 13; c < kSheetColumns; ++c) {
        const int gridCol = c - 1;
        // Grid cells 28, 33 and 38 are the birthdays of codes 4 to 6, matching folkColumns.
        const bool birthday = gridCol == 28 || gridCol == 33 || gridCol == 38;
        g << (birthday ? NormaliseDate(at(c)) : at(c));
    }
    return g;
}

QString rowLabel(int row, const QString &empId)
{
    return QStringLiteral("ลำดับที่ ") + QString::number(row) + QStringLiteral(" : Emp_ID = ") + empId;
}

// What stops one row from being written, or empty text.
QString rowProblem(const QStringList &g)
{
    QStringList problems;
    // An empty result from CheckedThaiDate marks the start date in cell 9 as invalid.
    if (CheckedThaiDate(g.value(9)).isEmpty())
        problems << QStringLiteral("วันที่บรรจุไม่ถูกต้อง (") + g.value(9) + QLatin1Char(')');
    const QString type = g.value(11);
    // The chosen type in cell 11 must be exactly "1", "2" or "3".
    if (type != QLatin1String("1") && type != QLatin1String("2") && type != QLatin1String("3"))
        problems << QStringLiteral("รูปแบบที่เลือกไม่ถูกต้อง (") + type + QLatin1Char(')');
    return problems.join(QStringLiteral(", "));
}

} // namespace

QStringList ImportGridHeaders()
{
    return {QStringLiteral("No. "), QStringLiteral("Emp ID"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"),
            QStringLiteral("นามสกุล"), QStringLiteral("ตำแหน่ง"), QStringLiteral("ระดับ(P)"), QStringLiteral("สังกัด"),
            QStringLiteral("ภาควิชา"), QStringLiteral("วันที่บรรจุ"), QStringLiteral("เลขประจำตัวประชาชน"),
            QStringLiteral("รูปแบบที่เลือก"),
            QStringLiteral("Folk1_SSN"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อบิดา"), QStringLiteral("นามสกุลบิดา"),
            QStringLiteral("Folk2_SSN"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อมารดา"), QStringLiteral("นามสกุลมารดา"),
            QStringLiteral("Folk3_SSN"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อคู่สมรส"),
            QStringLiteral("นามสกุลคู่สมรส"),
            QStringLiteral("Folk4_SSN"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ บุตรลำดับที่ 1"),
            QStringLiteral("นามสกุลบุตรลำดับที่ 1"), QStringLiteral("วันเดือปีเกิด บุตรลำดับที่ 1"),
            QStringLiteral("Folk5_SSN"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ บุตรลำดับที่ 2"),
            QStringLiteral("นามสกุลบุตรลำดับที่ 2"), QStringLiteral("วันเดือปีเกิด บุตรลำดับที่ 2"),
            QStringLiteral("Folk6_SSN"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ บุตรลำดับที่ 3"),
            QStringLiteral("นามสกุลบุตรลำดับที่ 3"), QStringLiteral("วันเดือปีเกิด บุตรลำดับที่ 3")};
}

QString TooManyRowsMessage(const QString &path) { return sheet::TooManyRowsMessage(path, kMaxImportRows); }

QList<QStringList> ReadEmployeeSheet(const QString &path, const std::atomic<bool> *cancel,
                                     const std::function<void(int)> &rowsRead)
{
    // Row 5 is taken even without an employee ID (it is skipped when
    // saving); from row 6 reading goes on while column B is filled.
    const sheet::SheetRequest request{path, kFirstDataRow, 2, kSheetColumns, kFirstDataRow + 1};
    int taken = 0;
    return sheet::readKeptRows(request, {kMaxImportRows, kMaxImportTextBytes},
                               [&](QStringList &sheetRow) -> std::optional<QStringList> {
                                   // The lambda never drops a row, so every row read is kept and
                                   // numbered from 1 in reading order.
                                   return gridRow(sheetRow, ++taken);
                               },
                               cancel, rowsRead);
}

QString SuggestedFaculty(const QList<QStringList> &rows)
{
    // The faculty guess is the first two characters of the first row's employee ID, e.g. an ID
    // starting 07 suggests 07; an empty list suggests nothing.
    return rows.isEmpty() ? QString() : rows.first().value(1).left(2);
}

QString ImportRefusal(const QList<QStringList> &rows, const QString &factCode)
{
    const bool anyEmployee = std::any_of(rows.cbegin(), rows.cend(),
                                         [](const QStringList &r) { return !TrimSpaces(r.value(1)).isEmpty(); });
    if (!anyEmployee)
        return QStringLiteral("ยังไม่มีข้อมูลพนักงานที่จะบันทึก กรุณาเลือกแฟ้มและเปิดอ่านข้อมูลก่อน");
    if (TrimSpaces(factCode).isEmpty())
        return QStringLiteral("กรุณาใส่ข้อมูลคณะด้วย");
    return {};
}

ImportOutcome ImportEmployees(Database &db, const QList<QStringList> &rows, const QString &factCode,
                              const std::function<void(const ImportProgress &)> &progress)
{
    ImportOutcome out;
    // Nothing to write is not a success.
    if (const QString refusal = ImportRefusal(rows, factCode); !refusal.isEmpty()) {
        out.message = refusal;
        return out;
    }
    // The whole sheet is checked before anything is written.
    QStringList problems;
    for (int i = 0; i < rows.size(); ++i) {
        const QString empId = TrimSpaces(rows.at(i).value(1));
        if (empId.isEmpty())
            continue;
        // Labels number rows in list order, so label 1 is sheet row 5; rows with a blank employee
        // ID are skipped here and when writing.
        if (const QString p = rowProblem(rows.at(i)); !p.isEmpty())
            problems << rowLabel(i + 1, empId) + QStringLiteral(" : ") + p;
    }
    if (!problems.isEmpty()) {
        // Only the first 15 problems are listed, separated by carriage returns.
        out.message = QStringLiteral("ข้อมูลในแฟ้มไม่ถูกต้อง ยังไม่ได้บันทึกข้อมูล กรุณาตรวจสอบ\r")
                      + problems.mid(0, 15).join(QLatin1Char('\r'));
        return out;
    }

    return InWriteTransaction(db, [&](Transaction &tx) -> ImportOutcome {
        out = ImportOutcome();   // a rerun counts from nothing
        const QString year = EmployeeCounterYear(db);
        // The counter is locked once for the year, before any key is taken in the loop.
        LockEmployeeCounter(db, year);
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList &g = rows.at(i);
            ImportProgress p;
            p.row = i + 1;
            p.employeeId = TrimSpaces(g.value(1));
            if (p.employeeId.isEmpty())
                continue;
            const QString ssn = g.value(10);
            // An existing employee is matched on the citizen ID and the 8 characters from position
            // 5 of EMP_ID. SQL substr counts from 1 where mid counts from 0, so both take the same
            // characters; e.g. ABCD12345678 compares 12345678.
            QString hqId = db.scalar(QStringLiteral("SELECT HQ_ID FROM T_Emp_Gov_Histry "
                                                    "WHERE substr(EMP_ID, 5, 8) = ? AND Emp_SSN = ?"),
                                     {p.employeeId.mid(4, 8), ssn})
                               .toString();
            if (hqId.isEmpty()) {
                // An empty key means the year's counter is exhausted; the lambda returns before
                // tx.commit(), so this import commits nothing.
                hqId = TakeEmployeeKey(db, year);
                if (hqId.isEmpty()) {
                    out.message = QStringLiteral("ระบบเกิดผิดพลาด\rเลขที่ HQ_ID ของปี ") + year
                                  + QStringLiteral(" ครบ 999999 แล้ว ไม่สามารถเพิ่มพนักงานได้");
                    return out;
                }
                // New employees start with status 'A' and take the faculty chosen for the whole
                // import, not one per row.
                db.exec(QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_SSN, Emp_Surname, Emp_F_Name, "
                                       "Emp_L_Name, Emp_Position, Emp_Level, Emp_Dept_Name, Emp_In_date2, Emp_H_Type, "
                                       "Fact_code, Emp_Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
                        {hqId, p.employeeId, ssn, g.value(2), g.value(3), g.value(4), g.value(5), g.value(6),
                         g.value(8), g.value(9), g.value(11), factCode});
                ++out.employeesAdded;
            }
            // An employee already on file is neither changed nor counted, but its family slots
            // below are still checked.
            p.hqId = hqId;
            p.name = g.value(3) + QLatin1Char(' ') + g.value(4);
            if (progress)
                progress(p);
            // Progress is reported for every slot, blank or not, before that slot is skipped or
            // written.
            for (int code = 1; code <= 6; ++code) {
                const FolkColumns c = folkColumns(code);
                p.folk = code;
                p.folkName = g.value(c.first) + QStringLiteral("  ") + g.value(c.last);
                if (progress)
                    progress(p);
                // A slot counts as empty when its first name is blank, whatever its other cells
                // hold.
                if (TrimSpaces(g.value(c.first)).isEmpty())
                    continue;
                // A relation already stored for this HQ_ID is left as it is, so the sheet never
                // overwrites family data.
                if (!db.scalar(QStringLiteral("SELECT HQ_ID FROM T_Emp_Folk WHERE HQ_ID = ? AND Emp_Folk = ?"),
                               {hqId, QString::number(code)})
                         .isNull())
                    continue;
                db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, "
                                       "EF_Birthday, EF_SSN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {hqId, QString::number(code), g.value(c.title), g.value(c.first), g.value(c.last),
                         c.birthday < 0 ? QString() : g.value(c.birthday), g.value(c.ssn)});
                ++out.familyAdded;
            }
        }
        // Commit comes only after every row is written, and done and the saved message are set
        // only on this path.
        tx.commit();
        out.done = true;
        out.message = QString::fromUtf16(kSavedMessage);
        return out;
    });
}

} // namespace welfare
