#include "sheet/SheetReader.h"

#include "sheet/SheetFrames.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

namespace welfare::sheet {

QString readerProgramBeside(const QString &programDir)
{
    // Beside the program in a build; in the package, in the program's
    // private folder (/usr/libexec/velmora-welfare for /usr/bin).
    const QDir programs(programDir);
    for (const QString &candidate : {programs.filePath(QStringLiteral("welfare-sheet-reader")),
                                     programs.filePath(QStringLiteral("../libexec/velmora-welfare/welfare-sheet-reader"))})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    return {};
}

QString readerProgram()
{
    const QString fromEnvironment = qEnvironmentVariable("WELFARE_SHEET_READER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance()) {
        const QString installed = readerProgramBeside(QCoreApplication::applicationDirPath());
        if (!installed.isEmpty())
            return installed;
    }
    return QStringLiteral(WELFARE_SHEET_READER_BUILT);
}

QList<QStringList> readSheet(const QString& path, int firstDataRow, int keyColumn, int columnCount)
{
    return readSheetWith(readerProgram(), ReaderLimits{}, path, firstDataRow, keyColumn, columnCount);
}

QList<QStringList> readSheetWith(const QString& program, const ReaderLimits& limits, const QString& path,
                                 int firstDataRow, int keyColumn, int columnCount)
{
    if (firstDataRow < 1 || keyColumn < 1 || columnCount < 0)
        throw std::invalid_argument("readSheet: rows and columns count from 1");
    const QFileInfo info(path);
    if (!info.exists())
        throw SheetReadError(QStringLiteral("ไม่พบไฟล์ %1").arg(info.fileName()));

    QProcess child;
    child.setProgram(program);
    child.setArguments({info.absoluteFilePath(), QString::number(firstDataRow), QString::number(keyColumn),
                        QString::number(columnCount)});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    [[maybe_unused]] const rlim_t memory = rlim_t(limits.memoryBytes);
    const rlim_t cpu = rlim_t(limits.seconds) + 1;
    child.setChildProcessModifier([memory, cpu] {
        // Runs in the child between fork and exec: only async-signal-safe calls.
#ifndef WELFARE_SANITIZED   // AddressSanitizer reserves terabytes of address space
        rlimit m{memory, memory};
        if (memory > 0)
            setrlimit(RLIMIT_AS, &m);
#endif
        rlimit c{cpu, cpu};
        setrlimit(RLIMIT_CPU, &c);
        rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(10000))
        throw SheetReadError(damagedFileMessage(path));

    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(limits.seconds) * 1000;
    bool overLimit = false;
    while (child.state() != QProcess::NotRunning) {
        const qint64 left = deadline - clock.elapsed();
        if (left <= 0) {
            overLimit = true;
            break;
        }
        if (!child.waitForReadyRead(int(std::min<qint64>(left, 1000))))
            child.waitForFinished(int(std::min<qint64>(left, 100)));   // output closed: wait for the end
        output += child.readAllStandardOutput();
        if (output.size() > limits.outputBytes) {
            overLimit = true;
            break;
        }
    }
    if (overLimit) {
        child.kill();
        child.waitForFinished(5000);
        throw SheetReadError(damagedFileMessage(path));
    }
    output += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw SheetReadError(damagedFileMessage(path));

    QList<QStringList> rows;
    QString message;
    switch (frames::decode(output, rows, message)) {
    case frames::Decoded::Rows:
        return rows;
    case frames::Decoded::Error:
        throw SheetReadError(message);
    case frames::Decoded::Malformed:
        break;
    }
    throw SheetReadError(damagedFileMessage(path));
}

} // namespace welfare::sheet
