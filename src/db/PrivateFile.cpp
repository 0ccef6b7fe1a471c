/*
 * Makes files that only their owner can read or write. MakePrivateFolderFor creates any missing
 * parent folders with mode 0700, and OpenPrivateFile calls it before opening the file with mode
 * 0600.
 */
#include "db/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace welfare {

bool MakePrivateFolderFor(const QString &file)
{
    // From the deepest folder that is there down to the file's own.
    QStringList missing;
    // Walks upward until a folder exists and prepends each missing one, so for /a/b/c/f with only
    // /a present the list is [/a/b, /a/b/c], made parent first.
    for (QFileInfo folder(QFileInfo(file).absolutePath()); !folder.exists();
         folder = QFileInfo(folder.absolutePath())) {
        missing.prepend(folder.absoluteFilePath());
        // A missing root has no parent to climb to, so the walk must stop there.
        if (folder.isRoot())
            break;
    }
    for (const QString &folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    return true;
}

int OpenPrivateFile(const QString &file, int flags)
{
    if (!MakePrivateFolderFor(file))
        throw std::runtime_error("cannot make the folder of " + file.toStdString());
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + file.toStdString() + ": " + std::strerror(errno));
    // open applies 0600 only when it creates the file, so a file already there gets its mode set
    // here.
    if (::fchmod(fd, 0600) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot make " + file.toStdString() + " private: " + std::strerror(errno));
    }
    return fd;
}

} // namespace welfare
