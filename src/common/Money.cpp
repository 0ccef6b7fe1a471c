#include "common/Money.h"
#include "common/Utility.h"

#include <cmath>

namespace welfare {

QString FormatAmount(double amount)
{
    const long long cents = ToSatang(amount);
    const bool negative = cents < 0;
    const long long abs = negative ? -cents : cents;
    QString whole = QString::number(abs / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.')
           + ZeroPad(abs % 100, 2);
}

std::optional<double> ParseAmount(const QString &text)
{
    bool ok = false;
    const double v = StripCommas(text).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

long long ToSatang(double amount) { return std::llround(amount * 100.0); }
bool SameAmount(double a, double b) { return ToSatang(a) == ToSatang(b); }
bool IsZeroAmount(double a) { return ToSatang(a) == 0; }
bool AmountBelow(double a, double b) { return ToSatang(a) < ToSatang(b); }

} // namespace welfare
