/*
 * Turns the two lines of a busy file into owner and working copy and back, and works out the
 * file's name and the owner text. Nothing here takes a lock or tests for an existing file:
 * WriteBusyFile replaces what is there.
 */
#include "BusyFile.h"

#include "Exceptions.h"
#include "SpecialEnvUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace
{

// The path line is UTF-8, so any folder name comes back as it was written;
// a file of an earlier version holds it in Latin-1.
QString PathFromBytes(const QByteArray &aBytes)
{
    // Stateless makes a sequence cut off at the end count as an error at once, so a Latin-1 "é" as
    // last byte leads to the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8.decode(aBytes);
    return utf8.hasError() ? QString::fromLatin1(aBytes) : path;
}

} // namespace

QString BusyFilePath(const QString &aDatabasePath)
{
    const QFileInfo info(aDatabasePath);
    const QString suffix = info.suffix();
    QString base = aDatabasePath;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QLatin1String(".busy");
}

QString CurrentBusyOwner()
{
    return GetCurrentUserDomain() + QLatin1Char('\\') + GetCurrentUserName();
}

TBusyFileContent ReadBusyFile(const QString &aBusyFilePath)
{
    QFile file(aBusyFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        const int code = errno;
        throw EInOutError(QStringLiteral("Cannot read \"%1\"").arg(aBusyFilePath), file.errorString(), code);
    }
    QByteArray bytes = file.readAll();
    bytes.replace('\r', QByteArray());
    // With no working copy, "owner\r\n\r\n" splits into the owner and two empty pieces; dropping
    // one leaves the required two lines.
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end closes the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    TRAXO_ASSERT(lines.size() == 2, QStringLiteral("Busy file \"%1\" holds %2 lines instead of 2")
                                        .arg(aBusyFilePath, QString::number(lines.size())));
    return {QString::fromLatin1(lines.at(0)), PathFromBytes(lines.at(1))};
}

QByteArray BusyFileBytes(const TBusyFileContent &aContent)
{
    return aContent.Owner.toLatin1() + "\r\n" + aContent.WorkingCopy.toUtf8() + "\r\n";
}

void WriteBusyFile(const QString &aBusyFilePath, const TBusyFileContent &aContent)
{
    QFile file(aBusyFilePath);
    const QByteArray bytes = BusyFileBytes(aContent);
    // flush hands the buffered bytes to the system here, so a full disk can show as an error;
    // closing in the destructor would hide it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        const int code = errno;
        throw EInOutError(QStringLiteral("Cannot write \"%1\"").arg(aBusyFilePath), file.errorString(), code);
    }
}
