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
