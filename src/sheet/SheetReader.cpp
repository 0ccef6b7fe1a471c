/*
 * Reads a spreadsheet by running a separate reader program as a child process and decoding the
 * framed rows it writes to standard output. streamSheet does the work: it checks the request,
 * starts the child under address-space, CPU and core-file limits, then pumps its output through a
 * frames::Decoder into the caller's row callback. While it pumps, it watches a wall-clock
 * deadline, a cap on output bytes and the caller's cancel flag. readSheetWith keeps every row and
 * pads them all to the widest, while readKeptRows filters rows through a keep callback under a row
 * and text-size limit.
 */
#include "sheet/SheetReader.h"

#include "sheet/SheetFrames.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <algorithm>

#include <sys/resource.h>

namespace welfare::sheet {

// Tries the program's own folder first, then the installed private folder. It returns the first
// candidate that is executable, with symlinks resolved by canonicalFilePath. A file that exists
// but cannot be executed is passed over.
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
    // The environment value wins without being checked. If it names no runnable program, the read
    // later fails at waitForStarted and reports a damaged file.
    const QString fromEnvironment = qEnvironmentVariable("WELFARE_SHEET_READER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Without a QCoreApplication there is no applicationDirPath, so the search beside the program
    // is skipped.
    if (QCoreApplication::instance()) {
        const QString installed = readerProgramBeside(QCoreApplication::applicationDirPath());
        if (!installed.isEmpty())
            return installed;
    }
    // The last resort is the path fixed at build time, returned unchecked.
    return QStringLiteral(WELFARE_SHEET_READER_BUILT);
}

QList<QStringList> readSheet(const QString& path, int firstDataRow, int keyColumn, int columnCount)
{
    return readSheetWith(readerProgram(), ReaderLimits{}, path, firstDataRow, keyColumn, columnCount);
}

QList<QStringList> readSheetWith(const QString& program, const ReaderLimits& limits, const QString& path,
                                 int firstDataRow, int keyColumn, int columnCount)
{
    QList<QStringList> rows;
    qsizetype widest = 0;
    // The callback always answers true, so every row is read, and each row is moved out rather
    // than copied. The widest row is only known once all rows are in.
    streamSheet(program, limits, SheetRequest{path, firstDataRow, keyColumn, columnCount}, [&](QStringList& row) {
        widest = std::max(widest, row.size());
        rows.append(std::move(row));
        return true;
    });
    // Pads after the read, since only then is the widest row known. For rows of 3, 5 and 4 cells,
    // all three end with 5.
    for (QStringList& row : rows)
        while (row.size() < widest)
            row.append(QString());
    return rows;
}

QString TooManyRowsMessage(const QString& path, int rows)
{
    // Only the file name is shown, not its folder, and the row limit is written with Thai number
    // formatting.
    return QStringLiteral("แฟ้ม %1 มีข้อมูลมากเกินกว่าที่นำเข้าได้ในครั้งเดียว (ไม่เกิน %2 รายการต่อครั้ง) "
                          "ยังไม่ได้นำข้อมูลเข้า กรุณาแบ่งข้อมูลเป็นหลายแฟ้มแล้วนำเข้าทีละแฟ้ม")
        .arg(QFileInfo(path).fileName(), QLocale(QLocale::Thai).toString(rows));
}

QList<QStringList> readKeptRows(const SheetRequest& request, const KeptLimit& limit,
                                const std::function<std::optional<QStringList>(QStringList&)>& keep,
                                const std::atomic<bool>* cancel, const std::function<void(int)>& rowsRead)
{
    QList<QStringList> rows;
    qint64 textBytes = 0;
    int read = 0;
    streamSheet(readerProgram(), ReaderLimits{}, request, [&](QStringList& sheetRow) {
        ++read;
        // `keep` may move from sheetRow. Only rows it keeps count against `limit`.
        if (std::optional<QStringList> kept = keep(sheetRow)) {
            for (const QString& cell : std::as_const(*kept))
                textBytes += cell.size() * qint64(sizeof(QChar));
            // Tested before the append, with the new row's text already counted. With rows =
            // 20000, the error comes when 20000 rows are held and one more is kept. The throw
            // leaves streamSheet, and EndChild kills the child.
            if (rows.size() >= limit.rows || textBytes > limit.textBytes)
                throw SheetReadError(TooManyRowsMessage(request.path, limit.rows));
            rows << std::move(*kept);
        }
        // Reports every row read, skipped ones included.
        if (rowsRead)
            rowsRead(read);
        return true;
    }, cancel);
    return rows;
}

namespace {

// Ends the child however the read ends, before the QProcess goes.
struct EndChild {
    QProcess& child;
    // Declared after the QProcess, so it is destroyed first and the child is killed and reaped,
    // waiting up to 5 s, before the QProcess goes. It does nothing once the child has ended.
    ~EndChild()
    {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5000);
        }
    }
};

} // namespace

StreamEnd streamSheet(const QString& program, const ReaderLimits& limits, const SheetRequest& request,
                      const std::function<bool(QStringList&)>& row, const std::atomic<bool>* cancel)
{
    // For example, with firstDataRow 3, a keyFromRow of 0 gives keyFrom 3, and a keyFromRow of 2
    // is rejected below.
    const int keyFrom = request.keyFromRow > 0 ? request.keyFromRow : request.firstDataRow;
    if (request.firstDataRow < 1 || request.keyColumn < 1 || request.columnCount < 0 || keyFrom < request.firstDataRow)
        throw std::invalid_argument("readSheet: rows and columns count from 1");
    const QString& path = request.path;
    const QFileInfo info(path);
    // Checked here so that a missing file gets its own message rather than reading as damaged.
    if (!info.exists())
        throw SheetReadError(QStringLiteral("ไม่พบไฟล์ %1").arg(info.fileName()));
    // Cancel is checked before the child starts, so a read cancelled in advance never runs the
    // reader.
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    if (cancelled())
        throw SheetReadCancelled();

    QProcess child;
    child.setProgram(program);
    // The argument order is the reader's PATH FIRST_ROW KEY_COLUMN COLUMN_COUNT KEY_FROM_ROW. The
    // absolute path keeps the child independent of its working directory.
    child.setArguments({info.absoluteFilePath(), QString::number(request.firstDataRow),
                        QString::number(request.keyColumn), QString::number(request.columnCount),
                        QString::number(keyFrom)});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard input and standard error go to the null device, so only standard output carries
    // data.
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    // Only used when the address-space limit below is compiled in.
    [[maybe_unused]] const rlim_t memory = rlim_t(limits.memoryBytes);
    // One CPU second more than the wall-clock limit, so a busy child normally meets the deadline
    // below first.
    const rlim_t cpu = rlim_t(limits.seconds) + 1;
    child.setChildProcessModifier([memory, cpu] {
        // Runs in the child between fork and exec: only async-signal-safe calls.
#ifndef WELFARE_SANITIZED   // AddressSanitizer reserves terabytes of address space
        rlimit m{memory, memory};
        // A memory limit of 0 leaves the address space unlimited.
        if (memory > 0)
            setrlimit(RLIMIT_AS, &m);
#endif
        rlimit c{cpu, cpu};
        setrlimit(RLIMIT_CPU, &c);
        // A crashing parser leaves no core file.
        rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
    // Set up before start, so that every throw below ends the child.
    EndChild end{child};
    child.start(QIODevice::ReadOnly);
    // A reader that cannot be started reads as a damaged file, as readSheet's contract says.
    if (!child.waitForStarted(10000))
        throw SheetReadError(damagedFileMessage(path));

    // Rows are decoded and handed over chunk by chunk as the child writes
    // them: the parent never holds more than a chunk and one record.
    frames::Decoder decoder;
    // One 64 KiB buffer is reused for every read.
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    qint64 received = 0;
    bool stopped = false;
    // Drains what the child has sent so far. It returns when nothing is left, when `row` asked to
    // stop, or when the stream is malformed.
    const auto take = [&] {
        while (!stopped) {
            const qint64 n = child.read(chunk.data(), chunk.size());
            if (n <= 0)
                return;
            received += n;
            // The cap counts raw bytes across the whole read, 1 GiB by default.
            if (received > limits.outputBytes)
                throw SheetReadError(damagedFileMessage(path));
            // Once `row` answers false, the decoder is told to stop, so no further row in this
            // chunk is handed over.
            decoder.feed(chunk.constData(), qsizetype(n), [&](QStringList& r) {
                if (!row(r))
                    stopped = true;
                return !stopped;
            });
            if (decoder.state() == frames::Decoder::State::Malformed)
                return;
            // Checked per chunk, so a long backlog of output does not delay a cancel.
            if (cancelled())
                throw SheetReadCancelled();
        }
    };
    QElapsedTimer clock;
    clock.start();
    // In milliseconds: 60 s by default gives 60000.
    const qint64 deadline = qint64(limits.seconds) * 1000;
    while (child.state() != QProcess::NotRunning) {
        if (cancelled())
            throw SheetReadCancelled();
        const qint64 left = deadline - clock.elapsed();
        if (left <= 0)
            throw SheetReadError(damagedFileMessage(path));
        // Short waits, so that a cancel is seen soon; once the child closed
        // its output, wait for its end.
        if (!child.waitForReadyRead(int(std::min<qint64>(left, 50))) && child.state() != QProcess::NotRunning)
            child.waitForFinished(int(std::min<qint64>(left, 50)));
        take();
        // Returns while the child may still be writing; EndChild then kills it.
        if (stopped)
            return StreamEnd::Stopped;
        // A malformed stream fails at once, without waiting for the child to end.
        if (decoder.state() == frames::Decoder::State::Malformed)
            throw SheetReadError(damagedFileMessage(path));
    }
    // Picks up bytes still in the pipe after the child ended.
    take();
    // A stop is honoured before the exit status is looked at.
    if (stopped)
        return StreamEnd::Stopped;
    // A crash, a limit signal or a nonzero exit code reads as a damaged file even after rows were
    // handed over. The reader exits 0 after writing an error frame, so its own messages reach the
    // switch below.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw SheetReadError(damagedFileMessage(path));
    // Rows means the stream ended with its end frame. Error carries the reader's own message text.
    // Anything else, such as output that stops midway, is reported as a damaged file.
    switch (decoder.finish()) {
    case frames::Decoder::State::Rows:
        return StreamEnd::Complete;
    case frames::Decoder::State::Error:
        throw SheetReadError(decoder.message());
    default:
        break;
    }
    throw SheetReadError(damagedFileMessage(path));
}

} // namespace welfare::sheet
