/*
 * Moves lines between text files and string lists through TPosixFile, turning its error codes into
 * EInOutError with the path and the calling place. The write routines differ in the mode they hand
 * to WriteLines. Both read routines end in ReadTextLinesUntil, which reads the file in chunks and
 * carries an unfinished line over from one to the next.
 */
#include "TextFiles.h"

#include "Exceptions.h"
#include "PosixFile.h"

namespace
{

QString Where(const QString &aWhere, const char *aRoutine)
{
    return aWhere.isEmpty() ? QStringLiteral("TextFiles.") + QLatin1String(aRoutine) : aWhere;
}

QByteArray JoinLines(const QStringList &aLines)
{
    QByteArray data;
    for (const QString &line : aLines) {
        data += line.toLatin1();
        // The last line gets its line end too, so lines appended later start on a line of their
        // own.
        data += "\r\n";
    }
    return data;
}

enum class TWriteMode { wmCreateOrEmpty, wmAppend, wmNew };

void WriteLines(const QString &aPath, const QStringList &aLines, TWriteMode aMode, const QString &aWhere)
{
    TPosixFile file;
    int error = aMode == TWriteMode::wmNew ? file.CreateNew(aPath, 0600)
                                           : file.OpenWrite(aPath, aMode == TWriteMode::wmAppend);
    // Each step runs only when those before it succeeded, so error keeps the first failure. Close
    // is checked as well, since some file systems report a failed write only then.
    if (!error)
        error = file.WriteAll(JoinLines(aLines));
    if (!error)
        error = file.Close();
    if (error)
        RaiseFileAccessError(aPath, aWhere, error);
}

} // namespace

QStringList ReadTextLines(const QString &aPath, const QString &aWhere)
{
    return ReadTextLinesUntil(aPath, nullptr, Where(aWhere, "ReadTextLines"));
}

QStringList ReadTextLinesUntil(const QString &aPath, const std::function<bool(const QString &)> &aLast,
                               const QString &aWhere)
{
    const QString where = Where(aWhere, "ReadTextLinesUntil");
    TPosixFile file;
    if (const int error = file.OpenRead(aPath))
        RaiseFileAccessError(aPath, where, error);

    QStringList lines;
    QByteArray pending;        // the unfinished line
    bool skipLineFeed = false; // a CR ended the last chunk: its LF may start the next one
    const auto add = [&](const QByteArray &aLine) {
        lines << QString::fromLatin1(aLine);
        // Without aLast no line ends the reading, which is how ReadTextLines gets the whole file.
        return aLast && aLast(lines.last());
    };
    QByteArray chunk;
    for (;;) {
        if (const int error = file.Read(chunk, 1 << 16))
            RaiseFileAccessError(aPath, where, error);
        // An empty chunk without an error marks the end of the file.
        if (chunk.isEmpty())
            break;
        qsizetype start = 0;
        // With the chunks "AB\r" and "\nCD", the second is read from index 1; otherwise an empty
        // line would appear between AB and CD.
        if (skipLineFeed && chunk.startsWith('\n'))
            start = 1;
        skipLineFeed = false;
        for (qsizetype i = start; i < chunk.size(); ++i) {
            const char c = chunk[i];
            if (c != '\r' && c != '\n')
                continue;
            // pending may already hold the start of this line from earlier chunks; the piece up to
            // the line end completes it.
            pending += chunk.mid(start, i - start);
            if (add(pending))
                return lines;
            pending.clear();
            if (c == '\r') {
                // This test comes first, as it also keeps chunk[i + 1] inside the chunk.
                if (i + 1 == chunk.size())
                    skipLineFeed = true;
                else if (chunk[i + 1] == '\n')
                    ++i;
            }
            start = i + 1;
        }
        // What follows the last line end waits for the next chunk.
        pending += chunk.mid(start);
    }
    // A last line without a line end still counts. A file that ends in one gives no extra empty
    // line, and an empty file gives no lines.
    if (!pending.isEmpty())
        add(pending);
    return lines;
}

void WriteTextLines(const QString &aPath, const QStringList &aLines, const QString &aWhere)
{
    WriteLines(aPath, aLines, TWriteMode::wmCreateOrEmpty, Where(aWhere, "WriteTextLines"));
}

void WriteNewTextLines(const QString &aPath, const QStringList &aLines, const QString &aWhere)
{
    WriteLines(aPath, aLines, TWriteMode::wmNew, Where(aWhere, "WriteNewTextLines"));
}

void AppendTextLines(const QString &aPath, const QStringList &aLines, const QString &aWhere)
{
    WriteLines(aPath, aLines, TWriteMode::wmAppend, Where(aWhere, "AppendTextLines"));
}

QString FileAccessMessage(const QString &aPath, const QString &aWhere, int aErrorCode)
{
    // All four texts go in with one arg call, so a "%2" inside the path stays as it is.
    return QStringLiteral("Cannot access file \"%1\" from %2.\r\r(SystemText=\"%3\", ErrorCode=%4)")
        .arg(aPath, aWhere, SystemErrorText(aErrorCode), QString::number(aErrorCode));
}

void RaiseFileAccessError(const QString &aPath, const QString &aWhere, int aErrorCode)
{
    throw EInOutError(FileAccessMessage(aPath, aWhere, aErrorCode), SystemErrorText(aErrorCode), aErrorCode);
}
