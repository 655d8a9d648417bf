/*
 * Turns user-level parameters into Boost.Math distributions and answers quantile, probability and
 * text queries on them. The named makers run the Boost constructor through Checked and keep the
 * parameters as given, so Text() need not derive them back from the log scale. Truncated() returns
 * a copy carrying the interval and the probabilities of its ends. Quantile() and Cdf() use those
 * to rescale what the two Untruncated functions return, and these alone deal with the logarithms
 * of a log-uniform distribution.
 */
#include "Distribution.h"

#include "EnsembleErrors.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace bm = boost::math;

QString ShortestNumberText(double aValue)
{
    // QString::number keeps six digits by default, which would turn 1234567 into 1.23457e+06.
    return QString::number(aValue, 'g', QLocale::FloatingPointShortest);
}

namespace
{

// These names go into Text(), so they must match the names ParseDistribution looks up.
const char *KindName(TDistributionKind aKind)
{
    switch (aKind) {
    case dkNormal:
        return "normal";
    case dkLognormal:
        return "lognormal";
    case dkUniform:
        return "uniform";
    case dkLogUniform:
        return "loguniform";
    case dkTriangular:
        return "triangular";
    }
    return "";
}

QString Pair(const char *aKey, double aValue)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(aKey), ShortestNumberText(aValue));
}

// Boost.Math checks its parameters when a distribution is made; its refusal becomes the user's error.
template <class TMake> auto Checked(TDistributionKind aKind, const QString &aParameters, TMake aMake)
{
    // Boost.Math by default throws std::domain_error for a parameter it refuses, such as a
    // standard deviation of 0.
    try {
        return aMake();
    } catch (const std::exception &error) {
        throw EEnsembleDefinitionError(
            QStringLiteral("The distribution %1(%2) cannot be made: %3")
                .arg(QLatin1String(KindName(aKind)), aParameters, QString::fromUtf8(error.what())));
    }
}

} // namespace

TDistribution::TDistribution(TDistributionKind aKind, TBoostDistribution aBoost, bool aLogScale,
                             QString aParameters)
    : FKind(aKind), FBoost(std::move(aBoost)), FLogScale(aLogScale), FParameters(std::move(aParameters))
{
}

TDistribution TDistribution::Normal(double aMean, double aSD)
{
    const QString parameters = Pair("mean", aMean) + "," + Pair("sd", aSD);
    return {dkNormal,
            Checked(dkNormal, parameters, [&] { return bm::normal_distribution<double>(aMean, aSD); }), false,
            parameters};
}

TDistribution TDistribution::LognormalByMedian(double aMedian, double aGSD)
{
    // The log-scale mean is ln(median) and the log-scale deviation ln(gsd): median=30, gsd=1.6
    // give about 3.401 and 0.470. A gsd of 1 would give a deviation of 0, which Boost refuses.
    const QString parameters = Pair("median", aMedian) + "," + Pair("gsd", aGSD);
    return {dkLognormal,
            Checked(dkLognormal, parameters,
                    [&] { return bm::lognormal_distribution<double>(std::log(aMedian), std::log(aGSD)); }),
            false, parameters};
}

TDistribution TDistribution::LognormalByMean(double aMean, double aCV)
{
    // The log-scale parameters that give this mean and coefficient of variation:
    // sigma^2 = ln(1 + cv^2), mu = ln(mean) - sigma^2 / 2.
    const double variance = std::log1p(aCV * aCV);
    // For mean=30, cv=0.5 the variance is ln(1.25) = 0.223, so sigma is about 0.472 and mu about
    // 3.401 - 0.112 = 3.290.
    const QString parameters = Pair("mean", aMean) + "," + Pair("cv", aCV);
    return {dkLognormal,
            Checked(dkLognormal, parameters,
                    [&] {
                        return bm::lognormal_distribution<double>(std::log(aMean) - variance / 2,
                                                                  std::sqrt(variance));
                    }),
            false, parameters};
}

TDistribution TDistribution::Uniform(double aMin, double aMax)
{
    const QString parameters = Pair("min", aMin) + "," + Pair("max", aMax);
    return {dkUniform,
            Checked(dkUniform, parameters, [&] { return bm::uniform_distribution<double>(aMin, aMax); }),
            false, parameters};
}

TDistribution TDistribution::LogUniform(double aMin, double aMax)
{
    // Boost gets the logarithms, and the true flag makes the Untruncated functions convert: min=1,
    // max=100 is uniform from 0 to 4.605, and its median is exp(2.303) = 10.
    const QString parameters = Pair("min", aMin) + "," + Pair("max", aMax);
    return {dkLogUniform,
            Checked(dkLogUniform, parameters,
                    [&] { return bm::uniform_distribution<double>(std::log(aMin), std::log(aMax)); }),
            true, parameters};
}

TDistribution TDistribution::Triangular(double aMin, double aMode, double aMax)
{
    const QString parameters = Pair("min", aMin) + "," + Pair("mode", aMode) + "," + Pair("max", aMax);
    return {dkTriangular,
            Checked(dkTriangular, parameters,
                    [&] { return bm::triangular_distribution<double>(aMin, aMode, aMax); }),
            false, parameters};
}

TDistribution TDistribution::Truncated(std::optional<double> aLower, std::optional<double> aUpper) const
{
    // The bounds are set before the checks so that Text() shows them in the messages. Both
    // probabilities come from the untruncated distribution, so truncating again replaces the
    // earlier interval. Example: uniform(min=0,max=10) with lower=2, upper=6 gets 0.2 and 0.6.
    TDistribution truncated = *this;
    truncated.FLower = aLower;
    truncated.FUpper = aUpper;
    truncated.FPLower = aLower ? UntruncatedCdf(*aLower) : 0.0;
    truncated.FPUpper = aUpper ? UntruncatedCdf(*aUpper) : 1.0;
    if (aLower && aUpper && !(*aLower < *aUpper))
        throw EEnsembleDefinitionError(
            QStringLiteral("In \"%1\": lower=%2 must be below upper=%3.")
                .arg(truncated.Text(), ShortestNumberText(*aLower), ShortestNumberText(*aUpper)));
    // Catches an interval beside the distribution, also with one bound only: uniform(min=0,max=10)
    // with lower=12 gives 1 and 1. Quantile() and Cdf() rely on the difference being above 0.
    if (!(truncated.FPLower < truncated.FPUpper))
        throw EEnsembleDefinitionError(
            QStringLiteral("In \"%1\": the truncation interval holds none of the distribution's probability; "
                           "choose lower and upper around its values.")
                .arg(truncated.Text()));
    return truncated;
}

double TDistribution::UntruncatedQuantile(double aP) const
{
    const double q = std::visit([aP](const auto &d) { return bm::quantile(d, aP); }, FBoost);
    return FLogScale ? std::exp(q) : q;
}

double TDistribution::UntruncatedCdf(double aX) const
{
    if (FLogScale) {
        // Zero and negative values have no logarithm and lie below every log-uniform value.
        if (aX <= 0)
            return 0.0;
        aX = std::log(aX);
    }
    return std::visit(
        [aX](const auto &d) {
            // Values outside the support are answered here, because Boost's lognormal cdf raises
            // an error for a negative value.
            const auto [low, high] = bm::support(d);
            return aX <= low ? 0.0 : aX >= high ? 1.0 : bm::cdf(d, aX);
        },
        FBoost);
}

double TDistribution::Quantile(double aP) const
{
    // The ends are excluded because an unbounded distribution has no finite value at 0 or 1.
    TRAXO_ASSERT(aP > 0 && aP < 1,
                 QStringLiteral("TDistribution.Quantile : the probability %1 is not strictly between 0 and 1")
                     .arg(aP));
    // With end probabilities 0.2 and 0.6, aP=0.5 becomes 0.4, which is 4 in uniform(min=0,max=10).
    double value = UntruncatedQuantile(FPLower + aP * (FPUpper - FPLower));
    // Rounding in F and its inverse must not carry a value past the interval it was drawn in.
    if (FLower)
        value = std::max(value, *FLower);
    if (FUpper)
        value = std::min(value, *FUpper);
    return value;
}

double TDistribution::Cdf(double aX) const
{
    if (FLower && aX <= *FLower)
        return 0.0;
    if (FUpper && aX >= *FUpper)
        return 1.0;
    // The reverse of the mapping in Quantile(): 4 in that example gives (0.4 - 0.2) / 0.4 = 0.5.
    // Without truncation the ends are 0 and 1 and the value passes unchanged.
    return (UntruncatedCdf(aX) - FPLower) / (FPUpper - FPLower);
}

QString TDistribution::Text() const
{
    QString text = QLatin1String(KindName(FKind)) + "(" + FParameters;
    if (FLower)
        text += "," + Pair("lower", *FLower);
    if (FUpper)
        text += "," + Pair("upper", *FUpper);
    return text + ")";
}
