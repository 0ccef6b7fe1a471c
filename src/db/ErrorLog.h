#pragma once
// The log file a technician reads: failures the user was told about (see
// ui/ErrorReport.h), reconnections to the server, and what the server said
// during a restore. It lives in the user's state folder, holds neither
// passwords nor citizen IDs, and keeps its size by rotating.
#include <QString>

namespace welfare {

// "$XDG_STATE_HOME/velmora-welfare/errors.log" (~/.local/state/... by
// default); WELFARE_LOG_DIR names another folder (tests, a shared desk).
QString ErrorLogPath();

// The text with passwords (in URLs and PASSWORD clauses) and 13-digit
// citizen IDs masked, as it goes into the log.
QString MaskedForLog(const QString &text);

// The text's lines, whatever ends them ("\r" in a message-box text, "\n"),
// as the continuation lines of a log entry: each on its own line, indented.
QString LogLines(const QString &text);

// Appends one entry to the log, after the time and masked: its first line
// says what happened, the lines after it (indented by the caller) the
// details. A log that cannot be written loses the entry, never the caller's
// work.
void WriteLogEntry(const QString &entry);

// "รายละเอียดสำหรับผู้ดูแลระบบอยู่ในแฟ้ม %1": the line of a message that
// names the log.
extern const char16_t kSeeLogMessage[];

// The log's size at which it is rotated (kept: errors.log.1 .. .3).
inline constexpr qint64 kErrorLogLimit = 1 << 20;

} // namespace welfare
