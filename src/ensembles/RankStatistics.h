#pragma once
// Ranks and rank correlations of the members' values.

#include <optional>
#include <vector>

// The rank of each value, 1 for the smallest; tied values share the average of the ranks they span
// (1, 2.5, 2.5, 4).
std::vector<double> AverageRanks(const std::vector<double> &aValues);

// Spearman's rank correlation: the Pearson correlation of the two series' average ranks. None when
// the series are shorter than 2 or either is constant (its ranks do not vary).
std::optional<double> SpearmanRankCorrelation(const std::vector<double> &aX, const std::vector<double> &aY);
