/*
 * Writes timestamped, masked entries to a rotating error log in a per-user state folder.
 * WriteLogEntry stamps the time, masks the text with MaskedForLog and passes it to writeLog.
 * writeLog holds a process-wide mutex while it creates the folder, rotates a file that has grown
 * too large and appends the entry. Any failure along the way drops the entry without reporting an
 * error.
 */
#include "db/ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

namespace welfare {

const char16_t kSeeLogMessage[] = u"รายละเอียดสำหรับผู้ดูแลระบบอยู่ในแฟ้ม %1";

namespace {

constexpr int kKeptLogs = 3;

QString logFolder()
{
    // WELFARE_LOG_DIR wins outright; otherwise XDG_STATE_HOME is used, falling back to
    // ~/.local/state when it is unset or empty.
    const QString given = qEnvironmentVariable("WELFARE_LOG_DIR");
    if (!given.isEmpty())
        return given;
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/velmora-welfare");
}

// Serialises writeLog within the process, so one caller's rotation cannot run between another's
// size check and append.
QMutex g_logLock;

// errors.log becomes errors.log.1, and so on; the oldest goes.
void rotate(const QString &path)
{
    // With kKeptLogs at 3, .3 is removed, then .2 goes to .3 and .1 to .2, and the live file
    // becomes .1. Counting down keeps each rename's target free, since QFile::rename does not
    // overwrite.
    QFile::remove(path + QStringLiteral(".%1").arg(kKeptLogs));
    for (int i = kKeptLogs - 1; i >= 1; --i)
        QFile::rename(path + QStringLiteral(".%1").arg(i), path + QStringLiteral(".%1").arg(i + 1));
    QFile::rename(path, path + QStringLiteral(".1"));
}

void writeLog(const QString &entry)
{
    QMutexLocker lock(&g_logLock);
    const QString path = ErrorLogPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    // The folder is narrowed to its owner on every write, not only when it is first made.
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The size is checked before appending, so a file may pass 1 MiB (1048576 bytes) by one entry
    // before the next write rotates it.
    if (QFileInfo(path).size() >= kErrorLogLimit)
        rotate(path);
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(entry.toUtf8());
}

} // namespace

QString ErrorLogPath() { return logFolder() + QStringLiteral("/errors.log"); }

QString MaskedForLog(const QString &text)
{
    static const QRegularExpression urlPassword(QStringLiteral("(\\w+://[^:/@\\s]*):[^@\\s]*@"));
    // Matches a quoted literal whose quotes are doubled inside, as SQL writes them, so the whole
    // literal is masked.
    static const QRegularExpression passwordClause(QStringLiteral("(PASSWORD\\s+)'(?:[^']|'')*'"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(QStringLiteral("((?:password|passwd|pwd)\\s*=\\s*)\\S+"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hashes(QStringLiteral("(SCRAM-SHA-256|\\$argon2id?)\\$\\S+"));
    // Thirteen digits not touching other digits, or the dashed 1-4-5-2-1 form; both become
    // thirteen asterisks.
    static const QRegularExpression citizenId(
        QStringLiteral("(?<!\\d)(?:\\d{13}|\\d-\\d{4}-\\d{5}-\\d{2}-\\d)(?!\\d)"));
    QString out = text;
    out.replace(urlPassword, QStringLiteral("\\1:***@"));
    out.replace(passwordClause, QStringLiteral("\\1'***'"));
    out.replace(keyword, QStringLiteral("\\1***"));
    out.replace(hashes, QStringLiteral("\\1$***"));
    out.replace(citizenId, QStringLiteral("*************"));
    return out;
}

QString LogLines(const QString &text)
{
    // A message box's text breaks its lines with "\r", which a log viewer
    // shows as no break at all: the two lines would run into one.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // "a\rb" becomes "a\n    b": every line after the first is indented as a continuation.
    return text.split(lineEnd).join(QStringLiteral("\n    "));
}

void WriteLogEntry(const QString &entry)
{
    // Only the entry is masked; the ISO timestamp with milliseconds and two spaces go in front of
    // it.
    writeLog(QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QStringLiteral("  ") + MaskedForLog(entry)
             + QLatin1Char('\n'));
}

} // namespace welfare
