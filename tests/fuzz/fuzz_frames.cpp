// libFuzzer target: decoding the reader program's output, which the
// program trusts no more than the file it read.
#include "sheet/SheetFrames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace welfare::sheet;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QStringList> rows;
    QString message;
    const frames::Decoded result = frames::decode(bytes, rows, message);
    if (result != frames::Decoded::Rows && !rows.isEmpty())
        __builtin_trap();
    // What decodes as rows encodes back to the same bytes.
    if (result == frames::Decoded::Rows) {
        QByteArray again = frames::header();
        for (const QStringList& row : rows)
            frames::appendRow(again, row);
        frames::appendEnd(again);
        if (again != bytes)
            __builtin_trap();
    }
    return 0;
}
