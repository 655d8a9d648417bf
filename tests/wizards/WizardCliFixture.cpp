/*
 * Has the program create a database for each test and a standard run on request, and reads tables
 * back through a session of the test process that is opened and closed within each query, so it is
 * never open while the program runs.
 */
#include "WizardCliFixture.h"

#include "TemplateCopy.h"

#include <QSqlQuery>

void WizardCliFixture::SetUp()
{
    CliFixture::SetUp();
    const TCliResult created = Cli({"create-database", FDatabase});
    ASSERT_EQ(created.Code, 0) << created.Err.toStdString();
}

QStringList WizardCliFixture::Column(const QString &aSQL)
{
    TScriptedUserInteraction ui;
    TDACDatabase session;
    ConnectSession(session, FDatabase);
    QStringList values;
    {
        // The block ends the query before Disconnect, so no statement is still open on the
        // connection. A statement without rows, as Exec passes, gives an empty list.
        QSqlQuery query(session.FDDatabase());
        EXPECT_TRUE(query.exec(aSQL)) << aSQL.toStdString();
        while (query.next())
            values << query.value(0).toString();
    }
    session.Disconnect();
    return values;
}

void WizardCliFixture::GenerateMaizeAtCork(const QString &aSubstance)
{
    const TCliResult made =
        Cli(OnDatabase({"wizard", "groundwater", "--crops", "Maize", "--locations", "Cork", "--substance",
                        aSubstance, "--application-scheme", "SOIL_EMG-1", "--repeat-interval", "1"}));
    ASSERT_EQ(made.Code, 0) << made.Err.toStdString();
}
