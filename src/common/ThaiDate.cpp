#include "common/ThaiDate.h"
#include "common/Utility.h"

namespace welfare {

QString ThaiDateText(const QDate &date)
{
    const QString ad = date.toString(QStringLiteral("dd/MM/yyyy"));
    return ad.left(6) + QString::number(ad.mid(6, 4).toInt() + kBuddhistOffset);
}

QDate DateFromThaiText(const QString &text)
{
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = text.left(2).toInt(&okD);
    const int m = text.mid(3, 2).toInt(&okM);
    const int y = text.mid(6, 4).toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    return QDate(y - kBuddhistOffset, m, d);
}

QString BudgetYearOf(const QString &thaiDate)
{
    const QString year = RightChars(thaiDate, 4);
    if (thaiDate.mid(3, 2).toInt() >= kFirstBudgetMonth)
        return QString::number(year.toInt() + 1);
    return year;
}

QString TimeText(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

} // namespace welfare
