#include "BusyFile.h"

#include "Exceptions.h"
#include "SpecialEnvUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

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
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    TRAXO_ASSERT(lines.size() == 2, QStringLiteral("Busy file \"%1\" holds %2 lines instead of 2")
                                        .arg(aBusyFilePath, QString::number(lines.size())));
    return {lines.at(0), lines.at(1)};
}

void WriteBusyFile(const QString &aBusyFilePath, const TBusyFileContent &aContent)
{
    QFile file(aBusyFilePath);
    const QByteArray bytes =
        (aContent.Owner + QLatin1String("\r\n") + aContent.WorkingCopy + QLatin1String("\r\n")).toLatin1();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        const int code = errno;
        throw EInOutError(QStringLiteral("Cannot write \"%1\"").arg(aBusyFilePath), file.errorString(), code);
    }
}
