#pragma once
#include <QString>
#include <stdexcept>

namespace welfare {

// A database failure, with the statement and the driver's text; the frame
// shows it in its error box after the open transaction has rolled back.
// "การติดต่อกับฐานข้อมูลขาดหายไป ..." : the connection was lost in the
// middle of a transaction; nothing of it was saved and it may be repeated.
extern const char16_t kConnectionLostMessage[];
// The connection was lost while the transaction was being committed: the
// server may or may not have kept it.
extern const char16_t kConnectionLostAtCommitMessage[];
// The server cannot be reached again yet.
extern const char16_t kServerUnreachableMessage[];
// The SQLSTATE the program gives its own connection-lost errors.
inline const char kConnectionLostCode[] = "08006";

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
