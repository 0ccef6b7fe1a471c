#include "sheet/SheetFrames.h"
#include "sheet/SheetReader.h"

#include <QFileInfo>

#include <cstring>

namespace welfare::sheet::frames {

namespace {

// A row wider than the widest sheet is not a row the reader wrote.
constexpr quint32 kMaxCells = 16384;

void appendLength(QByteArray& out, quint32 n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }

void appendText(QByteArray& out, const QString& text)
{
    appendLength(out, quint32(text.size()));
    out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : p_(bytes.constData()), end_(p_ + bytes.size()) {}
    bool atEnd() const { return p_ == end_; }
    bool tag(char& t)
    {
        if (p_ == end_)
            return false;
        t = *p_++;
        return true;
    }
    bool length(quint32& n)
    {
        if (end_ - p_ < qsizetype(sizeof n))
            return false;
        std::memcpy(&n, p_, sizeof n);
        p_ += sizeof n;
        return true;
    }
    bool text(QString& s)
    {
        quint32 n = 0;
        if (!length(n) || quint64(end_ - p_) / sizeof(QChar) < n)
            return false;
        s = QString(qsizetype(n), Qt::Uninitialized);
        std::memcpy(s.data(), p_, std::size_t(n) * sizeof(QChar));
        p_ += std::size_t(n) * sizeof(QChar);
        return true;
    }
    bool skip(const char* bytes, qsizetype n)
    {
        if (end_ - p_ < n || std::memcmp(p_, bytes, std::size_t(n)) != 0)
            return false;
        p_ += n;
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

} // namespace

QByteArray header() { return QByteArray(kMark, sizeof kMark); }

void appendRow(QByteArray& out, const QStringList& row)
{
    out.append('R');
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

Decoded decode(const QByteArray& bytes, QList<QStringList>& rows, QString& message)
{
    rows.clear();
    message.clear();
    Cursor in(bytes);
    const auto malformed = [&] {
        rows.clear();
        return Decoded::Malformed;
    };
    if (!in.skip(kMark, sizeof kMark))
        return malformed();
    char tag = 0;
    while (in.tag(tag)) {
        if (tag == 'R') {
            quint32 cells = 0;
            if (!in.length(cells) || cells > kMaxCells)
                return malformed();
            QStringList row;
            row.reserve(cells);
            for (quint32 i = 0; i < cells; ++i) {
                QString cell;
                if (!in.text(cell))
                    return malformed();
                row.append(std::move(cell));
            }
            rows.append(std::move(row));
        } else if (tag == 'E') {
            QString text;
            if (!in.text(text) || !in.atEnd())
                return malformed();
            rows.clear();
            message = text;
            return Decoded::Error;
        } else if (tag == 'Z') {
            return in.atEnd() ? Decoded::Rows : malformed();
        } else {
            return malformed();
        }
    }
    return malformed();
}

} // namespace welfare::sheet::frames

namespace welfare::sheet {

QString damagedFileMessage(const QString& path)
{
    return QStringLiteral("ไฟล์ %1 เสียหายหรือไม่สมบูรณ์ ไม่สามารถอ่านข้อมูลได้").arg(QFileInfo(path).fileName());
}

} // namespace welfare::sheet
