#pragma once
// A spreadsheet reader program that never answers, installed for one test:
// the windows that read a sheet must stay responsive and end it when the
// clerk cancels.
#include <QFile>
#include <QTemporaryDir>

#include <signal.h>

namespace welfare::test {

class HangingReader {
public:
    HangingReader()
    {
        const QString program = m_dir.filePath(QStringLiteral("reader.sh"));
        QFile f(program);
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile()) + "'\nexec sleep 60\n");
        f.close();
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("WELFARE_SHEET_READER", QFile::encodeName(program));
    }
    ~HangingReader() { qunsetenv("WELFARE_SHEET_READER"); }
    HangingReader(const HangingReader &) = delete;
    HangingReader &operator=(const HangingReader &) = delete;

    // A file for the window to open (the reader never looks at it).
    QString sheet() const
    {
        const QString path = m_dir.filePath(QStringLiteral("sheet.xlsx"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("PK");
        return path;
    }
    // True when the reader was started and is no longer running.
    bool ended() const
    {
        QFile pid(pidFile());
        return pid.open(QIODevice::ReadOnly) && ::kill(pid_t(pid.readAll().trimmed().toInt()), 0) == -1;
    }

private:
    QString pidFile() const { return m_dir.filePath(QStringLiteral("pid")); }
    QTemporaryDir m_dir;
};

} // namespace welfare::test
