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

namespace welfare::sheet::frames {

inline constexpr char kMark[4] = {'W', 'S', 'R', '1'};

QByteArray header();
void appendRow(QByteArray& out, const QStringList& row);
void appendError(QByteArray& out, const QString& message);
void appendEnd(QByteArray& out);

enum class Decoded { Rows, Error, Malformed };

// Decodes a whole output. Rows when it ends with 'Z' after rows only;
// Error with the reader's message; Malformed for anything else (cut short,
// bad lengths, unknown tags, bytes after the end), leaving rows empty.
Decoded decode(const QByteArray& bytes, QList<QStringList>& rows, QString& message);

} // namespace welfare::sheet::frames
