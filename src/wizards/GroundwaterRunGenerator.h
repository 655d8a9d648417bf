#pragma once
// The groundwater wizard's Finish: one restricted run with the standard
// scenario settings for every selected crop at every selected standard
// location that the database has a standard scenario for, all with the
// stored substance, one application scheme and one repeat interval, in a new
// project or an existing one. The selections are read from the database as
// the wizard's pages stored them (GroundwaterWizardChoices.h).
//
//   TGroundwaterRunGenerator generator(dm, kemo);
//   const int runs = generator.Generate({"SOIL_EMG-1", "1", true, -1, "My project"});
//
// Messages go through UserInteraction(): a warning when no standard scenario
// matches, otherwise "Generated n runs". Runs posted before an error stay.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TdmVados;
class TKEMOInterface;

struct TGroundwaterRunSettings {
    QString ApplicationSchemeCode;
    QString RepeatInterval; // an OPTDELTIMEVT of OPTDELTIMEVTS
    bool NewProject = true;
    int ProjectID = -1;  // the existing project when not NewProject
    QString ProjectName; // the new project's description
};

// One standard run asked for by codes (a row of a variation table).
struct TStandardRunChoice {
    QString CropCode;
    QString LocationCode;
    QString SubstanceGUID;
    QString ApplicationSchemeCode;
    QString RepeatInterval;
    QString Name; // empty: crop code, "-", location code, as the wizard names it
};

// Called after each run with the number made so far and the number to make.
using TGenerationProgress = std::function<void(int aDone, int aTotal)>;

class TGroundwaterRunGenerator
{
public:
    static constexpr const char *ClassName = "TGroundwaterRunGenerator";

    TGroundwaterRunGenerator(TdmVados &aDM, TKEMOInterface &aKEMO) : FDM(aDM), FKEMO(aKEMO) {}

    // Makes the runs and returns their number. A new project becomes the
    // current row of the Projects table; an existing target leaves the current
    // project as it is.
    int Generate(const TGroundwaterRunSettings &aSettings, const TGenerationProgress &aProgress = {});
    // The project the runs went into (valid after Generate has chosen it).
    int TargetProjectID() const { return FTargetProjectID; }

    // One restricted standard run as Generate makes them, for one crop at one standard location, into
    // project aProjectID; returns its RunID. The database must have the standard scenario.
    int MakeStandardRun(int aProjectID, const TStandardRunChoice &aChoice);
    // Whether the database has a standard scenario of crop aCropCode at location aLocationCode.
    static bool HasStandardScenario(TdmVados &aDM, const QString &aCropCode, const QString &aLocationCode);

    // The statement that yields one row per selected crop and selected location with a standard scenario.
    static QStringList GeneratingStatement();

    static inline const QString NoRunsMessage =
        QStringLiteral("No runs were found in the combination you selected. ");

private:
    struct TScenarioRow {
        QString Name;
        QString LocationCode;
        QString CultivationSequenceCode;
        QString IrrigationSchemeCode;
        QVariant ZGrwLevSta; // NULL when the location has no standard level
    };

    int ChooseTargetProject(const TGroundwaterRunSettings &aSettings);
    QList<TScenarioRow> ScenarioRows();
    void ReadRepeatPeriod(const QString &aInterval);
    static QList<TScenarioRow> ScenarioRowsOf(TdmVados &aDM, const QString &aSQL);
    static QString StandardScenarioSQL(const QString &aCropCode, const QString &aLocationCode);
    void ReadSubstance(const QString &aGUID);
    int AddRun(const TScenarioRow &aRow, const TGroundwaterRunSettings &aSettings);

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FTargetProjectID = -1;
    QVariant FTimStart;
    QVariant FTimEnd;
    QString FSubstanceGUID;
    QString FSubstanceChecksum;
    QString FSubstanceName;
};
