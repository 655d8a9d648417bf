/*
 * Builds the version texts from two independent sources: the build's numbers, turned from macros
 * into text and held by the singleton, and the fixed numbers of the user interface. The longer
 * texts are put together from the shorter ones, so a changed number or month shows up in each text
 * that uses it. The release dates and the interface numbers are edited here by hand.
 */
#include "VersionInfo.h"

#include "DACDatabase.h"

#include <QStringList>

#if !defined(TRAXO_VERSION_MAJOR) || !defined(TRAXO_VERSION_MINOR) || !defined(TRAXO_VERSION_PATCH) ||       \
    !defined(TRAXO_VERSION_TWEAK)
#error "No version information found: the build must define TRAXO_VERSION_MAJOR/MINOR/PATCH/TWEAK"
#endif

namespace
{

// The user interface's own numbers, which do not follow the build.
const QString UIMajor = QStringLiteral("5");
const QString UIMinor = QStringLiteral("5");
const QString UIRelease = QStringLiteral("5");

// An undefined tweak expands to nothing; an empty text then stands for it.
#define TRAXO_VERSION_TEXT_(aValue) QStringLiteral(#aValue)
// The extra level makes the preprocessor expand the argument before # quotes it: with
// TRAXO_VERSION_MAJOR defined as 7 the result is "7", not the macro's name.
#define TRAXO_VERSION_TEXT(aValue) TRAXO_VERSION_TEXT_(aValue)

} // namespace

TVersionInfo::TVersionInfo()
    : FMajorVersion(TRAXO_VERSION_TEXT(TRAXO_VERSION_MAJOR)),
      FMinorVersion(TRAXO_VERSION_TEXT(TRAXO_VERSION_MINOR)),
      FRelease(TRAXO_VERSION_TEXT(TRAXO_VERSION_PATCH)), FBuild(TRAXO_VERSION_TEXT(TRAXO_VERSION_TWEAK))
{
}

QString TVersionInfo::MinimalVersion() const
{
    return MinimalVersionText({FMajorVersion, FMinorVersion, FRelease, FBuild});
}

QString MinimalVersionText(const QStringList &aParts)
{
    QStringList parts = aParts;
    // Only the end is trimmed: "5", "0", "3", "0" gives "5.0.3", and nothing but zeros gives an
    // empty text. The isEmpty() test comes first because last() needs an element.
    while (!parts.isEmpty() && (parts.last().isEmpty() || parts.last() == QLatin1String("0")))
        parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

QString UserInterfaceVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(UIMajor, UIMinor, UIRelease);
}

QString ProgramVersionText(const QString &aApplicationTitle)
{
    const TVersionInfo &info = TVersionInfo::GetSingleton();
    // One arg() call fills all the places at once, so a "%2" inside the title stays as it is.
    return QStringLiteral("%1 %2.%3.%4 (build : %5.%6.%7)")
        .arg(aApplicationTitle, UIMajor, UIMinor, UIRelease, info.MajorVersion(), info.MinorVersion(),
             info.Release());
}

QString ProgramVersionWithDateText(const QString &aApplicationTitle)
{
    return ProgramVersionText(aApplicationTitle) + QStringLiteral(" (") + ReleaseMonthText() +
           QStringLiteral(")");
}

QString ReleaseMonthText()
{
    // Must agree with ReleaseDayText, which holds its own copy of the month.
    return QStringLiteral("June 2020");
}

QString ReleaseDayText()
{
    return QStringLiteral("15 June 2020");
}

QString DatabaseVersionText(TDACDatabase *aDB)
{
    if (!aDB || !aDB->Connected())
        return QStringLiteral("not connected");
    return QString::number(aDB->DBVersion());
}

QString VersionWithInternalVersionText(const QString &aDatabaseVersionText)
{
    return QStringLiteral("%1 (internal version %2)").arg(UIRelease, aDatabaseVersionText);
}
