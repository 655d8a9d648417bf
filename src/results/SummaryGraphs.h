#pragma once
// The predefined summary graphs of a calculated run: which job file each choice writes, the job text
// made from the stored template (table TRAXOSETFILES) with its placeholders filled in, the substances
// a graph can be drawn for, and the start of the graph program on the job in the run folder.
// Widgets-free: the dialog and the command-line program both call it.

#include <QString>
#include <QStringList>

class TdmVados;
class TKEMOInterface;

enum class TSummaryGraph {
    sgTargetMassBalance,  // "Annual mass balance of substance for target layer"
    sgTargetWaterBalance, // "Annual water balance for target layer"
    sgTargetSummary,      // "Summary graph for target layer"
    sgSystemMassBalance,  // "Annual mass balance of substance for soil system"
    sgSystemWaterBalance  // "Annual water balance for soil system"
};

QString SummaryGraphCaption(TSummaryGraph aGraph);
// The job file of a choice: the target layer's summary graph is "traxo_groundwater.job" for a
// groundwater run and "traxo_soilexposure.job" for any other exposure type.
QString SummaryGraphJobName(TSummaryGraph aGraph, bool aIsGroundWaterRun);
// True when the exposure type code, upper-cased, is "GROUNDWATER".
bool IsGroundWaterExposureType(const QString &aExposureTypeCode);

// A trimmed name longer than 50 characters becomes its first 47 and "..."; others stay as they are.
QString ShortenedRunName(const QString &aName);
// The template with "<CRLF>", "<VadosDataFile>" (aDataFileName: the run's summary file as the kernel
// spelled its name), "<VadosSubstance>" and "<RunName>" replaced in that order, in any letter case.
QString SummaryJobText(const QString &aTemplate, const QString &aDataFileName, const QString &aSubstanceCode,
                       const QString &aRunName);
// The run's substance first, then its metabolites sorted with repeats dropped.
QStringList SummarySubstanceGUIDs(const QString &aParentGUID, QStringList aMetaboliteGUIDs);

// The job files of one run.
class TSummaryGraphJobs
{
public:
    TSummaryGraphJobs(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID);

    int RunID() const { return FRunID; }
    bool IsGroundWaterRun() const { return FIsGroundWaterRun; }
    // The codes of the run's substance and of its metabolites (compartment 1), the parent first.
    QStringList SubstanceCodes();
    // The job text of a choice for a substance; empty when the template is missing.
    QString JobText(TSummaryGraph aGraph, const QString &aSubstanceCode);
    // Writes the job text and one line break into the run folder (created when missing), replacing an
    // older file; returns the job file's full path. Raises EInOutError when it cannot be written.
    QString WriteJob(TSummaryGraph aGraph, const QString &aSubstanceCode);

private:
    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FRunID;
    QString FName, FSubstanceGUID;
    bool FIsGroundWaterRun = false;
};

// The graph program's arguments for a job file: "-W", "p", "-j" and the job file's name.
QStringList SummaryGraphArguments(const QString &aJobFileName);
