/*
 * Reduces the values of one result over the members to the figures for the report and its charts.
 * ResultStatistics calls the other two functions and adds the sensitivities and the cumulative
 * points. The percentiles and the cumulative points need ranked values, while the sensitivities
 * pair each result with the attribute value of the same member, so a sorted copy is kept beside
 * the untouched input.
 */
#include "EnsembleStatistics.h"

#include "Exceptions.h"
#include "RankStatistics.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

double SamplePercentile(std::vector<double> aValues, double aP)
{
    if (aValues.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // aValues is the function's own copy, so sorting it leaves the caller's member order alone.
    std::sort(aValues.begin(), aValues.end());
    // h is the rank counted from 0. For 1, 2, 3, 4, 10 and aP = 90 it is 4 * 0.9 = 3.6, so the
    // result is 4 + 0.6 * (10 - 4) = 7.6.
    const double h = static_cast<double>(aValues.size() - 1) * aP / 100;
    const auto below = static_cast<std::size_t>(std::floor(h));
    // There is no next value to interpolate to when aP is 100 or when there is only one value.
    if (below + 1 >= aValues.size())
        return aValues.back();
    return aValues[below] + (h - static_cast<double>(below)) * (aValues[below + 1] - aValues[below]);
}

TExceedance Exceedance(const std::vector<double> &aValues, double aThreshold, double aConfidence)
{
    using boost::math::binomial_distribution;
    TExceedance exceedance;
    exceedance.Threshold = aThreshold;
    exceedance.Members = aValues.size();
    exceedance.Above = static_cast<std::size_t>(
        std::count_if(aValues.begin(), aValues.end(), [aThreshold](double v) { return v > aThreshold; }));
    // Without members the fraction would be 0 / 0; the defaults stay, a fraction of 0 with the
    // interval 0 to 1, which says that nothing is known.
    if (aValues.empty())
        return exceedance;
    const auto trials = static_cast<double>(exceedance.Members),
               successes = static_cast<double>(exceedance.Above);
    // The part outside the confidence is split over both sides, 0.025 each at 0.95. With 0 of 20
    // members above, the lower bound is 0 and the upper about 0.168.
    const double tail = (1 - aConfidence) / 2;
    exceedance.Fraction = successes / trials;
    exceedance.Lower = binomial_distribution<double>::find_lower_bound_on_p(trials, successes, tail);
    exceedance.Upper = binomial_distribution<double>::find_upper_bound_on_p(trials, successes, tail);
    return exceedance;
}

TResultStatistics ResultStatistics(const QString &aName, const std::vector<double> &aResult,
                                   const QStringList &aNames,
                                   const std::vector<std::vector<double>> &aAttributes, double aThreshold)
{
    // Names and columns are matched by index. Each column must also hold its members in the order
    // of aResult.
    TRAXO_ASSERT(aNames.size() == static_cast<qsizetype>(aAttributes.size()),
                 QStringLiteral("ResultStatistics : a name for each attribute"));
    TResultStatistics statistics;
    statistics.Result = aName;
    statistics.Members = aResult.size();
    std::vector<double> sorted = aResult;
    std::sort(sorted.begin(), sorted.end());
    for (double p : EnsemblePercentiles)
        statistics.Percentiles.push_back(SamplePercentile(sorted, p));
    statistics.Exceedance = Exceedance(aResult, aThreshold);
    for (std::size_t k = 0; k < aAttributes.size(); ++k)
        statistics.Sensitivity.push_back(
            {aNames[static_cast<qsizetype>(k)], SpearmanRankCorrelation(aAttributes[k], aResult)});
    // An attribute without a correlation gets -1, below the 0 that is the least |rho| can be, so
    // it ranks even after an attribute with a correlation of 0.
    const auto strength = [](const TSensitivity &s) { return s.Rho ? std::abs(*s.Rho) : -1.0; };
    // The sort must be stable to leave attributes of equal strength in the order in which they
    // were given.
    std::stable_sort(statistics.Sensitivity.begin(), statistics.Sensitivity.end(),
                     [&](const TSensitivity &a, const TSensitivity &b) { return strength(a) > strength(b); });
    // The i-th ranked value gets i / n: four members give 0.25, 0.5, 0.75 and 1, so the last point
    // is at 1.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        statistics.Cumulative.emplace_back(sorted[i],
                                           static_cast<double>(i + 1) / static_cast<double>(sorted.size()));
    return statistics;
}
