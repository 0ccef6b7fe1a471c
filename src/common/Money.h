#pragma once
// Amounts are floating-point baht as stored; every decision about "zero",
// "equal" or "used up" is made on whole satang.
#include <QString>
#include <optional>

namespace welfare {

// Thousands separators and two decimals, the "%n" format: 1234.5 → "1,234.50".
QString FormatAmount(double amount);

// Typed or displayed amount text → number: commas removed, empty text is 0,
// anything that is not a number gives nothing.
std::optional<double> ParseAmount(const QString &text);

long long ToSatang(double amount);
bool SameAmount(double a, double b);   // equal to the satang
bool IsZeroAmount(double a);           // rounds to 0.00
bool AmountBelow(double a, double b);  // a < b by at least one satang

} // namespace welfare
