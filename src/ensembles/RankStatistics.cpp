/*
 * Computes Spearman's correlation by replacing both series with their average ranks and passing
 * those to Boost's Pearson coefficient.
 */
#include "RankStatistics.h"

#include "Exceptions.h"

// The header calls sqrt unqualified and does not include it.
#include <math.h>

#include <boost/math/statistics/bivariate_statistics.hpp>

#include <algorithm>
#include <numeric>

std::vector<double> AverageRanks(const std::vector<double> &aValues)
{
    std::vector<std::size_t> order(aValues.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return aValues[a] < aValues[b]; });
    std::vector<double> ranks(aValues.size());
    // Each pass handles one group of equal values. For 5, 3, 5 the order is 1, 0, 2: the 3 gets
    // rank 1, then first = 1 and last = 3 give both fives (2 + 3) / 2 = 2.5.
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first + 1;
        while (last < order.size() && aValues[order[last]] == aValues[order[first]])
            ++last;
        // Positions first ... last - 1 hold ranks first + 1 ... last; their mean for each of them.
        const double rank = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2;
        for (std::size_t at = first; at < last; ++at)
            ranks[order[at]] = rank;
        first = last;
    }
    return ranks;
}

std::optional<double> SpearmanRankCorrelation(const std::vector<double> &aX, const std::vector<double> &aY)
{
    TRAXO_ASSERT(aX.size() == aY.size(),
                 QStringLiteral("SpearmanRankCorrelation : the series differ in length"));
    if (aX.size() < 2)
        return std::nullopt;
    const std::vector<double> rx = AverageRanks(aX), ry = AverageRanks(aY);
    const auto constant = [](const std::vector<double> &r) {
        return std::all_of(r.begin(), r.end(), [&](double v) { return v == r.front(); });
    };
    // Constant ranks have zero variance, which would leave the coefficient undefined. The length
    // test above also ensures that front() has an element.
    if (constant(rx) || constant(ry))
        return std::nullopt;
    return boost::math::statistics::correlation_coefficient(rx, ry);
}
