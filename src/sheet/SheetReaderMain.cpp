// welfare-sheet-reader PATH FIRST_ROW KEY_COLUMN COLUMN_COUNT
// Parses one spreadsheet and writes its rows to standard output in the
// framed form of SheetFrames.h. Run by readSheet as a child process, under
// a memory and a time limit, so that a file that crashes a parser ends only
// this process.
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: welfare-sheet-reader PATH FIRST_ROW KEY_COLUMN COLUMN_COUNT\n");
        return 2;
    }
    using namespace welfare::sheet;
    QByteArray out = frames::header();
    try {
        const QList<QStringList> rows =
            parse::readSheetFile(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
        constexpr qsizetype kChunk = 1 << 20;
        out.reserve(kChunk * 2);
        for (const QStringList& row : rows) {
            frames::appendRow(out, row);
            if (out.size() >= kChunk) {
                if (!writeAll(out))
                    return 1;
                out.clear();
            }
        }
        frames::appendEnd(out);
    } catch (const SheetReadError& e) {
        frames::appendError(out, e.message());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return writeAll(out) ? 0 : 1;
}
