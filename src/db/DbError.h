#pragma once
#include <QString>
#include <stdexcept>

namespace welfare {

// A database failure, with the statement and the driver's text; the frame
// shows it in its error box after the open transaction has rolled back.
class DbError : public std::runtime_error {
public:
    DbError(const QString &what, const QString &statement = {})
        : std::runtime_error((statement.isEmpty() ? what : what + QStringLiteral("\n") + statement).toStdString()),
          m_statement(statement) {}
    const QString &statement() const { return m_statement; }
    QString text() const { return QString::fromStdString(what()); }

private:
    QString m_statement;
};

} // namespace welfare
