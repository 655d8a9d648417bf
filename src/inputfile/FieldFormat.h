#pragma once
// The field formatters of every kernel file: fixed-width fields, the general
// number text, kernel dates and key lines. Everything here is independent of
// the user's locale: "." as decimal separator, English month names.

#include <QDate>
#include <QString>

// The width of the value field of a key line.
constexpr int ValueColumnWidth = 18;

// The shortest decimal text with at most aPrecision significant digits; the
// exponent form ("1E-5", "2.5E20", at least aDigits exponent digits) when the
// decimal exponent is below -4 or at least aPrecision.
QString GeneralNumberText(double aValue, int aPrecision = 15, int aDigits = 0);

// aText padded with blanks to aWidth; a text of aWidth or more gets exactly one blank after it.
QString LeftAlign(const QString &aText, int aWidth);
// Blanks then aText up to aWidth; a text of aWidth or more gets exactly one blank after it.
QString RightAlign(const QString &aText, int aWidth);
QString IntLeftAlign(long long aValue, int aWidth);
QString IntRightAlign(long long aValue, int aWidth);
// The general number text, ".0" added when it reads as a 32-bit integer, then LeftAlign.
QString FloatLeftAlign(int aWidth, double aValue);
// aFormat (printf style, one floating-point placeholder) applied, ".0" added when
// the result reads as a 32-bit integer, blanks trimmed, then LeftAlign.
QString FormatFloatLeftAlign(int aWidth, const QString &aFormat, double aValue);
QString GeneralFloatRightAlign(int aWidth, int aPrecision, int aDigits, double aValue);
QString YesNoLeftAlign(bool aFlag, int aWidth);
QString DateLeftAlign(int aWidth, const QDate &aDate);
// "05-Mar-1994".
QString ModelDateText(const QDate &aDate);
int YearOfDate(const QDate &aDate);

// A key line: the value in the value field, then the key (with its unit, inner blanks kept).
QString KeyLine(const QString &aValue, const QString &aKey);
// "*" and 79 "-".
QString DashLine();
// The date and time stamp of file headers: "dd/mm/yyyy hh:mm:ss".
QString FileTimeStampText();
