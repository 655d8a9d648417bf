/*
 * Builds the wizard's runs by joining the stored crop and location marks with the standard
 * scenarios and appending one RUNS row per result row. Generate fixes the target project, the
 * period and the substance in member fields first, because AddRun copies them into each run.
 * ScenarioRows reads the whole result into a list before the first insert, which also gives the
 * progress callback its total. Each run is posted on its own, without a transaction around the
 * loop.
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
    // The keys are RUNS column names, and AddRun writes them as they stand. A column that differs
    // between runs belongs in AddRun, not here.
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

// ScenarioRows reads this select list by position, so a column added or moved here shifts its
// indexes. TraxoSubstance and TraxoOptDelTimEvt have no condition linking them to the crops and
// locations, so their rows multiply the result: with one row in each, 3 matching crop and location
// pairs give 3 runs, and with either table empty there are none.
QStringList TGroundwaterRunGenerator::GeneratingStatement()
{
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

    // The period and the substance must be read before the loop, since AddRun takes both from the
    // fields set here.
    ReadRepeatPeriod(aSettings.RepeatInterval);
    ReadSubstance();
    const QList<TScenarioRow> rows = ScenarioRows();
    int count = 0;
    for (const TScenarioRow &row : rows) {
        AddRun(row, aSettings);
        // Lets pending events be handled between two runs, so the window does not stand still
        // during a long generation.
        UserInteraction().ProcessEvents();
        ++count;
        if (aProgress)
            aProgress(count, int(rows.size()));
    }

    FDM.OpenUnfiltered(runs);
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

QList<TGroundwaterRunGenerator::TScenarioRow> TGroundwaterRunGenerator::ScenarioRows()
{
    // The newline is needed as a separator: the last join line has no trailing blank before WHERE.
    auto query = FDM.SelectQuery(GeneratingStatement().join(QLatin1Char('\n')));
    QList<TScenarioRow> rows;
    // The query arrives positioned on its first row, so the loop tests isValid() before it calls
    // next(). Calling next() first would lose that row, and an empty result ends the loop at once.
    for (bool row = query->Query().isValid(); row; row = query->Query().next()) {
        const QSqlQuery &q = query->Query();
        // Positions 0, 3, 4, 7 and 8 of the select list. The period and the interval in the other
        // columns are not taken from here but from the settings, through ReadRepeatPeriod.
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
    // An interval without a row stops the generation before a run is appended.
    TRAXO_ASSERT(query->Query().isValid(),
                 QStringLiteral("%1.Generate : no repeat interval \"%2\"").arg(ClassName, aInterval));
    FTimStart = query->Query().value(0);
    FTimEnd = query->Query().value(1);
}

void TGroundwaterRunGenerator::ReadSubstance()
{
    // The GUID comes first, as the checksum and the name are both looked up by it.
    FSubstanceGUID = StoredSubstanceGUID(FDM);
    FSubstanceChecksum = FKEMO.GetSubstanceChecksumByGUID(FSubstanceGUID);
    TKEMOAttributeList attributes;
    FKEMO.GetSubstanceInfoListByGUID(FSubstanceGUID, true, attributes);
    FSubstanceName = attributes.Value(KEMOConstants::AttrName);
}

void TGroundwaterRunGenerator::AddRun(const TScenarioRow &aRow, const TGroundwaterRunSettings &aSettings)
{
    const int runID = WizardNewID(FDM, QStringLiteral("Runs"), QStringLiteral("RunID"));
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    runs.Append();
    runs.SetValue(QStringLiteral("RUNID"), runID);
    runs.SetValue(QStringLiteral("PROJECTID"), FTargetProjectID);
    runs.SetValue(QStringLiteral("NAME"), aRow.Name);
    runs.SetValue(QStringLiteral("LOCATIONCODE"), aRow.LocationCode);
    runs.SetValue(QStringLiteral("CULTIVATIONSEQUENCECODE"), aRow.CultivationSequenceCode);
    runs.SetValue(QStringLiteral("IRRIGATIONSCHEMECODE"), aRow.IrrigationSchemeCode);
    // Passed on as a QVariant, so a NULL level is stored as NULL and not as 0.
    runs.SetValue(QStringLiteral("ZGRWLEVSTA"), aRow.ZGrwLevSta);
    for (const auto &[column, value] : StandardRunValues())
        runs.SetValue(column, value);
    runs.SetValue(QStringLiteral("SUBSTANCEGUID"), FSubstanceGUID);
    runs.SetValue(QStringLiteral("SUBSTANCECHECKSUM"), FSubstanceChecksum);
    // The same interval that ReadRepeatPeriod used as its key, so the code and the two dates below
    // belong together.
    runs.SetValue(QStringLiteral("OPTDELTIMEVT"), aSettings.RepeatInterval);
    runs.SetValue(QStringLiteral("TIMSTART"), FTimStart);
    runs.SetValue(QStringLiteral("TIMEND"), FTimEnd);
    runs.SetValue(QStringLiteral("APPLICATIONSCHEMECODE"), aSettings.ApplicationSchemeCode);
    runs.SetValue(QStringLiteral("SUBSTANCEASS"), FSubstanceName);
    FDM.UnProtectTables();
    runs.Post();
}
