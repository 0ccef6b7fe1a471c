#pragma once
#include <QString>
#include <stdexcept>

namespace welfare {

// A database failure, with the statement and the driver's text; the frame
// shows it in its error box after the open transaction has rolled back.
class DbError : public std::runtime_error {
public:
    DbError(const QString &what, const QString &statement = {}, const QString &code = {})
        : std::runtime_error((statement.isEmpty() ? what : what + QStringLiteral("\n") + statement).toStdString()),
          m_statement(statement), m_code(code) {}
    const QString &statement() const { return m_statement; }
    // The engine's error code: PostgreSQL's SQLSTATE ("40P01"), SQLite's
    // result code ("5"); empty when the error is the program's own.
    const QString &code() const { return m_code; }
    QString text() const { return QString::fromStdString(what()); }

private:
    QString m_statement;
    QString m_code;
};

} // namespace welfare
