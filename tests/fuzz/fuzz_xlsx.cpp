// libFuzzer target: the .xlsx parser on arbitrary bytes. Any outcome but a
// list of rows or the reader's own refusal is a fault.
#include "sheet/SheetParse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace welfare::sheet;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte picks the first row and whether the width is fixed,
    // so that both ways of sizing rows are explored.
    const int first = size > 0 ? 1 + data[0] % 4 : 1;
    const int columns = size > 0 && (data[0] & 0x80) ? 12 : 0;
    try {
        const QList<QStringList> rows = parse::readXlsxBytes(bytes, QStringLiteral("fuzz.xlsx"), first, 1, columns);
        for (const QStringList& row : rows)
            if (columns > 0 && row.size() != columns)
                __builtin_trap();
    } catch (const SheetReadError&) {
    }
    return 0;
}
