/*
 * Reads and writes an employee's relation rows in T_Emp_Folk, keyed by HQ_ID and the relation code
 * in Emp_Folk. LoadFamily returns only codes 1 to 6. SaveFamily runs CheckFamily first, then in
 * one transaction locks the employee row and writes each ticked relation by update, inserting it
 * instead when no row changed.
 */
#include "staff/FamilyService.h"
#include "db/Database.h"
#include "db/LockOrder.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace welfare {

QMap<int, FamilyMember> LoadFamily(Database &db, const QString &hqId)
{
    QMap<int, FamilyMember> out;
    // An empty key gives an empty map without querying.
    if (hqId.isEmpty())
        return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, EF_Birthday, "
                                         "EF_Base_Right1, EF_Base_Right2, EF_Base_Right3 FROM T_Emp_Folk "
                                         "WHERE HQ_ID = ?"),
                          {hqId});
    while (q.next()) {
        bool ok = false;
        // Emp_Folk is read as text and parsed. A value that is not a number or falls outside 1 to
        // 6 is skipped, such as the employee's own row "0". When two rows share a code, the one
        // read later replaces the earlier in the map.
        const int code = q.value(0).toString().toInt(&ok);
        if (!ok || code < 1 || code > 6)
            continue;
        FamilyMember m;
        m.code = code;
        m.title = q.value(1).toString();
        m.firstName = q.value(2).toString();
        m.lastName = q.value(3).toString();
        m.birthday = q.value(4).toString();
        m.right1 = q.value(5).toString();
        m.right2 = q.value(6).toString();
        m.right3 = q.value(7).toString();
        out.insert(code, m);
    }
    return out;
}

QString CheckFamily(const QString &hqId, const QList<FamilyMember> &ticked)
{
    if (ticked.isEmpty())
        return QStringLiteral("กรุณาคลิกเลือกรายการที่ต้องการแก้ไขด้วย");
    // Without an employee the rows would be written under an empty key.
    if (hqId.isEmpty())
        return QString::fromUtf16(kChooseEmployee);
    // Only relations 1 to 3 have their names checked; ticked children pass whatever their names.
    // Messages follow code order, not tick order: if the spouse lacks a title and the father lacks
    // a last name, the father's message comes first.
    for (int code = 1; code <= 3; ++code)
        for (const FamilyMember &m : ticked) {
            if (m.code != code)
                continue;
            if (m.title.isEmpty())
                return QStringLiteral("กรุณาใส่คำนำหน้าชื่อ ด้วย");
            if (m.firstName.isEmpty())
                return QStringLiteral("กรุณาใส่ชื่อด้วย");
            if (m.lastName.isEmpty())
                return QStringLiteral("กรุณาใส่นามสกุลด้วย");
        }
    return {};
}

StaffOutcome SaveFamily(Database &db, const QString &hqId, const QList<FamilyMember> &ticked)
{
    if (const QString m = CheckFamily(hqId, ticked); !m.isEmpty())
        return {false, m, {}};
    return InWriteTransaction(db, [&](Transaction &tx) -> StaffOutcome {
        // The employee row is locked so that two clerks saving the same family
        // meet one after the other rather than on the unique key.
        QSqlQuery emp = db.exec(QStringLiteral("SELECT HQ_ID FROM T_Emp_Gov_Histry WHERE HQ_ID = ?") + db.forUpdate(),
                                {hqId});
        // Only a missing employee row refuses the save; a record marked deleted ('D') still has
        // its row and passes.
        if (!emp.next())
            return {false, QStringLiteral("ไม่พบข้อมูลที่ต้องการ"), {}};
        QList<FamilyMember> ordered = ticked;
        // Rows are written in ascending code, whatever order they were ticked in.
        std::sort(ordered.begin(), ordered.end(), [](const FamilyMember &a, const FamilyMember &b) { return a.code < b.code; });
        for (const FamilyMember &m : ordered) {
            const QString code = QString::number(m.code);
            const bool child = IsChildCode(m.code);
            int changed = 0;
            // Only children carry a birthday. For codes 1 to 3 the stored EF_Birthday is left as
            // it is, and their insert leaves it unset.
            if (child)
                changed = db.change(QStringLiteral("UPDATE T_Emp_Folk SET EF_Surname = ?, EF_F_Name = ?, EF_L_Name = ?, "
                                                   "EF_Birthday = ?, EF_Base_Right1 = ?, EF_Base_Right2 = ?, "
                                                   "EF_Base_Right3 = ? WHERE HQ_ID = ? AND Emp_Folk = ?"),
                                    {m.title, m.firstName, m.lastName, m.birthday, m.right1, m.right2, m.right3, hqId,
                                     code});
            else
                changed = db.change(QStringLiteral("UPDATE T_Emp_Folk SET EF_Surname = ?, EF_F_Name = ?, EF_L_Name = ?, "
                                                   "EF_Base_Right1 = ?, EF_Base_Right2 = ?, EF_Base_Right3 = ? "
                                                   "WHERE HQ_ID = ? AND Emp_Folk = ?"),
                                    {m.title, m.firstName, m.lastName, m.right1, m.right2, m.right3, hqId, code});
            // A changed row means the relation already existed; otherwise the relation is inserted
            // below.
            if (changed > 0)
                continue;
            if (child)
                db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, "
                                       "EF_Birthday, EF_Base_Right1, EF_Base_Right2, EF_Base_Right3) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {hqId, code, m.title, m.firstName, m.lastName, m.birthday, m.right1, m.right2, m.right3});
            else
                db.exec(QStringLiteral("INSERT INTO T_Emp_Folk (HQ_ID, Emp_Folk, EF_Surname, EF_F_Name, EF_L_Name, "
                                       "EF_Base_Right1, EF_Base_Right2, EF_Base_Right3) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {hqId, code, m.title, m.firstName, m.lastName, m.right1, m.right2, m.right3});
        }
        tx.commit();
        return {true, QString::fromUtf16(kSavedMessage), hqId};
    });
}

QString CreditLimitText(const QString &healthType)
{
    return healthType == QLatin1String("1") ? QStringLiteral("200,000") : QStringLiteral("20,000");
}

} // namespace welfare
