// Environment variables and the current account.
#include "ExpectError.h"
#include "ScopedEnv.h"
#include "SpecialEnvUtils.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace
{

// Returns what the command prints, without the final line end, or an empty string if it cannot
// start or runs longer than 30 seconds.
QString CommandOutput(const QString &aProgram, const QStringList &aArguments)
{
    QProcess process;
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(Environment, GetSetClear)
{
    TScopedEnv restore("TRAXO_TEST_VAR", std::nullopt);
    // An unset variable reads back as its own name, not as an empty string, so a caller can
    // recognise it by comparing the two.
    EXPECT_EQ(GetEnvVariable(QStringLiteral("TRAXO_TEST_VAR")), QStringLiteral("TRAXO_TEST_VAR"));
    SetEnvVariable(QStringLiteral("TRAXO_TEST_VAR"), QStringLiteral("/data/tmp"));
    EXPECT_EQ(GetEnvVariable(QStringLiteral("TRAXO_TEST_VAR")), QStringLiteral("/data/tmp"));
    // Child processes see it too: it is the process's real environment.
    EXPECT_EQ(
        CommandOutput(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $TRAXO_TEST_VAR")}),
        QStringLiteral("/data/tmp"));
    ClearEnvVariable(QStringLiteral("TRAXO_TEST_VAR"));
    EXPECT_EQ(GetEnvVariable(QStringLiteral("TRAXO_TEST_VAR")), QStringLiteral("TRAXO_TEST_VAR"));
    // Clearing a variable that is already gone is no error.
    EXPECT_NO_THROW(ClearEnvVariable(QStringLiteral("TRAXO_TEST_VAR")));
}

TEST(Environment, BlankNamesAreRefused)
{
    // A null name and a name of blanks count as empty alike, and the message names the routine
    // that refused it.
    EXPECT_TRUE(
        ThrowsWithMessage([] { GetEnvVariable(QString()); },
                          QStringLiteral("SpecialEnvUtils_3.GetEnvVariable : Environment variable empty.")));
    EXPECT_TRUE(
        ThrowsWithMessage([] { SetEnvVariable(QStringLiteral(" "), QStringLiteral("x")); },
                          QStringLiteral("SpecialEnvUtils_3.SetEnvVariable : Environment variable empty.")));
    EXPECT_TRUE(ThrowsWithMessage(
        [] { ClearEnvVariable(QString()); },
        QStringLiteral("SpecialEnvUtils_3.ClearEnvVariable : Environment variable empty.")));
}

TEST(Environment, CurrentUserAndDomain)
{
    EXPECT_EQ(GetCurrentUserName(), CommandOutput(QStringLiteral("id"), {QStringLiteral("-un")}));
    // Needed beside the comparison above: CommandOutput is empty when id fails, and two empty
    // strings would compare as equal.
    EXPECT_FALSE(GetCurrentUserName().isEmpty());
    // The "domain" expected here is the machine's host name.
    EXPECT_EQ(GetCurrentUserDomain(), CommandOutput(QStringLiteral("hostname"), {}));
}
