// The texts of an ensemble's definition: every kind and key form read into its distribution (checked by
// the written-back text and by values of its quantile function), and a table of texts that do not
// parse with the message each gives.

#include "DistributionText.h"
#include "EnsembleErrors.h"
#include "ExpectError.h"

#include <boost/math/distributions/normal.hpp>

#include <cmath>

namespace
{

// The expected values come from Boost's standard normal, so they do not depend on the quantile
// function under test.
double NormalQuantile(double aP)
{
    return boost::math::quantile(boost::math::normal_distribution<double>(), aP);
}

} // namespace

// Runs each text through the parser and checks the kind, the written-back form and one point of
// the quantile function. The kind alone would not show a parameter read into the wrong place; the
// quantile does.
TEST(DistributionTextTest, EachKindAndKeyFormReadsIntoItsDistribution)
{
    // The normals and untruncated lognormals are checked at 0.9, not at the median: there z is 0,
    // and a wrong sd, gsd or cv could go unseen, as in 10 + 2 * 0.
    const double z90 = NormalQuantile(0.9);
    // The variance of the logarithm is ln(1 + cv^2) = ln 1.25, about 0.223. The mean of the
    // logarithm is then ln 20 less half of that, because the mean of a lognormal lies above its
    // median.
    const double sigma2 = std::log1p(0.5 * 0.5); // lognormal by mean 20 and cv 0.5
    struct Case {
        const char *Text;
        TDistributionKind Kind;
        const char *Written;
        double P, Expected; // a value of the quantile function, from the parameters' definitions
    };
    // Written is the normal form: lower case, no spaces, plain numbers (1e1 becomes 10) and the
    // bounds after the parameters, whatever order they were typed in. Worked points: uniform(-1,
    // 3) at 0.25 is -1 + 4 * 0.25 = 0; loguniform at 0.75 is 0.01 * 10000^0.75 = 10; the triangle
    // has a quarter of its area below its mode 1. With upper=2 on uniform(0, 4), 0.5 maps to 0.25
    // and so to 1; with lower=0 on the standard normal, 0.5 maps to 0.75.
    const Case cases[] = {
        {"normal(mean=10,sd=2)", dkNormal, "normal(mean=10,sd=2)", 0.9, 10 + 2 * z90},
        {" Normal ( MEAN = 1e1 , SD = 2 ) ", dkNormal, "normal(mean=10,sd=2)", 0.9, 10 + 2 * z90},
        {"lognormal(median=30,gsd=1.6)", dkLognormal, "lognormal(median=30,gsd=1.6)", 0.9,
         30 * std::pow(1.6, z90)},
        {"lognormal(mean=20,cv=0.5)", dkLognormal, "lognormal(mean=20,cv=0.5)", 0.9,
         std::exp(std::log(20.0) - sigma2 / 2 + std::sqrt(sigma2) * z90)},
        {"uniform(min=-1,max=3)", dkUniform, "uniform(min=-1,max=3)", 0.25, 0},
        {"loguniform(min=0.01,max=100)", dkLogUniform, "loguniform(min=0.01,max=100)", 0.75, 10},
        {"triangular(min=0,mode=1,max=4)", dkTriangular, "triangular(min=0,mode=1,max=4)", 0.25, 1},
        // Truncated: the probability maps into [F(lower), F(upper)] = [0.25, 0.75] of uniform(0, 4).
        {"uniform(min=0,max=4,lower=1,upper=3)", dkUniform, "uniform(min=0,max=4,lower=1,upper=3)", 0.5, 2},
        {"uniform(min=0,max=4,upper=2)", dkUniform, "uniform(min=0,max=4,upper=2)", 0.5, 1},
        {"normal(lower=0,mean=0,sd=1)", dkNormal, "normal(mean=0,sd=1,lower=0)", 0.5, NormalQuantile(0.75)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        const TDistribution distribution = ParseDistribution(c.Text);
        EXPECT_EQ(distribution.Kind(), c.Kind);
        EXPECT_EQ(distribution.Text(), c.Written);
        // The tolerance is relative for expected values above 1 in size and absolute below, since
        // a purely relative one would shrink to nothing for the row that expects 0.
        EXPECT_NEAR(distribution.Quantile(c.P), c.Expected, 1e-12 * std::max(1.0, std::abs(c.Expected)));
        // The written text reads back to the same distribution.
        EXPECT_EQ(ParseDistribution(distribution.Text()).Quantile(c.P), distribution.Quantile(c.P));
    }
}

// Compares whole messages, so a change of wording in the parser has to be made here too. Some
// texts have more than one fault, and those rows also fix which one is reported first.
TEST(DistributionTextTest, TextsThatDoNotParseNameTheirFault)
{
    // A comma always separates items, so sd=2,5 is read as sd=2 and a stray "5", and empty
    // brackets hold one empty item. In normal(mean=1,sigma=2) the unknown key is reported rather
    // than the missing sd, and in sd=, the empty value rather than the empty item after it. For
    // lognormal, one key of a pair is enough to choose that pair and name its missing partner;
    // keys from both pairs, or from neither, give the either-or message. In the last row F(5) is
    // already 1, so nothing is left between lower and the top.
    const std::pair<const char *, const char *> cases[] = {
        {"lognormal median=30",
         "\"lognormal median=30\" is not a distribution: write KIND(KEY=VALUE,...), e.g. "
         "lognormal(median=30,gsd=1.6)."},
        {"", "\"\" is not a distribution: write KIND(KEY=VALUE,...), e.g. lognormal(median=30,gsd=1.6)."},
        {"gamma(shape=2,scale=1)",
         "In \"gamma(shape=2,scale=1)\": unknown distribution \"gamma\"; use normal, lognormal, uniform, "
         "loguniform or triangular."},
        {"normal(mean=1,sigma=2)",
         "In \"normal(mean=1,sigma=2)\": unknown key \"sigma\"; normal takes mean, sd, lower, upper."},
        {"normal(mean=1,sd)", "In \"normal(mean=1,sd)\": \"sd\" is not KEY=VALUE."},
        {"normal()", "In \"normal()\": \"\" is not KEY=VALUE."},
        {"normal(mean=1,sd=two)",
         "In \"normal(mean=1,sd=two)\": the value \"two\" of key \"sd\" is not a number."},
        {"normal(mean=1,sd=2,5)", "In \"normal(mean=1,sd=2,5)\": \"5\" is not KEY=VALUE."},
        {"normal(mean=nan,sd=1)",
         "In \"normal(mean=nan,sd=1)\": the value \"nan\" of key \"mean\" is not a number."},
        {"normal(mean=1,sd=,)", "In \"normal(mean=1,sd=,)\": the value \"\" of key \"sd\" is not a number."},
        {"normal(mean=1,mean=2,sd=1)", "In \"normal(mean=1,mean=2,sd=1)\": key \"mean\" is given twice."},
        {"normal(mean=1)", "In \"normal(mean=1)\": normal needs key \"sd\"."},
        {"normal(mean=1,sd=0)", "In \"normal(mean=1,sd=0)\": sd=0 must be above 0."},
        {"lognormal(median=30,cv=0.5)",
         "In \"lognormal(median=30,cv=0.5)\": lognormal needs either median and gsd or mean and cv."},
        {"lognormal(lower=1)",
         "In \"lognormal(lower=1)\": lognormal needs either median and gsd or mean and cv."},
        {"lognormal(median=30)", "In \"lognormal(median=30)\": lognormal needs key \"gsd\"."},
        {"lognormal(median=30,gsd=1)", "In \"lognormal(median=30,gsd=1)\": gsd=1 must be above 1."},
        {"lognormal(median=-3,gsd=2)", "In \"lognormal(median=-3,gsd=2)\": median=-3 must be above 0."},
        {"lognormal(mean=20,cv=-0.1)", "In \"lognormal(mean=20,cv=-0.1)\": cv=-0.1 must be above 0."},
        {"uniform(min=3,max=3)", "In \"uniform(min=3,max=3)\": max=3 must be above min=3."},
        {"loguniform(min=0,max=3)", "In \"loguniform(min=0,max=3)\": min=0 must be above 0."},
        {"triangular(min=0,mode=5,max=4)",
         "In \"triangular(min=0,mode=5,max=4)\": mode=5 must lie from min=0 to max=4."},
        {"uniform(min=0,max=4,lower=3,upper=1)",
         "In \"uniform(min=0,max=4,lower=3,upper=1)\": lower=3 must be below upper=1."},
        {"uniform(min=0,max=4,lower=5)",
         "In \"uniform(min=0,max=4,lower=5)\": the truncation interval holds none of the distribution's "
         "probability; choose lower and upper around its values."},
    };
    for (const auto &[text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ThrowsWithMessage<EEnsembleDefinitionError>([&] { ParseDistribution(text); }, message));
    }
}

// Covers the two command-line forms built on the distribution texts: an attribute with its
// distribution, and a pair of attributes with a correlation. Good input is checked field by field,
// faulty input by its message.
TEST(DistributionTextTest, VariedAttributesAndCorrelationsOfTheCommandLine)
{
    // The name ends at the first equals sign; those inside the brackets belong to the
    // distribution, which is why its text comes back whole.
    const TVariedAttribute varied = ParseVariedAttribute("DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)");
    EXPECT_EQ(varied.Substance, "DEMOXAL");
    EXPECT_EQ(varied.Attribute, "DT50Ref");
    EXPECT_EQ(varied.Name(), "DEMOXAL.DT50Ref");
    EXPECT_EQ(varied.Distribution.Text(), "lognormal(median=30,gsd=1.6)");

    // The spaces around the names, the comma and the equals sign must not end up in First or
    // Second, which are compared as exact text.
    const TRankCorrelation correlation = ParseRankCorrelation(" DEMOXAL.DT50Ref , DEMOXAL.KomEql = -0.4 ");
    EXPECT_EQ(correlation.First, "DEMOXAL.DT50Ref");
    EXPECT_EQ(correlation.Second, "DEMOXAL.KomEql");
    // Exact equality holds because the text and the literal both give the double nearest to -0.4.
    EXPECT_EQ(correlation.Rho, -0.4);

    // The faults of two parsers share this table, so each row holds a call instead of a text. A
    // fault inside the distribution is reported with the distribution's text alone, without the
    // attribute before it. A correlation lacking its second name and one lacking its value get the
    // same message about the form, and a number out of range is worded like a value that is no
    // number.
    const std::pair<std::function<void()>, const char *> faults[] = {
        {[] { ParseVariedAttribute("DEMOXAL.DT50Ref"); },
         "\"DEMOXAL.DT50Ref\" is not SUBSTANCE.ATTRIBUTE=DISTRIBUTION, e.g. "
         "DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)."},
        {[] { ParseVariedAttribute("DT50Ref=normal(mean=1,sd=1)"); },
         "In \"DT50Ref=normal(mean=1,sd=1)\": \"DT50Ref\" is not SUBSTANCE.ATTRIBUTE, e.g. DEMOXAL.DT50Ref."},
        {[] { ParseVariedAttribute("DEMOXAL.=normal(mean=1,sd=1)"); },
         "In \"DEMOXAL.=normal(mean=1,sd=1)\": \"DEMOXAL.\" is not SUBSTANCE.ATTRIBUTE, e.g. "
         "DEMOXAL.DT50Ref."},
        {[] { ParseVariedAttribute("DEMOXAL.DT50Ref=normal(mean=1,sd=-1)"); },
         "In \"normal(mean=1,sd=-1)\": sd=-1 must be above 0."},
        {[] { ParseRankCorrelation("DEMOXAL.DT50Ref=-0.4"); },
         "\"DEMOXAL.DT50Ref=-0.4\" is not SUBSTANCE.ATTRIBUTE,SUBSTANCE.ATTRIBUTE=RHO, e.g. "
         "DEMOXAL.DT50Ref,DEMOXAL.KomEql=-0.4."},
        {[] { ParseRankCorrelation("DEMOXAL.DT50Ref,DEMOXAL.KomEql"); },
         "\"DEMOXAL.DT50Ref,DEMOXAL.KomEql\" is not SUBSTANCE.ATTRIBUTE,SUBSTANCE.ATTRIBUTE=RHO, e.g. "
         "DEMOXAL.DT50Ref,DEMOXAL.KomEql=-0.4."},
        {[] { ParseRankCorrelation("DEMOXAL.DT50Ref,DEMOXAL.KomEql=-1.5"); },
         "In \"DEMOXAL.DT50Ref,DEMOXAL.KomEql=-1.5\": the rank correlation \"-1.5\" must be a number from -1 "
         "to 1."},
        {[] { ParseRankCorrelation("DEMOXAL.DT50Ref,DEMOXAL.KomEql=strong"); },
         "In \"DEMOXAL.DT50Ref,DEMOXAL.KomEql=strong\": the rank correlation \"strong\" must be a number "
         "from -1 "
         "to 1."},
        {[] { ParseRankCorrelation("DEMOXAL.DT50Ref,DEMOXAL.DT50Ref=0.5"); },
         "In \"DEMOXAL.DT50Ref,DEMOXAL.DT50Ref=0.5\": DEMOXAL.DT50Ref cannot be correlated with itself."},
    };
    // The message serves as the trace, because a stored call has no text to show.
    for (const auto &[call, message] : faults) {
        SCOPED_TRACE(message);
        EXPECT_TRUE(ThrowsWithMessage<EEnsembleDefinitionError>(call, message));
    }
}
