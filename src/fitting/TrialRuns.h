#pragma once
// The objective of a fit: the kernel's predictions of the observations for trial values of the fitted
// attributes. Each trial writes the base run's input file with the trial values as overrides into a
// scratch folder of its own (never the run's folder), printing what the observations need (daily
// cumulative fluxes at their depths, profiles on their sampling dates, ten significant digits),
// runs the kernel there and reads its detailed output. The trials of one call run in parallel
// through the execution layer's scheduler, so a Jacobian's columns take the time of one run.
//
//   TTrialRuns trials(dm, 17, parameters, observations, scratchDir, 4);
//   const auto predicted = trials.Predict({{30, 100}, {30.03, 100}, {30, 100.1}});
//
// The settings for a trial are written into the database in a transaction that is rolled back once
// the input files are written, so the base run and its results stay as they were.

#include "FitParameters.h"
#include "Measurements.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TdmVados;
class TDataFileCacheScope;

class TTrialRuns
{
public:
    TTrialRuns(TdmVados &aDM, int aBaseRunID, QList<TFitParameter> aParameters,
               QList<TObservation> aObservations, QString aScratchDir, int aCores);

    // The kernel to start; KernelExePath() unless set (tests start a stand-in).
    void SetKernelExePath(const QString &aPath) { FKernelExePath = aPath; }

    // The predicted value of every observation for each point (natural values, one per parameter).
    // Raises ETraxoError naming the trial and the kernel's listing when a trial run fails.
    std::vector<std::vector<double>> Predict(const std::vector<std::vector<double>> &aPoints);
    // weight * (predicted - observed) for each observation.
    std::vector<double> Residuals(const std::vector<double> &aPredicted) const;

    int RunCount() const { return FRunCount; }
    const QList<TFitParameter> &Parameters() const { return FParameters; }
    const QList<TObservation> &Observations() const { return FObservations; }
    int BaseRunID() const { return FBaseRunID; }

private:
    TdmVados &FDM;
    int FBaseRunID;
    QList<TFitParameter> FParameters;
    QList<TObservation> FObservations;
    QString FScratchDir; // ends in "/"
    int FCores;
    QString FKernelExePath;
    QDate FRunStart;
    int FRunCount = 0;
    // The weather lines are formatted once for all trials.
    std::unique_ptr<TDataFileCacheScope> FDataFileCache;
};
