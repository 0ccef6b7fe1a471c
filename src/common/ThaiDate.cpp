/*
 * Converts between QDate and Buddhist-era "dd/mm/yyyy" texts, derives budget years, and checks
 * typed dates, months and years. The three checks share shaped for the pattern and yearInRange for
 * the year. ThaiDateProblem also requires DateFromThaiText to give a valid QDate, so a day that
 * does not exist, such as 31/02, is refused.
 */
#include "common/ThaiDate.h"
#include "common/Utility.h"

namespace welfare {

QString ThaiDateText(const QDate &date)
{
    const QString ad = date.toString(QStringLiteral("dd/MM/yyyy"));
    // The first six characters "dd/MM/" are kept and the AD year is replaced: 2023 becomes 2566.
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
    // QDate is invalid for a day its month lacks, so "30/02/2566" gives an invalid date.
    return QDate(y - kBuddhistOffset, m, d);
}

QString BudgetYearOf(const QString &thaiDate)
{
    const QString year = RightChars(thaiDate, 4);
    // October to December belong to the next budget year: "15/11/2566" gives "2567", while
    // "15/09/2566" stays "2566".
    if (thaiDate.mid(3, 2).toInt() >= kFirstBudgetMonth)
        return QString::number(year.toInt() + 1);
    return year;
}

QString TimeText(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

namespace {

// Digits at every place of `shape` that holds a 9, and the same text elsewhere.
bool shaped(const QString &text, QStringView shape)
{
    if (text.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (shape.at(i) == u'9' ? !(c >= u'0' && c <= u'9') : c != shape.at(i))
            return false;
    }
    return true;
}

bool yearInRange(int year) { return year >= kFirstThaiYear && year <= kLastThaiYear; }

QString yearRange() { return QStringLiteral("%1 ถึง %2").arg(kFirstThaiYear).arg(kLastThaiYear); }

} // namespace

QString ThaiDateProblem(const QString &text)
{
    const QString t = text.trimmed();
    // The shape is checked first, so the last four characters are known to be digits before they
    // are read as the year.
    if (shaped(t, u"99/99/9999") && yearInRange(t.right(4).toInt()) && DateFromThaiText(t).isValid())
        return {};
    return QStringLiteral("วันที่ไม่ถูกต้อง กรุณาพิมพ์วันที่ที่มีจริงเป็น วว/ดด/ปปปป (ปี พ.ศ. ") + yearRange()
           + QLatin1Char(')');
}

QString ThaiMonthProblem(const QString &text)
{
    const QString t = text.trimmed();
    if (shaped(t, u"99/9999") && yearInRange(t.right(4).toInt()) && t.left(2).toInt() >= 1 && t.left(2).toInt() <= 12)
        return {};
    return QStringLiteral("เดือนไม่ถูกต้อง กรุณาพิมพ์เป็น ดด/ปปปป (เดือน 01 ถึง 12 ปี พ.ศ. ") + yearRange()
           + QLatin1Char(')');
}

QString ThaiYearProblem(const QString &text)
{
    const QString t = text.trimmed();
    if (shaped(t, u"9999") && yearInRange(t.toInt()))
        return {};
    return QStringLiteral("ปีไม่ถูกต้อง กรุณาพิมพ์ปี พ.ศ. 4 หลัก ระหว่าง ") + yearRange();
}

} // namespace welfare
