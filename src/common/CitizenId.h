#pragma once
// Thai citizen IDs: thirteen digits, the last a check digit over the other
// twelve. Clerks copy them from cards printed "3-1100-00087-10-9"; the
// database keeps the digits alone.
#include <QString>

namespace welfare {

constexpr int kCitizenIdDigits = 13;

// The typed text without its dashes and blanks.
QString CitizenIdDigits(const QString &typed);

// The check digit of the first twelve digits (0–9).
int CitizenIdCheckDigit(const QString &digits);

// True for thirteen digits whose last is the check digit of the others.
bool CitizenIdValid(const QString &digits);

// Why the typed ID cannot be stored, in the clerk's words; empty when it
// can (dashes and blanks are allowed in what is typed).
QString CitizenIdProblem(const QString &typed);

} // namespace welfare
