/*
 * Records an employee's resignation by moving the one active history row to status 'O', together
 * with the leaving date, reason, order number and user. The input is checked before the write
 * transaction is opened.
 */
#include "staff/ResignationService.h"
#include "common/Utility.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

namespace welfare {

const char16_t kEmptyDateMask[] = u"  /  /    ";

StaffOutcome RecordResignation(Database &db, const Resignation &r, const QString &userName)
{
    if (r.hqId.isEmpty())
        return {false, QString::fromUtf16(kChooseEmployee), {}};
    // An untouched box keeps the stored empty form other reports know; a
    // typed date must be a real one.
    QString outDate = r.outDate;
    // Slashes removed and blanks trimmed: the untouched "  /  /    " becomes empty and is stored
    // as the mask form, while "12/  /    " leaves "12" and must pass the date check.
    if (TrimSpaces(QString(outDate).remove(QLatin1Char('/'))).isEmpty()) {
        outDate = QString::fromUtf16(kEmptyDateMask);
    } else {
        // An empty result from CheckedThaiDate refuses the save; otherwise its returned text is
        // what gets stored.
        outDate = CheckedThaiDate(outDate);
        if (outDate.isEmpty())
            return {false, QStringLiteral("วันที่ลาออกไม่ถูกต้อง กรุณาตรวจสอบ"), {}};
    }
    return InWriteTransaction(db, [&](Transaction &tx) -> StaffOutcome {
        // Matching only status 'A' means a record that has already resigned updates no rows.
        const int changed = db.change(QStringLiteral("UPDATE T_Emp_Gov_Histry SET Emp_Out_date = ?, Exit_Reason = ?, "
                                                     "Exit_doc = ?, Emp_Status = 'O', USER_E_Exit = ? "
                                                     "WHERE HQ_ID = ? AND Emp_Status = 'A'"),
                                      {outDate, r.reason, r.orderNo, userName, r.hqId});
        // Zero rows, and likewise more than one, returns before commit, so nothing is committed.
        if (changed != 1)
            return {false, QStringLiteral("ไม่พบข้อมูลที่ต้องการ"), {}};
        tx.commit();
        return {true, QString::fromUtf16(kSavedMessage), r.hqId};
    });
}

} // namespace welfare
