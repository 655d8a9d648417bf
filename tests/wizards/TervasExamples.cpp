/*
 * Turns the name of an example into its path, its text or a text with lines replaced, each step
 * using the one before. The paths start at the environment variable TRAXO_SOURCE_DIR, which must
 * be set.
 */
#include "TervasExamples.h"

#include "TempDir.h"

#include <gtest/gtest.h>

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

QString TervasExampleWithLines(const char *aName, const QList<QPair<QString, QString>> &aReplacements)
{
    QString text = TervasExampleText(aName);
    for (const auto &[from, to] : aReplacements) {
        const qsizetype at = text.indexOf(from);
        EXPECT_GE(at, 0) << aName << " has no line with " << from.toStdString();
        if (at < 0)
            continue;
        // On the first line no break is found and -1 + 1 gives 0, the start of the text.
        const qsizetype begin = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
        const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        text.replace(begin, (end < 0 ? text.size() : end) - begin, to);
    }
    return text;
}
