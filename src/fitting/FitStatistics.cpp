/*
 * Judges how well a least-squares fit is determined and how closely it matches the data.
 * ComputeFitStatistics first tests whether the Jacobian can separate the parameters, and only then
 * derives standard errors, intervals and correlations from it. ChiSquareErrorLevel is independent
 * of that and works on plain observed and predicted values, without weights.
 */
#include "FitStatistics.h"

#include "Exceptions.h"

#include <Eigen/Dense>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <limits>
#include <numeric>

namespace
{

// Beyond this condition number of the column-scaled Jacobian the estimates are not told apart.
constexpr double MaxConditionNumber = 1e6;
// Stands for "not available" in results; it compares unequal to everything, itself included, so
// test for it with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TFitStatistics ComputeFitStatistics(const TFitStatisticsInput &aInput)
{
    const int n = int(aInput.Residuals.size());
    const int p = int(aInput.Estimates.size());
    // At least one degree of freedom is needed, since the variance is divided by n - p and
    // Student's t is undefined for 0.
    TRAXO_ASSERT(
        n > p && int(aInput.Jacobian.size()) == n,
        QStringLiteral("ComputeFitStatistics : needs more observations than parameters and a row each"));
    TFitStatistics result;
    result.Observations = n;
    result.DegreesOfFreedom = n - p;
    Eigen::MatrixXd jacobian(n, p);
    Eigen::VectorXd residuals(n);
    for (int i = 0; i < n; ++i) {
        residuals(i) = aInput.Residuals[size_t(i)];
        for (int j = 0; j < p; ++j)
            jacobian(i, j) = aInput.Jacobian[size_t(i)][size_t(j)];
    }
    result.ResidualSumOfSquares = residuals.squaredNorm();

    // Scaling each column to unit length makes the condition number independent of the units.
    Eigen::MatrixXd scaled = jacobian;
    // A column of zeros cannot be scaled to unit length, as 0/0 would spread NaN; it is recorded
    // as insensitive and left as it is.
    for (int j = 0; j < p; ++j) {
        const double norm = jacobian.col(j).norm();
        if (norm == 0 || !std::isfinite(norm))
            result.InsensitiveParameters.push_back(j);
        else
            scaled.col(j) /= norm;
    }
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(scaled);
    const Eigen::VectorXd singular = svd.singularValues();
    // Eigen sorts singular values in decreasing order, so first over last is the condition number.
    // Two identical columns have a smallest value of 0 in exact arithmetic, hence infinity.
    result.ConditionNumber =
        singular(p - 1) > 0 ? singular(0) / singular(p - 1) : std::numeric_limits<double>::infinity();
    result.Identified = result.InsensitiveParameters.empty() && result.ConditionNumber <= MaxConditionNumber;

    // Filled before the early return, so a fit that is not identified still reports its estimates,
    // with NaN for the rest.
    result.Parameters.resize(size_t(p));
    result.Correlation.assign(size_t(p), std::vector<double>(size_t(p), NaN));
    for (int j = 0; j < p; ++j) {
        TParameterStatistics &parameter = result.Parameters[size_t(j)];
        parameter.Estimate = aInput.Estimates[size_t(j)];
        parameter.StandardError = parameter.Lower95 = parameter.Upper95 = NaN;
    }
    if (!result.Identified)
        return result;
    const double variance = result.ResidualSumOfSquares / result.DegreesOfFreedom;
    // Uses the unscaled Jacobian, so standard errors come out in the parameters' own units. The
    // inverse is taken only after the identifiability test, because a near-singular product would
    // give meaningless numbers.
    const Eigen::MatrixXd covariance = variance * (jacobian.transpose() * jacobian).inverse();
    // The 0.975 quantile leaves 2.5 % in either tail: 12 observations and 2 parameters give 10
    // degrees of freedom and t = 2.228.
    const double t = boost::math::quantile(boost::math::students_t(result.DegreesOfFreedom), 0.975);
    for (int j = 0; j < p; ++j) {
        TParameterStatistics &parameter = result.Parameters[size_t(j)];
        parameter.StandardError = std::sqrt(covariance(j, j));
        const bool logScale =
            size_t(j) < aInput.LogScale.size() && aInput.LogScale[size_t(j)] && parameter.Estimate > 0;
        if (logScale) {
            // With estimate 30, standard error 6 and t = 2.228 the factor is exp(0.4456) = 1.56,
            // so the interval runs from 19.2 to 46.8.
            const double factor = std::exp(t * parameter.StandardError / parameter.Estimate);
            parameter.Lower95 = parameter.Estimate / factor;
            parameter.Upper95 = parameter.Estimate * factor;
        } else {
            parameter.Lower95 = parameter.Estimate - t * parameter.StandardError;
            parameter.Upper95 = parameter.Estimate + t * parameter.StandardError;
        }
    }
    // The diagonal is 1 up to rounding. A residual sum of exactly 0 makes the covariance 0, and
    // the coefficients become NaN.
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j)
            result.Correlation[size_t(i)][size_t(j)] =
                covariance(i, j) / std::sqrt(covariance(i, i) * covariance(j, j));
    return result;
}

double ChiSquareErrorLevel(const std::vector<double> &aObserved, const std::vector<double> &aPredicted,
                           int aParameters)
{
    const int n = int(aObserved.size());
    if (n <= aParameters)
        return NaN;
    const double mean = std::accumulate(aObserved.begin(), aObserved.end(), 0.0) / n;
    double squares = 0;
    for (int i = 0; i < n; ++i)
        squares += std::pow(aPredicted[size_t(i)] - aObserved[size_t(i)], 2);
    if (mean == 0)
        return NaN;
    // Five observations and two parameters give 3 degrees of freedom and a tabulated 7.815;
    // squares of 0.7815 around a mean of 2 then give 15.8 %.
    const double tabulated = boost::math::quantile(boost::math::chi_squared(n - aParameters), 0.95);
    return 100 * std::sqrt(squares / tabulated) / std::abs(mean);
}
