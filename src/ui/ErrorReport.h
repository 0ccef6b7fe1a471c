#pragma once
// A database or file error that reaches the frame: the user is told in Thai
// what happened in their terms and what to do, and the details a technician
// needs (the time, the statement, the server's text and code) go to a log
// file in the user's state folder, which the message names. The log holds
// neither passwords nor citizen IDs, and keeps its size by rotating.
#include "db/ErrorLog.h"

#include <QString>
#include <exception>

namespace welfare {

// Logs `e` and returns the message to show.
QString ReportError(const std::exception &e);

} // namespace welfare
