#pragma once
// The soil exposure wizard's Finish without windows: one soil-exposure run per
// TERVAS transfer file. For each file the substance and its metabolites go into
// the substance library under new codes, the standard location, crop calendar,
// irrigation and tillage follow from the file's zone, crop and soil, and the
// run is inserted together with an application scheme built from the file's
// application table, in one transaction.
//
//   TSoilExposureRunGenerator generator(dm, kemo);
//   generator.ChooseProject({true, -1, "My project"});
//   const int runID = generator.GenerateRun(path, TSoilApplicationDate::RelativeTo("Emergence", 0));
//
// A crop calendar without crops with relative dates raises ECultivationCountZero:
// that file gets no run, the others still can. Substances imported before a
// failure stay in the library.

#include "Exceptions.h"
#include "WizardTargetProject.h"

#include <QString>
#include <QVariant>

class TdmVados;
class TKEMOInterface;
class TReadTervasTransferFile;

// Marks a file that cannot be turned into a run; the other files go on.
class ECultivationCountZero : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};

// When the first application is: days before or after a crop event, or a calendar day.
struct TSoilApplicationDate {
    bool Relative = true;
    QString CropEvent;     // "Emergence" or "Harvest" when Relative
    int DaysFromEvent = 0; // added to each application line's day
    QString FirstDate;     // a DATEINYEAR of DateTimeCounting when not Relative

    static TSoilApplicationDate RelativeTo(const QString &aEvent, int aDays)
    {
        return {true, aEvent, aDays, {}};
    }
    static TSoilApplicationDate Absolute(const QString &aDateInYear) { return {false, {}, 0, aDateInYear}; }
};

class TSoilExposureRunGenerator
{
public:
    static constexpr const char *ClassName = "TSoilExposureRunGenerator";
    // Where file errors of the library files say they came from.
    static constexpr const char *FinishWhere = "TfrmRunsWizardSoilExposure.Finish";

    TSoilExposureRunGenerator(TdmVados &aDM, TKEMOInterface &aKEMO) : FDM(aDM), FKEMO(aKEMO) {}

    // Chooses or creates the project the runs go into; call before GenerateRun.
    int ChooseProject(const TWizardProjectChoice &aChoice);
    int TargetProjectID() const { return FTargetProjectID; }

    // Reads the file and makes its run; returns the new RUNID.
    int GenerateRun(const QString &aFilePath, const TSoilApplicationDate &aDate);
    // The same for a file already read.
    int GenerateRun(const TReadTervasTransferFile &aFile, const TSoilApplicationDate &aDate);

    // The scheme code: "ApplicatonSchemeRun_<run>", or with "_<n>" the first free counter.
    QString NewSchemeCode(int aRunID);

private:
    struct TCropSpecification;
    struct TRunPlan;

    TRunPlan Plan(const TReadTervasTransferFile &aFile, const TSoilApplicationDate &aDate);
    void ImportSubstances(const TReadTervasTransferFile &aFile, TRunPlan &aPlan);
    int InsertRunAndScheme(const TReadTervasTransferFile &aFile, const TSoilApplicationDate &aDate,
                           const TRunPlan &aPlan);
    void InsertScheme(const TReadTervasTransferFile &aFile, const TSoilApplicationDate &aDate,
                      const TRunPlan &aPlan, const QString &aSchemeCode);

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FTargetProjectID = -1;
};
