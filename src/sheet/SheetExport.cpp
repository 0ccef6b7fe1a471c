/*
 * Writes one worksheet of grid data to an .xlsx file with libxlsxwriter in constant-memory mode,
 * so cells are written strictly in row order: three title rows, one or two header rows, then data
 * rows pulled one at a time from a RowFeed. exportSheet picks a unique timestamped path or uses
 * the given one, and writes a ".part" file beside it. It renames that file to the final name only
 * after workbook_close succeeds, and removes it on any exception. Formats are created up front per
 * column and bottom rule, and header spans are resolved before any header cell is written. The
 * list overload wraps a QList as a feed.
 */
#include "sheet/SheetExport.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

#include <xlsxwriter.h>

namespace welfare::sheet {

namespace {

constexpr lxw_color_t kTitleColour = 0x0C058F;    // RGB(12,5,143)
constexpr lxw_color_t kHeaderFill = 0x9BCDE6;     // RGB(155,205,230)
constexpr lxw_color_t kDataFill = 0xFFFFFF;
constexpr char kAmountFormat[] = "#,##0.00_);(#,##0.00)";
constexpr char kCountFormat[] = "#,##0;(#,##0)";
constexpr qsizetype kProgressEvery = 250;
constexpr double kPointsPerInch = 72.0;
const char* const kLeftFooter = "ระบบกองทุนสวัสดิการพนักงานมหาวิทยาลัย";

// Every error path ends here, so callers get one SheetExportError carrying the path and the
// reason.
[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw SheetExportError(QStringLiteral("สร้างไฟล์ Excel ไม่ได้: %1 (%2)").arg(path, why).toStdString());
}

// Turns any libxlsxwriter status other than LXW_NO_ERROR into that exception, with the library's
// own message as the reason.
void check(lxw_error err, const QString& path)
{
    if (err != LXW_NO_ERROR)
        fail(path, QString::fromUtf8(lxw_strerror(err)));
}

// Right takes precedence over centre when both flags are set; any other alignment becomes left.
uint8_t horizontal(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (a & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return LXW_ALIGN_LEFT;
}

// The requested directory is returned even if it does not exist, since exportSheet checks it
// later. Without one, the Documents location is used if it is an existing directory, otherwise the
// home directory.
QString outputDirectory(const QString& wanted)
{
    if (!wanted.isEmpty())
        return wanted;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir())
        return docs;
    return QDir::homePath();
}

// A cell of an amount column: the grid's "%n" text as a number.
std::optional<double> amountOf(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Closes the workbook if an exception leaves exportSheet's try block. On success the pointer is
// taken out before closing, so it is not closed twice.
struct Workbook {
    lxw_workbook* book = nullptr;
    ~Workbook()
    {
        // Closing also frees; an unclosed workbook after an error is
        // closed here and its file removed by the caller.
        if (book)
            workbook_close(book);
    }
};

} // namespace

// Characters forbidden in Windows file names, and control characters, become '_', then the text is
// trimmed; a stem left empty becomes "report". Example: "a/b: c" gives "a_b_ c".
QString safeFileStem(QString stem)
{
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : stem)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = u'_';
    stem = stem.trimmed();
    return stem.isEmpty() ? QStringLiteral("report") : stem;
}

// Applies the worksheet-name rules Excel enforces: forbidden characters are replaced, there is no
// leading or trailing apostrophe, and the name is at most 31 characters. Trailing apostrophes are
// removed after cutting to 31, since the cut can expose one; an empty result becomes "Sheet1".
QString sheetNameFrom(const QString& text)
{
    QString name = text;
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (QChar& c : name)
        if (bad.contains(c))
            c = u'_';
    name = name.trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    name = name.left(31);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QString exportSheet(const SheetSpec& sheetSpec, const RowFeed& rows, OpenAfterExport open)
{
    if (sheetSpec.columns.isEmpty())
        throw SheetExportError("exportSheet: no columns");
    const QDir dir(outputDirectory(sheetSpec.directory));
    // The timestamp makes names differ to the second, and the loop below adds _2, _3 and so on
    // only if that name already exists. A given path is used as is, and a file already there is
    // replaced.
    const QString stem = safeFileStem(sheetSpec.fileStem.isEmpty() ? sheetSpec.sheetName : sheetSpec.fileStem)
                         + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    QString path = sheetSpec.path.isEmpty() ? dir.filePath(stem + QStringLiteral(".xlsx")) : sheetSpec.path;
    for (int n = 2; sheetSpec.path.isEmpty() && QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.xlsx").arg(stem).arg(n));
    // The target folder is checked in both cases, so a missing folder fails with its own message
    // before any workbook is created.
    if (!sheetSpec.path.isEmpty() && !QFileInfo(path).dir().exists())
        fail(path, QStringLiteral("ไม่พบโฟลเดอร์ %1").arg(QFileInfo(path).dir().path()));
    if (sheetSpec.path.isEmpty() && !dir.exists())
        fail(path, QStringLiteral("ไม่พบโฟลเดอร์ %1").arg(dir.path()));
    // Written beside its final name and renamed at the end, so a failure
    // never leaves a workbook that looks complete.
    const QString partial = path + QStringLiteral(".part");
    const QByteArray partialName = QFile::encodeName(partial);
    // Declared outside the try block so that the data options.tmpdir points into lives until the
    // workbook is closed.
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());

    try {
        lxw_workbook_options options{};
        // Each row is streamed to a temporary file in tmpdir, which keeps memory flat for large
        // sheets but forbids going back to an earlier row.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = const_cast<char*>(tmp.constData());
        Workbook wb;
        wb.book = workbook_new_opt(partialName.constData(), &options);
        if (!wb.book)
            fail(path, QStringLiteral("เปิดไฟล์เพื่อเขียนไม่ได้"));
        const QByteArray sheetName = sheetNameFrom(sheetSpec.sheetName).toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb.book, sheetName.constData());
        if (!ws)
            fail(path, QStringLiteral("ชื่อแผ่นงานใช้ไม่ได้"));

        // Never negative, because an empty column list was rejected above.
        const int lastCol = int(sheetSpec.columns.size()) - 1;
        const auto titleFormat = [&](double size) {
            lxw_format* f = workbook_add_format(wb.book);
            format_set_font_color(f, kTitleColour);
            format_set_font_size(f, size);
            // Centre-across spreads text over the following blank cells with the same format,
            // which is why the title rows write blanks in this format across the span.
            format_set_align(f, LXW_ALIGN_CENTER_ACROSS);
            return f;
        };
        lxw_format* title = titleFormat(16);
        lxw_format* subtitle = titleFormat(14);
        const auto headerFormat = [&](uint8_t align) {
            lxw_format* f = workbook_add_format(wb.book);
            format_set_font_size(f, 12);
            if (!sheetSpec.plainHeader) {
                format_set_font_color(f, kTitleColour);
                format_set_bg_color(f, kHeaderFill);
                format_set_pattern(f, LXW_PATTERN_SOLID);
            }
            format_set_align(f, align);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            format_set_border(f, LXW_BORDER_THIN);
            return f;
        };
        lxw_format* header = headerFormat(LXW_ALIGN_CENTER);
        lxw_format* headerAcross = headerFormat(LXW_ALIGN_CENTER_ACROSS);
        // Used as the row-level default for header and data rows, covering any cell of the row not
        // written with its own format.
        lxw_format* row4 = workbook_add_format(wb.book);
        format_set_font_size(row4, 12);
        lxw_format* dataRow = workbook_add_format(wb.book);
        format_set_font_size(dataRow, 12);
        // One format per column and line below (none, thin, double).
        std::vector<lxw_format*> cell[3];
        // cell is indexed by the RowRule value cast to int, so that value must be 0, 1 or 2 in the
        // order built here: no line, thin, double.
        for (int rule = 0; rule < 3; ++rule)
            for (const SheetColumn& c : sheetSpec.columns) {
                lxw_format* f = workbook_add_format(wb.book);
                format_set_font_size(f, 12);
                format_set_bg_color(f, kDataFill);
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_border(f, LXW_BORDER_THIN);
                // Without row lines, the top edge is removed and the bottom follows the rule. With
                // row lines, every rule keeps the thin box, and rule 2 gets a double bottom
                // instead.
                if (!sheetSpec.rowLines) {
                    format_set_top(f, LXW_BORDER_NONE);
                    format_set_bottom(f, rule == 0   ? LXW_BORDER_NONE
                                         : rule == 1 ? LXW_BORDER_THIN
                                                     : LXW_BORDER_DOUBLE);
                } else if (rule == 2) {
                    format_set_bottom(f, LXW_BORDER_DOUBLE);
                }
                format_set_align(f, horizontal(c.alignment));
                if (c.kind == ColumnKind::Amount)
                    format_set_num_format(f, kAmountFormat);
                else if (c.kind == ColumnKind::Count)
                    format_set_num_format(f, kCountFormat);
                cell[rule].push_back(f);
            }
        for (int c = 0; c <= lastCol; ++c)
            check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheetSpec.columns[c].width, nullptr), path);

        // Page set-up: margins in points, A4, down then over (the default).
        const QByteArray left = QStringLiteral("&LPage &P From &N&R(Emp001)").toUtf8();
        const QByteArray foot = (QStringLiteral("&L") + QString::fromUtf8(kLeftFooter) + QStringLiteral("&R&D &T")).toUtf8();
        lxw_header_footer_options hf{};
        // The library takes these margins in inches, so 20 points / 72 is about 0.28 inch; the
        // page margins below are converted the same way.
        hf.margin = 20 / kPointsPerInch;
        check(worksheet_set_header_opt(ws, left.constData(), &hf), path);
        check(worksheet_set_footer_opt(ws, foot.constData(), &hf), path);
        worksheet_set_margins(ws, 20 / kPointsPerInch, 20 / kPointsPerInch, 70 / kPointsPerInch,
                              45 / kPointsPerInch);
        if (sheetSpec.orientation == PageOrientation::Landscape)
            worksheet_set_landscape(ws);
        else
            worksheet_set_portrait(ws);
        worksheet_set_paper(ws, 9);
        // printTitleRows holds 1-based sheet rows, turned here into the 0-based indexes the
        // library takes.
        if (sheetSpec.printTitleRows)
            check(worksheet_repeat_rows(ws, lxw_row_t(sheetSpec.printTitleRows->first - 1),
                                        lxw_row_t(sheetSpec.printTitleRows->second - 1)), path);

        // Rows 1 to 3: centred across the header's columns.
        // A row with notes keeps each text where it is written, left-aligned.
        lxw_format* noteFormat = workbook_add_format(wb.book);
        format_set_font_color(noteFormat, kTitleColour);
        format_set_font_size(noteFormat, 14);
        const QString titles[] = {sheetSpec.title, sheetSpec.subtitle1, sheetSpec.subtitle2};
        // With titleColumns set, titles centre across only the first titleColumns columns, capped
        // at the last one. Example: 4 on a 10-column sheet uses columns 0-3, and the rest get
        // titleRest, which ends the centring there.
        const int titleLast = sheetSpec.titleColumns > 0 ? std::min(sheetSpec.titleColumns - 1, lastCol) : lastCol;
        lxw_format* titleRest = workbook_add_format(wb.book);
        for (int r = 0; r < 3; ++r) {
            QList<QString> texts(lastCol + 1);
            texts[0] = titles[r];
            bool noted = false;
            for (const SheetNote& n : sheetSpec.notes)
                if (r > 0 && n.row == r + 1 && n.column >= 0 && n.column <= lastCol) {
                    texts[n.column] = n.text;
                    noted = true;
                }
            lxw_format* titleFormatOfRow = r == 0 ? title : noted ? noteFormat : subtitle;
            for (int c = 0; c <= lastCol; ++c) {
                // On a noted row every column takes the note format, which has no centring, so
                // each text stays in its own cell.
                lxw_format* f = c <= titleLast || noted ? titleFormatOfRow : titleRest;
                const QByteArray text = texts[c].toUtf8();
                if (text.isEmpty())
                    check(worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f), path);
                else
                    check(worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), f), path);
            }
        }
        // Header rows 4 (and 5). In constant-memory mode a row cannot be
        // written again once the next one is begun, so every header cell is
        // written row by row with its span's format, and the merges are
        // recorded after the last header row.
        const int headerRows = sheetSpec.secondHeader.isEmpty() ? 1 : 2;
        QList<QList<lxw_format*>> headerFormats(headerRows, QList<lxw_format*>(lastCol + 1, header));
        QList<QStringList> headerTexts(headerRows, QStringList(lastCol + 1));
        for (int c = 0; c <= lastCol; ++c) {
            headerTexts[0][c] = sheetSpec.columns[c].header;
            if (headerRows == 2)
                headerTexts[1][c] = sheetSpec.secondHeader.value(c);
        }
        QList<HeaderSpan> merges;
        // A span must start inside the header; its extent is clipped to the header. A one-row span
        // is made by formatting and blanking cells, because a centre-across run must be blank
        // after its first cell. A span over both rows becomes a merge.
        for (const HeaderSpan& span : sheetSpec.headerSpans) {
            if (span.row < 0 || span.row >= headerRows || span.column < 0 || span.column > lastCol)
                throw SheetExportError("exportSheet: header span outside the header");
            const int lastSpanCol = std::min(lastCol, span.column + span.columns - 1);
            const int lastSpanRow = std::min(headerRows - 1, span.row + span.rows - 1);
            if (lastSpanRow > span.row) {
                merges.append(span);
                continue;
            }
            for (int c = span.column; c <= lastSpanCol; ++c) {
                headerFormats[span.row][c] = headerAcross;
                if (c > span.column)
                    headerTexts[span.row][c].clear();
            }
        }
        // Every merged cell but the top-left is blanked before writing, so the merge later only
        // meets blanks.
        for (const HeaderSpan& m : merges)
            for (int r = m.row; r <= std::min(headerRows - 1, m.row + m.rows - 1); ++r)
                for (int c = m.column; c <= std::min(lastCol, m.column + m.columns - 1); ++c)
                    if (r != m.row || c != m.column)
                        headerTexts[r][c].clear();
        for (int r = 0; r < headerRows; ++r) {
            // Header rows start at 0-based row 3, the sheet's row 4, right after the three title
            // rows.
            const lxw_row_t sheetRow = lxw_row_t(3 + r);
            check(worksheet_set_row(ws, sheetRow, LXW_DEF_ROW_HEIGHT, row4), path);
            for (int c = 0; c <= lastCol; ++c) {
                const QByteArray text = headerTexts[r][c].toUtf8();
                if (text.isEmpty())
                    check(worksheet_write_blank(ws, sheetRow, lxw_col_t(c), headerFormats[r][c]), path);
                else
                    check(worksheet_write_string(ws, sheetRow, lxw_col_t(c), text.constData(), headerFormats[r][c]),
                          path);
            }
        }
        // Recording a merge also rewrites its cells: the first one is past
        // and ignored, the others are blanks in the format they already have.
        for (const HeaderSpan& m : merges)
            worksheet_merge_range(ws, lxw_row_t(3 + m.row), lxw_col_t(m.column),
                                  lxw_row_t(std::min(headerRows - 1, m.row + m.rows - 1) + 3),
                                  lxw_col_t(std::min(lastCol, m.column + m.columns - 1)), "", header);

        // One row is read ahead, so the last row is known when it is written.
        QStringList row, next;
        // rows fills the list it is given and returns false once the feed is exhausted. This first
        // call decides whether any data row is written at all.
        bool more = rows(row);
        qsizetype index = 0;
        // Data start right below the last header row, at 0-based row 4 or 5. index counts data
        // rows from 0 and is what ruleBelow and progress receive.
        for (lxw_row_t r = lxw_row_t(3 + headerRows); more; ++r, ++index) {
            next.clear();
            const bool last = !rows(next);
            // Precedence: the default from rowLines, then ruleBelow's choice, then lastRowRule for
            // the final row unless that rule is None.
            RowRule rule = sheetSpec.rowLines ? RowRule::Thin : RowRule::None;
            if (sheetSpec.ruleBelow)
                rule = sheetSpec.ruleBelow(index);
            if (last && sheetSpec.lastRowRule != RowRule::None)
                rule = sheetSpec.lastRowRule;
            const std::vector<lxw_format*>& formats = cell[static_cast<int>(rule)];
            check(worksheet_set_row(ws, r, LXW_DEF_ROW_HEIGHT, dataRow), path);
            for (int c = 0; c <= lastCol; ++c) {
                // A row shorter than the columns gets blanks for the missing cells; cells beyond
                // the last column are ignored.
                const QString text = c < row.size() ? row[c] : QString();
                // A leading apostrophe forces text: it is dropped and the rest written as a
                // string, even in a numeric column, as with the "'" + citizen ID cells of the
                // staff rows.
                if (text.startsWith(u'\'')) {
                    const QByteArray utf8 = text.mid(1).toUtf8();
                    check(worksheet_write_string(ws, r, lxw_col_t(c), utf8.constData(), formats[c]), path);
                    continue;
                }
                // A numeric column writes a number when amountOf parses the text; a cell it
                // rejects falls through to text or blank.
                if (sheetSpec.columns[c].kind != ColumnKind::Text) {
                    if (const auto amount = amountOf(text)) {
                        check(worksheet_write_number(ws, r, lxw_col_t(c), *amount, formats[c]), path);
                        continue;
                    }
                }
                if (text.isEmpty()) {
                    check(worksheet_write_blank(ws, r, lxw_col_t(c), formats[c]), path);
                } else {
                    const QByteArray utf8 = text.toUtf8();
                    check(worksheet_write_string(ws, r, lxw_col_t(c), utf8.constData(), formats[c]), path);
                }
            }
            // Every 250 rows the callback receives the number of rows written so far. Returning
            // false raises SheetExportCancelled, and the catch below removes the partial file.
            if (sheetSpec.progress && (index + 1) % kProgressEvery == 0 && !sheetSpec.progress(index + 1))
                throw SheetExportCancelled(QStringLiteral("ยกเลิกการส่งออกแล้ว").toStdString());
            std::swap(row, next);
            more = !last;
        }
        // The pointer is taken from the guard before closing, so its destructor does not close it
        // again; a failed close still raises through check.
        lxw_workbook* book = std::exchange(wb.book, nullptr);
        check(workbook_close(book), path);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // Any file at the final path is removed first, since QFile::rename does not replace an
    // existing file. If the rename still fails, the partial file is removed as well.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        fail(path, QStringLiteral("ตั้งชื่อไฟล์ไม่ได้"));
    }
    // Opening is skipped whenever WELFARE_NO_OPEN is set to a non-empty value.
    if (open == OpenAfterExport::Open && qEnvironmentVariableIsEmpty("WELFARE_NO_OPEN"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return path;
}

QString exportSheet(const SheetSpec& sheetSpec, const QList<QStringList>& rows, OpenAfterExport open)
{
    // The lambda keeps next across calls, handing out each row in order and returning false after
    // the last.
    qsizetype next = 0;
    return exportSheet(sheetSpec, [&](QStringList& row) {
        if (next >= rows.size())
            return false;
        row = rows[next++];
        return true;
    }, open);
}

} // namespace welfare::sheet
