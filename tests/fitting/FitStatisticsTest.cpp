// The statistics at the optimum on problems with a known answer: a straight line through points,
// whose estimates, standard errors, intervals and correlation follow from the textbook formulas;
// dependent and insensitive columns reported as not identified; the chi-square error level.

#include "FitStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FitStatisticsTest, AStraightLineGetsTheTextbookStandardErrorsIntervalsAndCorrelation)
{
    const std::vector<double> x{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<double> y{2.9, 5.2, 6.8, 9.1, 11.2, 12.8, 15.1, 17.0, 18.8, 21.3};
    const double n = double(x.size());
    double xMean = 0, yMean = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        xMean += x[i] / n;
        yMean += y[i] / n;
    }
    double sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - xMean) * (x[i] - xMean);
        sxy += (x[i] - xMean) * (y[i] - yMean);
    }
    const double b = sxy / sxx, a = yMean - b * xMean;
    TFitStatisticsInput input{{a, b}, {}, {}, {}};
    double rss = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        input.Jacobian.push_back({1.0, x[i]}); // d(a + b x - y)/d(a, b)
        input.Residuals.push_back(a + b * x[i] - y[i]);
        rss += input.Residuals.back() * input.Residuals.back();
    }
    const TFitStatistics s = ComputeFitStatistics(input);
    ASSERT_TRUE(s.Identified);
    EXPECT_EQ(s.Observations, 10);
    EXPECT_EQ(s.DegreesOfFreedom, 8);
    EXPECT_NEAR(s.ResidualSumOfSquares, rss, 1e-12);
    const double s2 = rss / 8;
    const double seA = std::sqrt(s2 * (1 / n + xMean * xMean / sxx)), seB = std::sqrt(s2 / sxx);
    EXPECT_NEAR(s.Parameters[0].StandardError, seA, 1e-12);
    EXPECT_NEAR(s.Parameters[1].StandardError, seB, 1e-12);
    // t(0.975, 8) = 2.306004 (tables of Student's t).
    EXPECT_NEAR(s.Parameters[1].Upper95 - b, 2.306004 * seB, 1e-6 * seB);
    EXPECT_NEAR(b - s.Parameters[1].Lower95, 2.306004 * seB, 1e-6 * seB);
    EXPECT_NEAR(s.Correlation[0][1], -xMean / std::sqrt(sxx / n + xMean * xMean), 1e-12);
    EXPECT_NEAR(s.Correlation[1][0], s.Correlation[0][1], 1e-15);
    EXPECT_DOUBLE_EQ(s.Correlation[0][0], 1);

    // The slope fitted on a log scale: the same standard error, the interval in equal factors around
    // the estimate, b exp(+-t SE / b); the intercept's stays symmetric.
    input.LogScale = {false, true};
    const TFitStatistics logged = ComputeFitStatistics(input);
    EXPECT_NEAR(logged.Parameters[1].StandardError, seB, 1e-12);
    const double factor = std::exp(2.306004 * seB / b);
    EXPECT_NEAR(logged.Parameters[1].Upper95, b * factor, 1e-6 * b);
    EXPECT_NEAR(logged.Parameters[1].Lower95, b / factor, 1e-6 * b);
    EXPECT_NEAR(logged.Parameters[0].Lower95, s.Parameters[0].Lower95, 1e-12);
}

TEST(FitStatisticsTest, DependentOrInsensitiveParametersAreNotIdentified)
{
    TFitStatisticsInput dependent{{1, 2}, {}, {}, {}}, insensitive{{1, 2}, {}, {}, {}};
    for (int i = 0; i < 6; ++i) {
        // The second column is the first one scaled: only their sum can be told.
        dependent.Jacobian.push_back({double(i + 1), 3.0 * (i + 1)});
        dependent.Residuals.push_back(0.1 * (i % 2 ? 1 : -1));
        insensitive.Jacobian.push_back({double(i + 1), 0.0});
        insensitive.Residuals.push_back(0.1 * (i % 2 ? 1 : -1));
    }
    const TFitStatistics d = ComputeFitStatistics(dependent);
    EXPECT_FALSE(d.Identified);
    EXPECT_GT(d.ConditionNumber, 1e6);
    EXPECT_TRUE(d.InsensitiveParameters.empty());
    EXPECT_TRUE(std::isnan(d.Parameters[0].StandardError) && std::isnan(d.Correlation[0][1]));
    const TFitStatistics s = ComputeFitStatistics(insensitive);
    EXPECT_FALSE(s.Identified);
    EXPECT_EQ(s.InsensitiveParameters, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(s.Parameters[1].Estimate, 2);
}

TEST(FitStatisticsTest, TheChiSquareErrorLevelIsTheSmallestErrorAtWhichTheTestPasses)
{
    const std::vector<double> observed{10, 8, 6, 4, 3, 2, 1.5, 1, 0.8, 0.6};
    const std::vector<double> predicted{10.3, 7.7, 6.2, 4.1, 2.8, 2.1, 1.4, 1.05, 0.75, 0.62};
    double squares = 0, mean = 0;
    for (size_t i = 0; i < observed.size(); ++i) {
        squares += std::pow(predicted[i] - observed[i], 2);
        mean += observed[i] / 10;
    }
    // chi2(0.95, 8) = 15.50731 (tables of the chi-square distribution).
    const double level = ChiSquareErrorLevel(observed, predicted, 2);
    EXPECT_NEAR(level, 100 * std::sqrt(squares / 15.50731) / mean, 1e-5);
    // At that level the test's statistic equals the tabulated value.
    EXPECT_NEAR(squares / std::pow(level / 100 * mean, 2), 15.50731, 1e-4);
    EXPECT_TRUE(std::isnan(ChiSquareErrorLevel({1, 2}, {1, 2}, 2)));
}
