// Time and peak memory of the spreadsheet export and reader and of a long
// report rendered to PDF. Each phase runs in its own process so that its
// peak resident size (getrusage ru_maxrss) is its own.
//
//   bench_report_sheet [directory]          all phases, one table
//   bench_report_sheet <phase> <directory>  one phase: export | bare | read | pdf
#include "ControlSummaryLayout.h"

#include "report/BandSequencer.h"
#include "report/PagePainter.h"
#include "report/RowSource.h"
#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>
#include <xlsxwriter.h>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kPages = 1000;

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QStringList cells(int r)
{
    static const QStringList names{"นายบุหรี่ ที่นั้น", "นางสาวทั้งหนี้ ใจดี", "นายสมชาย รักเรียน", "นางพิมพ์ใจ สายสุวรรณ"};
    return {QString::number(r), QStringLiteral("122567/%1").arg(r, 7, 10, QChar(u'0')), QStringLiteral("15/01/2567"),
            names[r % names.size()], QStringLiteral("คณะวิทยาศาสตร์"),
            QString::number(r * 1.25, 'f', 2), QString::number(r % 1000 * 10.5, 'f', 2), QStringLiteral("1,234.50"),
            QStringLiteral("0.00"), QString::number(r * 3, 'f', 2)};
}

void report(const char* phase, qint64 ms, const QString& extra)
{
    std::printf("%s\t%lld\t%ld\t%s\n", phase, static_cast<long long>(ms), peakKb(), qPrintable(extra));
}

int runPhase(const QString& phase, const QString& dir)
{
    const QString exported = QDir(dir).filePath(QStringLiteral("bench.xlsx"));
    QElapsedTimer timer;
    timer.start();
    if (phase == u"export") {
        welfare::sheet::SheetSpec sheetSpec;
        sheetSpec.title = QStringLiteral("ทะเบียนคุมเลขที่ใบเบิก");
        sheetSpec.subtitle1 = QStringLiteral("ส่วนงาน คณะวิทยาศาสตร์");
        sheetSpec.sheetName = QStringLiteral("bench");
        sheetSpec.directory = dir;
        for (int c = 0; c < kColumns; ++c)
            sheetSpec.columns.append({QStringLiteral("คอลัมน์ %1").arg(c + 1),
                                 c >= 5 ? welfare::sheet::ColumnKind::Amount : welfare::sheet::ColumnKind::Text, 14,
                                 c >= 5 ? Qt::AlignRight : Qt::AlignLeft});
        int r = 0;
        const QString path = welfare::sheet::exportSheet(sheetSpec, [&](QStringList& row) {
            if (r >= kRows)
                return false;
            row = cells(++r);
            return true;
        }, welfare::sheet::OpenAfterExport::DoNotOpen);
        QFile::remove(exported);
        QFile::rename(path, exported);
        report("export (template)", timer.elapsed(), QStringLiteral("%1 rows, %2 MB").arg(kRows).arg(QFileInfo(exported).size() / 1e6, 0, 'f', 1));
    } else if (phase == u"bare") {
        const QByteArray path = QFile::encodeName(QDir(dir).filePath(QStringLiteral("bare.xlsx")));
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
        for (int r = 1; r <= kRows; ++r) {
            const QStringList row = cells(r);
            for (int c = 0; c < kColumns; ++c) {
                if (c >= 5) {
                    QString t = row[c];
                    t.remove(u',');
                    worksheet_write_number(ws, lxw_row_t(r + 3), lxw_col_t(c), t.toDouble(), nullptr);
                } else {
                    worksheet_write_string(ws, lxw_row_t(r + 3), lxw_col_t(c), row[c].toUtf8().constData(), nullptr);
                }
            }
        }
        workbook_close(book);
        report("export (libxlsxwriter bare)", timer.elapsed(), QStringLiteral("%1 rows").arg(kRows));
    } else if (phase == u"read") {
        const QList<QStringList> rows = welfare::sheet::readSheet(exported, 5, 1);
        report("read back", timer.elapsed(), QStringLiteral("%1 rows x %2").arg(rows.size()).arg(rows.value(0).size()));
    } else if (phase == u"pdf") {
        const auto layout = bench::controlSummaryLayout();
        // About 13 two-patient claims fill a page.
        welfare::report::ListRowSource rows(bench::controlSummaryRows(kPages * 13, 2));
        const welfare::report::PageModel pages = welfare::report::runReport(layout, rows);
        const qint64 sequenced = timer.elapsed();
        const QString pdf = QDir(dir).filePath(QStringLiteral("bench.pdf"));
        welfare::report::savePdf(pages, pdf);
        report("report to PDF", timer.elapsed(),
               QStringLiteral("%1 pages (page model %2 ms), %3 MB").arg(pages.size()).arg(sequenced)
                   .arg(QFileInfo(pdf).size() / 1e6, 0, 'f', 1));
    } else {
        std::fprintf(stderr, "unknown phase %s\n", qPrintable(phase));
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing is shown; run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2)
        return runPhase(args[0], args[1]);

    QTemporaryDir temp;
    const QString dir = args.isEmpty() ? temp.path() : args[0];
    std::printf("phase\tms\tpeak KB\tnotes\n");
    std::fflush(stdout);
    for (const char* phase : {"export", "bare", "read", "pdf"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {QLatin1String(phase), dir});
        child.waitForFinished(-1);
        if (child.exitCode() != 0)
            return child.exitCode();
    }
    return 0;
}
