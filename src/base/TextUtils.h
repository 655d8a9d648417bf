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
// At most aMaxChars characters of a text read from a file, fit to be quoted in a message
// shown on a terminal: control characters (C0, DEL and C1) written as \xHH, and "..."
// after a text that was cut.
QString PrintableExcerpt(const QString &aText, int aMaxChars = 80);
// 'yyyy-mm-dd' in single quotes, whatever the user's date settings.
QString SqlDateLiteral(const QDate &aDate);
