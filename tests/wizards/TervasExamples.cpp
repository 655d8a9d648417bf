#include "TervasExamples.h"

#include "TempDir.h"

std::vector<const char *> TervasExampleNames()
{
    return {TervasParentExample, TervasMetaboliteExample, "south_orchard_parent_relative.tvf",
            "centre_potatoes_tillage_absolute.tvf"};
}

QString TervasExamplePath(const char *aName)
{
    return QString::fromLocal8Bit(qgetenv("TRAXO_SOURCE_DIR")) + QStringLiteral("/data/examples/") +
           QLatin1String(aName);
}

QString TervasExampleText(const char *aName)
{
    return QString::fromLatin1(ReadFileBytes(TervasExamplePath(aName))).remove(QLatin1Char('\r'));
}
