#pragma once
// Shared free functions: amount wording, month names, clean-up of typed or
// imported texts, the workstation's address and spreadsheet date clean-up.
#include <QString>

namespace welfare {

double PowerOf(int base, int exponent);

// Thai wording of an amount in baht and satang, as printed on payment
// vouchers. The amount is rounded to whole satang before it is worded.
QString BahtText(double amount);

// 1..12 → Thai month name; anything else gives "ไม่พบเดือนที่ต้องการ".
QString ThaiMonthName(int month);

// Removes every ","; an empty result becomes "0".
QString StripCommas(const QString &text);

// Only the blank (code 32) counts as a blank here; tabs stay.
QString TrimLeftSpaces(const QString &text);
QString TrimRightSpaces(const QString &text);
QString TrimSpaces(const QString &text);

// The rightmost n characters, or the whole text when it is shorter.
QString RightChars(const QString &text, int n);

// Zero-padded run number: ZeroPad(42, 7) == "0000042".
QString ZeroPad(long long number, int width);

// The workstation's IPv4 address as dotted text, or empty text.
QString WorkstationIp();

// The text without NUL and the other C0 control characters; tab, line feed
// and carriage return stay. No database column can hold a NUL, and the rest
// are never meant to be typed.
QString StripControlCharacters(const QString &text);

// At most `limit` characters (code points, as the database counts them),
// cut only between whole characters as the user sees them (grapheme
// clusters): never half a surrogate pair, never a vowel torn from its
// consonant.
QString LimitCharacters(const QString &text, int limit);

// "d/m/yyyy" with blanks anywhere → "dd/mm/yyyy"; the year is kept as written.
QString NormaliseDate(const QString &text);

} // namespace welfare
