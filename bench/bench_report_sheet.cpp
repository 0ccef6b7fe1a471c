// Time and peak memory of the spreadsheet export and reader and of the
// control-summary document to PDF. Each phase runs in its own process, three
// times, so that each peak resident size (getrusage ru_maxrss) is its own;
// the table shows the median time and the largest peak.
//
//   bench_report_sheet [directory]                 every phase, the table
//   bench_report_sheet <phase> <directory> [arg]   one run of one phase
//
// Phases: export (the program's spreadsheet export), raw (libxlsxwriter
// writing the same cells with the same formats, the export's baseline),
// read (reading the export back), pdf (the real control-summary layout run
// straight into a PDF, page by page), pdf-model (the same, with every page
// model built before painting, as a preview holds them).
#include "BenchArgs.h"
#include "SummaryRows.h"

#include "claims/core/SummaryDocument.h"
#include "report/BandSequencer.h"
#include "report/PagePainter.h"
#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace {

// Without a phase argument, main first finds the claim count that fills kPages pages. It then
// calls measure for each phase in turn. measure reruns this same executable with the phase,
// directory and claim count, and the child's runPhase does the work and prints one tab-separated
// line that measure parses. read opens the bench.xlsx that export leaves in the directory, so
// export must run before it. raw runs before export, and pdf before pdf-model, because the later
// phase's ratio is taken against the earlier one. Row and page counts shrink when Smoke() is set.
const int kRows = welfare::bench::Smoke() ? 1000 : 100000;
constexpr int kColumns = 10;
const int kPages = welfare::bench::Smoke() ? 3 : 1001;
const int kRuns = welfare::bench::Runs(3);

// ru_maxrss is the process's high-water mark so far, in kilobytes on Linux. It never falls, so a
// phase gets a peak of its own only in a fresh process.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Returns the ten cells of data row r, counted from 1: five texts, then five amounts with two
// decimals. For r = 4, column 5 is 5.00 (4 * 1.25), column 6 is 42.00 (4 % 1000 * 10.5) and column
// 9 is 12.00. Column 1 pads r to seven digits with zeros, and names cycle by r % 4. Column 7
// carries a thousands comma, which writeRaw strips before converting.
QStringList cells(int r)
{
    static const QStringList names{"นายบุหรี่ ที่นั้น", "นางสาวทั้งหนี้ ใจดี", "นายสมชาย รักเรียน", "นางพิมพ์ใจ สายสุวรรณ"};
    return {QString::number(r), QStringLiteral("122567/%1").arg(r, 7, 10, QChar(u'0')), QStringLiteral("15/01/2567"),
            names[r % names.size()], QStringLiteral("คณะวิทยาศาสตร์"),
            QString::number(r * 1.25, 'f', 2), QString::number(r % 1000 * 10.5, 'f', 2), QStringLiteral("1,234.50"),
            QStringLiteral("0.00"), QString::number(r * 3, 'f', 2)};
}

const char* kTitle = "ทะเบียนคุมเลขที่ใบเบิก";
const char* kSubtitle = "ส่วนงาน คณะวิทยาศาสตร์";

// Ten columns of width 14: the first five are Text and left-aligned, the last five are Amount and
// right-aligned. This is the same split at column 5 that writeRaw makes.
welfare::sheet::SheetSpec sheetSpec(const QString& dir)
{
    welfare::sheet::SheetSpec sheet;
    sheet.title = QString::fromUtf8(kTitle);
    sheet.subtitle1 = QString::fromUtf8(kSubtitle);
    sheet.sheetName = QStringLiteral("bench");
    sheet.directory = dir;
    for (int c = 0; c < kColumns; ++c)
        sheet.columns.append({QStringLiteral("คอลัมน์ %1").arg(c + 1),
                             c >= 5 ? welfare::sheet::ColumnKind::Amount : welfare::sheet::ColumnKind::Text, 14,
                             c >= 5 ? Qt::AlignRight : Qt::AlignLeft});
    return sheet;
}

// The export's cells and formats written straight with libxlsxwriter: the
// same title rows, header, fills, borders, alignments, number format, page
// set-up and row formats, without the program's adapter around them.
void writeRaw(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter writes each row out once a later row starts, so rows
    // must be written in increasing order, as the loops below do. The raw peak then does not grow
    // with kRows.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(book, "bench");
    const auto titleFormat = [&](double size) {
        lxw_format* f = workbook_add_format(book);
        format_set_font_color(f, 0x0C058F);
        format_set_font_size(f, size);
        format_set_align(f, LXW_ALIGN_CENTER_ACROSS);
        return f;
    };
    lxw_format* title = titleFormat(16);
    lxw_format* subtitle = titleFormat(14);
    lxw_format* header = workbook_add_format(book);
    format_set_font_color(header, 0x0C058F);
    format_set_font_size(header, 12);
    format_set_bg_color(header, 0x9BCDE6);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format* rowFormat = workbook_add_format(book);
    format_set_font_size(rowFormat, 12);
    // Each column gets its own format so that the alignment and the amount number format can
    // differ by column. The solid pattern with a white background gives every data cell a fill.
    lxw_format* cell[kColumns];
    for (int c = 0; c < kColumns; ++c) {
        cell[c] = workbook_add_format(book);
        format_set_font_size(cell[c], 12);
        format_set_bg_color(cell[c], 0xFFFFFF);
        format_set_pattern(cell[c], LXW_PATTERN_SOLID);
        format_set_border(cell[c], LXW_BORDER_THIN);
        format_set_align(cell[c], c >= 5 ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
        if (c >= 5)
            format_set_num_format(cell[c], "#,##0.00_);(#,##0.00)");
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 14, nullptr);
    }
    lxw_header_footer_options hf{};
    // libxlsxwriter takes margins in inches, so point values are divided by 72; 20 points is about
    // 0.28 inch.
    hf.margin = 20 / 72.0;
    worksheet_set_header_opt(ws, "&LPage &P From &N&R(Emp001)", &hf);
    worksheet_set_footer_opt(ws, "&Lระบบกองทุนสวัสดิการพนักงานมหาวิทยาลัย&R&D &T", &hf);
    worksheet_set_margins(ws, 20 / 72.0, 20 / 72.0, 70 / 72.0, 45 / 72.0);
    worksheet_set_portrait(ws);
    worksheet_set_paper(ws, 9);
    // The three title rows are the title, the subtitle and a blank row. Each carries its format
    // across all ten columns because center-across alignment spans the adjacent cells that share
    // that format. Row 2 takes the subtitle format.
    const char* titles[] = {kTitle, kSubtitle, ""};
    for (int r = 0; r < 3; ++r) {
        lxw_format* f = r == 0 ? title : subtitle;
        if (*titles[r])
            worksheet_write_string(ws, lxw_row_t(r), 0, titles[r], f);
        else
            worksheet_write_blank(ws, lxw_row_t(r), 0, f);
        for (int c = 1; c < kColumns; ++c)
            worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
    }
    // Sheet row 3 is the header. Its row format is set before its cells are written, as
    // constant-memory mode needs.
    worksheet_set_row(ws, 3, LXW_DEF_ROW_HEIGHT, rowFormat);
    for (int c = 0; c < kColumns; ++c)
        worksheet_write_string(ws, 3, lxw_col_t(c), QStringLiteral("คอลัมน์ %1").arg(c + 1).toUtf8().constData(), header);
    for (int r = 1; r <= kRows; ++r) {
        // Data row r lands on sheet row r + 3: row 1 follows the header on row 3, and the last
        // data row is kRows + 3.
        const lxw_row_t row = lxw_row_t(r + 3);
        worksheet_set_row(ws, row, LXW_DEF_ROW_HEIGHT, rowFormat);
        const QStringList texts = cells(r);
        for (int c = 0; c < kColumns; ++c) {
            if (c >= 5) {
                QString t = texts[c];
                t.remove(u',');
                worksheet_write_number(ws, row, lxw_col_t(c), t.toDouble(), cell[c]);
            } else {
                worksheet_write_string(ws, row, lxw_col_t(c), texts[c].toUtf8().constData(), cell[c]);
            }
        }
    }
    workbook_close(book);
}

// Both pagesFor and the pdf phases take their layout from here, so the page counts found while
// searching match what is painted.
welfare::report::ReportLayout summaryLayout()
{
    welfare::report::ReportLayout layout = welfare::ControlSummaryLayout();
    welfare::SetSummaryHeading(layout, welfare::StandardSummaryTitle(false), QStringLiteral("คณะวิทยาศาสตร์"),
                               QStringLiteral("12"), QStringLiteral("HQ2567/00001512"));
    return layout;
}

// Runs the whole layout over `claims` generated claims of two patients each, drops every page, and
// returns the count runReport gives back.
int pagesFor(const welfare::report::ReportLayout& layout, int claims)
{
    bench::GeneratedSummaryRows rows(claims, 2);
    return welfare::report::runReport(layout, rows, [](welfare::report::Page&&) {});
}

// The fewest claims of two patients each that fill `pages` pages.
int claimsForPages(int pages)
{
    const auto layout = summaryLayout();
    const int sample = 2000;
    // The start is a linear estimate from a 2000-claim sample, scaled to pages - 2 and lowered by
    // 200. If 2000 claims fill 40 pages and 1001 are wanted, lo = 2000 * 999 / 40 - 200 = 49750.
    // The floor of 1 keeps small smoke targets positive.
    int lo = std::max(1, sample * (pages - 2) / pagesFor(layout, sample) - 200);
    int hi = lo + 400;
    // Raises hi in steps of 400 until it fills at least `pages`.
    while (pagesFor(layout, hi) < pages)
        hi += 400;
    // Binary search for the smallest count in [lo, hi] that reaches `pages`. It relies on page
    // count rising with claims, and each probe reruns the whole layout.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (pagesFor(layout, mid) < pages)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Processor time of this process: on a shared machine the wall time also
// counts the waits for a core.
long cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are added; their microsecond parts are summed before dividing by 1000.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

// Set when runPhase starts, so report shows only the phase's own processor time, not the
// application's start-up.
long g_cpuAtStart = 0;

void report(const char* phase, qint64 ms, const QString& extra)
{
    // Prints the fields measure reads: phase, wall ms, peak KB, notes and CPU ms, in that order
    // and tab-separated. The notes must therefore hold no tab.
    std::printf("%s\t%lld\t%ld\t%s\t%ld\n", phase, static_cast<long long>(ms), peakKb(), qPrintable(extra),
                cpuMs() - g_cpuAtStart);
}

int runPhase(const QString& phase, const QString& dir, int claims)
{
    const QString exported = QDir(dir).filePath(QStringLiteral("bench.xlsx"));
    QElapsedTimer timer;
    timer.start();
    g_cpuAtStart = cpuMs();
    if (phase == u"export") {
        int r = 0;
        // The callback fills one row per call with rows 1 to kRows and returns false once they are
        // used up, which ends the export.
        const QString path = welfare::sheet::exportSheet(sheetSpec(dir), [&](QStringList& row) {
            if (r >= kRows)
                return false;
            row = cells(++r);
            return true;
        }, welfare::sheet::OpenAfterExport::DoNotOpen);
        // The export's file is moved to the fixed name that read opens. Any earlier copy is
        // removed first, because QFile::rename does not overwrite.
        QFile::remove(exported);
        QFile::rename(path, exported);
        report("export", timer.elapsed(), QStringLiteral("%1 rows, %2 MB").arg(kRows).arg(QFileInfo(exported).size() / 1e6, 0, 'f', 1));
    } else if (phase == u"raw") {
        const QString path = QDir(dir).filePath(QStringLiteral("raw.xlsx"));
        writeRaw(path);
        report("raw", timer.elapsed(), QStringLiteral("%1 rows, %2 MB").arg(kRows).arg(QFileInfo(path).size() / 1e6, 0, 'f', 1));
    } else if (phase == u"read") {
        const QList<QStringList> rows = welfare::sheet::readSheet(exported, 5, 1);
        // value(0) gives an empty list when nothing was read, so the column count prints as 0.
        report("read", timer.elapsed(), QStringLiteral("%1 rows x %2").arg(rows.size()).arg(rows.value(0).size()));
    } else if (phase == u"pdf" || phase == u"pdf-model") {
        const auto layout = summaryLayout();
        bench::GeneratedSummaryRows rows(claims, 2);
        const QString pdf = QDir(dir).filePath(QStringLiteral("bench.pdf"));
        int pages = 0;
        // pdf paints each page as the layout produces it. pdf-model builds the whole PageModel
        // before saving it, so its peak holds every page at once.
        if (phase == u"pdf") {
            pages = welfare::report::savePdf(layout, rows, pdf);
        } else {
            const welfare::report::PageModel model = welfare::report::runReport(layout, rows);
            welfare::report::savePdf(model, pdf);
            pages = int(model.size());
        }
        report(phase == u"pdf" ? "pdf" : "pdf-model", timer.elapsed(),
               QStringLiteral("%1 pages, %2 claims, %3 MB").arg(pages).arg(claims).arg(QFileInfo(pdf).size() / 1e6, 0, 'f', 1));
    } else {
        std::fprintf(stderr, "unknown phase %s\n", qPrintable(phase));
        return 2;
    }
    return 0;
}

// One phase's result: median wall and CPU ms, the largest peak in KB, and the notes of the last
// run.
struct Figure {
    qint64 ms = 0;
    long cpuMs = 0;
    long peakKb = 0;
    QString notes;
};

// Runs a phase kRuns times in child processes: median time, largest peak.
Figure measure(const QString& self, const QString& phase, const QString& dir, int claims)
{
    QList<qint64> times;
    QList<long> cpu;
    Figure f;
    // Children run one after another, so each printed ru_maxrss belongs to a single run.
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(self, {phase, dir, QString::number(claims)});
        child.waitForFinished(-1);
        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\t');
        // A non-zero exit or a line with fewer than five fields ends the whole bench with status
        // 1.
        if (child.exitCode() != 0 || out.size() < 5) {
            std::fprintf(stderr, "phase %s failed\n", qPrintable(phase));
            std::exit(1);
        }
        times << out[1].toLongLong();
        cpu << out[4].toLong();
        f.peakKb = std::max(f.peakKb, out[2].toLong());
        f.notes = out[3];
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    // After sorting, size / 2 picks the middle of three runs; for an even count it picks the upper
    // of the two middle values. Time and CPU are sorted separately, so the two medians may come
    // from different runs.
    f.ms = times[times.size() / 2];
    f.cpuMs = cpu[cpu.size() / 2];
    return f;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_report_sheet [directory]\n"
    "       bench_report_sheet <phase> <directory> [arg]\n"
    "  Time and peak memory of the spreadsheet export and reader and of the\n"
    "  control-summary document to PDF, each phase three times in its own process.\n"
    "  phases: export, raw, read, pdf, pdf-model\n";
} // namespace

int main(int argc, char** argv)
{
    if (const int help = welfare::bench::HandleHelp(argc, argv, kUsage); help >= 0)
        return help;
    // Nothing is shown; run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Two or more arguments mean a child run: phase, directory and an optional claim count, which
    // is 0 when absent.
    if (args.size() >= 2)
        return runPhase(args[0], args[1], args.value(2).toInt());

    QTemporaryDir temp;
    // A directory given on the command line keeps its files; the temporary one is deleted when
    // main returns.
    const QString dir = args.isEmpty() ? temp.path() : args[0];
    const int claims = claimsForPages(kPages);
    const QString self = app.applicationFilePath();
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    loadavg.open(QIODevice::ReadOnly);
    std::printf("median of %d runs, each in its own process; peak = largest resident size of the runs; "
                "load average %s\n", kRuns, loadavg.readAll().split(' ').mid(0, 3).join(' ').constData());
    std::printf("%-10s %9s %9s %10s  %-34s %s\n", "phase", "ms", "cpu ms", "peak MB", "notes", "ratio to baseline");
    // Peaks are shown in MB (KB / 1024). stdout is flushed after each row so the row appears while
    // later phases are still running.
    const auto line = [](const char* phase, const Figure& f, const QString& ratio) {
        std::printf("%-10s %9lld %9ld %10.1f  %-34s %s\n", phase, static_cast<long long>(f.ms), f.cpuMs,
                    f.peakKb / 1024.0, qPrintable(f.notes), qPrintable(ratio));
        std::fflush(stdout);
    };
    const Figure raw = measure(self, "raw", dir, 0);
    line("raw", raw, QStringLiteral("baseline: libxlsxwriter, same cells and formats"));
    const Figure exp = measure(self, "export", dir, 0);
    // std::max with 1 keeps the ratios defined when the baseline measured 0.
    line("export", exp, QStringLiteral("%1 x raw time, %2 x raw peak").arg(double(exp.ms) / std::max<qint64>(1, raw.ms), 0, 'f', 2)
                            .arg(double(exp.peakKb) / std::max(1L, raw.peakKb), 0, 'f', 2));
    const Figure read = measure(self, "read", dir, 0);
    line("read", read, QStringLiteral("%1 x export time").arg(double(read.ms) / std::max<qint64>(1, exp.ms), 0, 'f', 2));
    const Figure pdf = measure(self, "pdf", dir, claims);
    // Ratios against fixed goals: pdf ms / 3000 against 3 s, and peak KB / 1024 / 100 against 100
    // MB. For example, 1500 ms gives 0.50.
    line("pdf", pdf, QStringLiteral("%1 x the 3 s goal (cpu %2 x), %3 x the 100 MB goal").arg(pdf.ms / 3000.0, 0, 'f', 2)
                         .arg(pdf.cpuMs / 3000.0, 0, 'f', 2).arg(pdf.peakKb / 1024.0 / 100.0, 0, 'f', 2));
    const Figure model = measure(self, "pdf-model", dir, claims);
    line("pdf-model", model, QStringLiteral("%1 x pdf time, %2 x pdf peak").arg(double(model.ms) / std::max<qint64>(1, pdf.ms), 0, 'f', 2)
                                 .arg(double(model.peakKb) / std::max(1L, pdf.peakKb), 0, 'f', 2));
    return 0;
}
