// welfare-sheet-reader PATH FIRST_ROW KEY_COLUMN COLUMN_COUNT [KEY_FROM_ROW]
// Parses one spreadsheet and writes its rows to standard output in the
// framed form of SheetFrames.h, a chunk at a time as they are parsed, so
// that neither end holds the whole sheet. Run by streamSheet as a child
// process, under a memory and a time limit, so that a file that crashes a
// parser ends only this process.
#include "sheet/SheetFrames.h"
#include "sheet/SheetParse.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

bool writeAll(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, std::size_t(left));
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

struct WriteFailed {};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) {
        std::fprintf(stderr, "usage: welfare-sheet-reader PATH FIRST_ROW KEY_COLUMN COLUMN_COUNT [KEY_FROM_ROW]\n");
        return 2;
    }
    using namespace welfare::sheet;
    QByteArray out = frames::header();
    constexpr qsizetype kChunk = 1 << 16;
    out.reserve(kChunk * 2);
    bool written = true;
    try {
        const SheetRequest request{args[1], args[2].toInt(), args[3].toInt(), args[4].toInt(),
                                   args.value(5).toInt()};
        parse::readSheetFile(request, [&](QStringList& row) {
            frames::appendRow(out, row);
            if (out.size() >= kChunk) {
                if (!writeAll(out))
                    throw WriteFailed();
                out.clear();
            }
        });
        frames::appendEnd(out);
    } catch (const WriteFailed&) {
        written = false;   // the parent stopped reading
    } catch (const SheetReadError& e) {
        frames::appendError(out, e.message());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return written && writeAll(out) ? 0 : 1;
}
