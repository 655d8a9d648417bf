/*
 * Keeps registry-style values in QSettings files, with the machine's values in the system scope
 * and the user's in the user scope. The public HKLM and HKCU methods pass their scope and their
 * own name to shared helpers, which check the variable name and open the settings for that one
 * operation. The key name is fixed when the singleton is constructed, and HKCUDelKey alone takes a
 * key of its own. Changes are synced before a method returns.
 */
#include "KEMORegistry.h"

namespace
{

// "Terrasim\KEMO" -> organisation "Terrasim", application "KEMO".
std::pair<QString, QString> SplitKey(QString aKey)
{
    // Both kinds of slash are accepted, and a leading "SOFTWARE\" is dropped in any letter case;
    // its length is the 9 characters cut off below.
    aKey.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (aKey.startsWith(QLatin1String("SOFTWARE\\"), Qt::CaseInsensitive))
        aKey = aKey.mid(9);
    // Only the first backslash divides, so "Terrasim\KEMO\Paths" gives "Terrasim" and
    // "KEMO\Paths". Without a backslash the application stays empty, and QSettings then uses the
    // settings of the whole organisation.
    const qsizetype split = aKey.indexOf(QLatin1Char('\\'));
    if (split < 0)
        return {aKey, QString()};
    return {aKey.left(split), aKey.mid(split + 1)};
}

QString RootName(bool aMachine)
{
    return aMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

} // namespace

TKEMORegistry::TKEMORegistry() : FSoftwareKeyName(FPendingKeyName) {}

TKEMORegistry &TKEMORegistry::CreateSingleton(const QString &aSoftwareKeyName)
{
    // The name is required only for the call that creates the instance; later calls may leave it
    // empty.
    if (!Created() && aSoftwareKeyName.trimmed().isEmpty())
        throw ETraxoError(QStringLiteral("%1.%2 : Empty software key name")
                              .arg(QLatin1String(ClassName), QStringLiteral("CreateSingleton")));
    // Must be set before the base class creates the instance, since the constructor copies it into
    // FSoftwareKeyName.
    FPendingKeyName = aSoftwareKeyName.trimmed();
    return TSingleton::CreateSingleton();
}

void TKEMORegistry::CheckName(const QString &aOperation, const QString &aName)
{
    if (aName.trimmed().isEmpty())
        throw ETraxoError(QStringLiteral("%1.%2 : Empty name").arg(QLatin1String(ClassName), aOperation));
}

// Each call returns a new object owned by the caller. QSettings objects for the same file in one
// process share their data, so a value set through one is visible to the next.
std::unique_ptr<QSettings> TKEMORegistry::Open(TScope aScope) const
{
    GetSingleton(); // every operation first requires the singleton
    const auto [organisation, application] = SplitKey(FSoftwareKeyName);
    auto settings = std::make_unique<QSettings>(
        aScope == TScope::Machine ? QSettings::SystemScope : QSettings::UserScope, organisation, application);
    // A user value must not be answered from the machine's file, nor the other way round.
    settings->setFallbacksEnabled(false);
    return settings;
}

bool TKEMORegistry::VarExists(TScope aScope, const QString &aOperation, const QString &aVarName,
                              bool aMustExist) const
{
    CheckName(aOperation, aVarName);
    const bool exists = Open(aScope)->contains(aVarName.trimmed());
    if (!exists && aMustExist)
        throw ETraxoError(QStringLiteral("Key\\Variable: %1\\%2%3\\%4 not found")
                              .arg(RootName(aScope == TScope::Machine), QStringLiteral("SOFTWARE\\"),
                                   FSoftwareKeyName, aVarName));
    return exists;
}

QString TKEMORegistry::GetStr(TScope aScope, const QString &aOperation, const QString &aVarName) const
{
    // Called for its exception, not its result: a missing variable raises an error here, so an
    // empty return value means the stored text is empty.
    VarExists(aScope, aOperation, aVarName, true);
    return Open(aScope)->value(aVarName.trimmed()).toString();
}

void TKEMORegistry::SetStr(TScope aScope, const QString &aOperation, const QString &aVarName,
                           const QString &aValue)
{
    CheckName(aOperation, aVarName);
    auto settings = Open(aScope);
    settings->setValue(aVarName.trimmed(), aValue);
    settings->sync(); // written through at once, as the library reads the same file
    // setValue alone changes only memory, so a failed write shows in the status only after the
    // sync above.
    if (settings->status() != QSettings::NoError)
        throw ETraxoError(QStringLiteral("%1.%2 : Cannot write %3 to %4; check the permissions of that file")
                              .arg(QLatin1String(ClassName), aOperation, aVarName, settings->fileName()));
}

bool TKEMORegistry::HKLMVarExists(const QString &aVarName, bool aMustExist) const
{
    // The method's own name is passed along so that an error about an empty variable name points
    // to the public method that was called.
    return VarExists(TScope::Machine, QStringLiteral("HKLMVarExists"), aVarName, aMustExist);
}

QString TKEMORegistry::HKLMGetStr(const QString &aVarName) const
{
    return GetStr(TScope::Machine, QStringLiteral("HKLMGetStr"), aVarName);
}

void TKEMORegistry::HKLMSetStr(const QString &aVarName, const QString &aValue)
{
    SetStr(TScope::Machine, QStringLiteral("HKLMSetStr"), aVarName, aValue);
}

bool TKEMORegistry::HKCUVarExists(const QString &aVarName, bool aMustExist) const
{
    return VarExists(TScope::User, QStringLiteral("HKCUVarExists"), aVarName, aMustExist);
}

QString TKEMORegistry::HKCUGetStr(const QString &aVarName) const
{
    return GetStr(TScope::User, QStringLiteral("HKCUGetStr"), aVarName);
}

void TKEMORegistry::HKCUSetStr(const QString &aVarName, const QString &aValue)
{
    SetStr(TScope::User, QStringLiteral("HKCUSetStr"), aVarName, aValue);
}

void TKEMORegistry::HKCUDelVar(const QString &aVarName)
{
    CheckName(QStringLiteral("HKCUDelVar"), aVarName);
    auto settings = Open(TScope::User);
    // A variable that does not exist is no error here. QSettings also removes any entries grouped
    // below that name.
    settings->remove(aVarName.trimmed());
    settings->sync();
}

// Works on the key it is given, not on FSoftwareKeyName. For "SOFTWARE\Terrasim\KEMO\Paths\Old"
// the organisation is "Terrasim", the application "KEMO" and the group "Paths/Old"; QSettings
// separates groups with "/", hence the replacement.
void TKEMORegistry::HKCUDelKey(const QString &aKeyName)
{
    CheckName(QStringLiteral("HKCUDelKey"), aKeyName);
    // Needed here because this method builds its own QSettings and does not pass through Open,
    // where the others meet this check.
    GetSingleton();
    // Below organisation and application, the rest of the path is a group.
    const auto [organisation, rest] = SplitKey(aKeyName.trimmed());
    const qsizetype split = rest.indexOf(QLatin1Char('\\'));
    const QString application = split < 0 ? rest : rest.left(split);
    const QString group =
        split < 0 ? QString() : QString(rest.mid(split + 1)).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QSettings settings(QSettings::UserScope, organisation, application);
    settings.setFallbacksEnabled(false);
    // A key that ends at the application, with or without a trailing backslash, has no group, so
    // all of the user's settings for that application are erased.
    if (group.isEmpty())
        settings.clear();
    else
        settings.remove(group);
    settings.sync();
}
