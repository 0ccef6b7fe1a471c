/*
 * Provides two row sources for reports: one over an open SQL query, one over rows copied into
 * memory. Both look columns up by lower-cased name and return nullopt for an unknown column. The
 * query source builds its name index and numeric flags in first(), so first() must run before
 * value() can find any column.
 */
#include "report/RowSource.h"

#include <QSqlField>
#include <QSqlQuery>

namespace welfare::report {

namespace {

// Integer and floating types as the query reports them for a column; text in such a column is
// turned into a number by value().
bool numericType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

SqlQueryRowSource::SqlQueryRowSource(QSqlQuery& query) : query_(query) {}

void SqlQueryRowSource::indexColumns()
{
    index_.clear();
    numeric_.clear();
    const QSqlRecord rec = query_.record();
    // One numeric flag per column position, read by value() at the positions stored in index_.
    for (int i = 0; i < rec.count(); ++i)
        numeric_.append(numericType(rec.field(i).metaType()));
    // With duplicate names (a join of "T.*" tables) the first one wins.
    for (int i = rec.count() - 1; i >= 0; --i)
        index_.insert(rec.fieldName(i).toLower(), i);
}

bool SqlQueryRowSource::first()
{
    // Only an active SELECT can be read; anything else reports no rows.
    if (!query_.isActive() || !query_.isSelect())
        return false;
    bool ok;
    if (query_.isForwardOnly()) {
        // A forward-only query cannot seek back; run it again if it moved.
        if (query_.at() != QSql::BeforeFirstRow && !query_.exec())
            return false;
        ok = query_.next();
    } else {
        ok = query_.first();
    }
    // Indexed after positioning, from the query's record, even when there are no rows.
    indexColumns();
    return ok;
}

bool SqlQueryRowSource::next()
{
    return query_.next();
}

std::optional<QVariant> SqlQueryRowSource::value(const QString& column) const
{
    const auto it = index_.constFind(column.toLower());
    if (it == index_.constEnd())
        return std::nullopt;
    QVariant v = query_.value(*it);
    // Text in a numeric column becomes a double when it parses: 1234.50 gives 1234.5. Text that
    // does not parse is returned unchanged.
    if (numeric_[*it] && v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok)
            v = d;
    }
    return v;
}

ListRowSource::ListRowSource(QList<QVariantMap> rows)
{
    rows_.reserve(rows.size());
    for (const QVariantMap& row : rows) {
        QHash<QString, QVariant> r;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            r.insert(it.key().toLower(), it.value());
        rows_.append(std::move(r));
    }
}

ListRowSource::ListRowSource(const QList<QSqlRecord>& rows)
{
    rows_.reserve(rows.size());
    for (const QSqlRecord& rec : rows) {
        QHash<QString, QVariant> r;
        // Backwards, so the first field of a repeated name is kept, as in SqlQueryRowSource.
        for (int i = rec.count() - 1; i >= 0; --i)
            r.insert(rec.fieldName(i).toLower(), rec.value(i));
        rows_.append(std::move(r));
    }
}

bool ListRowSource::first()
{
    at_ = 0;
    return !rows_.isEmpty();
}

bool ListRowSource::next()
{
    // at_ stops at the row count, so calls after the end keep returning false and value() gives
    // nullopt.
    if (at_ < rows_.size())
        ++at_;
    return at_ < rows_.size();
}

std::optional<QVariant> ListRowSource::value(const QString& column) const
{
    // Before first() at_ is -1 and after the end it equals the count; both give nullopt.
    if (at_ < 0 || at_ >= rows_.size())
        return std::nullopt;
    const auto& row = rows_[at_];
    const auto it = row.constFind(column.toLower());
    if (it == row.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace welfare::report
