#pragma once

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QSqlQuery;

namespace welfare::report {

// The rows a report reads, always from the first one. Column names are
// matched without regard to case; a column the source lacks is nullopt.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Go to the first row; false when there is none.
    virtual bool first() = 0;
    // Go to the next row; false after the last.
    virtual bool next() = 0;
    virtual std::optional<QVariant> value(const QString& column) const = 0;
};

// An open query, positioned anywhere: the report rewinds it. Numeric columns
// that the driver hands back as text (PostgreSQL numeric) come back as
// numbers so masks apply to them.
class SqlQueryRowSource : public RowSource {
public:
    explicit SqlQueryRowSource(QSqlQuery& query);
    bool first() override;
    bool next() override;
    std::optional<QVariant> value(const QString& column) const override;

private:
    void indexColumns();
    QSqlQuery& query_;
    QHash<QString, int> index_;   // lower-case name -> position
    QList<bool> numeric_;
};

// Rows held in memory: maps of column name to value, or SQL records.
class ListRowSource : public RowSource {
public:
    explicit ListRowSource(QList<QVariantMap> rows);
    explicit ListRowSource(const QList<QSqlRecord>& rows);
    bool first() override;
    bool next() override;
    std::optional<QVariant> value(const QString& column) const override;

private:
    QList<QHash<QString, QVariant>> rows_;   // keys in lower case
    qsizetype at_ = -1;
};

} // namespace welfare::report
