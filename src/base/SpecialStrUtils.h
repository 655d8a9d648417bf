#pragma once
// String tests and cuts used across the system. "Blank" means empty or only
// blanks (characters up to and including the space).

#include <QString>
#include <QStringList>

// Removes one pair of enclosing single quotes; raises for an empty text.
QString DeQuotedStr(const QString &aText);
bool IsEmptyStr(const QString &aText);
bool IsFilledStr(const QString &aText);
bool IsBlankStr(const QString &aText);
bool IsNotBlankStr(const QString &aText);
// Characters aFrom .. aTo, 1-based and inclusive.
QString SubStr(const QString &aText, int aFrom, int aTo);
// Whether aText equals one of aValues ignoring case; unless aNoCheck every
// value must be non-blank.
bool SameTextAny(const QString &aText, const QStringList &aValues, bool aNoCheck = false);
// False for a blank text; otherwise whether every (non-blank) value occurs in it.
bool ContainsAll(const QString &aText, const QStringList &aValues);
// The first aMaxLength - 3 characters and "..." when the trimmed text is longer than aMaxLength.
QString Abbreviate(const QString &aText, int aMaxLength);
// The text without blanks (characters up to and including the space) at both ends.
QString TrimBlanks(const QString &aText);
