#pragma once
// Files that hold what the database holds (the embedded file, audit
// archives, the audit witness) are their owner's alone, whatever the umask:
// created 0600, in folders that, when they have to be made, are made 0700.
#include <QString>

namespace welfare {

// Makes the missing folders above `file`, each readable by its owner only;
// folders already there are left as they are. False when one cannot be made.
bool MakePrivateFolderFor(const QString &file);

// Opens `file` for writing with `flags` (O_EXCL, O_APPEND, O_TRUNC ...)
// added to O_WRONLY | O_CREAT, after making its folder as above; a file
// already there is made 0600 too. Returns the descriptor, or throws
// std::runtime_error naming the file.
int OpenPrivateFile(const QString &file, int flags);

} // namespace welfare
