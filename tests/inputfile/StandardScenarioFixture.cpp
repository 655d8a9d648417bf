/*
 * Fills the library from the CSV files under TRAXO_SOURCE_DIR after the base fixture and the
 * version singleton are set up, and adds runs to project 50 through the runs dataset.
 */
#include "StandardScenarioFixture.h"

#include "KEMOInterface.h"
#include "TableDataset.h"
#include "VersionInfo.h"

#include <QDir>

void StandardScenarioTest::SetUp()
{
    InputFileTest::SetUp();
    TVersionInfo::CreateSingleton();
    TKEMOInterface &kemo = OpenLibrary();
    const QDir substances(qEnvironmentVariable("TRAXO_SOURCE_DIR") + "/data/substances");
    // A result of 10 or less ends SetUp here, before the metabolites are imported.
    ASSERT_GT(kemo.ImportSubstances(substances.filePath("TRAXOVADOS_STANDARD_SUBST.csv"), ",", ".", "\"",
                                    true, true),
              10);
    kemo.ImportMetabolites(substances.filePath("TRAXOVADOS_STANDARD_METAB.csv"), ",", ".", "\"", true);
}

void StandardScenarioTest::TearDown()
{
    TVersionInfo::DestroySingleton();
    InputFileTest::TearDown();
}

int StandardScenarioTest::NewRun(const QVariantMap &aValues)
{
    TTableDataset &runs = OpenRunsOf(50);
    runs.Append();
    // The id is read while the appended row is still current and unsaved.
    const int runID = runs.AsInteger("RUNID");
    for (auto value = aValues.cbegin(); value != aValues.cend(); ++value)
        runs.SetValue(value.key(), value.value());
    FUI.QueueAnswer(mbYes); // the data module asks before it saves
    runs.Post();
    return runID;
}

QString StandardScenarioTest::GUID(const QString &aCode)
{
    return TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode);
}
