/*
 * Keeps one open substance database for the whole process and offers a few helpers around it.
 * Opening reads the path from the user's settings, replaces any database held before and remembers
 * the decimal separator; until that has succeeded, asking for the store throws. The helpers hold
 * no state: the version check compares text, the code generator queries the store it is given, and
 * the temperature conversion is plain arithmetic.
 */
#include "KemoLibrary.h"
#include "KemoError.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>

// The interface version of the program this library serves; a build for
// another version refuses the program at start-up.
#ifndef KEMO_INTERFACE_VERSION
#define KEMO_INTERFACE_VERSION "5"
#endif

namespace kemo
{

namespace
{
const QString SettingsOrganisation = QStringLiteral("Terrasim");
const QString SettingsApplication = QStringLiteral("KEMO");
const QString DatabaseSetting = QStringLiteral("kemo_db");
} // namespace

TKemoLibrary &TKemoLibrary::instance()
{
    static TKemoLibrary library;
    return library;
}

QString defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Terrasim/KEMO/kemo.sqlite"));
}

void TKemoLibrary::open(const QString &aDecimalSeparator)
{
    // The semicolon is refused because it delimits list items, and a digit because it could not be
    // told from the number around it.
    if (aDecimalSeparator.size() != 1 || aDecimalSeparator.at(0).isDigit() ||
        aDecimalSeparator == QLatin1String(";"))
        throw TKemoError(
            QStringLiteral("The decimal separator must be one character other than a digit or \";\" "
                           "(found \"%1\")")
                .arg(aDecimalSeparator));
    QSettings settings(QSettings::UserScope, SettingsOrganisation, SettingsApplication);
    QString path = settings.value(DatabaseSetting).toString().trimmed();
    // The value was trimmed, so a setting of blanks counts as missing too. The default is written
    // back before the database is opened, so it stays in the settings even if opening fails.
    if (path.isEmpty()) {
        path = defaultDatabasePath();
        settings.setValue(DatabaseSetting, path);
        settings.sync();
    }
    // The old store is closed before the new one opens, so a failed open leaves the library
    // closed. The separator is set last and then keeps its former value.
    FStore.reset();
    FStore = std::make_unique<TKemoStore>(path);
    FDecimalSeparator = aDecimalSeparator;
}

void TKemoLibrary::close()
{
    FStore.reset();
}

TKemoStore &TKemoLibrary::store()
{
    // The reference handed out ends with the next open or close, so callers must not keep it.
    if (!FStore)
        throw TKemoError(QStringLiteral("The substance library is not open; Create must succeed first"));
    return *FStore;
}

QString libraryVersion()
{
    return QStringLiteral("KEMO substance library 1.0.0");
}

bool servesModelVersions(const QString &aText)
{
    // One model and one shell, followed by the interface version they expect.
    const QStringList parts = aText.trimmed().split(QLatin1Char(';'));
    if (parts.size() != 2)
        return false;
    QString model, shell;
    // The order of the pairs and their letter case do not matter, unknown keys are skipped, and a
    // repeated key takes its last value.
    for (const QString &pair : parts.at(0).split(QLatin1Char('/'))) {
        const QString key = pair.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        const QString value = pair.section(QLatin1Char('='), 1).trimmed().toUpper();
        if (key == QLatin1String("MODEL"))
            model = value;
        else if (key == QLatin1String("SHELL"))
            shell = value;
    }
    return model == QLatin1String("VADOS") && shell == QLatin1String("TRAXOVADOS") &&
           parts.at(1).trimmed() == QLatin1String(KEMO_INTERFACE_VERSION);
}

QString uniqueSubstanceCode(const TKemoStore &aStore, const QString &aCode)
{
    const QString base = aCode.trimmed();
    if (aStore.guidByCode(base).isEmpty())
        return base;
    for (int counter = 1;; ++counter) {
        const QString suffix = QStringLiteral("_%1").arg(counter);
        // Shortens the original base each time, not the previous candidate, because the suffix
        // grows from two characters at "_9" to three at "_10". If "ABC" and "ABC_1" are taken,
        // "ABC_2" comes back.
        const QString candidate = base.left(MaxSubstanceCodeLength - suffix.size()) + suffix;
        if (aStore.guidByCode(candidate).isEmpty())
            return candidate;
    }
}

double vanTHoffConversion(double aRefValue, double aRefTempC, double aTargetTempC, double aMolarEnthalpyKJMol)
{
    constexpr double GasConstant = 8.314462618; // J.mol-1.K-1
    constexpr double ZeroCelsius = 273.15;
    const double refKelvin = aRefTempC + ZeroCelsius;
    const double targetKelvin = aTargetTempC + ZeroCelsius;
    // Written as a negated comparison so that a NaN temperature is refused as well.
    if (!(refKelvin > 0) || !(targetKelvin > 0))
        throw TKemoError(QStringLiteral("Temperatures must lie above absolute zero (found %1 C and %2 C)")
                             .arg(aRefTempC)
                             .arg(aTargetTempC));
    // The factor 1000 turns kJ into J to match the gas constant. With a value of 1 at 20 C, a
    // target of 10 C and 27 kJ/mol, the exponent is about -0.391 and the result about 0.676.
    return aRefValue *
           std::exp(-aMolarEnthalpyKJMol * 1000.0 / GasConstant * (1.0 / targetKelvin - 1.0 / refKelvin));
}

} // namespace kemo
