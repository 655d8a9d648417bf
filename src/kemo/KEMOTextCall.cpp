/*
 * Runs one text operation of the library, at most twice, and turns the bytes it leaves into a
 * QString.
 */
#include "KEMOTextCall.h"

#include "Exceptions.h"

QString CallKEMOText(int32_t aInitialSize, const TKEMOTextOperation &aOperation,
                     const std::function<void()> &aAfterEachCall)
{
    int32_t size = aInitialSize;
    QByteArray buffer(size, ' '); // QByteArray keeps a terminating zero after the blanks
    char *text = buffer.data();
    bool complete = aOperation(&text, &size);
    if (aAfterEachCall)
        aAfterEachCall();
    if (!complete) {
        if (size < 0)
            RaiseInternalError(QStringLiteral("4C1B8E0A-6D52-4F0E-9A37-1E2F5B9C7D41"));
        // If 100 was offered and 250 is needed, size is now 250; text must move too, since the old
        // buffer is replaced.
        buffer = QByteArray(size, ' ');
        text = buffer.data();
        complete = aOperation(&text, &size);
        if (aAfterEachCall)
            aAfterEachCall();
        if (!complete)
            RaiseInternalError(QStringLiteral("9E3D7A52-0B84-4C6F-B1E9-57A2C0D8F316"));
    }
    // The operation may set text to null, which gives an empty string.
    return text ? QString::fromLatin1(text) : QString();
}
