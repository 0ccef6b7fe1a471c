#pragma once
// A database or file error that reaches the frame: the user is told in Thai
// what happened in their terms and what to do, and the details a technician
// needs (the time, the statement, the server's text and code) go to a log
// file in the user's state folder, which the message names. The log holds
// neither passwords nor citizen IDs, and keeps its size by rotating.
#include <QString>
#include <exception>

namespace welfare {

// "$XDG_STATE_HOME/velmora-welfare/errors.log" (~/.local/state/... by
// default); WELFARE_LOG_DIR names another folder (tests, a shared desk).
QString ErrorLogPath();

// Logs `e` and returns the message to show.
QString ReportError(const std::exception &e);

// The text with passwords (in URLs and PASSWORD clauses) and 13-digit
// citizen IDs masked, as it goes into the log.
QString MaskedForLog(const QString &text);

// The log's size at which it is rotated (kept: errors.log.1 .. .3).
inline constexpr qint64 kErrorLogLimit = 1 << 20;

} // namespace welfare
