#pragma once
// Small text routines of the file layer.

#include <QDate>
#include <QString>

// Whether a character of the text has a code above 127.
bool HasNonAscii(const QString &aText);
// The text without its characters of code 128 and above.
QString StripNonAscii(const QString &aText);
// The text up to, not including, its last "."; unchanged without a ".".
QString RemoveExtension(const QString &aName);
// 'yyyy-mm-dd' in single quotes, whatever the user's date settings.
QString SqlDateLiteral(const QDate &aDate);
