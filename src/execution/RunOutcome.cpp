/*
 * Reads a run's error file and shortens it to fit a limited field, keeping the beginning.
 */
#include "RunOutcome.h"

#include "TextFiles.h"

#include <QFileInfo>

QString ModelErrorText(const QString &aErrFilePath, int aDeclaredSize)
{
    constexpr int NoteReserve = 200;
    QString text = ReadTextLines(aErrFilePath, QStringLiteral("ReadModelErrorText")).join(QStringLiteral("\r\n"));
    text.removeIf([](QChar aChar) { return aChar.unicode() >= 128; });
    // For a declared size of 2000, up to 1800 characters pass unchanged; the rest is reserved for
    // the note.
    const int room = aDeclaredSize - NoteReserve;
    if (text.size() <= room)
        return text;
    return text.left(room) + QLatin1Char('\r') +
           QStringLiteral("< Listing not complete, see the QOLF log file \"%1\" for complete information >")
               .arg(aErrFilePath);
}
