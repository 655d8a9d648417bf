#pragma once
// The text-result protocol of the substance library. The caller offers a
// buffer of blanks of an initial size; a library that needs more returns
// false and sets the size, and the second call with a buffer that large
// delivers the text. A second false is an internal error.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

using TKEMOTextOperation = std::function<bool(char **aText, int32_t *aSize)>;

// aAfterEachCall runs after each call of the operation (the error test),
// before its result is looked at.
QString CallKEMOText(int32_t aInitialSize, const TKEMOTextOperation &aOperation,
                     const std::function<void()> &aAfterEachCall = {});

// Texts cross to the library as Latin-1 bytes.
inline QByteArray ToKEMOText(const QString &aText)
{
    return aText.toLatin1();
}
