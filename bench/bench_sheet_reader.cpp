// Reading a large spreadsheet through the reader program: the time and the
// peak resident size of the program that asks (the parent) and of the
// reader child, for a sheet shaped like the employee import's (rows from 5,
// columns A to AN, the employee and father filled).
//
//   bench_sheet_reader [rows] [dir]      default 1,000,000 rows, a temporary dir
//
// Phases: "all" keeps every row in the parent (readSheet, as every import
// did before rows were streamed); "stream" takes each row as the reader
// sends it and keeps none; "import" is the employee import's read, which
// stops with its message once a sheet passes what one import may hold.
// Each phase runs three times, each in its own process; the median time and
// the largest peaks are printed with the machine's load average. The goal
// for the parent is 400 MB at 1,000,000 rows, no slower than "all".
#include "BenchArgs.h"
#include "sheet/SheetReader.h"
#include "staff/EmployeeImportService.h"

#include <cstring>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <xlsxwriter.h>

namespace {

const int kRuns = welfare::bench::Runs(3);

void writeSheet(const QString &path, int rows)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;   // a million rows without holding them
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(ws, 0, 0, "ข้อมูลพนักงาน", nullptr);
    for (int i = 0; i < rows; ++i) {
        const lxw_row_t r = lxw_row_t(i + 4);
        const QStringList texts{QString::number(i + 1), QStringLiteral("12%1").arg(60000000 + i), "นาย",
                                QStringLiteral("สมชาย%1").arg(i), "ใจดี", "อาจารย์", "P7", "คณะวิทยาศาสตร์",
                                "ภาควิชาเคมี", "01/10/2565", QString::number(3100000000000LL + i), "1", "",
                                QString::number(3200000000000LL + i), "นาย", QStringLiteral("สมศักดิ์%1").arg(i), "ใจดี"};
        for (int c = 0; c < texts.size(); ++c)
            if (!texts[c].isEmpty())
                worksheet_write_string(ws, r, lxw_col_t(c), texts[c].toUtf8().constData(), nullptr);
    }
    workbook_close(book);
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

long childPeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// Limits wide enough that the figure is the reader's, not a limit's.
welfare::sheet::ReaderLimits wideLimits()
{
    welfare::sheet::ReaderLimits limits;
    limits.seconds = 3600;
    limits.memoryBytes = qint64(16) << 30;
    limits.outputBytes = qint64(8) << 30;
    return limits;
}

int runPhase(const QString &phase, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0;
    QString notes;
    if (phase == u"all") {
        // Every row held in the parent, as the import window asks today.
        const QList<QStringList> all =
            welfare::sheet::readSheetWith(welfare::sheet::readerProgram(), wideLimits(), path, 5, 2, 40);
        rows = all.size();
        notes = QStringLiteral("%1 cells a row").arg(all.value(0).size());
    } else if (phase == u"stream") {
        qint64 cells = 0;
        welfare::sheet::streamSheet(welfare::sheet::readerProgram(), wideLimits(),
                                    welfare::sheet::SheetRequest{path, 5, 2, 40}, [&](QStringList &row) {
                                        ++rows;
                                        cells += row.size();
                                        return true;
                                    });
        notes = QStringLiteral("%1 cells a row, none kept").arg(rows ? cells / rows : 0);
    } else if (phase == u"import") {
        try {
            rows = welfare::ReadEmployeeSheet(path).size();
            notes = QStringLiteral("read whole");
        } catch (const welfare::sheet::SheetReadError &e) {
            notes = QStringLiteral("refused at %1 rows: %2").arg(welfare::kMaxImportRows).arg(e.message().left(40));
        }
    } else {
        std::fprintf(stderr, "unknown phase %s\n", qPrintable(phase));
        return 2;
    }
    std::printf("%s\t%lld\t%ld\t%ld\t%lld\t%s\n", qPrintable(phase), static_cast<long long>(timer.elapsed()),
                peakKb(), childPeakKb(), static_cast<long long>(rows), qPrintable(notes));
    return 0;
}

struct Figure {
    qint64 ms = 0;
    long peakKb = 0;
    long childKb = 0;
    qint64 rows = 0;
    QString notes;
};

Figure measure(const QString &self, const QString &phase, const QString &path)
{
    QList<qint64> times;
    Figure f;
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(self, {QStringLiteral("--phase"), phase, path});
        child.waitForFinished(-1);
        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\t');
        if (child.exitCode() != 0 || out.size() < 6) {
            std::fprintf(stderr, "phase %s failed\n", qPrintable(phase));
            std::exit(1);
        }
        times << out[1].toLongLong();
        f.peakKb = std::max(f.peakKb, out[2].toLong());
        f.childKb = std::max(f.childKb, out[3].toLong());
        f.rows = out[4].toLongLong();
        f.notes = out[5];
    }
    std::sort(times.begin(), times.end());
    f.ms = times[times.size() / 2];
    return f;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_sheet_reader [rows] [dir]\n"
    "  Reading an employee-shaped sheet through the reader program: time and peak\n"
    "  memory of the program and of the reader (phases all, stream, import).\n"
    "  rows  rows of the sheet (default 1000000)\n"
    "  dir   where the sheet is written (default a temporary folder)\n";
} // namespace

int main(int argc, char **argv)
{
    // --phase is the bench calling itself, not a user's option.
    if (const int help = argc > 1 && std::strcmp(argv[1], "--phase") == 0
                             ? -1
                             : welfare::bench::HandleHelp(argc, argv, kUsage);
        help >= 0)
        return help;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == u"--phase")
        return runPhase(args[1], args[2]);

    const int rows = args.isEmpty() ? 1000000 : args[0].toInt();
    QTemporaryDir temp;
    const QString dir = args.size() > 1 ? args[1] : temp.path();
    const QString path = QDir(dir).filePath(QStringLiteral("staff-%1.xlsx").arg(rows));
    if (!QFileInfo::exists(path))
        writeSheet(path, rows);
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    loadavg.open(QIODevice::ReadOnly);
    std::printf("%d rows, %.1f MB file; median of %d runs, each in its own process; peaks are the largest of the "
                "runs; load average %s\n",
                rows, QFileInfo(path).size() / 1e6, kRuns,
                loadavg.readAll().split(' ').mid(0, 3).join(' ').constData());
    std::printf("%-8s %9s %12s %12s %9s  %-48s %s\n", "phase", "ms", "parent MB", "reader MB", "rows", "notes",
                "ratios");
    const QString self = app.applicationFilePath();
    const QStringList phases = qEnvironmentVariableIsSet("BENCH_PHASES")
                                   ? qEnvironmentVariable("BENCH_PHASES").split(u',')
                                   : QStringList{"all", "stream", "import"};
    qint64 allMs = 0;
    for (const QString &name : phases) {
        const QByteArray phase = name.toLatin1();
        const Figure f = measure(self, name, path);
        if (name == u"all")
            allMs = f.ms;
        const QString ratios = QStringLiteral("%1 x the 400 MB goal%2")
                                   .arg(f.peakKb / 1024.0 / 400.0, 0, 'f', 2)
                                   .arg(name == u"all" || allMs == 0
                                            ? QString()
                                            : QStringLiteral(", %1 x all's time").arg(double(f.ms) / allMs, 0, 'f', 2));
        std::printf("%-8s %9lld %12.1f %12.1f %9lld  %-48s %s\n", phase.constData(), static_cast<long long>(f.ms),
                    f.peakKb / 1024.0, f.childKb / 1024.0, static_cast<long long>(f.rows), qPrintable(f.notes),
                    qPrintable(ratios));
        std::fflush(stdout);
    }
    return 0;
}
