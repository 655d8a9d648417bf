// "traxovados-cli copy": the editors' Copy from the command line, on a new database.

#include "CliFixture.h"
#include "DACDatabase.h"
#include "ScriptedUserInteraction.h"
#include "TemplateCopy.h"

#include <QSqlQuery>

namespace
{

// Opens a session of its own in the test process for one count. The session ends on return, so it
// is not held while the next child process works on the database. The result is -1 when the query
// gives no row, a value no real count can have.
int Count(const QString &aDatabase, const QString &aFromWhere)
{
    TScriptedUserInteraction ui;
    TDACDatabase session;
    ConnectSession(session, aDatabase);
    QSqlQuery query(session.FDDatabase());
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + aFromWhere));
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class CliCopyTest : public CliFixture
{
};

// The copy's code is the source's code behind "copy_". Copying MULTIPLE twice would therefore need
// copy_MULTIPLE twice, and the second attempt must leave the first copy alone.
TEST_F(CliCopyTest, CopiesASchemeWithItsRowsOnceAndRefusesTheTakenCode)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const TCliResult copied = Cli(OnDatabase({"copy", "tillage-scheme", "MULTIPLE"}));
    EXPECT_EQ(copied.Code, 0) << copied.Err.toStdString();
    EXPECT_EQ(copied.OutLines(), QStringList{"Copied: copy_MULTIPLE"});
    EXPECT_EQ(Count(FDatabase, "TILLAGESCHEMES WHERE TILLAGESCHEMECODE='copy_MULTIPLE' AND LOCKED='No'"), 1);
    // The child rows are compared with the source's own number, so the test holds whatever number
    // of tillages the scheme has.
    EXPECT_EQ(Count(FDatabase, "TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='copy_MULTIPLE'"),
              Count(FDatabase, "TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='MULTIPLE'"));

    const TCliResult again = Cli(OnDatabase({"copy", "tillage-scheme", "MULTIPLE"}));
    // A refusal by the data exits with 1; the faults in the arguments tested below exit with 2.
    EXPECT_EQ(again.Code, 1);
    EXPECT_FALSE(again.Err.trimmed().isEmpty()) << "the data module's refusal is told";
    EXPECT_EQ(Count(FDatabase, "TILLAGESCHEMES WHERE TILLAGESCHEMECODE='copy_MULTIPLE'"), 1);

    const TCliResult location = Cli(OnDatabase({"copy", "location", "Cork"}));
    EXPECT_EQ(location.OutLines(), QStringList{"Copied: copy_Cork"}) << location.Err.toStdString();
    EXPECT_EQ(Count(FDatabase, "LOCATIONS WHERE LOCATIONCODE='copy_Cork' AND WIZARDSELECTED=0"), 1);
}

// The database is created first, so that an unknown location is found by looking for it and not
// because the file is absent.
TEST_F(CliCopyTest, UsageFaultsNameWhatIsWrong)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const struct {
        QStringList Arguments;
        const char *Told;
    } faults[] = {
        {{"copy", "crop-calendar", "X"}, "unknown kind \"crop-calendar\""},
        {{"copy", "location", "Atlantis"}, "no location with the code \"Atlantis\""},
        {{"copy", "location"}, "copy needs what to copy and its code"},
    };
    for (const auto &fault : faults) {
        const TCliResult result = Cli(OnDatabase(fault.Arguments));
        EXPECT_EQ(result.Code, 2) << fault.Told;
        EXPECT_TRUE(result.Err.contains(QLatin1String(fault.Told))) << result.Err.toStdString();
    }
}
