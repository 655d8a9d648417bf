/*
 * Wraps the process environment and the account lookups. The three variable routines share one
 * name check, which raises for a blank name before the environment is touched and gives the name
 * in the local 8-bit encoding.
 */
#include "SpecialEnvUtils.h"

#include "Exceptions.h"
#include "SpecialStrUtils.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace
{

const QString KUnit = QStringLiteral("SpecialEnvUtils_3");

QByteArray CheckedName(const QString &aName, const char *aRoutine)
{
    if (IsBlankStr(aName))
        throw ETraxoError(
            QStringLiteral("%1.%2 : Environment variable empty.").arg(KUnit, QLatin1String(aRoutine)));
    return aName.toLocal8Bit();
}

} // namespace

QString GetEnvVariable(const QString &aName)
{
    const QByteArray name = CheckedName(aName, "GetEnvVariable");
    // Tests for presence, not content: a variable set to an empty text gives the empty text.
    if (!qEnvironmentVariableIsSet(name.constData()))
        return aName;
    return qEnvironmentVariable(name.constData());
}

void SetEnvVariable(const QString &aName, const QString &aValue)
{
    const QByteArray name = CheckedName(aName, "SetEnvVariable");
    if (!qputenv(name.constData(), aValue.toLocal8Bit()))
        throw ETraxoError(
            QStringLiteral("%1.%2 : Unexpected error.").arg(KUnit, QStringLiteral("SetEnvVariable")));
}

void ClearEnvVariable(const QString &aName)
{
    const QByteArray name = CheckedName(aName, "ClearEnvVariable");
    qunsetenv(name.constData());
}

QString GetCurrentUserName()
{
    // getpwuid returns null when the account has no entry. Its record may be overwritten by a
    // later call, so the name is copied out at once.
    if (const passwd *account = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return QString();
}

QString GetCurrentUserDomain()
{
    return QSysInfo::machineHostName();
}
