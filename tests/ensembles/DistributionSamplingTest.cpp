// Each distribution sampled by simple random sampling at N = 10,000 from a fixed seed, against the
// moments and quantiles that follow from its parameters (written here from the distributions'
// definitions, not taken from the code). Tolerances are four standard errors of the sampling:
//   mean      sigma / sqrt(N), with the distribution's own sigma;
//   variance  sqrt((m4 - s^4) / N), with the sample's fourth central moment m4 and variance s^2;
//   quantile  the fraction of values at or below the p-quantile is binomial: sqrt(p (1 - p) / N).
// Simple random sampling is the method with the full sampling error; a Latin hypercube's is smaller.

#include "DistributionText.h"
#include "EnsembleSampling.h"

#include <boost/math/distributions/normal.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace
{

constexpr int Members = 10000;

const boost::math::normal_distribution<double> StandardNormal;
double Phi(double aX)
{
    return boost::math::cdf(StandardNormal, aX);
}
double PhiInverse(double aP)
{
    return boost::math::quantile(StandardNormal, aP);
}
double phi(double aX)
{
    return boost::math::pdf(StandardNormal, aX);
}

struct TDistributionCase {
    const char *Text;
    std::optional<double> Mean, SD; // none: only the quantiles are checked
    std::function<double(double)> Quantile;
    double Lower = -INFINITY, Upper = INFINITY; // every value lies inside
};

std::vector<TDistributionCase> Cases()
{
    const double s = std::log(1.6);
    const double lognormalMean = 30 * std::exp(s * s / 2);
    const double sigma2 = std::log1p(0.25), mu = std::log(20.0) - sigma2 / 2; // mean 20, cv 0.5
    const double logRange = std::log(1e4);
    const double logUniformMean = (100 - 0.01) / logRange;
    const double logUniformSquare = (100.0 * 100 - 0.01 * 0.01) / (2 * logRange);
    // The standard normal truncated to [-1, 2].
    const double z = Phi(2) - Phi(-1), truncatedMean = (phi(-1) - phi(2)) / z;
    const double truncatedVariance = 1 + (-1 * phi(-1) - 2 * phi(2)) / z - truncatedMean * truncatedMean;
    const auto lognormalF = [s](double x) { return Phi(std::log(x / 30) / s); };
    return {
        {"normal(mean=10,sd=2)", 10, 2, [](double p) { return 10 + 2 * PhiInverse(p); }},
        {"lognormal(median=30,gsd=1.6)", lognormalMean, lognormalMean * std::sqrt(std::expm1(s * s)),
         [s](double p) { return 30 * std::exp(s * PhiInverse(p)); }, 0},
        {"lognormal(mean=20,cv=0.5)", 20, 10,
         [=](double p) { return std::exp(mu + std::sqrt(sigma2) * PhiInverse(p)); }, 0},
        {"uniform(min=-1,max=3)", 1, 4 / std::sqrt(12.0), [](double p) { return -1 + 4 * p; }, -1, 3},
        {"loguniform(min=0.01,max=100)", logUniformMean,
         std::sqrt(logUniformSquare - logUniformMean * logUniformMean),
         [](double p) { return 0.01 * std::pow(1e4, p); }, 0.01, 100},
        {"triangular(min=0,mode=1,max=4)", 5.0 / 3, std::sqrt(13.0 / 18),
         [](double p) { return p < 0.25 ? std::sqrt(p * 4 * 1) : 4 - std::sqrt((1 - p) * 4 * 3); }, 0, 4},
        {"normal(mean=0,sd=1,lower=-1,upper=2)", truncatedMean, std::sqrt(truncatedVariance),
         [z](double p) { return PhiInverse(Phi(-1) + p * z); }, -1, 2},
        {"lognormal(median=30,gsd=1.6,lower=20,upper=60)", std::nullopt, std::nullopt,
         [=](double p) {
             return 30 * std::exp(s * PhiInverse(lognormalF(20) + p * (lognormalF(60) - lognormalF(20))));
         },
         20, 60},
        {"triangular(min=0,mode=1,max=4,upper=2)", std::nullopt, std::nullopt,
         // F(2) = 1 - (4 - 2)^2 / (4 * 3) = 2/3 of the untruncated triangle.
         [](double p) {
             const double q = p * 2 / 3;
             return q < 0.25 ? std::sqrt(q * 4) : 4 - std::sqrt((1 - q) * 12);
         },
         0, 2},
    };
}

} // namespace

TEST(DistributionSamplingTest, SampledMomentsAndQuantilesAgreeWithEachDistributionAtTenThousandMembers)
{
    const std::vector<TDistributionCase> cases = Cases();
    TSamplingPlan plan;
    plan.Members = Members;
    plan.Seed = 20270103;
    for (std::size_t k = 0; k < cases.size(); ++k)
        plan.Attributes.push_back({"S", QStringLiteral("A%1").arg(k), ParseDistribution(cases[k].Text)});
    const TEnsembleSample sample = SampleEnsemble(plan);

    for (std::size_t k = 0; k < cases.size(); ++k) {
        const TDistributionCase &c = cases[k];
        SCOPED_TRACE(c.Text);
        const std::vector<double> &values = sample.Values[k];
        ASSERT_EQ(values.size(), std::size_t(Members));
        const auto [minimum, maximum] = std::minmax_element(values.begin(), values.end());
        EXPECT_GE(*minimum, c.Lower);
        EXPECT_LE(*maximum, c.Upper);

        double mean = 0;
        for (double v : values)
            mean += v / Members;
        double m2 = 0, m4 = 0;
        for (double v : values) {
            m2 += (v - mean) * (v - mean) / Members;
            m4 += std::pow(v - mean, 4) / Members;
        }
        if (c.Mean) {
            EXPECT_NEAR(mean, *c.Mean, 4 * *c.SD / std::sqrt(double(Members)));
            EXPECT_NEAR(m2, *c.SD * *c.SD, 4 * std::sqrt((m4 - m2 * m2) / Members));
        }
        for (double p : {0.01, 0.05, 0.25, 0.5, 0.75, 0.95, 0.99}) {
            const double quantile = c.Quantile(p);
            const double below =
                double(std::count_if(values.begin(), values.end(), [&](double v) { return v <= quantile; })) /
                Members;
            EXPECT_NEAR(below, p, 4 * std::sqrt(p * (1 - p) / Members)) << "at p = " << p;
        }
    }
}
