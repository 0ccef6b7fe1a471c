/*
 * Turns a typed citizen ID into bare digits, computes its check digit, and reports in the clerk's
 * words why an entry cannot be stored.
 */
#include "common/CitizenId.h"

namespace welfare {

QString CitizenIdDigits(const QString &typed)
{
    QString digits;
    digits.reserve(typed.size());
    // Only dashes and blanks are dropped; letters stay, so the later length or digit check rejects
    // them.
    for (const QChar c : typed)
        if (c != QLatin1Char('-') && !c.isSpace())
            digits += c;
    return digits;
}

namespace {
bool allAsciiDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

int CitizenIdCheckDigit(const QString &digits)
{
    // Weights 13 down to 2 over the first twelve digits.
    int sum = 0;
    for (int i = 0; i < kCitizenIdDigits - 1 && i < digits.size(); ++i)
        sum += (digits.at(i).unicode() - '0') * (kCitizenIdDigits - i);
    // For example, take 1 followed by eleven zeros: the sum is 13, 13 % 11 = 2 and 11 − 2 = 9, so
    // the check digit is 9. A remainder of 0 gives 11, which % 10 turns into 1.
    return (11 - sum % 11) % 10;
}

bool CitizenIdValid(const QString &digits)
{
    if (digits.size() != kCitizenIdDigits || !allAsciiDigits(digits))
        return false;
    return digits.at(kCitizenIdDigits - 1).unicode() - '0' == CitizenIdCheckDigit(digits);
}

QString CitizenIdProblem(const QString &typed)
{
    const QString digits = CitizenIdDigits(typed);
    if (digits.size() != kCitizenIdDigits || !allAsciiDigits(digits))
        return QStringLiteral("รหัสประจำตัวประชาชนต้องเป็นตัวเลข 13 หลัก กรุณาตรวจสอบ");
    if (!CitizenIdValid(digits))
        return QStringLiteral("รหัสประจำตัวประชาชนไม่ถูกต้อง หลักสุดท้ายไม่ตรงกับเลขตรวจสอบ กรุณาตรวจสอบ");
    return {};
}

} // namespace welfare
