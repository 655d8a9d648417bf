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
    TPosixFile file;
    QByteArray data;
    int error = file.OpenRead(aPath);
    if (!error)
        error = file.ReadAll(data);
    if (error)
        RaiseFileAccessError(aPath, Where(aWhere, "ReadTextLines"), error);

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << QString::fromLatin1(data.mid(start, i - start));
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines << QString::fromLatin1(data.mid(start));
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
    return QStringLiteral("Cannot access file \"%1\" from %2.\r\r(SystemText=\"%3\", ErrorCode=%4)")
        .arg(aPath, aWhere, SystemErrorText(aErrorCode), QString::number(aErrorCode));
}

void RaiseFileAccessError(const QString &aPath, const QString &aWhere, int aErrorCode)
{
    throw EInOutError(FileAccessMessage(aPath, aWhere, aErrorCode), SystemErrorText(aErrorCode), aErrorCode);
}
