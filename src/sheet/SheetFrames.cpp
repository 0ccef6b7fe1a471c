/*
 * Writes rows, an error or an end mark as tagged records after a fixed mark, and reads them back
 * as the bytes arrive. The append functions only add bytes to a caller's buffer, so a writer calls
 * header once and then appendRow any number of times, ending with appendEnd or appendError.
 * Decoder keeps the unread bytes in buffer_, the offset already consumed in pos_, and whether the
 * mark has been checked in marked_. Its state leaves Reading only once, for Rows, Error or
 * Malformed, and then stays there. decode feeds a whole output at once and then calls finish.
 */
#include "sheet/SheetFrames.h"
#include "sheet/SheetReader.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace welfare::sheet::frames {

namespace {

// A row wider than the widest sheet is not a row the reader wrote.
constexpr quint32 kMaxCells = 16384;

// The length goes out as the raw four bytes of the value in this machine's byte order, the same
// bytes takeLength copies back.
void appendLength(QByteArray& out, quint32 n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }

void appendText(QByteArray& out, const QString& text)
{
    // The length counts UTF-16 code units, not bytes; the data after it is twice that many bytes,
    // copied straight from the string's storage.
    appendLength(out, quint32(text.size()));
    out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

// Reads a 32-bit length at p, moving p past it; false when not all there.
bool takeLength(const char*& p, const char* end, quint32& n)
{
    if (end - p < qsizetype(sizeof n))
        return false;
    std::memcpy(&n, p, sizeof n);
    p += sizeof n;
    return true;
}

// Moves p past a text; false when not all there.
bool skipText(const char*& p, const char* end)
{
    quint32 n = 0;
    // Dividing the bytes left by two before comparing keeps a huge n from overflowing; p has
    // already moved past the length on failure, so callers walk a copy.
    if (!takeLength(p, end, n) || quint64(end - p) / sizeof(QChar) < n)
        return false;
    p += std::size_t(n) * sizeof(QChar);
    return true;
}

// A text known to be complete.
QString takeText(const char*& p)
{
    quint32 n = 0;
    // Only called after skipText has walked the same bytes, so no bounds are checked here.
    std::memcpy(&n, p, sizeof n);
    p += sizeof n;
    QString s(qsizetype(n), Qt::Uninitialized);
    std::memcpy(s.data(), p, std::size_t(n) * sizeof(QChar));
    p += std::size_t(n) * sizeof(QChar);
    return s;
}

} // namespace

QByteArray header() { return QByteArray(kMark, sizeof kMark); }

void appendRow(QByteArray& out, const QStringList& row)
{
    out.append('R');
    // A row record is 'R', the cell count, then each cell as length and code units; an empty row
    // is 'R' and a zero count.
    appendLength(out, quint32(row.size()));
    for (const QString& cell : row)
        appendText(out, cell);
}

void appendError(QByteArray& out, const QString& message)
{
    out.append('E');
    appendText(out, message);
}

void appendEnd(QByteArray& out) { out.append('Z'); }

Decoder::State Decoder::feedWith(const char* data, qsizetype size, const std::function<bool(QStringList&)>& row)
{
    // Rows, Error and Malformed are final. More non-empty input turns Rows or Error into
    // Malformed, and an empty call leaves the state as it is.
    if (state_ != State::Reading) {
        if (size > 0)   // nothing may follow the end or an error
            state_ = State::Malformed;
        return state_;
    }
    // Drop what was read once it is the larger part, so that what is held
    // stays about one chunk and one record.
    if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_.append(data, size);
    const char* const begin = buffer_.constData();
    const char* const end = begin + buffer_.size();
    const char* p = begin + pos_;
    const auto malformed = [&] {
        buffer_.clear();
        pos_ = 0;
        state_ = State::Malformed;
        return state_;
    };
    if (!marked_) {
        // The mark may arrive split. With only two bytes so far, those two are compared with the
        // mark's first two and the decoder waits for the rest, while a mismatch is Malformed at
        // once.
        const qsizetype have = std::min<qsizetype>(end - p, sizeof kMark);
        if (std::memcmp(p, kMark, std::size_t(have)) != 0)
            return malformed();
        if (have < qsizetype(sizeof kMark))
            return state_;
        p += sizeof kMark;
        marked_ = true;
    }
    while (p < end) {
        const char tag = *p;
        const char* q = p + 1;
        if (tag == 'R') {
            quint32 cells = 0;
            // A record not yet all here leaves p on its tag, so the next feed reads it again from
            // the start.
            if (!takeLength(q, end, cells))
                break;
            // An impossible count is damage rather than something to wait for, so a bad length
            // cannot make the decoder hold bytes forever.
            if (cells > kMaxCells)
                return malformed();
            // Walk the lengths first: a row is decoded once, when all of it is here.
            const char* s = q;
            bool complete = true;
            for (quint32 i = 0; i < cells && complete; ++i)
                complete = skipText(s, end);
            if (!complete)
                break;
            QStringList r;
            r.reserve(cells);
            for (quint32 i = 0; i < cells; ++i)
                r.append(takeText(q));
            p = q;
            // pos_ moves past the row before the callback, so a row refused by `row` is not handed
            // again; the next feed resumes after it.
            pos_ = p - begin;
            if (!row(r))
                return state_;
        } else if (tag == 'E') {
            const char* s = q;
            if (!skipText(s, end))
                break;
            // The error record must be the last byte fed; anything after it in the buffer is
            // Malformed.
            if (s != end)
                return malformed();
            message_ = takeText(q);
            buffer_.clear();
            pos_ = 0;
            state_ = State::Error;
            return state_;
        } else if (tag == 'Z') {
            // The end mark must likewise close the buffer.
            if (q != end)
                return malformed();
            buffer_.clear();
            pos_ = 0;
            state_ = State::Rows;
            return state_;
        } else {
            return malformed();
        }
    }
    // An incomplete record stays in buffer_ from p onward for the next feed.
    pos_ = p - begin;
    return state_;
}

Decoder::State Decoder::finish()
{
    // Output that stopped while still Reading, for example in the middle of a row, becomes
    // Malformed.
    if (state_ == State::Reading) {
        buffer_.clear();
        pos_ = 0;
        state_ = State::Malformed;
    }
    return state_;
}

Decoded decode(const QByteArray& bytes, QList<QStringList>& rows, QString& message)
{
    // Both outputs are cleared first, and on Error or Malformed the rows gathered so far are
    // dropped again, so rows come back only from a complete read.
    rows.clear();
    message.clear();
    Decoder decoder;
    decoder.feed(bytes.constData(), bytes.size(), [&](QStringList& row) {
        rows.append(std::move(row));
        return true;
    });
    switch (decoder.finish()) {
    case Decoder::State::Rows:
        return Decoded::Rows;
    case Decoder::State::Error:
        rows.clear();
        message = decoder.message();
        return Decoded::Error;
    default:
        rows.clear();
        return Decoded::Malformed;
    }
}

} // namespace welfare::sheet::frames

namespace welfare::sheet {

QString damagedFileMessage(const QString& path)
{
    // The message names the file only, not its folder.
    return QStringLiteral("ไฟล์ %1 เสียหายหรือไม่สมบูรณ์ ไม่สามารถอ่านข้อมูลได้").arg(QFileInfo(path).fileName());
}

} // namespace welfare::sheet
