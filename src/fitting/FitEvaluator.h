#pragma once
// The fit's objective as the optimisers see it: points in the internal scale (log10 for a parameter
// fitted on a log scale), weighted residuals, and the forward-difference Jacobian whose columns run
// as one parallel batch with the centre. Keeps the best point evaluated so far, which is the answer
// when a fit is stopped.

#include "TrialRuns.h"

#include <functional>
#include <vector>

struct TEvaluatedPoint {
    std::vector<double> Internal;
    std::vector<double> Natural;
    std::vector<double> Predicted;
    std::vector<double> Residuals;
    double Objective = 0; // sum of squared weighted residuals
};

class TFitEvaluator
{
public:
    explicit TFitEvaluator(TTrialRuns &aTrials) : FTrials(aTrials) {}

    TEvaluatedPoint Evaluate(const std::vector<double> &aInternal);
    // The centre's residuals and the Jacobian (n rows of p) by the internal values.
    TEvaluatedPoint EvaluateWithJacobian(const std::vector<double> &aInternal,
                                         std::vector<std::vector<double>> &aJacobian);

    std::vector<double> Natural(const std::vector<double> &aInternal) const;
    std::vector<double> Internal(const std::vector<double> &aNatural) const;
    std::vector<double> LowerInternal() const;
    std::vector<double> UpperInternal() const;

    bool HasBest() const { return FHasBest; }
    const TEvaluatedPoint &Best() const { return FBest; }
    TTrialRuns &Trials() { return FTrials; }
    int ParameterCount() const { return int(FTrials.Parameters().size()); }
    int ObservationCount() const { return int(FTrials.Observations().size()); }

private:
    TEvaluatedPoint Point(const std::vector<double> &aInternal, const std::vector<double> &aPredicted);
    // The forward step of parameter i from aInternal, turned back at the upper bound.
    double Step(int aIndex, const std::vector<double> &aInternal) const;

    TTrialRuns &FTrials;
    bool FHasBest = false;
    TEvaluatedPoint FBest;
    bool FHasLast = false;
    TEvaluatedPoint FLast; // the point evaluated last
    // The last Jacobian and where it was taken.
    std::vector<double> FJacobianAt;
    std::vector<std::vector<double>> FJacobian;
    TEvaluatedPoint FJacobianCentre;
};
