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

// The Buddhist-era years a typed date may name: 2443 to 2643 (AD 1900 to
// 2100); a year outside them is a typing error, not a date.
constexpr int kFirstThaiYear = 2443;
constexpr int kLastThaiYear = 2643;

// Why a typed "dd/mm/yyyy", "mm/yyyy" or "yyyy" text (Buddhist era) is no
// real date, month or year in that range; empty when it is one. Every date
// box says the same message, so the clerk learns one.
QString ThaiDateProblem(const QString &text);
QString ThaiMonthProblem(const QString &text);
QString ThaiYearProblem(const QString &text);

} // namespace welfare
