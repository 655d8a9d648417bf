#pragma once
// The statistics of one result over an ensemble's members: percentiles, the fraction of members above a
// threshold with its confidence interval, the rank correlation of each varied attribute with the result
// (the sensitivity ranking) and the empirical distribution function for the cumulative chart.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The percentiles every ensemble report shows.
inline constexpr std::array<double, 5> EnsemblePercentiles = {5, 50, 90, 95, 99};
// The concentration the fraction of members above is counted against by default (ug/L).
inline constexpr double DefaultExceedanceThreshold = 0.1;

// The p-th percentile (0..100) of aValues by linear interpolation between the ranked values at rank
// 1 + (n - 1) p / 100 (Hyndman and Fan 1996, definition 7; the definition the kernel uses for its own
// percentile of years, and the default of R and NumPy). NaN for no values.
double SamplePercentile(std::vector<double> aValues, double aP);

// Members strictly above the threshold among all members, with the Clopper-Pearson ("exact") interval
// of the fraction at the given confidence, from Boost.Math's binomial bounds.
struct TExceedance {
    double Threshold = 0;
    std::size_t Above = 0, Members = 0;
    double Fraction = 0, Lower = 0, Upper = 1;
};
TExceedance Exceedance(const std::vector<double> &aValues, double aThreshold, double aConfidence = 0.95);

struct TSensitivity {
    QString Attribute;
    std::optional<double> Rho; // none when the attribute or the result does not vary
};

struct TResultStatistics {
    QString Result;                  // the compound, as the summary file names it
    std::size_t Members = 0;         // members with this result
    std::vector<double> Percentiles; // one per EnsemblePercentiles
    TExceedance Exceedance;
    // Each attribute's rank correlation with the result, strongest (largest |rho|) first; the order of
    // the attributes among equals, those without a correlation last.
    std::vector<TSensitivity> Sensitivity;
    // The empirical distribution: the ranked values, each with the fraction of members at or below it.
    std::vector<std::pair<double, double>> Cumulative;
};

// The statistics of aResult over the members; aAttributes[k][member] are the sampled values of the
// attribute aNames[k] for the same members as aResult.
TResultStatistics ResultStatistics(const QString &aName, const std::vector<double> &aResult,
                                   const QStringList &aNames,
                                   const std::vector<std::vector<double>> &aAttributes, double aThreshold);
