/*
 * Formats, reads and compares baht amounts on whole satang. ToSatang rounds the double times 100
 * with llround, and FormatAmount and the comparison helpers all work on that count. ReadAmount
 * checks typed text one character at a time and rounds its result the same way, and ParseAmount
 * keeps only its value.
 */
#include "common/Money.h"
#include "common/Utility.h"

#include <cmath>

namespace welfare {

QString FormatAmount(double amount)
{
    const long long cents = ToSatang(amount);
    const bool negative = cents < 0;
    // The sign is written apart from the digits because -0.5 has a whole part of 0 and would
    // otherwise lose it: -50 satang gives "-0.50".
    const long long abs = negative ? -cents : cents;
    QString whole = QString::number(abs / 100);
    // A comma goes in every three digits from the right, never at the front: "1234567" gets one at
    // position 4, then at 1, giving "1,234,567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.')
           + ZeroPad(abs % 100, 2);
}

AmountReading ReadAmount(const QString &text)
{
    AmountReading r;
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative)
        ++i;
    QString digits;
    bool point = false;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            digits += c;
            anyDigit = true;
        } else if (c == u',' && !point) {
            continue;
        } else if (c == u'.' && !point) {
            point = true;
            digits += c;
        } else {
            r.message = QStringLiteral("กรุณาใส่จำนวนเงินเป็นตัวเลขให้ถูกต้อง");
            return r;
        }
    }
    if (!anyDigit) {
        if (t.isEmpty()) {
            r.value = 0.0;
            return r;
        }
        r.message = QStringLiteral("กรุณาใส่จำนวนเงินเป็นตัวเลขให้ถูกต้อง");
        return r;
    }
    const double v = digits.toDouble();
    if (!std::isfinite(v) || v >= kAmountLimit) {
        r.message = QStringLiteral("จำนวนเงินเกินกว่าที่ระบบรับได้ กรุณาตรวจสอบจำนวนเงินอีกครั้ง");
        return r;
    }
    const double rounded = double(std::llround(v * 100.0)) / 100.0;
    // A minus on an amount that rounds to zero is dropped, so "-0.001" reads as 0 rather than -0.
    r.value = negative && rounded != 0 ? -rounded : rounded;
    return r;
}

std::optional<double> ParseAmount(const QString &text) { return ReadAmount(text).value; }

QString ReceiptTooLargeMessage()
{
    return QStringLiteral("จำนวนเงินในใบเสร็จตั้งแต่ 100,000,000 บาทขึ้นไป น่าจะพิมพ์ผิด กรุณาตรวจสอบจำนวนเงินอีกครั้ง");
}

long long ToSatang(double amount) { return std::llround(amount * 100.0); }
bool SameAmount(double a, double b) { return ToSatang(a) == ToSatang(b); }
bool IsZeroAmount(double a) { return ToSatang(a) == 0; }
bool AmountBelow(double a, double b) { return ToSatang(a) < ToSatang(b); }

} // namespace welfare
