/*
 * Keeps one text value in the user's settings: the constructor splits a registry-style path into
 * the organisation and application that Read and Write both open, so the two reach the same store.
 */
#include "RememberedDBPath.h"

#include "Exceptions.h"
#include "UserInteraction.h"

#include <QRegularExpression>
#include <QSettings>

TRememberedDBPath::TRememberedDBPath(const QString &aRegSoftwareSubPath, const QString &aValueName)
    : FValueName(aValueName)
{
    // Either slash separates and empty parts vanish: "\Terrasim\TRAXOVADOS555\" and
    // "Terrasim/TRAXOVADOS555" give the same two parts.
    QStringList parts =
        aRegSoftwareSubPath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    TRAXO_ASSERT(parts.size() >= 2,
                 QStringLiteral("TRememberedDBPath : \"%1\" names no organisation and application")
                     .arg(aRegSoftwareSubPath));
    FOrganisation = parts.takeFirst();
    // Further parts stay in the application name: "A\B\C" gives "A" and "B/C".
    FApplication = parts.join(QLatin1Char('/'));
}

std::optional<QString> TRememberedDBPath::Read() const
{
    const QSettings settings(QSettings::UserScope, FOrganisation, FApplication);
    // value() alone would give an empty text for a missing value too.
    if (!settings.contains(FValueName))
        return std::nullopt;
    return settings.value(FValueName).toString();
}

void TRememberedDBPath::Write(const QString &aPath) const
{
    QSettings settings(QSettings::UserScope, FOrganisation, FApplication);
    settings.setValue(FValueName, aPath);
    // Forces the write now, so that status() below can tell of its failure.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        UserInteraction().Warning(
            QStringLiteral("The database file \"%1\" could not be remembered for the next start:\r"
                           "the settings file \"%2\" cannot be written.\rCheck the rights on that file.")
                .arg(aPath, settings.fileName()));
}
