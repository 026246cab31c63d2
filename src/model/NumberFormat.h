#pragma once
// Numbers as the user reads and types them, and as files and other programs expect them.
// Files and other programs always get "."; the interface uses the user's locale separator.

#include <QChar>
#include <QString>

namespace Quorvik {

// The decimal separator of the user's locale (a comma under Russian settings).
QChar LocaleDecimalSeparator();

// General format: the shortest form with up to 15 significant digits, no trailing zeros,
// an exponent with an upper-case E ("1E-6", "1.5E20") when the value is below 1E-5 or
// has more than 15 digits before the point.
QString FormatGeneral(double Value, QChar DecimalSeparator = QLatin1Char('.'));
QString FormatGeneralLocal(double Value);

// Picture formats such as "0.00", "0.##", "0.############" and the sectioned
// "+0.####;-0.####;0" (positive; negative; zero). "0" is a required digit, "#" an optional
// one; halves are rounded away from zero on the value's 15-digit decimal form.
QString FormatPicture(double Value, const QString &Picture, QChar DecimalSeparator = QLatin1Char('.'));
QString FormatPictureLocal(double Value, const QString &Picture);

// Reads a number typed by the user under the user's locale: surrounding blanks are ignored,
// the locale's decimal separator is required for a fraction; no group separators.
bool TryParseLocalNumber(const QString &Text, double &Value);
// Reads a number as people type it, in any interface language: both "," and "." are decimal marks
// (so "1,200" is 1.2, never 1200), and the digits before the mark may stand in groups of three
// parted by blanks (" ", the no-break U+00A0 or the narrow no-break U+202F): "12,5", "12.5",
// "1 200,5". Surrounding blanks are ignored; one mark at most.
bool TryParseTypedNumber(const QString &Text, double &Value);
// The same for a whole number: "1 200" but not "2,5".
bool TryParseTypedInteger(const QString &Text, int &Value);

// The user's choice for the number fields of the interface ("[Input] AnyDecimalMark" of the
// settings): off (as until it is set), a field reads as TryParseLocalNumber and TryParseInteger,
// the interface language's decimal mark only; on, as TryParseTypedNumber and TryParseTypedInteger.
// Numbers are shown in the interface language's form either way; files are never read through it.
void SetAnyDecimalMark(bool On);
bool AnyDecimalMark();
// Every number field of the interface reads through these.
bool TryParseFieldNumber(const QString &Text, double &Value);
bool TryParseFieldInteger(const QString &Text, int &Value);

// Reads a number written with "." (files, other programs).
bool TryParseInvariantNumber(const QString &Text, double &Value);
// Reads a whole number in decimal, optionally signed, surrounding blanks ignored.
bool TryParseInteger(const QString &Text, int &Value);

// Sets the C library's numeric locale back to "C" after Qt has set every category from the
// environment, so that no library of the program reads or writes a decimal comma in a file under
// a Russian or German locale. The interface keeps its conventions: QLocale does not depend on it.
void UseInvariantCNumbers();

// Rounding to an integer: the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4).
double RoundHalfEven(double Value);
int RoundHalfEvenToInt(double Value);

} // namespace Quorvik
