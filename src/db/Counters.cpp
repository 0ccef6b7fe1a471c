#include "db/Counters.h"

namespace welfare {

namespace {

struct CounterTable {
    const char *table;
    const char *yearColumn;
    bool perFaculty;
};

CounterTable tableOf(Counter c)
{
    switch (c) {
    case Counter::Employee: return {"T_Emp_RunNo", "Emp_Year", false};
    case Counter::Claim: return {"T_Berg_Runno", "Berg_Year", true};
    case Counter::EducationClaim: return {"T_Berg_Edu_Runno", "Berg_Year", true};
    case Counter::Summary: return {"T_Sent_HQ_RunNo", "Sent_Year", false};
    case Counter::Voucher: return {"T_PVR_Runno", "Sent_Year", false};
    }
    return {"", "", false};
}

QString whereKey(const CounterTable &t)
{
    QString w = QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(t.yearColumn));
    if (t.perFaculty)
        w += QStringLiteral(" AND Fact_Code = ?");
    return w;
}

QVariantList keyValues(const CounterTable &t, const CounterKey &key)
{
    QVariantList v{key.year};
    if (t.perFaculty)
        v << key.factCode;
    return v;
}

} // namespace

bool SeedCounter(Database &db, Counter counter, const CounterKey &key)
{
    const CounterTable t = tableOf(counter);
    const QString sql = t.perFaculty
        ? QStringLiteral("INSERT INTO %1 (%2, Fact_Code, Run_No) VALUES (?, ?, 1) ON CONFLICT DO NOTHING")
              .arg(QLatin1String(t.table), QLatin1String(t.yearColumn))
        : QStringLiteral("INSERT INTO %1 (%2, Run_No) VALUES (?, 1) ON CONFLICT DO NOTHING")
              .arg(QLatin1String(t.table), QLatin1String(t.yearColumn));
    return db.change(sql, keyValues(t, key)) > 0;
}

std::optional<long long> TakeNumber(Database &db, Counter counter, const CounterKey &key)
{
    const CounterTable t = tableOf(counter);
    QSqlQuery q = db.exec(QStringLiteral("UPDATE %1 SET Run_No = Run_No + 1").arg(QLatin1String(t.table))
                              + whereKey(t) + QStringLiteral(" RETURNING Run_No - 1"),
                          keyValues(t, key));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<long long> TakeNumbers(Database &db, Counter counter, const CounterKey &key, long long count)
{
    const CounterTable t = tableOf(counter);
    QSqlQuery q = db.exec(QStringLiteral("UPDATE %1 SET Run_No = Run_No + ?").arg(QLatin1String(t.table))
                              + whereKey(t) + QStringLiteral(" RETURNING Run_No - ?"),
                          QVariantList{count} + keyValues(t, key) + QVariantList{count});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

long long TakeNumberCreating(Database &db, Counter counter, const CounterKey &key)
{
    SeedCounter(db, counter, key);
    const auto n = TakeNumber(db, counter, key);
    if (!n)
        throw DbError(QStringLiteral("counter row vanished"), QLatin1String(tableOf(counter).table));
    return *n;
}

std::optional<long long> PeekNumber(Database &db, Counter counter, const CounterKey &key)
{
    const CounterTable t = tableOf(counter);
    const QVariant v = db.scalar(QStringLiteral("SELECT Run_No FROM %1").arg(QLatin1String(t.table)) + whereKey(t),
                                 keyValues(t, key));
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace welfare
