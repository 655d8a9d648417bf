#pragma once
// printf-style formatting of one number with a format chosen by the code
// ("%d", "%.10d", "%8.3f"). The format is checked before use: exactly one
// placeholder of the number's kind, otherwise EConvertError, so a wrong format
// is a clear error instead of undefined behaviour. "." is always the decimal
// separator, whatever the user's locale.

#include <QString>

QString FormatInteger(const QString &aFormat, long long aValue);
QString FormatDouble(const QString &aFormat, double aValue);
