#pragma once
// Amounts are floating-point baht as stored; every decision about "zero",
// "equal" or "used up" is made on whole satang.
#include <QString>
#include <optional>

namespace welfare {

// Thousands separators and two decimals, the "%n" format: 1234.5 → "1,234.50".
QString FormatAmount(double amount);

// Amounts the program takes, stores and words lie below ten trillion baht:
// there every satang is still exact in a double and the Thai wording has
// its words.
inline constexpr double kAmountLimit = 1e13;
// A receipt of a hundred million baht or more is a typing error.
inline constexpr double kReceiptLimit = 1e8;

// The one reading of typed or displayed amount text: digits, commas and one
// decimal point (a leading minus only for amounts the program shows),
// blanks around it ignored, empty text 0; rounded to whole satang. Anything
// else, or an amount out of range, gives no value and the Thai message.
struct AmountReading {
    std::optional<double> value;
    QString message;
};
AmountReading ReadAmount(const QString &text);

// "This receipt amount is a typing error" for kReceiptLimit and above.
QString ReceiptTooLargeMessage();

// ReadAmount's value.
std::optional<double> ParseAmount(const QString &text);

long long ToSatang(double amount);
bool SameAmount(double a, double b);   // equal to the satang
bool IsZeroAmount(double a);           // rounds to 0.00
bool AmountBelow(double a, double b);  // a < b by at least one satang

} // namespace welfare
