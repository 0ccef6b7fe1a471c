#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>

namespace welfare::sheet {

// A file that cannot be read as a spreadsheet; message() is the Thai text
// for the user and names the file.
class SheetReadError : public std::runtime_error {
public:
    explicit SheetReadError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The caller stopped a read (its cancel flag was set); the reader is ended.
class SheetReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "sheet read cancelled"; }
};

// Which rows to read; rows and columns count from 1, as in the sheet.
struct SheetRequest {
    QString path;
    int firstDataRow = 1;
    int keyColumn = 1;
    int columnCount = 0;   // 0: as many cells as the row has
    // Rows before this one are taken whatever their key column holds, and
    // a missing one reads as an empty row; 0 means the first data row.
    int keyFromRow = 0;
};

// The cell texts of the first worksheet of an .xlsx or .xls file, row by
// row from `firstDataRow` until the cell in `keyColumn` reads empty (rows
// and columns count from 1, as in the sheet). Each row has `columnCount`
// cells, or as many as the widest row read when 0. Numbers read as their
// value ("3100500123456", "3456789.5"), booleans as TRUE/FALSE, dates as
// dd/MM/yyyy. The file's format is told by its content, not its name.
// Throws SheetReadError and returns nothing for an unreadable, truncated,
// password-protected or non-spreadsheet file.
//
// The file is parsed by the reader program (welfare-sheet-reader) in a
// child process under the limits below; a crash, a limit reached or any
// other bad end of the child reads as a damaged file, and the caller gets
// no rows.
QList<QStringList> readSheet(const QString& path, int firstDataRow, int keyColumn, int columnCount = 0);

struct ReaderLimits {
    int seconds = 60;                          // wall-clock time for the whole read
    qint64 memoryBytes = qint64(2) << 30;      // the child's address space
    qint64 outputBytes = qint64(1) << 30;      // all the bytes the child may send
};

// The same through a given reader program and limits.
QList<QStringList> readSheetWith(const QString& program, const ReaderLimits& limits, const QString& path,
                                 int firstDataRow, int keyColumn, int columnCount = 0);

enum class StreamEnd { Complete, Stopped };

// The rows of `request` handed to `row` one by one as the reader program
// sends them, so that the caller holds only what it keeps. `row` may move
// the row out and answers false to stop early: the reader is ended and the
// answer is Stopped. Rows are not padded to the widest row (a request with
// a column count gets that many cells). Throws SheetReadError as readSheet
// does, also after rows were handed over: the caller then drops them.
// Throws SheetReadCancelled within a tenth of a second once `cancel` is
// set (from any thread), and ends the reader first. Blocks: run it off the
// window's thread.
StreamEnd streamSheet(const QString& program, const ReaderLimits& limits, const SheetRequest& request,
                      const std::function<bool(QStringList&)>& row, const std::atomic<bool>* cancel = nullptr);

// What one import may keep in memory: past either figure the read ends with
// TooManyRowsMessage.
struct KeptLimit {
    int rows = 20000;
    qint64 textBytes = qint64(64) << 20;
};
// "แฟ้ม <name> มีข้อมูลมากเกินกว่าที่นำเข้าได้ในครั้งเดียว ..." naming the row limit.
QString TooManyRowsMessage(const QString& path, int rows);

// An import's rows, read off the window's thread: each row the reader sends
// goes to `keep`, which gives the row to keep (or nothing to skip it); the
// kept rows count against `limit`; `rowsRead` hears how many rows came so
// far; `cancel` stops the read (SheetReadCancelled). Throws SheetReadError.
QList<QStringList> readKeptRows(const SheetRequest& request, const KeptLimit& limit,
                                const std::function<std::optional<QStringList>(QStringList&)>& keep,
                                const std::atomic<bool>* cancel = nullptr,
                                const std::function<void(int)>& rowsRead = {});

// The reader program: $WELFARE_SHEET_READER, else welfare-sheet-reader next
// to the running program or in its installed private folder
// (../libexec/velmora-welfare/), else the one this build made.
QString readerProgram();
// The reader where a program in `programDir` finds it, empty when it is in
// neither place.
QString readerProgramBeside(const QString &programDir);

// "The file is damaged or incomplete" naming the file.
QString damagedFileMessage(const QString& path);

} // namespace welfare::sheet
