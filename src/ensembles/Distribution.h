#pragma once
// One varied attribute's probability distribution: normal, lognormal, uniform, log-uniform or
// triangular, optionally truncated to an interval. The quantile and distribution functions are
// Boost.Math's; a truncated distribution is sampled by mapping a probability into the untruncated
// distribution's probability range of the interval, [F(lower), F(upper)].

#include <QString>

#include <optional>
#include <variant>

#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/triangular.hpp>
#include <boost/math/distributions/uniform.hpp>

enum TDistributionKind { dkNormal, dkLognormal, dkUniform, dkLogUniform, dkTriangular };

class TDistribution
{
public:
    // The constructors take checked parameters (see ParseDistribution for the checks and their
    // messages); a parameter set Boost.Math refuses raises EEnsembleDefinitionError.
    static TDistribution Normal(double aMean, double aSD);
    static TDistribution LognormalByMedian(double aMedian, double aGSD);
    static TDistribution LognormalByMean(double aMean, double aCV);
    static TDistribution Uniform(double aMin, double aMax);
    static TDistribution LogUniform(double aMin, double aMax);
    static TDistribution Triangular(double aMin, double aMode, double aMax);

    // The same distribution truncated to [aLower, aUpper] (either side open when not given). Raises
    // EEnsembleDefinitionError when lower is not below upper or the interval holds no probability.
    TDistribution Truncated(std::optional<double> aLower, std::optional<double> aUpper) const;

    TDistributionKind Kind() const { return FKind; }
    std::optional<double> Lower() const { return FLower; }
    std::optional<double> Upper() const { return FUpper; }

    // The value at probability aP (0 < aP < 1) of the truncated distribution.
    double Quantile(double aP) const;
    // The truncated distribution function at aX: 0 below the interval, 1 above it.
    double Cdf(double aX) const;

    // The text this distribution is written as, in the form ParseDistribution reads, with the
    // parameters as given and every number in its shortest exact form.
    QString Text() const;

private:
    using TBoostDistribution =
        std::variant<boost::math::normal_distribution<double>, boost::math::lognormal_distribution<double>,
                     boost::math::uniform_distribution<double>, boost::math::triangular_distribution<double>>;

    TDistribution(TDistributionKind aKind, TBoostDistribution aBoost, bool aLogScale, QString aParameters);

    double UntruncatedQuantile(double aP) const;
    double UntruncatedCdf(double aX) const;

    TDistributionKind FKind;
    TBoostDistribution FBoost;
    // Log-uniform is Boost's uniform distribution over the logarithms of the values.
    bool FLogScale = false;
    QString FParameters; // "median=30,gsd=1.6": the parameters as given, for Text()
    std::optional<double> FLower, FUpper;
    double FPLower = 0, FPUpper = 1; // the untruncated probabilities of the interval's ends
};

// A number in its shortest form that reads back to the same double ("1.6", "0.1", "1e-07").
QString ShortestNumberText(double aValue);
