/*
 * Reads the first worksheet of an .xlsx file (libzip and QXmlStreamReader) or an .xls file
 * (FreeXL) into rows of cell texts, and passes them to a RowSink. Both readers give each sheet
 * row, with its cells keyed by 1-based column, to a Collector. The Collector decides which rows
 * from the first data row count as data, shapes them and forwards them. Kept gathers the rows for
 * the entry points that return a list. An .xlsx is read in a fixed order: workbook, its
 * relationships, shared strings, styles, then the sheet. Numbers, dates and booleans become
 * display texts, and every failure is thrown as SheetReadError with a message for the user.
 */
#include "sheet/SheetParse.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace welfare::sheet::parse {

namespace {

// ---- the user's messages -------------------------------------------------

[[noreturn]] void notFound(const QString& path)
{
    // Each of these helpers throws SheetReadError naming only the file, and being noreturn they
    // can end any branch.
    throw SheetReadError(QStringLiteral("ไม่พบไฟล์ %1").arg(QFileInfo(path).fileName()));
}

[[noreturn]] void unreadable(const QString& path)
{
    throw SheetReadError(QStringLiteral("ไม่สามารถเปิดอ่านไฟล์ %1 ได้").arg(QFileInfo(path).fileName()));
}

[[noreturn]] void notSpreadsheet(const QString& path)
{
    throw SheetReadError(QStringLiteral("ไฟล์ %1 ไม่ใช่ไฟล์ Excel (.xlsx หรือ .xls) กรุณาเลือกไฟล์ใหม่")
                             .arg(QFileInfo(path).fileName()));
}

[[noreturn]] void corrupt(const QString& path)
{
    throw SheetReadError(damagedFileMessage(path));
}

[[noreturn]] void passwordProtected(const QString& path)
{
    throw SheetReadError(QStringLiteral("ไฟล์ %1 มีการป้องกันด้วยรหัสผ่าน "
                                        "กรุณาบันทึกไฟล์ใหม่โดยไม่ใส่รหัสผ่านแล้วนำเข้าอีกครั้ง")
                             .arg(QFileInfo(path).fileName()));
}

// The largest sheet a spreadsheet program writes: columns A to XFD,
// rows 1 to 1,048,576.
constexpr int kLastColumn = 16384;
// A sheet row numbered outside 1 to kLastRow marks the file damaged.
constexpr int kLastRow = 1048576;

// Serial numbers a date format can show: 1 January 1900 (1904) to
// 31 December 9999.
constexpr double kLastDateSerial = 2958466.0;

// ---- cell texts ------------------------------------------------------------

QString numberText(double d)
{
    // A non-finite value gives an empty cell.
    if (!std::isfinite(d))
        return {};
    // Whole numbers below 1e15 print without a decimal point (3.0 gives "3"). Others use 15
    // significant digits, so 0.1+0.2 prints as "0.3".
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

enum class DateStyle { None, Date, Time };

QString dateText(double serial, DateStyle style, bool date1904)
{
    const double days = std::floor(serial);
    const double fraction = serial - days;
    // The day's fraction rounds to whole seconds (0.5 gives 43200, 12:00:00); the modulo keeps the
    // count below 86400.
    const int seconds = int(std::lround(fraction * 86400.0)) % 86400;
    const QString time = QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    if (style == DateStyle::Time)
        return time;
    QDate date;
    // In the 1904 system serial 0 is 1 January 1904. In the 1900 system serials below 60 count
    // from 31 December 1899 and later ones from 30 December, so serial 59 gives 28/02/1900 and 61
    // gives 01/03/1900.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(qint64(days));
    else if (days < 60)   // the 1900 system counts a 29 February 1900 that never was
        date = QDate(1899, 12, 31).addDays(qint64(days));
    else
        date = QDate(1899, 12, 30).addDays(qint64(days));
    QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    // At midnight only the date shows; any other time follows it after a space.
    if (seconds != 0)
        text += u' ' + time;
    return text;
}

DateStyle styleOfFormat(int id, const QString& code)
{
    // Built-in format ids in these ranges are dates, and the next ranges are times, decided by id
    // alone whatever code is stored.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)
        || (id >= 71 && id <= 81))
        return DateStyle::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return DateStyle::Time;
    // An empty or General code is a plain number.
    if (code.isEmpty() || code.compare(u"General", Qt::CaseInsensitive) == 0)
        return DateStyle::None;
    // Look only at the format's own letters, not quoted text, escapes or [colour].
    QString letters;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // A backslash, underscore or asterisk takes the next character with it, so "\m" or
            // "_)" adds no letter.
            ++i;
        } else if (c == u'[') {
            // A bracketed part such as a colour or condition is skipped whole; an unclosed bracket
            // ends the scan with the letters found so far.
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                break;
            i = end;
        } else {
            letters += c.toLower();
        }
    }
    // Any d, y or m makes a date, and h or s without them makes a time: "yyyy-mm-dd" and "mm:ss"
    // give Date, "hh" gives Time and "0.00" gives None.
    const bool date = letters.contains(u'd') || letters.contains(u'y') || letters.contains(u'm');
    const bool time = letters.contains(u'h') || letters.contains(u's');
    if (date)
        return DateStyle::Date;
    return time ? DateStyle::Time : DateStyle::None;
}

// ---- rows from the first data row until the key column is empty --------------

class Collector {
public:
    // keyFrom_ is never earlier than the first data row, and a columnCount of 0 lets rows keep all
    // their cells.
    Collector(const SheetRequest& request, const RowSink& sink)
        : expected_(request.firstDataRow), key_(request.keyColumn), columns_(request.columnCount),
          keyFrom_(std::max(request.keyFromRow, request.firstDataRow)), sink_(sink) {}

    bool done() const { return done_; }

    // Rows come in ascending order; a row missing in between is empty.
    void addRow(int number, const std::map<int, QString>& cells)
    {
        // Rows before the one expected, whether above the data or already passed, are ignored, and
        // nothing is taken once done.
        if (done_ || number < expected_)
            return;
        // Rows before keyFrom_ are taken whatever they hold, missing ones empty.
        while (expected_ < number && expected_ < keyFrom_)
            keep({});
        // Before keyFrom_ any row is kept, and missing rows are kept as empty ones.
        if (expected_ < keyFrom_) {
            keep(cells);
            return;
        }
        const auto keyCell = cells.find(key_);
        // From keyFrom_ on, a gap in numbering or an empty key cell ends the data. With
        // firstDataRow 5, keys in rows 5 and 6, and row 8 next, rows 5 and 6 are kept and row 8
        // stops it.
        if (number > expected_ || keyCell == cells.end() || keyCell->second.isEmpty()) {
            done_ = true;
            return;
        }
        keep(cells);
    }

    void finish()
    {
        // A sheet that ends before keyFrom_ still yields every row up to it. With firstDataRow 5,
        // keyFrom_ 8 and nothing after row 5, rows 6 and 7 come as empty rows.
        while (!done_ && expected_ < keyFrom_)
            keep({});
        done_ = true;
    }

private:
    void keep(const std::map<int, QString>& cells)
    {
        // Cells come in ascending column order. Gaps become empty texts and columns past columns_
        // are dropped, so with columns_ 3, {1:"A", 3:"C", 5:"E"} gives ["A", "", "C"].
        QStringList row;
        for (const auto& [column, text] : cells) {
            if (columns_ > 0 && column > columns_)
                break;
            while (row.size() < column - 1)
                row.append(QString());
            row.append(text);
        }
        // Trailing empty texts are trimmed before padding to columns_, so with no column count a
        // row ends at its last non-empty cell.
        while (!row.isEmpty() && row.constLast().isEmpty())
            row.removeLast();
        while (row.size() < columns_)
            row.append(QString());
        // expected_ advances with each kept row; addRow compares the next row number against it.
        ++expected_;
        sink_(row);
    }

    int expected_;
    int key_;
    int columns_;
    int keyFrom_;
    // Only a reference is held, so the sink must outlive the Collector.
    const RowSink& sink_;
    bool done_ = false;
};

// Keeps every row, padded to the column count or the widest row.
class Kept {
public:
    RowSink sink()
    {
        return [this](QStringList& row) {
            // The widest row is tracked as rows arrive, so take can pad them all to one width
            // afterwards.
            widest_ = std::max(widest_, row.size());
            rows_.append(std::move(row));
        };
    }
    QList<QStringList> take()
    {
        for (QStringList& row : rows_)
            while (row.size() < widest_)
                row.append(QString());
        // The rows are moved out, leaving this Kept empty.
        return std::move(rows_);
    }

private:
    qsizetype widest_ = 0;
    QList<QStringList> rows_;
};

// ---- .xlsx -----------------------------------------------------------------

// One entry of the zip, read as it is parsed.
class ZipEntry : public QIODevice {
public:
    // The device is opened for reading only when the entry exists; callers check found before
    // parsing.
    ZipEntry(zip_t* archive, const QString& name)
    {
        file_ = zip_fopen(archive, name.toUtf8().constData(), 0);
        if (file_)
            open(QIODevice::ReadOnly);
    }
    ~ZipEntry() override
    {
        if (file_)
            zip_fclose(file_);
    }
    bool found() const { return file_ != nullptr; }
    bool failed() const { return failed_; }
    // The entry cannot seek, only be read forward.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // A negative result from zip_fread is recorded in failed_, so parse can tell a damaged
        // entry from XML that simply ends.
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        if (n < 0) {
            failed_ = true;   // a damaged entry or a wrong checksum
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_ = nullptr;
    bool failed_ = false;
};

class XlsxReader {
public:
    XlsxReader(const QString& path, Collector& out) : path_(path), out_(out) {}

    void read()
    {
        int error = 0;
        // Besides opening, ZIP_CHECKCONS makes libzip check the archive's consistency. A missing
        // file gives the not-found message, open or read errors give unreadable, and anything else
        // gives damaged.
        archive_ = zip_open(QFile::encodeName(path_).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!archive_) {
            if (error == ZIP_ER_NOENT)
                notFound(path_);
            if (error == ZIP_ER_OPEN || error == ZIP_ER_READ)
                unreadable(path_);
            corrupt(path_);
        }
        readOpened();
    }

    // The same from bytes in memory.
    void read(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The buffer source neither copies nor frees the bytes (the last argument is 0), so they
        // must stay alive; readOpened finishes before this returns.
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source)
            archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        zip_error_fini(&error);
        if (!archive_) {
            // On success the archive owns the source, so the source is freed here only when
            // opening failed.
            if (source)
                zip_source_free(source);
            // For bytes in memory every failure reads as damage, under the name given.
            corrupt(path_);
        }
        readOpened();
    }

private:
    void readOpened()
    {
        // The guard discards the archive on every way out, including exceptions thrown while
        // parsing.
        std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive_, &zip_discard);
        // firstSheetPath also sets date1904_. The shared strings and styles must be loaded before
        // the sheet's cells index into them.
        const QString sheet = firstSheetPath();
        readSharedStrings();
        readStyles();
        readSheet(sheet);
    }

    // Parses one entry; `handle` sees every start element with the reader
    // positioned on it and returns false to stop early.
    template <typename F>
    bool parse(const QString& name, F handle, bool required = true)
    {
        ZipEntry entry(archive_, name);
        if (!entry.found()) {
            if (required)
                corrupt(path_);
            return false;
        }
        // When handle stops early the function returns true at once, without the error check
        // below.
        QXmlStreamReader xml(&entry);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && !handle(xml))
                return true;
        }
        // An XML error, or a failed zip read, after the whole entry marks the file damaged.
        if (xml.hasError() || entry.failed())
            corrupt(path_);
        return true;
    }

    QString firstSheetPath()
    {
        QString id;
        parse(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& xml) {
            if (xml.name() == u"workbookPr") {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                date1904_ = v == u"1" || v == u"true";
            } else if (xml.name() == u"sheet") {
                // Only a prefixed attribute named id counts as the relationship id, and parsing
                // stops at the first sheet element.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id" && !a.prefix().isEmpty())
                        id = a.value().toString();
                return false;
            }
            return true;
        });
        if (id.isEmpty())
            corrupt(path_);
        QString target;
        parse(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader& xml) {
            if (xml.name() == u"Relationship" && xml.attributes().value(QLatin1String("Id")) == id) {
                target = xml.attributes().value(QLatin1String("Target")).toString();
                return false;
            }
            return true;
        });
        if (target.isEmpty())
            corrupt(path_);
        // A target starting with "/" is taken from the package root, and any other from xl/. So
        // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
        // "xl/worksheets/sheet1.xml".
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    }

    // Text of an <si> or <is>: its <t> elements, leaving out phonetic runs.
    static QString richText(QXmlStreamReader& xml)
    {
        // The element's own name is kept so the loop stops at its end tag, leaving the reader
        // after </si> or </is>.
        const QString end = xml.name().toString();
        QString text;
        // phonetic counts open rPh elements; t elements inside them are left out.
        int phonetic = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == u"rPh")
                    ++phonetic;
                else if (xml.name() == u"t" && phonetic == 0)
                    text += xml.readElementText();
            } else if (token == QXmlStreamReader::EndElement) {
                if (xml.name() == u"rPh")
                    --phonetic;
                else if (xml.name() == end)
                    break;
            }
        }
        return text;
    }

    void readSharedStrings()
    {
        // A workbook without shared strings is accepted. Each si is added in order, so a type-s
        // cell's value indexes strings_.
        parse(QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader& xml) {
            if (xml.name() == u"si")
                strings_.append(richText(xml));
            return true;
        }, false);
    }

    void readStyles()
    {
        // codes maps custom numFmt ids to their codes, and each xf looks its id up among the codes
        // read so far.
        QHash<int, QString> codes;
        bool inCellXfs = false;
        parse(QStringLiteral("xl/styles.xml"), [&](QXmlStreamReader& xml) {
            const auto attrs = xml.attributes();
            if (xml.name() == u"numFmt") {
                codes.insert(attrs.value(QLatin1String("numFmtId")).toInt(), attrs.value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == u"cellXfs") {
                // Only xf elements inside cellXfs are added, and cellStyles or dxfs end that span.
                // So styles_[i] is the style a cell's s="i" names.
                inCellXfs = true;
            } else if (xml.name() == u"cellStyles" || xml.name() == u"dxfs") {
                inCellXfs = false;
            } else if (xml.name() == u"xf" && inCellXfs) {
                const int id = attrs.value(QLatin1String("numFmtId")).toInt();
                styles_.append(styleOfFormat(id, codes.value(id)));
            }
            return true;
        }, false);
    }

    // The column of a reference such as "AB12"; a reference past the
    // sheet's last column (XFD) or naming no column marks the file damaged.
    int columnOf(QStringView ref)
    {
        // Letters are read up to the first non-letter, so "AB12" gives 1×26+2 = 28. Checking
        // kLastColumn after each letter stops a long run of letters from overflowing.
        int col = 0;
        for (QChar c : ref) {
            const char16_t u = c.toUpper().unicode();
            if (u < u'A' || u > u'Z')
                break;
            col = col * 26 + (u - u'A' + 1);
            if (col > kLastColumn)
                corrupt(path_);
        }
        if (col == 0)
            corrupt(path_);
        return col;
    }

    void readSheet(const QString& name)
    {
        int rowNumber = 0;
        std::map<int, QString> cells;
        bool inRow = false;
        // A row's cells arrive as separate elements, so it is handed on only when the next row
        // starts or the sheet ends.
        const auto flush = [&] {
            if (inRow)
                out_.addRow(rowNumber, cells);
            inRow = false;
            cells.clear();
        };
        parse(name, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"row") {
                flush();
                const auto r = xml.attributes().value(QLatin1String("r"));
                bool ok = true;
                // A row without r is one past the previous row; a non-numeric r or one outside 1
                // to kLastRow marks the file damaged.
                rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt(&ok);
                if (!ok || rowNumber < 1 || rowNumber > kLastRow)
                    corrupt(path_);
                inRow = true;
                // Once the collector is done, returning false stops parsing the rest of the sheet.
                return !out_.done();
            }
            if (xml.name() == u"c") {
                const auto attrs = xml.attributes();
                // A cell without r takes the column after the last non-empty cell stored in this
                // row, or 1 if there is none.
                const int column = attrs.hasAttribute(QLatin1String("r")) ? columnOf(attrs.value(QLatin1String("r")))
                                                            : (cells.empty() ? 1 : cells.rbegin()->first + 1);
                if (column > kLastColumn)
                    corrupt(path_);
                const QString type = attrs.value(QLatin1String("t")).toString();
                const int style = attrs.value(QLatin1String("s")).toInt();
                const QString text = cellText(xml, type, style);
                // Empty texts are not stored; keep fills them in as gaps.
                if (column > 0 && !text.isEmpty())
                    cells[column] = text;
            }
            return !out_.done();
        });
        // The last row is handed on here, then finish adds any rows still owed up to keyFrom_.
        flush();
        out_.finish();
    }

    // Reads the cell element to its end and gives the text of its value.
    QString cellText(QXmlStreamReader& xml, const QString& type, int style)
    {
        // The value comes from v and inline text from is. Any other child, such as a formula, is
        // skipped, so formula cells show their stored result.
        QString value;
        QString inlineText;
        bool isInline = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.name() == u"is") {
                    isInline = true;
                    inlineText = richText(xml);
                } else
                    xml.skipCurrentElement();   // formulas and extensions
            } else if (token == QXmlStreamReader::EndElement && xml.name() == u"c") {
                break;
            }
        }
        // Inline strings return their text even when it is empty.
        if (isInline || type == u"inlineStr")
            return inlineText;
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            // A shared-string index that is not a number or is out of range marks damage.
            if (!ok || index < 0 || index >= strings_.size())
                corrupt(path_);
            return strings_[index];
        }
        // Formula strings and error values keep their text, such as "#DIV/0!".
        if (type == u"str" || type == u"e")
            return value;
        if (type == u"b")
            return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == u"d") {
            // ISO dates show as dd/MM/yyyy, adding the time only when it is not midnight; a text
            // that does not parse stays as written.
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            return dt.isValid() ? dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                       : QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                : value;
        }
        if (value.isEmpty())
            return {};
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Every other cell must hold a number; one that does not marks damage.
        if (!ok)
            corrupt(path_);
        // A value no date can show reads as the number it holds.
        if (!std::isfinite(d))
            return value;
        // A style index out of range, as in a file without styles, gives no date style.
        const DateStyle ds = style >= 0 && style < styles_.size() ? styles_[style] : DateStyle::None;
        // Negative serials and those from kLastDateSerial on stay numbers even in a date format.
        // Any other serial in a date style becomes date text, while in General "45000" stays
        // "45000".
        if (ds == DateStyle::None || d < 0 || d >= kLastDateSerial)
            return numberText(d);
        return dateText(d, ds, date1904_);
    }

    QString path_;
    Collector& out_;
    zip_t* archive_ = nullptr;
    QStringList strings_;
    QList<DateStyle> styles_;
    bool date1904_ = false;
};

// ---- .xls --------------------------------------------------------------------

void readXls(const QString& path, Collector& out)
{
    const void* handle = nullptr;
    // The guard closes the handle on every way out, including the throws below.
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    std::unique_ptr<const void, int (*)(const void*)> guard(handle, &freexl_close);
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND)
            notFound(path);
        if (opened == FREEXL_INVALID_CFBF_HEADER)
            notSpreadsheet(path);
        corrupt(path);
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        passwordProtected(path);
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        corrupt(path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // Only the worksheet at index 0 is read, and its dimensions bound both loops.
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        corrupt(path);
    // FreeXL counts rows from 0, and each is handed on as a 1-based number; the loop stops once
    // the collector is done.
    for (unsigned int r = 0; r < rows && !out.done(); ++r) {
        std::map<int, QString> cells;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            // Any cell that cannot be read marks the file damaged.
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                corrupt(path);
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = numberText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            // Times keep the text the library gives.
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                const QString raw = QString::fromUtf8(v.value.text_value);
                // Dates arrive as yyyy-MM-dd and date-times as yyyy-MM-dd HH:mm:ss. They show as
                // dd/MM/yyyy, with the time dropped at midnight, and a text that does not parse
                // stays as it came.
                const QDateTime dt = QDateTime::fromString(raw, v.type == FREEXL_CELL_DATE
                                                                    ? QStringLiteral("yyyy-MM-dd")
                                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                text = !dt.isValid() ? raw
                       : dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                                  : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                break;
            }
            // Empty cells and any other types give no text.
            default:
                break;
            }
            if (!text.isEmpty())
                cells[c + 1] = text;
        }
        // Every row is handed on, even one with no cells, and the collector then ends the data
        // there at the key check.
        out.addRow(int(r + 1), cells);
    }
    out.finish();
}

// An Office file saved with a password is an OLE container holding an
// "EncryptedPackage" stream, whatever its name says.
bool isEncryptedPackage(QFile& file)
{
    // The stream name is built as UTF-16LE, each character followed by a zero byte, as OLE
    // directory entries store names; the literal's terminating zero ends the loop.
    static const QByteArray marker = [] {
        QByteArray m;
        for (char c : QByteArrayLiteral("EncryptedPackage")) {
            if (c == 0)
                break;
            m.append(c).append('\0');
        }
        return m;
    }();
    file.seek(0);
    // The whole file is read into memory and searched for the name anywhere in it.
    return file.readAll().contains(marker);
}

} // namespace

// `name` appears only in messages. The sink is kept in a named variable because Collector holds
// only a reference to it.
QList<QStringList> readXlsxBytes(const QByteArray& bytes, const QString& name, int firstDataRow, int keyColumn,
                                 int columnCount)
{
    Kept kept;
    const RowSink sink = kept.sink();
    Collector out(SheetRequest{name, firstDataRow, keyColumn, columnCount}, sink);
    XlsxReader(name, out).read(bytes);
    return kept.take();
}

QList<QStringList> readSheetFile(const QString& path, int firstDataRow, int keyColumn, int columnCount)
{
    Kept kept;
    // The temporary from kept.sink() lives until this call returns, which covers the Collector
    // made inside it.
    readSheetFile(SheetRequest{path, firstDataRow, keyColumn, columnCount}, kept.sink());
    return kept.take();
}

void readSheetFile(const SheetRequest& request, const RowSink& sink)
{
    const QString& path = request.path;
    // Bad arguments throw std::invalid_argument, not a user message.
    if (request.firstDataRow < 1 || request.keyColumn < 1)
        throw std::invalid_argument("readSheet: rows and columns count from 1");
    const QFileInfo info(path);
    if (!info.exists())
        notFound(path);
    QFile file(path);
    // A folder, or a file that will not open, gives the unreadable message.
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        unreadable(path);
    // The first eight bytes choose the reader whatever the extension says: a zip local header
    // means .xlsx, and the OLE signature means .xls or a password-saved Office file.
    const QByteArray magic = file.read(8);
    Collector out(request, sink);
    if (magic.startsWith("PK\x03\x04")) {
        // The file is closed before libzip opens it again by path.
        file.close();
        XlsxReader(path, out).read();
    } else if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
        // A password-saved .xlsx is an OLE container, so it is caught here before FreeXL sees it.
        if (isEncryptedPackage(file))
            passwordProtected(path);
        file.close();
        readXls(path, out);
    } else if (magic.isEmpty() && info.size() == 0) {
        corrupt(path);
    } else {
        notSpreadsheet(path);
    }
}

} // namespace welfare::sheet::parse
