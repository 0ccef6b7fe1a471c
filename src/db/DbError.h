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
// The server answers but no longer lets this login in again (the user was
// disabled, or their password or rights changed, while logged in).
extern const char16_t kLoginRevokedMessage[];
// The SQLSTATE the program gives its own connection-lost errors.
inline const char kConnectionLostCode[] = "08006";

class DbError : public std::runtime_error {
public:
    // `cause`: for an error the program words itself (a lost connection),
    // the driver's own text behind it, for the error log.
    DbError(const QString &what, const QString &statement = {}, const QString &code = {}, const QString &cause = {})
        : std::runtime_error((statement.isEmpty() ? what : what + QStringLiteral("\n") + statement).toStdString()),
          m_statement(statement), m_code(code), m_cause(cause) {}
    const QString &statement() const { return m_statement; }
    // The engine's error code: PostgreSQL's SQLSTATE ("40P01"), SQLite's
    // result code ("5"); empty when the error is the program's own.
    const QString &code() const { return m_code; }
    const QString &cause() const { return m_cause; }
    QString text() const { return QString::fromStdString(what()); }
    // The server's own sentence (PostgreSQL's primary message, without the
    // driver's wrapping, context or statement); the whole text otherwise.
    QString serverMessage() const
    {
        const QString all = text();
        const qsizetype at = all.indexOf(QLatin1String("ERROR:  "));
        if (at < 0)
            return all;
        const qsizetype from = at + 8;
        const qsizetype end = all.indexOf(QLatin1Char('\n'), from);
        return all.mid(from, end < 0 ? -1 : end - from).trimmed();
    }

private:
    QString m_statement;
    QString m_code;
    QString m_cause;
};

} // namespace welfare
