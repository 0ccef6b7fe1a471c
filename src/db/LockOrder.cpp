#include "db/LockOrder.h"

#include <QRandomGenerator>
#include <algorithm>
#include <QThread>

namespace welfare {

int LockCreditLines(Database &db, const QList<CreditLineKey> &keys)
{
    if (keys.isEmpty())
        return 0;
    // The ORDER BY sits below the row locks, so rows are locked in key
    // order whatever order the caller named them in.
    QString sql = QStringLiteral("SELECT HQ_ID, Pay_Year FROM T_Year_Cur_Health WHERE ");
    QVariantList binds;
    const bool oneYear = std::all_of(keys.cbegin(), keys.cend(),
                                     [&](const CreditLineKey &k) { return k.payYear == keys.first().payYear; });
    if (oneYear) {
        // Lines of one year (a load of many): one list the index walks,
        // where a chain of ORs costs the server a plan per line.
        sql += QStringLiteral("Pay_Year = ? AND HQ_ID IN (");
        binds << keys.first().payYear;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            sql += i > 0 ? QStringLiteral(", ?") : QStringLiteral("?");
            binds << keys.at(i).hqId;
        }
        sql += QLatin1Char(')');
    } else {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0)
                sql += QStringLiteral(" OR ");
            sql += QStringLiteral("(HQ_ID = ? AND Pay_Year = ?)");
            binds << keys.at(i).hqId << keys.at(i).payYear;
        }
    }
    sql += QStringLiteral(" ORDER BY HQ_ID, Pay_Year") + db.forUpdate();
    QSqlQuery q = db.exec(sql, binds);
    int found = 0;
    while (q.next())
        ++found;
    return found;
}

bool IsTransientConflict(const Database &db, const DbError &error)
{
    const QString &code = error.code();
    if (db.isPostgres())
        return code == QLatin1String("40P01") || code == QLatin1String("40001");
    const int primary = code.toInt() & 0xff;   // extended codes carry the primary one in the low byte
    return primary == 5 || primary == 6;       // SQLITE_BUSY, SQLITE_LOCKED
}

DbError ChangedWhileWaiting(const Database &db)
{
    // The code the engine itself reports for a transaction it broke off.
    return DbError(ConflictMessage(), {}, db.isPostgres() ? QStringLiteral("40001") : QStringLiteral("5"));
}

QString ConflictMessage()
{
    return QStringLiteral("มีผู้ใช้งานเครื่องอื่นกำลังบันทึกข้อมูลชุดเดียวกันอยู่ ระบบยังไม่ได้บันทึกข้อมูลใด ๆ "
                          "กรุณาลองใหม่อีกครั้ง");
}

namespace detail {

void BackOff(int attempt)
{
    const int base = 20 << std::min(attempt, 5);
    QThread::msleep(ulong(base + QRandomGenerator::global()->bounded(base)));
}

} // namespace detail

} // namespace welfare
