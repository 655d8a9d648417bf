// Each part the programs start or read is found in the staging tree's layout and in an installed
// one (PREFIX/bin with PREFIX/lib/traxovados and PREFIX/share/traxovados), the staged place first.

#include "DACDatabaseConnection.h"
#include "ExecutablePaths.h"
#include "KEMOStartup.h"

#include "TempDir.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

namespace
{

struct TPartCase
{
    const char *Name;
    std::function<QString(const QString &)> Find;
    // Relative to the program's folder; a trailing "/" makes a folder.
    QString Staged;
    QString Installed;
    // What Find returns for a place, as the function names it (folders with or without "/").
    std::function<QString(const QString &)> Expected;
};

QString FileItself(const QString &aPath)
{
    return QDir::cleanPath(aPath);
}

QString FolderOf(const QString &aPath)
{
    return QFileInfo(aPath).absolutePath();
}

QString FolderWithDelimiter(const QString &aPath)
{
    return QDir::cleanPath(aPath) + "/";
}

std::vector<TPartCase> Parts()
{
    return {
        {"kernel", KernelExePathIn, "vadosmodel", "../lib/traxovados/vadosmodel", FileItself},
        {"export shell", ViewerExePathIn, "sdwin32", "../lib/traxovados/sdwin32", FileItself},
        {"graph program", XYVadosDirIn, "../XYVados/", "../lib/traxovados/XYVados/", FolderWithDelimiter},
        {"template", TemplateDBPathIn, "../DatabaseTemplate/VadosDB.fdb",
         "../share/traxovados/DatabaseTemplate/VadosDB.fdb", FileItself},
        {"client library", ClientDirIn, "libfbclient.so.2", "../lib/traxovados/libfbclient.so.2", FolderOf},
        {"standard substances", StandardSubstancesFolder, "TRAXOVADOS_STANDARD_SUBST.csv",
         "../lib/traxovados/TRAXOVADOS_STANDARD_SUBST.csv", FolderOf},
    };
}

void Make(const QString &aPath)
{
    if (aPath.endsWith('/')) {
        ASSERT_TRUE(QDir().mkpath(aPath));
        return;
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(aPath).absolutePath()));
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ProgramPartsTest, EachPartIsFoundStagedThenInstalled)
{
    for (const TPartCase &part : Parts()) {
        SCOPED_TRACE(part.Name);
        for (const bool staged : {false, true})
            for (const bool installed : {false, true}) {
                SCOPED_TRACE(QStringLiteral("staged %1, installed %2").arg(staged).arg(installed).toStdString());
                TTempDir prefix;
                const QString bin = prefix.MakeDir("bin");
                const QString stagedPath = bin + part.Staged;
                const QString installedPath = bin + part.Installed;
                if (staged)
                    Make(stagedPath);
                if (installed)
                    Make(installedPath);
                // The staged place wins, and names the part when neither place holds it.
                const QString expected = installed && !staged ? installedPath : stagedPath;
                EXPECT_EQ(part.Find(bin), part.Expected(expected));
            }
    }
}
