/*
 * Writes groundwater runs into the RUNS table. Generate makes one run for each scenario row that
 * the wizard's stored selections yield, while MakeStandardRun makes a single run for a given crop
 * and location. Both first set the target project, the simulation period and the substance as
 * members and then call AddRun, which combines these members with the scenario row and the
 * settings. AddRun therefore relies on ReadRepeatPeriod and ReadSubstance having run before it.
 */
#include "GroundwaterRunGenerator.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "GroundwaterWizardChoices.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "UserInteraction.h"
#include "WizardTargetProject.h"

namespace
{

// The settings every generated run shares beyond its scenario, substance and period.
const QList<QPair<QString, QVariant>> &StandardRunValues()
{
    // None of these columns is set elsewhere in AddRun. A column added here that AddRun also sets
    // after its loop would be overwritten there.
    static const QList<QPair<QString, QVariant>> values = {
        {"ISRESTRICTEDRUN", "Yes"},
        {"SELECTEDFOREXECUTION", "Yes"},
        {"OPTHYD", "OnLine"},
        {"DETAILEDOUTPUT", "No"},
        {"OPTDELTIMPRNCODE", "Month"},
        {"DELTIMPRN", 30},
        {"DELTIMQOLMIN", 0.00001},
        {"GWLTOL", 1.0},
        {"MAXITQOL", 30},
        {"OPTHYSTERESISCODE", "No"},
        {"PREHEAWETDRYMIN", 0.2},
        {"OPTSYSCODE", "All"},
        {"OPTEXPOSURETYPECODE", "GROUNDWATER"},
        {"TILLAGESCHEMECODE", "No"},
    };
    return values;
}

} // namespace

QStringList TGroundwaterRunGenerator::GeneratingStatement()
{
    // The lines are joined with line breaks, which also separate the last two, where no blank
    // stands before WHERE. TraxoSubstance and TraxoOptDelTimEvt have no join condition to the
    // crops and locations, so their rows multiply the result: with one row in each, 2 selected
    // crops and 3 selected locations give 6 runs if all pairs are in TraxoCropsxLocations.
    return {QStringLiteral("SELECT Crops.CropCode || '-' || Locations.LocationCode AS Name, "),
            QStringLiteral("OptDelTimEvts.TIMSTART_LEACHING, "),
            QStringLiteral("OptDelTimEvts.TIMEND_LEACHING, "),
            QStringLiteral("Locations.LocationCode, "),
            QStringLiteral("TraxoCropsxLocations.CultivationSequenceCode, "),
            QStringLiteral("TraxoSubstance.SubstanceGUID, "),
            QStringLiteral("TraxoOptDelTimEvt.OptDelTimEvt, "),
            QStringLiteral("TraxoCropsxLocations.IrrigationSchemeCode, "),
            QStringLiteral("Locations.TraxoZGrwLevSta "),
            QStringLiteral("FROM TraxoSubstance, TraxoOptDelTimEvt "),
            QStringLiteral(
                "INNER JOIN OptDelTimEvts ON TraxoOptDelTimEvt.OptDelTimEvt = OptDelTimEvts.OptDelTimEvt, "),
            QStringLiteral("Locations INNER JOIN (Crops INNER JOIN TraxoCropsxLocations ON "),
            QStringLiteral("Crops.CropCode = TraxoCropsxLocations.CropCode) ON "),
            QStringLiteral("Locations.LocationCode = TraxoCropsxLocations.LocationCode"),
            QStringLiteral("WHERE (((Locations.WizardSelected)=1) AND ((Crops.WizardSelected)=1))")};
}

int TGroundwaterRunGenerator::Generate(const TGroundwaterRunSettings &aSettings,
                                       const TGenerationProgress &aProgress)
{
    FTargetProjectID = ChooseTargetProject(aSettings);
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    if (!runs.Active())
        runs.Open();

    ReadRepeatPeriod(aSettings.RepeatInterval);
    // The substance comes from the database here, whereas MakeStandardRun takes it from its
    // choice.
    ReadSubstance(StoredSubstanceGUID(FDM));
    // All rows are read before the first run is added, so the total is known for the progress: 1
    // of 6, 2 of 6 and so on.
    const QList<TScenarioRow> rows = ScenarioRows();
    int count = 0;
    for (const TScenarioRow &row : rows) {
        AddRun(row, aSettings);
        // Pending window events are handled between runs, so the window can repaint during a long
        // generation.
        UserInteraction().ProcessEvents();
        ++count;
        if (aProgress)
            aProgress(count, int(rows.size()));
    }

    FDM.OpenUnfiltered(runs);
    // No matching scenario is no error: the user is warned and the caller gets 0.
    if (count == 0)
        UserInteraction().Warning(NoRunsMessage);
    else
        UserInteraction().Information(QStringLiteral("Generated %1 %2")
                                          .arg(count)
                                          .arg(count == 1 ? QStringLiteral("run") : QStringLiteral("runs")));
    return count;
}

int TGroundwaterRunGenerator::ChooseTargetProject(const TGroundwaterRunSettings &aSettings)
{
    return ChooseWizardTargetProject(FDM, {aSettings.NewProject, aSettings.ProjectID, aSettings.ProjectName},
                                     "TGroundwaterRunGenerator.Generate");
}

int TGroundwaterRunGenerator::MakeStandardRun(int aProjectID, const TStandardRunChoice &aChoice)
{
    const QList<TScenarioRow> rows =
        ScenarioRowsOf(FDM, StandardScenarioSQL(aChoice.CropCode, aChoice.LocationCode));
    // Exactly one row is required, because the code below takes the front row and returns a single
    // run ID.
    TRAXO_ASSERT(rows.size() == 1, QStringLiteral("%1.MakeStandardRun : no standard scenario of %2 at %3")
                                       .arg(ClassName, aChoice.CropCode, aChoice.LocationCode));
    FTargetProjectID = aProjectID;
    ReadRepeatPeriod(aChoice.RepeatInterval);
    ReadSubstance(aChoice.SubstanceGUID);
    TScenarioRow row = rows.front();
    // Without a name of its own the run keeps the one from the select, crop code and location code
    // joined by a hyphen, such as "Maize-L1".
    if (!aChoice.Name.isEmpty())
        row.Name = aChoice.Name;
    TGroundwaterRunSettings settings;
    settings.ApplicationSchemeCode = aChoice.ApplicationSchemeCode;
    settings.RepeatInterval = aChoice.RepeatInterval;
    return AddRun(row, settings);
}

bool TGroundwaterRunGenerator::HasStandardScenario(TdmVados &aDM, const QString &aCropCode,
                                                   const QString &aLocationCode)
{
    // Runs the same select as MakeStandardRun, so a caller can ask beforehand whether a
    // combination exists.
    return !ScenarioRowsOf(aDM, StandardScenarioSQL(aCropCode, aLocationCode)).isEmpty();
}

// The NULLs fill places 1, 2, 5 and 6, which ScenarioRowsOf does not read; they keep the other
// columns where it expects them. WIZARDSELECTED is not tested, so the wizard's selection has no
// influence here. The codes are compared as given, without UPPER, so they should have their stored
// spelling.
QString TGroundwaterRunGenerator::StandardScenarioSQL(const QString &aCropCode, const QString &aLocationCode)
{
    // The columns of the generating statement, at the same places, for one combination.
    return QStringLiteral("SELECT C.CROPCODE || '-' || L.LOCATIONCODE, NULL, NULL, L.LOCATIONCODE, "
                          "T.CULTIVATIONSEQUENCECODE, NULL, NULL, T.IRRIGATIONSCHEMECODE, L.TRAXOZGRWLEVSTA "
                          "FROM TRAXOCROPSXLOCATIONS T "
                          "JOIN CROPS C ON C.CROPCODE = T.CROPCODE "
                          "JOIN LOCATIONS L ON L.LOCATIONCODE = T.LOCATIONCODE "
                          "WHERE C.CROPCODE = %1 AND L.LOCATIONCODE = %2")
        .arg(QuotedSQLStr(aCropCode), QuotedSQLStr(aLocationCode));
}

QList<TGroundwaterRunGenerator::TScenarioRow> TGroundwaterRunGenerator::ScenarioRows()
{
    return ScenarioRowsOf(FDM, GeneratingStatement().join(QLatin1Char('\n')));
}

QList<TGroundwaterRunGenerator::TScenarioRow> TGroundwaterRunGenerator::ScenarioRowsOf(TdmVados &aDM,
                                                                                       const QString &aSQL)
{
    auto query = aDM.SelectQuery(aSQL);
    QList<TScenarioRow> rows;
    // The query already stands on its first row, so the loop starts with isValid(); calling next()
    // first would skip that row.
    for (bool row = query->Query().isValid(); row; row = query->Query().next()) {
        const QSqlQuery &q = query->Query();
        // The columns are taken by position, so a change to the order in either select has to be
        // made here too. The last one is passed on unconverted, which keeps a NULL a NULL.
        rows << TScenarioRow{q.value(0).toString(), q.value(3).toString(), q.value(4).toString(),
                             q.value(7).toString(), q.value(8)};
    }
    return rows;
}

void TGroundwaterRunGenerator::ReadRepeatPeriod(const QString &aInterval)
{
    auto query = FDM.SelectQuery(
        QStringLiteral("SELECT TIMSTART_LEACHING, TIMEND_LEACHING FROM OPTDELTIMEVTS WHERE OPTDELTIMEVT=%1")
            .arg(QuotedSQLStr(aInterval)));
    // Stops an unknown interval before value() is read from a query without a row.
    TRAXO_ASSERT(query->Query().isValid(),
                 QStringLiteral("%1.Generate : no repeat interval \"%2\"").arg(ClassName, aInterval));
    FTimStart = query->Query().value(0);
    FTimEnd = query->Query().value(1);
}

void TGroundwaterRunGenerator::ReadSubstance(const QString &aGUID)
{
    FSubstanceGUID = aGUID;
    // The checksum is taken along with the GUID and stored in every run made with this substance.
    FSubstanceChecksum = FKEMO.GetSubstanceChecksumByGUID(FSubstanceGUID);
    TKEMOAttributeList attributes;
    FKEMO.GetSubstanceInfoListByGUID(FSubstanceGUID, true, attributes);
    FSubstanceName = attributes.Value(KEMOConstants::AttrName);
}

int TGroundwaterRunGenerator::AddRun(const TScenarioRow &aRow, const TGroundwaterRunSettings &aSettings)
{
    // The ID is fetched before the record is begun, so it can be returned without reading the
    // record back.
    const int runID = WizardNewID(FDM, QStringLiteral("Runs"), QStringLiteral("RunID"));
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    runs.Append();
    runs.SetValue(QStringLiteral("RUNID"), runID);
    runs.SetValue(QStringLiteral("PROJECTID"), FTargetProjectID);
    runs.SetValue(QStringLiteral("NAME"), aRow.Name);
    runs.SetValue(QStringLiteral("LOCATIONCODE"), aRow.LocationCode);
    runs.SetValue(QStringLiteral("CULTIVATIONSEQUENCECODE"), aRow.CultivationSequenceCode);
    runs.SetValue(QStringLiteral("IRRIGATIONSCHEMECODE"), aRow.IrrigationSchemeCode);
    runs.SetValue(QStringLiteral("ZGRWLEVSTA"), aRow.ZGrwLevSta);
    for (const auto &[column, value] : StandardRunValues())
        runs.SetValue(column, value);
    runs.SetValue(QStringLiteral("SUBSTANCEGUID"), FSubstanceGUID);
    runs.SetValue(QStringLiteral("SUBSTANCECHECKSUM"), FSubstanceChecksum);
    // The interval's code and the start and end read for it belong together; ReadRepeatPeriod must
    // have been called with this same interval.
    runs.SetValue(QStringLiteral("OPTDELTIMEVT"), aSettings.RepeatInterval);
    runs.SetValue(QStringLiteral("TIMSTART"), FTimStart);
    runs.SetValue(QStringLiteral("TIMEND"), FTimEnd);
    runs.SetValue(QStringLiteral("APPLICATIONSCHEMECODE"), aSettings.ApplicationSchemeCode);
    runs.SetValue(QStringLiteral("SUBSTANCEASS"), FSubstanceName);
    FDM.UnProtectTables();
    runs.Post();
    return runID;
}
