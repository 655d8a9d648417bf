/*
 * Prepares runs for the standard scenarios: a substance library filled from the CSV files in the
 * source tree, and runs whose values are looked up in the database. SetUp has to finish first,
 * because GUID finds a substance by its code in that library. NewMaizeRun gathers the values of
 * one location and passes them to NewRun, which saves them through the dataset of project 50 and
 * returns the run's id.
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
    // The assertion stops the setup when the source folder is not set or the file gives too few
    // substances. Substances are imported before the metabolite relations between them.
    ASSERT_GT(kemo.ImportSubstances(substances.filePath("TRAXOVADOS_STANDARD_SUBST.csv"), ",", ".", "\"",
                                    true, true),
              10);
    kemo.ImportMetabolites(substances.filePath("TRAXOVADOS_STANDARD_METAB.csv"), ",", ".", "\"", true);
}

void StandardScenarioTest::TearDown()
{
    // Undone in reverse order of SetUp.
    TVersionInfo::DestroySingleton();
    InputFileTest::TearDown();
}

int StandardScenarioTest::NewRun(const QVariantMap &aValues)
{
    TTableDataset &runs = OpenRunsOf(50);
    runs.Append();
    // The id is already there after Append, so it is read before Post.
    const int runID = runs.AsInteger("RUNID");
    // A QVariantMap iterates in key order, so ANNUALTEM is set before LOCATIONCODE, whatever order
    // the caller wrote.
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

int StandardScenarioTest::NewMaizeRun(const QString &aLocation, const QString &aSubstance)
{
    const QString interval = QStringLiteral("1");
    // The shared end of two queries: cultivation sequence and irrigation scheme come from the same
    // row for Maize at this location.
    const QString standard =
        "FROM TRAXOCROPSXLOCATIONS WHERE CROPCODE = 'Maize' AND LOCATIONCODE = '" + aLocation + "'";
    // Start and end of the run are the leaching period stored for the interval that the run itself
    // gets.
    const QString period = "FROM OPTDELTIMEVTS WHERE OPTDELTIMEVT = '" + interval + "'";
    // The annual temperature belongs to the weather station, so the location's station is looked
    // up first.
    const QString station =
        Scalar("SELECT METEOSTATIONCODE FROM LOCATIONS WHERE LOCATIONCODE = '" + aLocation + "'").toString();
    // The run has to be saved before the update below, which changes print rows that exist only
    // for a saved run.
    const int runID =
        NewRun({{"NAME", "Maize at " + aLocation},
                {"LOCATIONCODE", aLocation},
                {"CULTIVATIONSEQUENCECODE", Scalar("SELECT CULTIVATIONSEQUENCECODE " + standard)},
                {"IRRIGATIONSCHEMECODE", Scalar("SELECT IRRIGATIONSCHEMECODE " + standard)},
                {"APPLICATIONSCHEMECODE", "SOIL_EMG-1"},
                {"DEPOSITIONSCHEMECODE", "No"},
                {"OPTEXPOSURETYPECODE", "Groundwater"},
                {"OPTDELTIMEVT", interval},
                {"SUBSTANCEASS", "Parent"},
                {"SUBSTANCEGUID", GUID(aSubstance)},
                {"OPTSYSCODE", "Cropped"},
                {"TIMSTART", Scalar("SELECT TIMSTART_LEACHING " + period)},
                {"TIMEND", Scalar("SELECT TIMEND_LEACHING " + period)},
                {"ANNUALTEM", Scalar("SELECT TRAXO_ANNUALTEM FROM METEOSTATIONS WHERE METEOSTATIONCODE = '" +
                                     station + "'")},
                {"ZGRWLEVSTA",
                 Scalar("SELECT TRAXOZGRWLEVSTA FROM LOCATIONS WHERE LOCATIONCODE = '" + aLocation + "'")},
                {"ZTGT", 1.0},
                {"OPTDELTIMPRNCODE", "Year"}});
    // The water and substance fluxes in R.out, to check the report against at the target depth
    // (one of the output depths a new run gets).
    Exec(QStringLiteral("UPDATE RUNPRINTVARIABLES SET FLVLIQ = 'Yes', FLMSYS = 'Yes' WHERE RUNID = %1")
             .arg(runID));
    return runID;
}
