/*
 * Searches for the parameter values with the smallest sum of squared weighted residuals and
 * gathers the result. RunFit gives Ceres or NLopt the same kind of TFitEvaluator, through which
 * both reach the trial runs and which remembers the best point, so the x a solver ends with is not
 * read. An exception of a trial run is caught inside the library's callback, kept, and thrown
 * again once the solver has returned; a requested stop ends normally with its reason in
 * StopReason. The statistics are then computed at the remembered best point.
 */
#include "FitOptimiser.h"

#include "FitErrors.h"
#include "FitEvaluator.h"

#include <ceres/ceres.h>
#include <nlopt.hpp>

#include <QElapsedTimer>

#include <cmath>
#include <exception>

namespace
{

// The objective's residuals and Jacobian for Ceres; an error of a trial run is kept and ends the solve.
class TKernelCost : public ceres::CostFunction
{
public:
    explicit TKernelCost(TFitEvaluator &aEvaluator) : FEvaluator(aEvaluator)
    {
        // All observations form one residual block and all parameters one parameter block, so
        // Evaluate uses only the first entry of aParameters and aJacobians.
        set_num_residuals(aEvaluator.ObservationCount());
        mutable_parameter_block_sizes()->push_back(aEvaluator.ParameterCount());
    }

    bool Evaluate(double const *const *aParameters, double *aResiduals, double **aJacobians) const override
    {
        const int n = FEvaluator.ObservationCount(), p = FEvaluator.ParameterCount();
        const std::vector<double> x(aParameters[0], aParameters[0] + p);
        try {
            TEvaluatedPoint point;
            // Ceres leaves the Jacobian null when it only tries a step; that needs one prediction
            // at most, not one more for each parameter.
            if (aJacobians && aJacobians[0]) {
                std::vector<std::vector<double>> jacobian;
                point = FEvaluator.EvaluateWithJacobian(x, jacobian);
                // Ceres expects row-major order: with three parameters, observation 2 and
                // parameter 1 go to index 7.
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < p; ++j)
                        aJacobians[0][i * p + j] = jacobian[size_t(i)][size_t(j)];
            } else {
                point = FEvaluator.Evaluate(x);
            }
            std::copy(point.Residuals.begin(), point.Residuals.end(), aResiduals);
            return true;
        } catch (...) {
            // False alone would count as a failed trial step, after which Ceres tries a shorter
            // one; the kept error makes TProgressCallback abort instead.
            Error = std::current_exception();
            return false;
        }
    }

    mutable std::exception_ptr Error;

private:
    TFitEvaluator &FEvaluator;
};

class TProgressCallback : public ceres::IterationCallback
{
public:
    TProgressCallback(TFitEvaluator &aEvaluator, const TFitOptions &aOptions, const TKernelCost &aCost,
                      QString &aStopReason)
        : FEvaluator(aEvaluator), FOptions(aOptions), FCost(aCost), FStopReason(aStopReason)
    {
    }

    ceres::CallbackReturnType operator()(const ceres::IterationSummary &aSummary) override
    {
        if (FCost.Error)
            return ceres::SOLVER_ABORT;
        // Ceres's cost is half the sum of squares, so it is doubled to compare with the
        // evaluator's objective: a cost of 4 is reported as 8.
        if (FOptions.OnIteration)
            FOptions.OnIteration({aSummary.iteration, FEvaluator.Trials().RunCount(), 2 * aSummary.cost,
                                  FEvaluator.Best().Objective});
        if (FOptions.StopRequested && FOptions.StopRequested()) {
            FStopReason = QStringLiteral("stopped by the user");
            return ceres::SOLVER_TERMINATE_SUCCESSFULLY;
        }
        // The limit is looked at between iterations, so the runs of one iteration can carry the
        // count past it: 499 of 500 still allows a step and its Jacobian.
        if (FEvaluator.Trials().RunCount() >= FOptions.MaxRuns) {
            FStopReason = QStringLiteral("the limit of %1 kernel runs was reached").arg(FOptions.MaxRuns);
            return ceres::SOLVER_TERMINATE_SUCCESSFULLY;
        }
        return ceres::SOLVER_CONTINUE;
    }

private:
    TFitEvaluator &FEvaluator;
    const TFitOptions &FOptions;
    const TKernelCost &FCost;
    QString &FStopReason;
};

void SolveLevenbergMarquardt(TFitEvaluator &aEvaluator, const TFitOptions &aOptions, TFitResult &aResult)
{
    const int p = aEvaluator.ParameterCount();
    std::vector<double> x;
    for (const TFitParameter &parameter : aEvaluator.Trials().Parameters())
        x.push_back(parameter.Internal(parameter.Start));
    const std::vector<double> lower = aEvaluator.LowerInternal(), upper = aEvaluator.UpperInternal();

    ceres::Problem::Options problemOptions;
    // The cost object lives on this function's stack, so the problem must not delete it.
    problemOptions.cost_function_ownership = ceres::DO_NOT_TAKE_OWNERSHIP;
    ceres::Problem problem(problemOptions);
    TKernelCost cost(aEvaluator);
    problem.AddResidualBlock(&cost, nullptr, x.data());
    for (int i = 0; i < p; ++i) {
        problem.SetParameterLowerBound(x.data(), i, lower[size_t(i)]);
        problem.SetParameterUpperBound(x.data(), i, upper[size_t(i)]);
    }
    ceres::Solver::Options options;
    options.minimizer_type = ceres::TRUST_REGION;
    options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = aOptions.MaxIterations;
    if (aOptions.MaxSeconds > 0)
        options.max_solver_time_in_seconds = aOptions.MaxSeconds;
    // Finite differences of ten printed digits resolve no finer steps: smaller ones only spend runs.
    options.function_tolerance = 1e-8;
    options.parameter_tolerance = 1e-6;
    options.gradient_tolerance = 1e-14;
    options.logging_type = ceres::SILENT;
    options.minimizer_progress_to_stdout = false;
    options.num_threads = 1;
    options.update_state_every_iteration = true;
    TProgressCallback progress(aEvaluator, aOptions, cost, aResult.StopReason);
    options.callbacks.push_back(&progress);
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    if (cost.Error)
        std::rethrow_exception(cost.Error);
    // The first entry is the evaluation of the start, so six entries mean five iterations.
    aResult.Iterations = int(summary.iterations.size()) - 1;
    if (aResult.StopReason.isEmpty())
        aResult.StopReason = QString::fromStdString(summary.message);
}

void SolveBobyqa(TFitEvaluator &aEvaluator, const TFitOptions &aOptions, TFitResult &aResult)
{
    const int p = aEvaluator.ParameterCount();
    nlopt::opt optimiser(nlopt::LN_BOBYQA, unsigned(p));
    const std::vector<double> lower = aEvaluator.LowerInternal(), upper = aEvaluator.UpperInternal();
    optimiser.set_lower_bounds(lower);
    optimiser.set_upper_bounds(upper);
    // A tenth of the range in the internal scale: bounds of 1..1000 on the log scale span 3, so
    // the first step is 0.3, about a factor of 2.
    std::vector<double> step;
    for (int i = 0; i < p; ++i)
        step.push_back((upper[size_t(i)] - lower[size_t(i)]) / 10);
    optimiser.set_initial_step(step);
    optimiser.set_maxeval(aOptions.MaxRuns);
    if (aOptions.MaxSeconds > 0)
        optimiser.set_maxtime(aOptions.MaxSeconds);
    optimiser.set_xtol_abs(1e-8);
    optimiser.set_ftol_rel(1e-14);

    struct TState {
        TFitEvaluator &Evaluator;
        const TFitOptions &Options;
        TFitResult &Result;
        std::exception_ptr Error;
        bool Stopped = false;
    } state{aEvaluator, aOptions, aResult, nullptr};
    const auto objective = [](const std::vector<double> &aX, std::vector<double> &, void *aData) {
        auto &s = *static_cast<TState *>(aData);
        if (s.Options.StopRequested && s.Options.StopRequested()) {
            s.Stopped = true;
            throw nlopt::forced_stop();
        }
        // Read before Evaluate, which already updates the best. With no best yet, a finite first
        // point counts as an improvement and becomes iteration 1.
        const double bestBefore = s.Evaluator.HasBest() ? s.Evaluator.Best().Objective : HUGE_VAL;
        try {
            const TEvaluatedPoint point = s.Evaluator.Evaluate(aX);
            // An iteration of a derivative-free search: each new best point.
            if (point.Objective < bestBefore) {
                ++s.Result.Iterations;
                if (s.Options.OnIteration)
                    s.Options.OnIteration({s.Result.Iterations, s.Evaluator.Trials().RunCount(),
                                           point.Objective, point.Objective});
            }
            return point.Objective;
        } catch (...) {
            s.Error = std::current_exception();
            throw nlopt::forced_stop();
        }
    };
    optimiser.set_min_objective(objective, &state);
    std::vector<double> x;
    for (const TFitParameter &parameter : aEvaluator.Trials().Parameters())
        x.push_back(parameter.Internal(parameter.Start));
    double best = 0;
    nlopt::result outcome = nlopt::FAILURE;
    try {
        outcome = optimiser.optimize(x, best);
    } catch (const nlopt::forced_stop &) {
        outcome = nlopt::FORCED_STOP;
    }
    // A stop request and an error both leave the search as forced_stop; the kept Error tells them
    // apart, so it is tested before the outcome is put into words.
    if (state.Error)
        std::rethrow_exception(state.Error);
    // NLopt's C++ interface throws for its failure codes, so the default is left with the codes of
    // a normal end, such as 3 for the objective's tolerance and 4 for that of x.
    switch (outcome) {
    case nlopt::MAXEVAL_REACHED:
        aResult.StopReason = QStringLiteral("the limit of %1 kernel runs was reached").arg(aOptions.MaxRuns);
        break;
    case nlopt::MAXTIME_REACHED:
        aResult.StopReason = QStringLiteral("the time limit was reached");
        break;
    case nlopt::FORCED_STOP:
        aResult.StopReason = QStringLiteral("stopped by the user");
        break;
    default:
        aResult.StopReason = QStringLiteral("converged (BOBYQA code %1)").arg(int(outcome));
    }
}

} // namespace

TFitMethod FitMethodOfText(const QString &aText)
{
    if (aText.compare(QLatin1String("lm"), Qt::CaseInsensitive) == 0)
        return TFitMethod::fmLevenbergMarquardt;
    if (aText.compare(QLatin1String("bobyqa"), Qt::CaseInsensitive) == 0)
        return TFitMethod::fmBobyqa;
    throw EFitDefinitionError(QStringLiteral("The method \"%1\" is unknown; use lm or bobyqa.").arg(aText));
}

QString FitMethodText(TFitMethod aMethod)
{
    return aMethod == TFitMethod::fmBobyqa ? QStringLiteral("bobyqa") : QStringLiteral("lm");
}

// Groups are found by name through a linear search and new ones go to the end: observations of A,
// B, A give A with the indexes 0 and 2, then B with 1.
std::vector<TObservationGroup> ObservationGroups(const QList<TObservation> &aObservations)
{
    std::vector<TObservationGroup> groups;
    for (int i = 0; i < aObservations.size(); ++i) {
        const QString name =
            (QuantityName(aObservations[i].Quantity) + QLatin1Char(' ') + aObservations[i].Compound)
                .trimmed();
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TObservationGroup &aGroup) { return aGroup.Name == name; });
        if (group == groups.end())
            group = groups.insert(groups.end(), TObservationGroup{name, {}});
        group->Indexes.push_back(i);
    }
    return groups;
}

TFitResult RunFit(TTrialRuns &aTrials, const TFitOptions &aOptions)
{
    const int p = int(aTrials.Parameters().size()), n = int(aTrials.Observations().size());
    // At least one degree of freedom must remain: with 3 parameters, 3 observations are refused
    // and 4 accepted.
    if (n <= p)
        throw EFitDefinitionError(
            QStringLiteral("%1 observations cannot fit %2 parameters; give more observations "
                           "than attributes to fit.")
                .arg(n)
                .arg(p));
    TFitEvaluator evaluator(aTrials);
    TFitResult result;
    result.Method = aOptions.Method;
    if (aOptions.Method == TFitMethod::fmBobyqa)
        SolveBobyqa(evaluator, aOptions, result);
    else
        SolveLevenbergMarquardt(evaluator, aOptions, result);

    // The statistics at the best point: its Jacobian in natural values.
    std::vector<std::vector<double>> jacobian;
    // The solver may have ended on a worse point than the best one, so the Jacobian is asked for
    // at the best; if it was last taken there, no run is needed.
    const TEvaluatedPoint best = evaluator.EvaluateWithJacobian(evaluator.Best().Internal, jacobian);
    for (int j = 0; j < p; ++j) {
        // Chain rule: a column holds the change per internal unit, and dividing by the slope gives
        // it per natural unit. On the log scale at 30 the slope is 69.08, so an entry of 6.908
        // becomes 0.1; a linear parameter divides by 1.
        const double slope = aTrials.Parameters()[j].NaturalSlope(best.Natural[size_t(j)]);
        for (auto &row : jacobian)
            row[size_t(j)] /= slope;
    }
    result.Estimates = best.Natural;
    result.Predicted = best.Predicted;
    result.Residuals = best.Residuals;
    result.Objective = best.Objective;
    // Read after the final Jacobian, so its runs are included and the count can exceed MaxRuns.
    result.Runs = aTrials.RunCount();
    std::vector<bool> logScale;
    for (int j = 0; j < p; ++j)
        logScale.push_back(aTrials.Parameters()[j].LogScale);
    result.Statistics = ComputeFitStatistics({best.Natural, jacobian, best.Residuals, logScale});
    // The error levels use the plain observed and predicted values, not the weighted residuals,
    // and keep the order of ObservationGroups so that they can be matched by position.
    for (const TObservationGroup &group : ObservationGroups(aTrials.Observations())) {
        std::vector<double> observed, predicted;
        for (const int i : group.Indexes) {
            observed.push_back(aTrials.Observations()[i].Value);
            predicted.push_back(best.Predicted[size_t(i)]);
        }
        result.ErrorLevels.push_back(ChiSquareErrorLevel(observed, predicted, p));
    }
    return result;
}
