// The van Genuchten-Mualem curves of a soil building block: the limits at
// saturation and far dry, values at two heads, monotony over the charted
// range, and the parameters that give no curve with the reason why.

#include "RetentionCurve.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

// A loam: theta sat, theta res, alpha (cm-1), n, K sat (m d-1), lambda.
TVanGenuchten Loam()
{
    // The order follows the members of TVanGenuchten, so changing their order there would silently
    // mix up these numbers. With n = 1.507 the derived exponent m = 1 - 1/n is about 0.336.
    return {0.43, 0.01, 0.0249, 1.507, 0.1, -0.14};
}

} // namespace

TEST(RetentionCurveTest, SaturatedAtZeroHeadAndResidualFarDry)
{
    const TRetentionCurve curve(Loam());
    EXPECT_DOUBLE_EQ(curve.Saturation(0), 1.0);
    EXPECT_DOUBLE_EQ(curve.Theta(0), 0.43);
    EXPECT_DOUBLE_EQ(curve.Conductivity(0), 0.1);
    // At this head alpha times h is 2.49e10, so the saturation is near (2.49e10)^-0.507, about
    // 5.4e-6. Times the span of 0.42 this leaves theta some 2e-6 above the residual value, within
    // the tolerance.
    EXPECT_NEAR(curve.Theta(1e12), 0.01, 1e-5);
    EXPECT_LT(curve.Conductivity(1e12), 1e-20);
    EXPECT_GE(curve.Conductivity(1e12), 0.0);
}

TEST(RetentionCurveTest, ValuesAtTwoHeadsFollowTheFormulas)
{
    // References from the formulas in the header evaluated with Python's float arithmetic.
    const struct {
        // For head 100, alpha times h is 2.49 and the saturation (1 + 2.49^1.507)^-0.336 is about
        // 0.5837; theta is then 0.01 + 0.42 * 0.5837, about 0.2552.
        double Head, Saturation, Theta, Conductivity;
    } cases[] = {
        {100, 0.5836955157364666, 0.25515211660931597, 0.0005753011485345767},
        {1000, 0.19542569845497218, 0.0920787933510883, 8.716773623883724e-07},
        {-1000, 0.19542569845497218, 0.0920787933510883, 8.716773623883724e-07}, // the sign is ignored
    };
    const TRetentionCurve curve(Loam());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Head);
        EXPECT_NEAR(curve.Saturation(c.Head), c.Saturation, 1e-12);
        EXPECT_NEAR(curve.Theta(c.Head), c.Theta, 1e-12);
        // Compared as a ratio, because the expected values differ by a factor of several hundred;
        // one absolute tolerance would be far stricter for one than for the other.
        EXPECT_NEAR(curve.Conductivity(c.Head) / c.Conductivity, 1.0, 1e-9);
    }
}

TEST(RetentionCurveTest, SampleIsLogSpacedAndBothCurvesFallWithDrierSoil)
{
    // Besides the loam there is a steep curve with n = 4 and a flat one with n just above 1 and a
    // negative lambda, so the order and the limits are tested near both ends.
    for (const TVanGenuchten &parameters : {Loam(), TVanGenuchten{0.38, 0.02, 0.035, 4.0, 2.5, 0.5},
                                            TVanGenuchten{0.55, 0.0, 0.005, 1.05, 0.01, -3}}) {
        const QList<TRetentionPoint> points = TRetentionCurve(parameters).Sample(61, 1, 1e6);
        ASSERT_EQ(points.size(), 61);
        EXPECT_DOUBLE_EQ(points.first().Head, 1);
        // The 61 points make 60 steps over six decades, ten to a decade, so point 10 lies at
        // 10^(10/10) = 10.
        EXPECT_NEAR(points[10].Head, 10, 1e-9);
        EXPECT_NEAR(points.last().Head, 1e6, 1e-3);
        for (int i = 1; i < points.size(); ++i) {
            SCOPED_TRACE(points[i].Head);
            EXPECT_LE(points[i].Theta, points[i - 1].Theta);
            EXPECT_LE(points[i].Conductivity, points[i - 1].Conductivity);
            EXPECT_GE(points[i].Theta, *parameters.ThetaRes);
            EXPECT_LE(points[i].Theta, *parameters.ThetaSat);
            // This needs care in the conductivity formula. For n = 4 and alpha = 0.035, the term 1
            // / (1 + (alpha h)^n) is about 6.7e-19 at head 1e6; subtracted from 1 in a double it
            // vanishes, and the conductivity would come out as exactly 0.
            EXPECT_GT(points[i].Conductivity, 0.0);
        }
    }
}

TEST(RetentionCurveTest, ParametersWithoutACurveSayWhy)
{
    const struct {
        const char *Case;
        std::function<void(TVanGenuchten &)> Change;
        const char *Problem;
    } cases[] = {
        {"n = 1", [](TVanGenuchten &p) { p.N = 1.0; }, "No curve: n (-) must be greater than 1 (now 1)."},
        {"n < 1", [](TVanGenuchten &p) { p.N = 0.9; }, "No curve: n (-) must be greater than 1 (now 0.9)."},
        {"alpha 0", [](TVanGenuchten &p) { p.Alpha = 0.0; },
         "No curve: Alpha dry (cm-1) must be greater than 0 (now 0)."},
        {"alpha < 0", [](TVanGenuchten &p) { p.Alpha = -0.02; },
         "No curve: Alpha dry (cm-1) must be greater than 0 (now -0.02)."},
        {"K sat 0", [](TVanGenuchten &p) { p.KSat = 0.0; },
         "No curve: K Sat (m d-1) must be greater than 0 (now 0)."},
        {"theta sat below theta res", [](TVanGenuchten &p) { p.ThetaSat = 0.005; },
         "No curve: Theta Sat (m3 m-3) must be greater than Theta Res (0.01) (now 0.005)."},
        {"theta res negative", [](TVanGenuchten &p) { p.ThetaRes = -0.1; },
         "No curve: Theta Res (m3 m-3) must not be negative (now -0.1)."},
        {"theta sat missing", [](TVanGenuchten &p) { p.ThetaSat.reset(); },
         "No curve: enter Theta Sat (m3 m-3)."},
        {"theta res missing", [](TVanGenuchten &p) { p.ThetaRes.reset(); },
         "No curve: enter Theta Res (m3 m-3)."},
        {"alpha missing", [](TVanGenuchten &p) { p.Alpha.reset(); }, "No curve: enter Alpha dry (cm-1)."},
        {"n missing", [](TVanGenuchten &p) { p.N.reset(); }, "No curve: enter n (-)."},
        {"K sat missing", [](TVanGenuchten &p) { p.KSat.reset(); }, "No curve: enter K Sat (m d-1)."},
        {"lambda missing", [](TVanGenuchten &p) { p.Lambda.reset(); }, "No curve: enter Lambda (-)."},
        {"nothing at all", [](TVanGenuchten &p) { p = {}; }, "No curve: enter Theta Sat (m3 m-3)."},
    };
    // An empty text is the sign for a usable set, so the unchanged loam must give one.
    EXPECT_EQ(RetentionCurveProblem(Loam()), QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case starts from a new loam, so the message can only come from its own change.
        TVanGenuchten parameters = Loam();
        c.Change(parameters);
        // Only one problem is reported at a time: with all values missing, the text is the same as
        // with theta sat missing alone.
        EXPECT_EQ(RetentionCurveProblem(parameters).toStdString(), c.Problem);
        // The constructor must refuse whatever the function reports, so both have to keep the same
        // rules. The braces matter: with parentheses the statement would declare a variable named
        // parameters.
        EXPECT_THROW(TRetentionCurve{parameters}, EAssertionFailed);
    }
}
