// libFuzzer target: decoding the reader program's output, which the
// program trusts no more than the file it read.
#include "sheet/SheetFrames.h"

#include <algorithm>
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
    // The same bytes arriving in small pieces, as a pipe hands them over,
    // decode to the same rows and outcome.
    frames::Decoder decoder;
    QList<QStringList> pieces;
    for (qsizetype at = 0, step = 1; at < bytes.size(); at += step, step = step % 7 + 1)
        decoder.feed(bytes.constData() + at, std::min(step, bytes.size() - at), [&](QStringList& row) {
            pieces.append(row);
            return true;
        });
    const frames::Decoder::State state = decoder.finish();
    const bool same = result == frames::Decoded::Rows    ? state == frames::Decoder::State::Rows && pieces == rows
                      : result == frames::Decoded::Error ? state == frames::Decoder::State::Error
                                                               && decoder.message() == message
                                                         : state == frames::Decoder::State::Malformed;
    if (!same)
        __builtin_trap();
    return 0;
}
