/*
 * Turns an optimiser's internal point into natural values, has the trial runs predict from them
 * and scores the predictions as weighted residuals. Evaluate and EvaluateWithJacobian both finish
 * through Point, which records the last and the best point; the moved points of a Jacobian bypass
 * it and so cannot become the best. Three memories (last point, best point, last Jacobian) spare
 * kernel runs when the same internal values are asked for again, compared by exact equality.
 */
#include "FitEvaluator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{

// Relative forward-difference step: the trial runs print ten significant digits.
constexpr double RelativeStep = 1e-3;

} // namespace

std::vector<double> TFitEvaluator::Natural(const std::vector<double> &aInternal) const
{
    std::vector<double> natural;
    for (int i = 0; i < ParameterCount(); ++i)
        natural.push_back(FTrials.Parameters()[i].Natural(aInternal[size_t(i)]));
    return natural;
}

std::vector<double> TFitEvaluator::Internal(const std::vector<double> &aNatural) const
{
    std::vector<double> internal;
    for (int i = 0; i < ParameterCount(); ++i)
        internal.push_back(FTrials.Parameters()[i].Internal(aNatural[size_t(i)]));
    return internal;
}

std::vector<double> TFitEvaluator::LowerInternal() const
{
    std::vector<double> lower;
    for (const TFitParameter &parameter : FTrials.Parameters())
        lower.push_back(parameter.Internal(parameter.Lower));
    return lower;
}

std::vector<double> TFitEvaluator::UpperInternal() const
{
    std::vector<double> upper;
    for (const TFitParameter &parameter : FTrials.Parameters())
        upper.push_back(parameter.Internal(parameter.Upper));
    return upper;
}

// Only a strictly lower objective replaces the best, so the earlier of two equal points stays, and
// recording a known centre again changes nothing there.
TEvaluatedPoint TFitEvaluator::Point(const std::vector<double> &aInternal,
                                     const std::vector<double> &aPredicted)
{
    TEvaluatedPoint point{aInternal, Natural(aInternal), aPredicted, FTrials.Residuals(aPredicted), 0};
    point.Objective =
        std::inner_product(point.Residuals.begin(), point.Residuals.end(), point.Residuals.begin(), 0.0);
    FLast = point;
    FHasLast = true;
    if (!FHasBest || point.Objective < FBest.Objective) {
        FBest = point;
        FHasBest = true;
    }
    return point;
}

TEvaluatedPoint TFitEvaluator::Evaluate(const std::vector<double> &aInternal)
{
    // An optimiser asks again for the point it has just had (Ceres: a step's residuals after its Jacobian).
    if (FHasLast && FLast.Internal == aInternal)
        return FLast;
    return Point(aInternal, FTrials.Predict({Natural(aInternal)}).front());
}

double TFitEvaluator::Step(int aIndex, const std::vector<double> &aInternal) const
{
    const TFitParameter &parameter = FTrials.Parameters()[aIndex];
    const double x = aInternal[size_t(aIndex)];
    // Off the log scale the step is 0.1 % of the value, but at least a millionth of the bounds'
    // span, so that a value of 0 still moves: within 0..1000 it is 0.05 at 50 and 0.001 at 0.
    const double upper = parameter.Internal(parameter.Upper), lower = parameter.Internal(parameter.Lower);
    // On the log scale a step of 1e-3 in log10 is a change of 0.23 % of the value.
    const double size =
        parameter.LogScale ? RelativeStep : RelativeStep * std::max(std::abs(x), (upper - lower) * 1e-3);
    // At the upper bound the step is negative; EvaluateWithJacobian divides by the signed step, so
    // the slope keeps its sign.
    return x + size <= upper ? size : -size;
}

TEvaluatedPoint TFitEvaluator::EvaluateWithJacobian(const std::vector<double> &aInternal,
                                                    std::vector<std::vector<double>> &aJacobian)
{
    if (!FJacobianAt.empty() && FJacobianAt == aInternal) {
        aJacobian = FJacobian;
        return FJacobianCentre;
    }
    const int p = ParameterCount();
    // The centre was mostly evaluated just before (a step Ceres accepted, or the best point).
    const bool known = FHasBest && FBest.Internal == aInternal;
    const bool last = FHasLast && FLast.Internal == aInternal;
    std::vector<std::vector<double>> points;
    if (!known && !last)
        points.push_back(Natural(aInternal));
    std::vector<double> steps;
    for (int i = 0; i < p; ++i) {
        std::vector<double> moved = aInternal;
        steps.push_back(Step(i, aInternal));
        moved[size_t(i)] += steps.back();
        points.push_back(Natural(moved));
    }
    std::vector<std::vector<double>> predicted = FTrials.Predict(points);
    // Afterwards entry 0 is the centre and entry j + 1 belongs to parameter j, whether the centre
    // was run now or taken from memory: with three parameters that is four entries, from a batch
    // of three or four.
    if (known || last)
        predicted.insert(predicted.begin(), known ? FBest.Predicted : FLast.Predicted);
    const TEvaluatedPoint centre = Point(aInternal, predicted.front());
    const int n = ObservationCount();
    aJacobian.assign(size_t(n), std::vector<double>(size_t(p), 0));
    for (int j = 0; j < p; ++j) {
        const std::vector<double> residuals = FTrials.Residuals(predicted[size_t(j) + 1]);
        for (int i = 0; i < n; ++i)
            aJacobian[size_t(i)][size_t(j)] =
                (residuals[size_t(i)] - centre.Residuals[size_t(i)]) / steps[size_t(j)];
    }
    FJacobianAt = aInternal;
    FJacobian = aJacobian;
    FJacobianCentre = centre;
    return centre;
}
