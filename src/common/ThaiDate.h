#pragma once
// Dates travel as "dd/mm/yyyy" texts with Buddhist-era years (AD + 543);
// budget years run from October to September.
#include <QDate>
#include <QString>

namespace welfare {

constexpr int kBuddhistOffset = 543;
constexpr int kFirstBudgetMonth = 10;

QString ThaiDateText(const QDate &date);       // 2023-10-01 → "01/10/2566"
QDate DateFromThaiText(const QString &text);   // invalid date when malformed
QString BudgetYearOf(const QString &thaiDate); // "01/10/2566" → "2567"
QString TimeText(const QTime &time);           // "HH:MM:SS"

} // namespace welfare
