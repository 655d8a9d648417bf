#pragma once
// The normalisation of number texts that arrive from the substance library:
// integral values end in "." ("10."), others keep their digits without
// trailing zeros ("0.5"), exponent forms get "." before the exponent ("1.E-5").
// The decimal separator is always ".".

#include <QString>

// The position of "E" or "e" in aText, -1 when there is none.
qsizetype PosExponent(const QString &aText);
// Inserts "." at the end, or before the exponent, when aText has none; raises
// EConvertError for an empty text.
QString AddDecimalSeparator(const QString &aText);
// Trims, upper-cases and removes superfluous zeros; raises EConvertError for
// an empty text or one that is no number.
QString CleanFloatStr(const QString &aText);
// AddDecimalSeparator, CleanFloatStr, AddDecimalSeparator.
QString FormatCompoundValue(const QString &aText);
