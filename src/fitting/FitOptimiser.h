#pragma once
// Fitting the trial runs' predictions to the observations:
//
//   lm      Levenberg-Marquardt of Ceres Solver (trust region, bounds respected by projection), with the
//           parallel forward-difference Jacobian of TFitEvaluator;
//   bobyqa  NLopt's BOBYQA, derivative-free within the bounds, for noisy or flat objectives.
//
// Both stop on convergence, on the number of kernel runs, on time, or when StopRequested says so;
// the best point evaluated is kept in every case. The result's statistics come from a Jacobian
// computed at that point (one more parallel batch).
//
//   TFitOptions options;
//   options.OnIteration = [](const TFitIteration &i) { print(i.Iteration, i.Runs, i.Objective); };
//   const TFitResult result = RunFit(trials, options);

#include "FitStatistics.h"
#include "TrialRuns.h"

#include <QString>

#include <functional>
#include <vector>

enum class TFitMethod { fmLevenbergMarquardt, fmBobyqa };

// "lm" or "bobyqa"; raises EFitDefinitionError for any other text.
TFitMethod FitMethodOfText(const QString &aText);
QString FitMethodText(TFitMethod aMethod);

struct TFitIteration {
    int Iteration = 0;
    int Runs = 0;         // kernel runs so far
    double Objective = 0; // of the iteration's point
    double Best = 0;      // the lowest so far
};

struct TFitOptions {
    TFitMethod Method = TFitMethod::fmLevenbergMarquardt;
    int MaxRuns = 500; // kernel runs of the search (the final Jacobian's come on top)
    int MaxIterations = 100;
    double MaxSeconds = 0; // 0: no limit
    std::function<void(const TFitIteration &)> OnIteration;
    std::function<bool()> StopRequested;
};

struct TFitResult {
    TFitMethod Method = TFitMethod::fmLevenbergMarquardt;
    std::vector<double> Estimates; // natural values
    std::vector<double> Predicted; // at the estimates, per observation
    std::vector<double> Residuals; // weighted
    double Objective = 0;
    int Iterations = 0;
    int Runs = 0;
    QString StopReason;
    TFitStatistics Statistics;
    std::vector<double> ErrorLevels; // per observation group, see ObservationGroups
};

TFitResult RunFit(TTrialRuns &aTrials, const TFitOptions &aOptions);

// The groups of observations the chi-square error level is given for: one per quantity and substance,
// in the order they first appear; each holds the indexes of its observations.
struct TObservationGroup {
    QString Name; // "content DEMOXAL"
    std::vector<int> Indexes;
};
std::vector<TObservationGroup> ObservationGroups(const QList<TObservation> &aObservations);
