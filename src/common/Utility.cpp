/*
 * Words baht amounts in Thai, names months, cleans typed or imported text and finds the
 * workstation's address. BahtText rounds to satang and words any count of millions before the
 * rest. It hands each part below ten million to groupText, which names each nonzero place down to
 * hundreds and leaves tens and units to tensWord.
 */
#include "common/Utility.h"
#include "common/Money.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <QTextBoundaryFinder>

#include <cmath>
#include <cstring>
#include <algorithm>

namespace welfare {

namespace {

// Index 0 is empty, so a zero digit adds no word wherever it stands.
const char16_t *const kDigitWords[10] = {u"", u"หนึ่ง", u"สอง", u"สาม", u"สี่",
                                         u"ห้า", u"หก", u"เจ็ด", u"แปด", u"เก้า"};
const char16_t *const kPowerWords[7] = {u"", u"สิบ", u"ร้อย", u"พัน", u"หมื่น", u"แสน", u"ล้าน"};

QString digitWord(long long d) { return QString::fromUtf16(kDigitWords[d]); }
QString powerWord(int n) { return QString::fromUtf16(kPowerWords[n]); }

// Ten is the tens word alone, twenty takes its own prefix, and thirty to ninety put the digit word
// first.
QString tensWord(long long t)
{
    if (t == 0)
        return {};
    if (t == 1)
        return powerWord(1);
    if (t == 2)
        return QStringLiteral("ยี่") + powerWord(1);
    return digitWord(t) + powerWord(1);
}

// A whole number below ten million (or, for the millions part of a larger
// amount, the count of millions).
QString groupText(long long g)
{
    QString out;
    // Each nonzero place from 10^6 down to 10^2 gives its digit word and place word; zero places
    // give nothing, so 2105 words as two-thousand, one-hundred, then five.
    for (int n = 6; n >= 2; --n) {
        const long long p = static_cast<long long>(PowerOf(10, n));
        long long d = g / p;
        if (d > 0) {
            // Counts of millions above nine are worded as a group of their own.
            out += (d > 9 ? groupText(d) : digitWord(d)) + powerWord(n);
            g -= d * p;
        }
    }
    const long long t = g / 10;
    out += tensWord(t);
    g -= 10 * t;
    // A unit one after nonzero tens takes "เอ็ด" (21 ends this way), while 1 alone takes the plain
    // digit word.
    if (g == 1 && t > 0)
        out += QStringLiteral("เอ็ด");
    else
        out += digitWord(g);
    return out;
}

} // namespace

double PowerOf(int base, int exponent)
{
    double r = 1;
    for (int i = 0; i < exponent; ++i)
        r *= base;
    return r;
}

QString BahtText(double amount)
{
    if (!std::isfinite(amount))
        return {};
    if (std::fabs(amount) >= kAmountLimit)   // past the wording's words and exact satang
        return {};
    if (amount < 0)
        return QStringLiteral("ลบ") + BahtText(-amount);

    // Whole satang first, so 1,234.999 reads as 1,235 baht and 0.999 as one
    // baht rather than "one hundred satang"; an exact half satang goes to
    // the even neighbour (0.125 reads twelve satang, 0.375 thirty-eight).
    const long long cents = std::llrint(amount * 100.0);   // default rounding: ties to even
    long long whole = cents / 100;
    const long long satang = cents % 100;

    QString text;
    // From ten million up, the count of millions is worded as its own group before the millions
    // word: 12,345,678 words 12, then the millions word, then 345,678.
    if (whole >= 10000000) {
        const long long m = whole / 1000000;
        text += groupText(m) + powerWord(6);
        whole -= m * 1000000;
    }
    text += groupText(whole) + QStringLiteral("บาท");

    QString satangText;
    if (satang > 0) {
        const long long ts = satang / 10;
        satangText += tensWord(ts);
        const long long us = satang - 10 * ts;
        if (us == 1)
            satangText += satangText.isEmpty() ? QStringLiteral("หนึ่ง") : QStringLiteral("เอ็ด");
        else
            satangText += digitWord(us);
        satangText += QStringLiteral("สตางค์");
    }
    return text + (satangText.isEmpty() ? QStringLiteral("ถ้วน") : satangText);
}

QString ThaiMonthName(int month)
{
    static const char16_t *const names[12] = {
        u"มกราคม", u"กุมภาพันธ์", u"มีนาคม", u"เมษายน", u"พฤษภาคม", u"มิถุนายน",
        u"กรกฎาคม", u"สิงหาคม", u"กันยายน", u"ตุลาคม", u"พฤศจิกายน", u"ธันวาคม"};
    if (month < 1 || month > 12)
        return QStringLiteral("ไม่พบเดือนที่ต้องการ");
    return QString::fromUtf16(names[month - 1]);
}

QString StripCommas(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(','));
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString TrimLeftSpaces(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString TrimRightSpaces(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString TrimSpaces(const QString &text) { return TrimLeftSpaces(TrimRightSpaces(text)); }

QString RightChars(const QString &text, int n)
{
    if (n <= 0)
        return {};
    return text.size() <= n ? text : text.right(n);
}

QString ZeroPad(long long number, int width)
{
    // The number is prefixed with width zeros and the rightmost width characters are kept, so a
    // longer number keeps only its last digits: ZeroPad(12345, 3) gives "345".
    return RightChars(QString(width, QLatin1Char('0')) + QString::number(number), width);
}

QString WorkstationIp()
{
    char name[256] = {};
    // One byte is held back so the zeroed buffer still ends in NUL if the name fills the rest.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *res = nullptr;
    // Only the first IPv4 result is used; a name that does not resolve gives empty text.
    if (getaddrinfo(name, nullptr, &hints, &res) != 0 || !res)
        return {};
    QString out;
    char buf[INET_ADDRSTRLEN] = {};
    const auto *sin = reinterpret_cast<const sockaddr_in *>(res->ai_addr);
    if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf))
        out = QString::fromLatin1(buf);
    freeaddrinfo(res);
    return out;
}

QString NormaliseDate(const QString &text)
{
    if (TrimSpaces(text).isEmpty())
        return {};
    // Day and month are each trimmed, given a leading 0 and cut to their last two characters: "
    // 5/3/2566" gives "05/03/2566".
    auto twoDigits = [](const QString &part) { return RightChars(QStringLiteral("0") + TrimSpaces(part), 2); };
    const qsizetype p = text.indexOf(QLatin1Char('/'));
    // Without any "/" the day is empty and the rest is the text itself.
    const QString day = p < 0 ? QString() : text.left(p);
    const QString rest = (p < 0 ? text : text.mid(p + 1)).left(10);
    const qsizetype q = rest.indexOf(QLatin1Char('/'));
    const QString month = q < 0 ? QString() : rest.left(q);
    const QString year = (q < 0 ? rest : rest.mid(q + 1)).left(10);
    return twoDigits(day) + QLatin1Char('/') + twoDigits(month) + QLatin1Char('/') + year;
}

QString StripControlCharacters(const QString &text)
{
    const auto control = [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    };
    if (std::none_of(text.cbegin(), text.cend(), control))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!control(c))
            out += c;
    return out;
}

QString LimitCharacters(const QString &text, int limit)
{
    if (limit <= 0 || text.size() <= limit)   // UTF-16 units never count fewer than code points
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    int points = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        // Low surrogates are not counted, so a surrogate pair counts as one code point, as the
        // database counts it.
        for (qsizetype i = from; i < next; ++i)
            if (!text.at(i).isLowSurrogate())
                ++points;
        // A cluster that would pass the limit is left out whole: with one point of room left, a
        // consonant carrying a vowel mark (two points) is dropped, not split.
        if (points > limit)
            break;
        cut = next;
        from = next;
    }
    return text.left(cut);
}

} // namespace welfare
