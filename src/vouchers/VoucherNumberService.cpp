/*
 * Reads and updates the hand-written number columns of T_PV rows. Listing and single loads share
 * one column list and one row reader, so both return the same VoucherNumbers fields. The two save
 * functions check their numbers with the same functions the window calls, then run a single-row
 * UPDATE inside a write transaction that commits only when exactly one row changed.
 */
#include "vouchers/VoucherNumberService.h"

#include "db/Database.h"
#include "db/Reference.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace welfare {

namespace {

// fromRow reads by position, so this order must stay in step with its indexes: PVR_NO is 0, the
// four counts are 8, 10, 12 and 14, and each amount follows its count.
const QString kColumns = QStringLiteral(
    "PVR_NO, Sent_Date, Fact_Code, Dep_Sub_Doc_No, FN_Doc_No, FN_Doc_Date, PV_Doc_No, PV_Date, "
    "EDU_Count, EDU_Money, He_Out_Count, He_Out_Money, He_In_Count, He_In_Money, Oth_Count, Oth_Money");

VoucherNumbers fromRow(const QSqlQuery &q)
{
    VoucherNumbers v;
    v.pvrNo = q.value(0).toString();
    v.sentDate = q.value(1).toString();
    v.factCode = q.value(2).toString();
    v.depSubDocNo = q.value(3).toString();
    v.fnDocNo = q.value(4).toString();
    v.fnDocDate = q.value(5).toString();
    v.pvDocNo = q.value(6).toString();
    v.pvDate = q.value(7).toString();
    v.eduCount = q.value(8).toInt();
    v.eduMoney = q.value(9).toDouble();
    v.heOutCount = q.value(10).toInt();
    v.heOutMoney = q.value(11).toDouble();
    v.heInCount = q.value(12).toInt();
    v.heInMoney = q.value(13).toDouble();
    v.othCount = q.value(14).toInt();
    v.othMoney = q.value(15).toDouble();
    return v;
}

// tx.commit() is reached only when the UPDATE touched exactly one row. Zero rows, as for an
// unknown PVR_NO, return saved false with the not-found message naming the number between ==> and
// <==.
NumberSaveResult update(Database &db, const QString &sql, const QVariantList &binds, const QString &pvrNo)
{
    NumberSaveResult r;
    return InWriteTransaction(db, [&](Transaction &tx) -> NumberSaveResult {
        if (db.change(sql, binds) != 1) {
            r.message = QString::fromUtf16(u"ไม่พบข้อมูลที่เลือก ==>") + pvrNo + QStringLiteral("<==");
            return r;
        }
        tx.commit();
        r.saved = true;
        r.message = QString::fromUtf16(u"ทำการบันทึกข้อมูลเรียบร้อยแล้ว");
        return r;
    });
}

} // namespace

QList<VoucherNumbers> ListVoucherNumbers(Database &db, const VoucherNumberFilter &filter)
{
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM T_PV WHERE Fact_Code = ?");
    QVariantList binds{filter.factCode};
    switch (filter.mode) {
    case VoucherNumberFilter::All: break;
    // Sent_Date is held as dd/mm/yyyy. SQL's 1-based substr(Sent_Date, 4, 7) of 15/03/2551 gives
    // 03/2551, the mm/yyyy month value, and substr(Sent_Date, 7, 4) gives 2551.
    case VoucherNumberFilter::Month: sql += QStringLiteral(" AND substr(Sent_Date, 4, 7) = ?"); break;
    case VoucherNumberFilter::Year: sql += QStringLiteral(" AND substr(Sent_Date, 7, 4) = ?"); break;
    case VoucherNumberFilter::SubDocNo: sql += QStringLiteral(" AND Dep_Sub_Doc_No = ?"); break;
    case VoucherNumberFilter::FnDocNo: sql += QStringLiteral(" AND FN_Doc_No = ?"); break;
    case VoucherNumberFilter::PvrPrefix: sql += QStringLiteral(" AND ") + db.prefixMatch(QStringLiteral("PVR_NO")); break;
    }
    // The faculty code is always bound first, matching the first placeholder. The filter value
    // follows only for modes that added a second placeholder, and for the PVR prefix it is bound
    // with a trailing % wildcard.
    if (filter.mode == VoucherNumberFilter::PvrPrefix)
        binds << filter.value + QLatin1Char('%');
    else if (filter.mode != VoucherNumberFilter::All)
        binds << filter.value;
    sql += QStringLiteral(" ORDER BY PVR_NO");
    QSqlQuery q = db.exec(sql, binds);
    QList<VoucherNumbers> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

std::optional<VoucherNumbers> LoadVoucherNumbers(Database &db, const QString &pvrNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM T_PV WHERE PVR_NO = ?"), {pvrNo});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

std::optional<QString> VoucherFactName(Database &db, const QString &factCode) { return FindFacultyName(db, factCode); }

QString CheckDepartNumbers(const QString &depSubDocNo, const QString &fnDocNo)
{
    // The sub-unit number is checked first, so when both are empty only its message is returned.
    // The finance date is never checked here.
    if (depSubDocNo.isEmpty())
        return QString::fromUtf16(u"กรุณาใส่เลขที่หน่วยงานย่อยด้วย");
    if (fnDocNo.isEmpty())
        return QString::fromUtf16(u"กรุณาใส่เลขที่กองคลังด้วย");
    return {};
}

QString CheckPvNumbers(const QString &pvDocNo)
{
    return pvDocNo.isEmpty() ? QString::fromUtf16(u"กรุณาใส่เลขที่จ่าย (PV) ด้วย") : QString();
}

NumberSaveResult SaveDepartNumbers(Database &db, const QString &pvrNo, const QString &depSubDocNo,
                                   const QString &fnDocNo, const QString &fnDocDate)
{
    // The check runs again here, so a caller that skips CheckDepartNumbers still writes nothing
    // when a number is empty.
    if (const QString refusal = CheckDepartNumbers(depSubDocNo, fnDocNo); !refusal.isEmpty())
        return {false, refusal};
    return update(db,
                  QStringLiteral("UPDATE T_PV SET Dep_Sub_Doc_No = ?, FN_Doc_No = ?, FN_Doc_Date = ? WHERE PVR_NO = ?"),
                  {depSubDocNo, fnDocNo, fnDocDate, pvrNo}, pvrNo);
}

NumberSaveResult SavePvNumbers(Database &db, const QString &pvrNo, const QString &pvDocNo, const QString &pvDate)
{
    if (const QString refusal = CheckPvNumbers(pvDocNo); !refusal.isEmpty())
        return {false, refusal};
    return update(db, QStringLiteral("UPDATE T_PV SET PV_Doc_No = ?, PV_Date = ? WHERE PVR_NO = ?"),
                  {pvDocNo, pvDate, pvrNo}, pvrNo);
}

} // namespace welfare
