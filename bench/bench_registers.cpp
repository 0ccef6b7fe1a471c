// The claim register over a large claims table, and its spreadsheet export.
//
// 1. The register for one month of one faculty among N claims (default
//    1,000,000), on SQLite and, when PGHOST is set, on PostgreSQL. Target:
//    under 300 ms for the answer (statement and grid rows).
// 2. The export of R register rows (default 100,000) from the report grid,
//    against raw libxlsxwriter writing the same workbook (same cells, same
//    cell formats). Target: within 1.5x.
//
//   bench_registers [claims] [export-rows]
//   bench_registers 0 [export-rows]          the export only
#include "BenchArgs.h"
#include "TestDatabase.h"

#include "db/BulkLoad.h"
#include "db/Transaction.h"
#include "reports/RegisterService.h"
#include "ui/Prompt.h"
#include "ui/ReportGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

using namespace welfare;

namespace {

// Benchmarks the claim register and its spreadsheet export against generated data. main runs the
// export part first when export-rows is positive, then, unless the claim count is zero or less,
// runs runRegister once per engine through the test fixture. runRegister loads the claims with
// load, times four register listings with timeRegister, and prints query plans. runExport builds
// register rows in memory, fills a ReportGrid once untimed, and then times three exports per run:
// the sheet adapter fed the row list, the grid's own export, and rawExport writing the same cells
// directly with libxlsxwriter. g_claims and g_exportRows are set from the command line before
// either part runs.
int g_claims = 1000000;
int g_exportRows = 100000;
constexpr int kFaculties = 20;
constexpr int kMonths = 24;   // two budget years of claims
constexpr int kPerStatement = 1000;

// Maps a faculty index to a two-digit code: 0 gives "10" and 19 gives "29", so every code from 0
// to kFaculties - 1 has the same length.
QString factCode(int f) { return QStringLiteral("%1").arg(10 + f); }

// Prints one result line with the label padded to 44 characters and the milliseconds to 8, then
// flushes so progress shows during long loads.
void line(const char *what, qint64 ms, const QString &extra = {})
{
    std::printf("  %-44s %8lld ms  %s\n", what, static_cast<long long>(ms), qPrintable(extra));
    std::fflush(stdout);
}

// Generated rows, written as multi-row statements in one transaction (the
// values are the benchmark's own, never typed by anyone).
void load(Database &db)
{
    Transaction tx(db);
    QStringList facts;
    for (int f = 0; f < kFaculties; ++f)
        facts << QStringLiteral("('%1', 'คณะที่ %1')").arg(factCode(f));
    db.exec(QStringLiteral("INSERT INTO T_Fact (Fact_Code, Fact_Name) VALUES ") + facts.join(','));

    // The claim count is divided by 20 and raised to at least 1 so the modulo below never divides
    // by zero; 1,000,000 claims give 50,000 employees with 20 claims each.
    const int employees = std::max(1, g_claims / 20);
    QStringList values;
    // Sends the buffered VALUES tuples as one INSERT under the given head and clears the buffer;
    // an empty buffer sends nothing, so the final call after each loop only writes a remainder.
    const auto flush = [&](const QString &head) {
        if (!values.isEmpty())
            db.exec(head + values.join(','));
        values.clear();
    };
    const QString empHead = QStringLiteral("INSERT INTO T_Emp_Gov_Histry (HQ_ID, EMP_ID, Emp_Surname, Emp_F_Name, "
                                           "Emp_L_Name, Fact_code, Emp_Status) VALUES ");
    static const char *first[] = {"สมชาย", "กัญญา", "พิมพ์ใจ", "บุหรี่", "ที่นั้น"};
    for (int e = 0; e < employees; ++e) {
        values << QStringLiteral("('HQ2560/%1', '0%2', 'นาย', '%3', 'ใจดี', '%4', 'A')")
                      .arg(e, 6, 10, QChar('0'))
                      .arg(600000 + e)
                      .arg(QString::fromUtf8(first[e % 5]), factCode(e % kFaculties));
        if (values.size() == kPerStatement)
            flush(empHead);
    }
    flush(empHead);

    const QString claimHead = QStringLiteral(
        "INSERT INTO T_PAY_Health (Berg_Doc_ID, HQ_ID, Pay_Year, Date_berg, T_M_Berg, Date_Ent, Time_Ent, M_Can_Berg, "
        "Berg_Doc_Status, Health_In_Out_t, Fact_Code, Berg_Type_Code) VALUES ");
    static const char *statuses[] = {"FC", "HQ", "HQ", "NO"};
    static const char *types[] = {"FAE", "FAE", "COP", "OVM"};
    // A claim's faculty comes from its employee (e % kFaculties), not from the hash, so every
    // claim of one employee shares one faculty code.
    for (int c = 0; c < g_claims; ++c) {
        const int e = c % employees;
        // Month, day, status and type spread independently of the faculty.
        quint32 h = quint32(c) * 2654435761u;
        // Folding the high bits down lets nearby claim indexes land on different months, days,
        // statuses and types.
        h ^= h >> 15;
        const int month = int(h % kMonths);   // Oct 2564 .. Sep 2566
        // Month index 0 gives mm 10 and yyyy 2564; index 3 gives mm 1 and yyyy 2565, so the 24
        // indexes run from month 10 through two year changes.
        const int mm = (month + 9) % 12 + 1;
        const int yyyy = 2564 + (month + 9) / 12;
        // Each field takes a different slice of the hash (divided by 24, then by 24*28, then by
        // 24*28*4), keeping day, type and status independent; the day stays in 1..28, so every
        // generated day exists in every month.
        const int dd = int(h / kMonths % 28) + 1;
        const int kind = int(h / (kMonths * 28) % 4);
        const QString date = QStringLiteral("%1/%2/%3").arg(dd, 2, 10, QChar('0')).arg(mm, 2, 10, QChar('0')).arg(yyyy);
        const double amount = 100 + c % 4900;
        // Placeholders %5 and %6 are used twice, so Date_Ent equals Date_berg and M_Can_Berg
        // equals T_M_Berg; the year part of Berg_Doc_ID and Pay_Year rises by one from month 10
        // on, matching the budget year noted above.
        values << QStringLiteral("('%1%2/%3', 'HQ2560/%4', '%2', '%5', %6, '%5', '10:%7:00', %6, '%8', '%9', '%10', '%11')")
                      .arg(factCode(e % kFaculties))
                      .arg(yyyy + (mm >= 10 ? 1 : 0))
                      .arg(c, 7, 10, QChar('0'))
                      .arg(e, 6, 10, QChar('0'))
                      .arg(date)
                      .arg(amount)
                      .arg(c % 60, 2, 10, QChar('0'))
                      .arg(QLatin1String(statuses[h / (kMonths * 28 * 4) % 4]), c % 5 ? QStringLiteral("0") : QStringLiteral("1"),
                           factCode(e % kFaculties), QLatin1String(types[kind]));
        if (values.size() == kPerStatement)
            flush(claimHead);
    }
    flush(claimHead);
    // Runs inside the same transaction as the inserts with the condition 1 = 1, which holds for
    // every loaded row.
    ChargeLoadedClaims(db, QStringLiteral("1 = 1"));
    tx.commit();
    // ANALYZE runs only on PostgreSQL, after the commit, so the planner's statistics reflect the
    // bulk-loaded rows before anything is timed.
    if (db.isPostgres())
        db.exec(QStringLiteral("ANALYZE"));
}

QString plan(Database &db, const QString &sql)
{
    // SQLite's EXPLAIN QUERY PLAN puts the step description in its last column and PostgreSQL's
    // EXPLAIN returns one column, so reading the last column of each row works for both engines.
    QSqlQuery q = db.exec((db.isPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
    QStringList lines;
    while (q.next())
        lines << QStringLiteral("    ") + q.value(q.record().count() - 1).toString();
    return lines.join('\n');
}

// The best of five runs of one register listing (statement and grid rows).
void timeRegister(Database &db, const char *what, const ClaimRegisterCriteria &criteria)
{
    // Keeps the fastest run; -1 marks that no run has finished yet, so the first timing is always
    // taken.
    qint64 best = -1;
    qsizetype rows = 0;
    for (int run = 0; run < bench::Runs(5); ++run) {
        QElapsedTimer t;
        t.start();
        // The timing covers both the query and the conversion to grid rows, the two parts the 300
        // ms target counts.
        const QList<QStringList> grid = ClaimRegisterRows(ListClaimRegister(db, criteria));
        const qint64 ms = t.elapsed();
        rows = grid.size();
        if (best < 0 || ms < best)
            best = ms;
    }
    line(what, best, QStringLiteral("%1 grid rows, best of 5%2").arg(rows).arg(best < 300 ? "" : "  ** over 300 ms **"));
}

int runRegister()
{
    test::TestDatabase tdb;
    // The bulk inserts need the owner connection rather than an ordinary user connection.
    Database &db = tdb.owner();   // the fixture's bulk rows need the owner
    std::printf("%s: claim register among %d claims\n", qPrintable(test::EngineName()), g_claims);
    QElapsedTimer t;
    t.start();
    load(db);
    line("load", t.elapsed());

    const DateCriterion all{DatePart::All, {}};
    const QString fact = factCode(3);
    timeRegister(db, "one faculty, one claim month", {{DatePart::Month, "03/2566"}, all, fact, {}, {}, {}});
    timeRegister(db, "one faculty, one entry month", {all, {DatePart::Month, "03/2566"}, fact, {}, {}, {}});
    timeRegister(db, "one faculty, one claim month, normal, co-pay",
                 {{DatePart::Month, "03/2566"}, all, fact, ClaimRegisterCriteria::Status::Normal, {},
                  ClaimRegisterCriteria::Type::CoPay});
    timeRegister(db, "opening defaults (today by day, twice)",
                 {{DatePart::Day, "05/03/2566"}, {DatePart::Day, "05/03/2566"}, fact, {}, {}, {}});
    const auto showPlan = [&](const char *what, const QString &condition) {
        std::printf("  plan, %s:\n%s\n", what,
                    qPrintable(plan(db, QStringLiteral("SELECT p.Berg_Doc_ID FROM T_PAY_Health p JOIN T_Emp_Gov_Histry e "
                                                       "ON e.HQ_ID = p.HQ_ID WHERE p.Fact_Code = '%1' AND %2 "
                                                       "ORDER BY substr(p.Date_Ent, 7, 4)")
                                            .arg(fact, condition))));
    };
    // DateCondition yields SQL with '?' placeholders; replace substitutes the literal at every
    // '?', so the plan is shown for a statement with its values written in.
    showPlan("one claim month", DateCondition("p.Date_berg", DatePart::Month).replace('?', "'03/2566'"));
    showPlan("one entry month", DateCondition("p.Date_Ent", DatePart::Month).replace('?', "'03/2566'"));
    // Both day conditions are joined with AND, so both '?' placeholders are filled with the same
    // day, as the timed case uses.
    showPlan("opening defaults", DateCondition("p.Date_berg", DatePart::Day).replace('?', "'05/03/2566'") + " AND "
                                     + DateCondition("p.Date_Ent", DatePart::Day).replace('?', "'05/03/2566'"));
    return 0;
}

// Register rows as the grid shows them.
QList<QStringList> registerRows(int n)
{
    QList<ClaimRegisterLine> lines;
    lines.reserve(n);
    static const char *first[] = {"สมชาย", "กัญญา", "พิมพ์ใจ", "บุหรี่", "ที่นั้น"};
    for (int i = 0; i < n; ++i) {
        ClaimRegisterLine l;
        l.bergDocId = QStringLiteral("122567/%1").arg(i, 7, 10, QChar('0'));
        l.empId = QStringLiteral("0%1").arg(600000 + i);
        l.surname = QStringLiteral("นาย");
        l.firstName = QString::fromUtf8(first[i % 5]);
        l.lastName = QStringLiteral("ใจดี");
        l.dateBerg = QStringLiteral("15/03/2566");
        // The added 0.25 gives every amount a fraction, so the export writes decimals; status is
        // "NO" when i is a multiple of 4 and "HQ" otherwise.
        l.amount = 100 + i % 4900 + 0.25;
        l.status = i % 4 ? QStringLiteral("HQ") : QStringLiteral("NO");
        l.healthDesc = QStringLiteral("ค่ารักษาพยาบาลคนไข้นอก");
        l.dateEnt = QStringLiteral("16/03/2566");
        l.typeCode = QStringLiteral("FAE");
        lines.append(l);
    }
    return ClaimRegisterRows(lines);
}

sheet::SheetSpec registerLayout(const QString &dir)
{
    sheet::SheetSpec s;
    s.sheetName = QStringLiteral("พนักงาน");
    s.title = QStringLiteral("รายงานใบเบิกสวัสดิการ ฯ");
    s.notes = {{2, 0, QStringLiteral("วันที่บันทึกข้อมูล : ทั้งหมด")}, {3, 0, QStringLiteral("หน่วยงาน : ทั้งหมด")}};
    s.directory = dir;
    // Twelve widths, one per register column; column 7 is the amount column, the only one set to
    // Amount and aligned right.
    const double widths[] = {4, 12.2, 14.6, 6.9, 9.8, 11, 8, 10.5, 9.3, 10.5, 9.5, 12};
    for (int c = 0; c < 12; ++c)
        s.columns.append({{}, c == 7 ? sheet::ColumnKind::Amount : sheet::ColumnKind::Text, widths[c],
                          c == 7 ? Qt::AlignRight : Qt::AlignLeft});
    return s;
}

// The same workbook written directly from the same rows: the same cells
// and cell formats (font, fill, border, alignment, amount format) and row
// format; each text converted to UTF-8 and each amount to a number on the
// way, as any program holding its rows as text must.
qint64 rawExport(const QList<QStringList> &rows, const QString &path)
{
    QElapsedTimer t;
    t.start();
    lxw_workbook_options options{};
    // Constant-memory mode streams each row to disk as it is finished, which requires rows to be
    // written in increasing order, as the loop below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(book, "raw");
    lxw_format *cell[12];
    for (int c = 0; c < 12; ++c) {
        cell[c] = workbook_add_format(book);
        format_set_font_size(cell[c], 12);
        // Each of the 12 column formats repeats the cell settings, with the amount format only on
        // column 7, so the raw workbook has the same per-cell formatting as the adapter's.
        format_set_bg_color(cell[c], 0xFFFFFF);
        format_set_pattern(cell[c], LXW_PATTERN_SOLID);
        format_set_border(cell[c], LXW_BORDER_THIN);
        format_set_align(cell[c], c == 7 ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
        if (c == 7)
            format_set_num_format(cell[c], "#,##0.00_);(#,##0.00)");
    }
    lxw_format *rowFormat = workbook_add_format(book);
    format_set_font_size(rowFormat, 12);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Data starts at row 4, leaving rows 0 to 3 free above it; the layout's notes sit on rows
        // 2 and 3.
        worksheet_set_row(ws, lxw_row_t(r + 4), LXW_DEF_ROW_HEIGHT, rowFormat);
        for (int c = 0; c < 12; ++c) {
            const QString &text = rows[r][c];
            // Empty texts are still written as blanks with the column's format, so their borders
            // and fill appear like any other cell.
            if (text.isEmpty())
                worksheet_write_blank(ws, lxw_row_t(r + 4), lxw_col_t(c), cell[c]);
            else if (c == 7)
                worksheet_write_number(ws, lxw_row_t(r + 4), lxw_col_t(c), QString(text).remove(',').toDouble(), cell[c]);
            else
                worksheet_write_string(ws, lxw_row_t(r + 4), lxw_col_t(c),
                                       (text.startsWith('\'') ? text.mid(1) : text).toUtf8().constData(), cell[c]);
        }
    }
    workbook_close(book);
    return t.elapsed();
}

int runExport()
{
    std::printf("export of %d register rows\n", g_exportRows);
    QTemporaryDir dir;
    const QList<QStringList> rows = registerRows(g_exportRows);
    ReportGrid grid;
    QElapsedTimer t;
    t.start();
    // Turning off repaints keeps widget drawing out of the fill time.
    grid.setUpdatesEnabled(false);
    GridFill fill;
    fill.headers = kClaimRegisterHeaders;
    fill.widths = kClaimRegisterWidths;
    fill.numberColumn = false;
    fill.headerBeforeRows = true;
    fill.messageWhenEmpty = false;
    ScriptedPrompt prompt;
    FillGrid(grid, fill, rows, prompt);
    line("grid filled (not part of the export)", t.elapsed());

    qint64 bestGrid = -1, bestRaw = -1, bestList = -1;
    for (int run = 0; run < bench::Runs(3); ++run) {
        t.restart();
        sheet::exportSheet(registerLayout(dir.path()), rows, sheet::OpenAfterExport::DoNotOpen);
        // bestList, bestGrid and bestRaw each keep their fastest run, with -1 meaning no run yet,
        // the same way timeRegister does.
        bestList = bestList < 0 ? t.elapsed() : std::min(bestList, t.elapsed());
        t.restart();
        grid.exportSheet(registerLayout(dir.path()), sheet::OpenAfterExport::DoNotOpen);
        const qint64 g = t.elapsed();
        // Each run writes the raw workbook under its own name, raw0.xlsx, raw1.xlsx and so on, in
        // the temporary directory the other exports also use.
        const qint64 r = rawExport(rows, dir.filePath(QStringLiteral("raw%1.xlsx").arg(run)));
        bestGrid = bestGrid < 0 ? g : std::min(bestGrid, g);
        bestRaw = bestRaw < 0 ? r : std::min(bestRaw, r);
    }
    line("raw libxlsxwriter, same workbook", bestRaw, QStringLiteral("best of 3"));
    line("sheet adapter from a list of rows", bestList, QStringLiteral("best of 3"));
    // Raising the divisor to at least 1 ms keeps the ratio finite when the raw export rounds to 0
    // ms.
    const double ratio = double(bestGrid) / std::max<qint64>(1, bestRaw);
    line("grid -> sheet (house template)", bestGrid,
         QStringLiteral("best of 3, %1x raw%2").arg(ratio, 0, 'f', 2).arg(ratio <= 1.5 ? "" : "  ** over 1.5x **"));
    return 0;
}

} // namespace

namespace {
const char kUsage[] =
    "usage: bench_registers [claims] [export-rows]\n"
    "  The claim register of one month of one faculty among many claims, and its\n"
    "  spreadsheet export against raw libxlsxwriter.\n"
    "  claims       claims loaded (default 1000000; 0: the export only)\n"
    "  export-rows  register rows exported (default 100000)\n"
    "  SQLite always; PostgreSQL too when PGHOST is set.\n";
} // namespace

int main(int argc, char **argv)
{
    // HandleHelp returns zero or more when it has handled the arguments itself, and main exits
    // with that value; a negative value means continue.
    if (const int help = welfare::bench::HandleHelp(argc, argv, kUsage); help >= 0)
        return help;
    QApplication app(argc, argv);
    if (argc > 1)
        g_claims = std::atoi(argv[1]);
    if (argc > 2)
        g_exportRows = std::atoi(argv[2]);
    // The export runs first and does not depend on the claim count.
    if (g_exportRows > 0)
        runExport();
    if (g_claims <= 0)
        return 0;
    // The engine runner gets only the program name, so the benchmark's own numeric arguments are
    // not passed on to it.
    char *none[] = {argv[0], nullptr};
    return test::RunForEachEngine(1, none, [](int, char **) { return runRegister(); });
}
