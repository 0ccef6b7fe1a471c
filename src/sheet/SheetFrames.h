#pragma once
// How the reader program hands rows back over its standard output: a
// four-byte mark, then records, each a tag byte and fields of a 32-bit
// length and that many UTF-16 code units, all in this machine's byte order
// (both ends are the same build on the same machine):
//   'R' cell count, then each cell        a row
//   'E' message                           the file cannot be read, with the reason
//   'Z'                                   the end of a complete read
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace welfare::sheet::frames {

inline constexpr char kMark[4] = {'W', 'S', 'R', '1'};

QByteArray header();
void appendRow(QByteArray& out, const QStringList& row);
void appendError(QByteArray& out, const QString& message);
void appendEnd(QByteArray& out);

enum class Decoded { Rows, Error, Malformed };

// Decodes the output as it arrives, holding only a record not yet complete.
class Decoder {
public:
    enum class State { Reading, Rows, Error, Malformed };

    // Takes the next bytes; each complete row goes to `row` at once (moved
    // out: the callee may keep it). `row` answers false to stop: the state
    // stays Reading and the rest of the bytes is not looked at.
    template <typename RowFn>
    State feed(const char* data, qsizetype size, RowFn&& row)
    {
        return feedWith(data, size, [&](QStringList& r) { return row(r); });
    }
    // The output ended: a read that never reached 'Z' or 'E' is Malformed.
    State finish();
    State state() const { return state_; }
    QString message() const { return message_; }
    // Bytes held for a record not complete yet.
    qsizetype pending() const { return buffer_.size() - pos_; }

private:
    State feedWith(const char* data, qsizetype size, const std::function<bool(QStringList&)>& row);

    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool marked_ = false;
    State state_ = State::Reading;
    QString message_;
};

// Decodes a whole output. Rows when it ends with 'Z' after rows only;
// Error with the reader's message; Malformed for anything else (cut short,
// bad lengths, unknown tags, bytes after the end), leaving rows empty.
Decoded decode(const QByteArray& bytes, QList<QStringList>& rows, QString& message);

} // namespace welfare::sheet::frames
