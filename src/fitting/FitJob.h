#pragma once
// One fit as the command line and the window start it: the base run, the attributes' texts and the
// measurement file checked together, then the trial runs in a private scratch folder.
//
//   TFitJob job(dm, kemo, 17);
//   const QStringList faults = job.Prepare({"DEMOXAL.DT50Ref=1..1000"}, "contents.csv", 4);
//   if (faults.isEmpty())
//       result = RunFit(job.Trials(), options);
//
// Nothing runs before every fault is known.

#include "TrialRuns.h"

#include <QStringList>

#include <memory>

class TdmVados;
class TKEMOInterface;

class TFitJob
{
public:
    TFitJob(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID);
    ~TFitJob();

    // The faults of the attributes and of the measurement file, one line each; empty when the fit can
    // start, and Trials() is then ready.
    QStringList Prepare(const QStringList &aVaried, const QString &aMeasurementPath, int aCores);
    TTrialRuns &Trials() { return *FTrials; }

private:
    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FBaseRunID;
    std::unique_ptr<TTrialRuns> FTrials;
};
