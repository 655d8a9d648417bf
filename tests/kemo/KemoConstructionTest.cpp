// Finding, loading and binding the library, and the singleton's rules.
#include "KEMOConstants.h"
#include "KEMORegistry.h"
#include "KEMOStartup.h"
#include "KemoFixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace
{

using KemoConstructionTest = KemoFixture;

} // namespace

// SetUp has already stored a database path and the staged library path, so CreateKEMO finds both
// without asking. The test walks through one whole life of the singleton: created, refused a
// second time, destroyed, refused when absent.
TEST_F(KemoConstructionTest, ConnectsKeepsTheCurrentDirectoryAndAnswersAsSingleton)
{
    // Read before construction, because the check below is that loading the library leaves the
    // process in the folder it started from.
    const QString before = QDir::currentPath();
    TKEMOInterface &kemo = CreateKEMO();
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(kemo.KEMODBConnected());
    EXPECT_EQ(kemo.DLLPath(), StagedLibraryPath());
    EXPECT_TRUE(QFileInfo::exists(FDatabasePath)) << "the library creates its database on first use";
    EXPECT_EQ(&TKEMOInterface::GetSingleton(), &kemo);
    // The refused second call must leave the first instance in place; the DestroySingleton below
    // still has it to remove.
    EXPECT_EQ(ErrorMessageOf([] { TKEMOInterface::CreateSingleton(QStringLiteral(".")); }),
              QStringLiteral("TKEMOInterface.CreateSingleton : Error, object already created, use "
                             "TKEMOInterface.GetSingleton."));
    EXPECT_TRUE(TKEMORegistry::Created());

    // TearDown destroys both singletons again, so destroying one that is already gone has to be
    // harmless.
    TKEMOInterface::DestroySingleton();
    EXPECT_FALSE(TKEMORegistry::Created()) << "the binding takes the registry helper with it";
    EXPECT_EQ(ErrorMessageOf([] { TKEMOInterface::GetSingleton(); }),
              QStringLiteral("TKEMOInterface.GetSingleton : Error, object not created, use "
                             "TKEMOInterface.CreateSingleton."));
}

TEST_F(KemoConstructionTest, DatabaseSettingIsWrittenWhenMissing)
{
    // The main window reads "kemo_db" of the user once the library exists.
    QSettings(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("KEMO"))
        .remove(KEMOConstants::DBValueName);
    // qgetenv gives an empty array for an unset variable as well as for an empty one, and the
    // restorer below treats both as unset.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", FTemp.FilePath(QStringLiteral("xdgdata")).toLocal8Bit());
    // A destructor puts the variable back on every way out, also when CreateKEMO throws, so later
    // tests in the same process do not inherit the temporary data folder.
    struct TRestore {
        QByteArray Value;
        ~TRestore() { Value.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", Value); }
    } restore{previous};
    CreateKEMO();
    const QString path = TKEMORegistry::GetSingleton().HKCUGetStr(KEMOConstants::DBValueName);
    EXPECT_TRUE(path.startsWith(FTemp.FilePath(QStringLiteral("xdgdata")))) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
}

// The library itself loads here, and only its own create step fails. That is why the binding still
// exists afterwards, unlike in the tests where loading or binding fails.
TEST_F(KemoConstructionTest, FailingLibraryCreateRaisesItsErrorAndRestoresTheDirectory)
{
    // A database path below a plain file cannot be created.
    const QString blocker = FTemp.WriteFile(QStringLiteral("blocker"), "x");
    // "blocker" is a file, so the folder "blocker/sub" can never be made, whatever rights the user
    // has.
    SetUserSetting(KEMOConstants::DBValueName, blocker + QStringLiteral("/sub/kemo.sqlite"));
    const QString before = QDir::currentPath();
    // Caught by hand and not through ErrorMessageOf, because the exception's type matters here and
    // that helper hands back only the text.
    try {
        CreateKEMO();
        ADD_FAILURE() << "construction succeeded";
    } catch (const EKEMOException &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("EKEMOException: "))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("blocker"))) << error.what();
    }
    EXPECT_EQ(QDir::currentPath(), before);
    // GetSingleton must answer without raising: the object survives the failure, merely
    // unconnected, and TearDown removes it.
    EXPECT_FALSE(TKEMOInterface::GetSingleton().KEMODBConnected());
}

TEST_F(KemoConstructionTest, LibraryWithoutAnExportFailsNamingIt)
{
    SetUserSetting(KEMOConstants::DLLValueName, LibraryMissingExportPath());
    const QString before = QDir::currentPath();
    // The whole text is compared, spelling included, so a change of the message in the binding has
    // to be made here too.
    EXPECT_EQ(ErrorMessageOf([this] { CreateKEMO(); }),
              QStringLiteral("TKEMOInterface.Create : Failure locating the addres of procedure / function "
                             "GetMetabolitesList"));
    EXPECT_FALSE(TKEMOInterface::Created());
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(KemoConstructionTest, NoLibraryPathEndsConstructionAfterTheDialog)
{
    // SetUp stored a library path that would be found at once; it has to go before the binding
    // turns to the file dialog.
    ClearKEMOSettings();
    FUi.QueueFile(QString());
    EXPECT_EQ(ErrorMessageOf([this] { CreateKEMO(); }),
              QStringLiteral("TKEMOInterface.Create : Error locating the KEMO dll path"));
    // A dialog that yields no file must not leave a library path behind in the user's settings.
    EXPECT_EQ(TKEMORegistry::GetSingleton().HKCUGetStr(KEMOConstants::DLLValueName), QString());
}

TEST_F(KemoConstructionTest, FileThatIsNoLibraryFailsConstruction)
{
    // The file exists, so the search for a path succeeds and the failure comes from loading it.
    // Only the start of the message is compared.
    SetUserSetting(KEMOConstants::DLLValueName, FTemp.WriteFile(QStringLiteral("fake.so"), "not a library"));
    const QString message = ErrorMessageOf([this] { CreateKEMO(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("TKEMOInterface.Create : Cannot load the KEMO library")))
        << message.toStdString();
    EXPECT_FALSE(TKEMOInterface::Created());
}

TEST_F(KemoConstructionTest, VersionWorksWithoutAnInstance)
{
    EXPECT_EQ(TKEMOInterface::Version(), QStringLiteral("KEMO substance library 1.0.0"));
    EXPECT_FALSE(TKEMORegistry::Created()) << "Version removes the registry helper it made";
    // Nothing writes missing.so, so the setting points nowhere and the scripted dialog has to
    // supply an answer. The error then names Version, not Create.
    SetUserSetting(KEMOConstants::DLLValueName, FTemp.FilePath(QStringLiteral("missing.so")));
    FUi.QueueFile(QString());
    EXPECT_EQ(ErrorMessageOf([] { TKEMOInterface::Version(); }),
              QStringLiteral("TKEMOInterface.Version : Error locating the KEMO dll path"));
}

// A new user's start: no library setting at all. The program's start-up finds the library beside the
// program (the staging tree) or in the installed library folder of a package layout, loads it, imports
// the standard substances, asks nothing and records nothing.
TEST_F(KemoConstructionTest, StartWithoutSettingFindsTheProgramsOwnLibrary)
{
    // File names are appended straight to what MakeDir returns, which therefore has to end in a
    // separator.
    const QString package = FTemp.MakeDir(QStringLiteral("usr/bin"));
    const QString installed = FTemp.MakeDir(QStringLiteral("usr/lib/traxovados")) + QStringLiteral("libkemo.so");
    // The package case needs the library and both standard files in place, so a failed copy ends
    // the test here.
    ASSERT_TRUE(QFile::copy(StagedLibraryPath(), installed));
    for (const QString &name : {KEMOConstants::StandardSubstancesFile, KEMOConstants::StandardMetabolitesFile})
        ASSERT_TRUE(QFile::copy(QDir(StagedProgramFolder()).filePath(name), package + name));
    const struct {
        const char *Name;
        QString ProgramFolder;
        QString Expected;
    } cases[] = {{"beside the program", StagedProgramFolder(), StagedLibraryPath()},
                 {"in ../lib/traxovados", package, installed}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the library setting goes. The database setting from SetUp stays, so both rounds
        // work on the same database file.
        QSettings(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("KEMO"))
            .remove(KEMOConstants::DLLValueName);
        ASSERT_TRUE(InitializeKEMO(c.ProgramFolder));
        TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
        // Canonical paths make a path through ".." equal to the direct one. A file that does not
        // exist gives an empty canonical path.
        EXPECT_EQ(QFileInfo(kemo.DLLPath()).canonicalFilePath(), QFileInfo(c.Expected).canonicalFilePath());
        EXPECT_TRUE(kemo.KEMODBConnected());
        EXPECT_FALSE(kemo.GetGUIDBySubstanceCode(QStringLiteral("SAMPLIFEN")).isEmpty());
        EXPECT_TRUE(FUi.Messages().isEmpty()) << FUi.MessageTexts().join(' ').toStdString();
        EXPECT_TRUE(FUi.FileRequests().isEmpty());
        // Has to come before DestroySingleton, which takes the registry helper away as well.
        EXPECT_FALSE(TKEMORegistry::GetSingleton().HKCUVarExists(KEMOConstants::DLLValueName, false));
        // Without this the next round would meet an existing instance, which CreateSingleton
        // refuses.
        TKEMOInterface::DestroySingleton();
    }
}
