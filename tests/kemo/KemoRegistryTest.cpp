// The settings helper and the search for the library's path.
#include "KEMORegistry.h"
#include "KEMOConstants.h"
#include "KEMOLibraryPath.h"
#include "KemoFixture.h"

#include <QDir>
#include <QFile>

namespace
{

// Checks the settings helper and the search for the library's path that relies on it. SetUp clears
// the settings, so each test begins without user or machine values and writes its own.
// TKEMORegistry is a singleton with strict rules: it must be created with a key name before use
// and destroyed before it can be created again. The path test follows that cycle once per table
// row, writing the settings first, then creating the registry, searching, and destroying it.
class KemoRegistryTest : public KemoFixture
{
protected:
    void SetUp() override
    {
        KemoFixture::SetUp();
        // Cleared after the base SetUp, so that no setting made there can decide a search in these
        // tests.
        ClearKEMOSettings();
    }
};

} // namespace

TEST_F(KemoRegistryTest, UserAndMachineValuesAreSeparateAndMissingOnesAreNamed)
{
    // The key is given without "SOFTWARE\", which the helper puts in front itself, as the messages
    // below show. HKCUDelKey, in contrast, takes the path with it.
    TKEMORegistry &registry = TKEMORegistry::CreateSingleton(QStringLiteral("Terrasim\\KEMO"));
    registry.HKLMSetStr(QStringLiteral("kemo_dll"), QStringLiteral("/opt/machine.so"));
    // The second argument decides what a missing value means: with true it throws a message naming
    // the value, with false the answer is just false.
    EXPECT_TRUE(registry.HKLMVarExists(QStringLiteral("kemo_dll"), true));
    // The machine value must not show through on the user side; the two are looked up separately
    // and choosing between them is left to the path search.
    EXPECT_FALSE(registry.HKCUVarExists(QStringLiteral("kemo_dll"), false));
    EXPECT_EQ(registry.HKLMGetStr(QStringLiteral("kemo_dll")), QStringLiteral("/opt/machine.so"));

    registry.HKCUSetStr(QStringLiteral("kemo_db"), QStringLiteral("/home/u/kemo.sqlite"));
    EXPECT_EQ(registry.HKCUGetStr(QStringLiteral("kemo_db")), QStringLiteral("/home/u/kemo.sqlite"));
    EXPECT_FALSE(registry.HKLMVarExists(QStringLiteral("kemo_db"), false));
    registry.HKCUDelVar(QStringLiteral("kemo_db"));
    // Reading a deleted value throws instead of giving an empty text, so callers that can do
    // without the value have to ask HKCUVarExists first.
    EXPECT_EQ(
        ErrorMessageOf([&] { registry.HKCUGetStr(QStringLiteral("kemo_db")); }),
        QStringLiteral("Key\\Variable: HKEY_CURRENT_USER\\SOFTWARE\\Terrasim\\KEMO\\kemo_db not found"));
    EXPECT_EQ(ErrorMessageOf([&] { registry.HKLMVarExists(QStringLiteral("other"), true); }),
              QStringLiteral("Key\\Variable: HKEY_LOCAL_MACHINE\\SOFTWARE\\Terrasim\\KEMO\\other not found"));
    // A name of blanks only is refused before anything is written.
    EXPECT_EQ(ErrorMessageOf([&] { registry.HKCUSetStr(QStringLiteral("  "), QStringLiteral("x")); }),
              QStringLiteral("TKEMORegistry.HKCUSetStr : Empty name"));

    registry.HKCUSetStr(QStringLiteral("kemo_db"), QStringLiteral("x"));
    registry.HKCUDelKey(QStringLiteral("SOFTWARE\\Terrasim\\KEMO"));
    EXPECT_FALSE(registry.HKCUVarExists(QStringLiteral("kemo_db"), false));
    // The same key exists on the machine side, and deleting the user's key must leave it alone.
    EXPECT_TRUE(registry.HKLMVarExists(QStringLiteral("kemo_dll"), false));
}

TEST_F(KemoRegistryTest, SingletonRules)
{
    // Asking too early throws; GetSingleton neither creates the object nor returns null.
    EXPECT_EQ(ErrorMessageOf([] { TKEMORegistry::GetSingleton(); }),
              QStringLiteral("Error: Object not created, use TKEMORegistry.CreateSingleton."));
    TKEMORegistry::CreateSingleton(QStringLiteral("Terrasim\\KEMO"));
    EXPECT_EQ(ErrorMessageOf([] { TKEMORegistry::CreateSingleton(QStringLiteral("Terrasim\\KEMO")); }),
              QStringLiteral("Error: Object already created, use TKEMORegistry.GetSingleton."));
    // The constructor can be reached from outside but refuses to be used that way, which keeps
    // CreateSingleton the one way in.
    EXPECT_EQ(ErrorMessageOf([] { TKEMORegistry direct; }),
              QStringLiteral("Error: Do not use TKEMORegistry.Create, use TKEMORegistry.CreateSingleton."));
    // The old instance has to go first, so that the blank key name is the only thing left to
    // refuse.
    TKEMORegistry::DestroySingleton();
    EXPECT_FALSE(TKEMORegistry::Created());
    EXPECT_EQ(ErrorMessageOf([] { TKEMORegistry::CreateSingleton(QStringLiteral(" ")); }),
              QStringLiteral("TKEMORegistry.CreateSingleton : Empty software key name"));
}

// Which path wins, what the user is asked and what is kept afterwards. The program's folder is a
// folder of the test's own, holding the library beside the program, in the installed library folder
// "../lib/traxovados/", or nowhere.
TEST_F(KemoRegistryTest, LibraryPathPrecedence)
{
    const QString valid = StagedLibraryPath();
    // One byte is enough as contents: the search looks for the file and does not load it.
    const QString otherValid = FTemp.WriteFile(QStringLiteral("other/libkemo.so"), "x");
    const QString missing = FTemp.FilePath(QStringLiteral("gone/libkemo.so"));
    const QString chosen = FTemp.WriteFile(QStringLiteral("chosen/libkemo.so"), "x");
    const QString programFolder = FTemp.MakeDir(QStringLiteral("usr/bin"));
    // MakeDir returns the folder with a separator at its end, so the name can follow directly. The
    // rows below create this same file as usr/bin/libkemo.so.
    const QString beside = programFolder + QStringLiteral("libkemo.so");
    const QString installed = FTemp.FilePath(QStringLiteral("usr/lib/traxovados/libkemo.so"));
    enum TProgramLibrary { plNone, plBeside, plInstalled, plBoth };
    struct TCase {
        const char *name;
        QString user;    // empty: no user value
        QString machine; // empty: no machine value
        TProgramLibrary program;
        bool dialog;
        QString answer;    // file chosen in the dialog (empty: cancelled)
        QString expected;  // path found
        QString userAfter; // user value afterwards; "<none>" when deleted or never written
    };
    const QString none = QStringLiteral("<none>");
    // A machine value whose file exists wins and deletes the user value. After it come the user
    // value, the library beside the program, the installed one and finally the dialog. A user
    // value naming a missing file is kept when the library is found beside the program, but the
    // answer from the dialog overwrites it.
    const TCase cases[] = {
        {"valid machine value overrides and removes another user value",
         otherValid,
         valid,
         plBoth,
         false,
         {},
         valid,
         none},
        {"user value only", otherValid, {}, plBoth, false, {}, otherValid, otherValid},
        {"machine value only", {}, valid, plBoth, false, {}, valid, none},
        {"valid machine value also removes a user value naming a missing file",
         missing,
         valid,
         plNone,
         false,
         {},
         valid,
         none},
        {"nothing set: the library beside the program, before the installed one",
         {},
         {},
         plBoth,
         false,
         {},
         beside,
         none},
        {"nothing set: the installed library folder", {}, {}, plInstalled, false, {}, installed, none},
        {"user value naming a missing file: the library beside the program",
         missing,
         {},
         plBeside,
         false,
         {},
         beside,
         missing},
        {"user value naming a missing file, nothing beside the program: machine value not tried",
         missing,
         missing,
         plNone,
         true,
         chosen,
         chosen,
         chosen},
        {"nothing anywhere, file chosen in the dialog", {}, {}, plNone, true, chosen, chosen, chosen},
        {"nothing anywhere, dialog cancelled", {}, {}, plNone, true, {}, {}, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one set of settings and one program folder, so each row first removes
        // what the previous one left. QFile::remove merely returns false when the file is not
        // there.
        ClearKEMOSettings();
        QFile::remove(beside);
        QFile::remove(installed);
        // Two separate conditions instead of a switch, so that plBoth passes through both and
        // creates both files.
        if (c.program == plBeside || c.program == plBoth)
            FTemp.WriteFile(QStringLiteral("usr/bin/libkemo.so"), "x");
        if (c.program == plInstalled || c.program == plBoth)
            FTemp.WriteFile(QStringLiteral("usr/lib/traxovados/libkemo.so"), "x");
        // An empty text in the table means not written at all; writing it would create an empty
        // value, which is a different case.
        if (!c.user.isEmpty())
            SetUserSetting(KEMOConstants::DLLValueName, c.user);
        if (!c.machine.isEmpty())
            SetMachineSetting(KEMOConstants::DLLValueName, c.machine);
        // A new object for each row, so the counts of messages and file requests below belong to
        // this row alone.
        TScriptedUserInteraction ui;
        // An answer is queued only where the dialog is expected; cancelling is queued as well, as
        // an empty file name.
        if (c.dialog)
            ui.QueueFile(c.answer);
        TKEMORegistry &registry = TKEMORegistry::CreateSingleton(KEMOConstants::SoftwareKey);
        EXPECT_EQ(FindKEMOLibraryPath(registry, programFolder), c.expected);
        // The value's existence is asked with false, since HKCUGetStr would throw for a missing
        // value.
        if (c.userAfter == none)
            EXPECT_FALSE(registry.HKCUVarExists(KEMOConstants::DLLValueName, false));
        else
            EXPECT_EQ(registry.HKCUGetStr(KEMOConstants::DLLValueName), c.userAfter);
        if (c.dialog) {
            // Exactly one warning and then one file request: the user is told why before being
            // asked, and is not asked again after cancelling.
            ASSERT_EQ(ui.Messages().size(), 1);
            EXPECT_EQ(ui.Messages().at(0).Kind, TMessageKind::mkWarning);
            EXPECT_EQ(
                ui.Messages().at(0).Text,
                QStringLiteral("Cannot find the file libkemo.so, it has possibly been moved to another "
                               "location.\r\rPlease use the open dialog to locate this file yourself."));
            ASSERT_EQ(ui.FileRequests().size(), 1);
            EXPECT_TRUE(ui.FileRequests().at(0).Request.Filter.contains(QStringLiteral("*.so")));
        } else {
            EXPECT_TRUE(ui.Messages().isEmpty());
            // Where the path is found without help, the user must not be disturbed, not even by a
            // warning about an outdated user value.
            EXPECT_TRUE(ui.FileRequests().isEmpty());
        }
        // Without this the next row's CreateSingleton would throw.
        TKEMORegistry::DestroySingleton();
    }
}
