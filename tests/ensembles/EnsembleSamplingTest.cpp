// Sampling an ensemble: the Latin hypercube's one value per stratum (also after the rank correlations
// reorder the members), the achieved rank correlations at N = 1,000, the reproducibility of a seed down
// to the standard's engine output, and the plans that are refused.

#include "EnsembleSampling.h"
#include "DistributionText.h"
#include "EnsembleErrors.h"
#include "ExpectError.h"
#include "RankStatistics.h"
#include "UniformStream.h"

#include <cmath>

namespace
{

// Builds the plan shared by these tests. The order of its attributes matters: the tests address
// Values by index, 0 for DT50Ref, 1 for KomEql and 2 for FacUpt.
TSamplingPlan Plan(int aMembers, TSamplingMethod aMethod, std::vector<TRankCorrelation> aCorrelations = {})
{
    TSamplingPlan plan;
    plan.Members = aMembers;
    plan.Seed = 4242;
    plan.Method = aMethod;
    plan.Attributes = {
        ParseVariedAttribute("DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)"),
        ParseVariedAttribute("DEMOXAL.KomEql=lognormal(mean=60,cv=0.4,upper=100)"),
        ParseVariedAttribute("METAB.FacUpt=triangular(min=0,mode=0.5,max=1)"),
    };
    plan.Correlations = std::move(aCorrelations);
    return plan;
}

// These can hold together: with the third pair at 0 the matrix has determinant 1 - 0.4^2 - 0.7^2 =
// 0.35, above 0.
const std::vector<TRankCorrelation> Correlations = {{"DEMOXAL.DT50Ref", "DEMOXAL.KomEql", -0.4},
                                                    {"DEMOXAL.DT50Ref", "METAB.FacUpt", 0.7}};

} // namespace

// Maps each sampled value back to its probability and counts the values per stratum of width 1 /
// members. The run with correlations shows that reordering moves values between members without
// changing the set of values of an attribute.
TEST(EnsembleSamplingTest, LatinHypercubePutsExactlyOneValueInEachStratum)
{
    for (const auto &correlations : {std::vector<TRankCorrelation>{}, Correlations}) {
        // Seven members are few but still more than the three attributes, which a plan with
        // correlations requires.
        for (int members : {7, 1000}) {
            SCOPED_TRACE(testing::Message()
                         << members << " members, " << correlations.size() << " correlations");
            const TSamplingPlan plan = Plan(members, smLatinHypercube, correlations);
            const TEnsembleSample sample = SampleEnsemble(plan);
            for (std::size_t k = 0; k < plan.Attributes.size(); ++k) {
                std::vector<int> perStratum(members);
                for (double value : sample.Values[k]) {
                    // For KomEql, cut off at 100, this has to be the probability within the
                    // truncated distribution; with the untruncated one the strata above F(100)
                    // would stay empty.
                    const double p = plan.Attributes[k].Distribution.Cdf(value);
                    // With 7 members, p = 0.5 gives floor(3.5), stratum 3. A probability of 1
                    // would fall past the last stratum, and at() then throws instead of writing
                    // out of bounds.
                    ++perStratum.at(static_cast<std::size_t>(std::floor(p * members)));
                }
                // There are as many strata as members, so this count is reached only if no stratum
                // is empty or holds two.
                EXPECT_EQ(std::count(perStratum.begin(), perStratum.end(), 1), members)
                    << sample.Names[int(k)].toStdString();
            }
        }
    }
    // Simple random sampling leaves strata empty and others full, as it should.
    const TEnsembleSample random = SampleEnsemble(Plan(1000, smSimpleRandom));
    std::vector<int> perStratum(1000);
    for (double value : random.Values[0])
        ++perStratum.at(static_cast<std::size_t>(
            std::floor(Plan(1000, smSimpleRandom).Attributes[0].Distribution.Cdf(value) * 1000)));
    // About 1000 / e, or 368, of 1000 strata are expected to stay empty, so one empty stratum is a
    // very weak demand.
    EXPECT_GT(std::count(perStratum.begin(), perStratum.end(), 0), 0);
}

// Spearman's coefficient depends on the order of the values alone, so the differing shapes of the
// three distributions do not blur the comparison with the asked figures.
TEST(EnsembleSamplingTest, AchievedRankCorrelationsLieWithinFiveHundredthsOfTheAskedOnes)
{
    for (TSamplingMethod method : {smSimpleRandom, smLatinHypercube}) {
        SCOPED_TRACE(method == smSimpleRandom ? "simple random" : "Latin hypercube");
        const TEnsembleSample sample = SampleEnsemble(Plan(1000, method, Correlations));
        EXPECT_NEAR(*SpearmanRankCorrelation(sample.Values[0], sample.Values[1]), -0.4, 0.05);
        EXPECT_NEAR(*SpearmanRankCorrelation(sample.Values[0], sample.Values[2]), 0.7, 0.05);
        // The pair without a correlation of its own is held near 0.
        EXPECT_NEAR(*SpearmanRankCorrelation(sample.Values[1], sample.Values[2]), 0.0, 0.05);
    }
    // Without correlations the attributes are independent.
    const TEnsembleSample independent = SampleEnsemble(Plan(1000, smLatinHypercube));
    // Chance alone gives a standard error of about 1 / sqrt(999) = 0.032 here, hence a bound of
    // 0.1, some three of them, where the correlated plans are held to 0.05.
    EXPECT_NEAR(*SpearmanRankCorrelation(independent.Values[0], independent.Values[1]), 0.0, 0.1);
}

TEST(EnsembleSamplingTest, TheSameSeedGivesTheSameMembersBitForBitAnotherSeedOthers)
{
    for (TSamplingMethod method : {smSimpleRandom, smLatinHypercube}) {
        const TSamplingPlan plan = Plan(200, method, Correlations);
        const TEnsembleSample first = SampleEnsemble(plan), again = SampleEnsemble(plan);
        // Compares the doubles exactly, without a tolerance, so even a change in the order of the
        // draws or of the arithmetic would have to leave both runs identical.
        EXPECT_EQ(first.Values, again.Values);
        TSamplingPlan other = plan;
        // A neighbouring seed is the hard case: it must still change every value, not just some.
        other.Seed += 1;
        const TEnsembleSample otherSample = SampleEnsemble(other);
        for (std::size_t k = 0; k < first.Values.size(); ++k) {
            std::size_t same = 0;
            for (std::size_t member = 0; member < 200; ++member)
                same += first.Values[k][member] == otherSample.Values[k][member];
            EXPECT_EQ(same, 0u) << first.Names[int(k)].toStdString();
        }
    }
}

TEST(EnsembleSamplingTest, UniformsComeFromTheStandardEnginesBits)
{
    // The C++ standard fixes the 10,000th output of a default-seeded std::mt19937_64:
    // 9981545732273789042. The uniform is its top 53 bits k as (k + 0.5) / 2^53.
    TUniformStream stream(5489);
    // Makes 9999 draws, so that the one compared below is the 10,000th. This counts on Open01
    // taking one engine output per call.
    for (int draw = 1; draw < 10000; ++draw)
        stream.Open01();
    // Shifting the 64-bit output right by 11 leaves its top 53 bits, and 9007199254740992 is 2^53.
    EXPECT_EQ(stream.Open01(), (double(9981545732273789042ULL >> 11) + 0.5) / 9007199254740992.0);
}

TEST(EnsembleSamplingTest, PlansThatCannotBeSampledAreRefusedByName)
{
    // Returns a call to be run later from the table, so the inner lambda copies the member count
    // and the correlations; references to these parameters would dangle by then.
    const auto with = [](int aMembers, std::vector<TRankCorrelation> aCorrelations) {
        return [=] { SampleEnsemble(Plan(aMembers, smLatinHypercube, aCorrelations)); };
    };
    TSamplingPlan twice = Plan(10, smSimpleRandom);
    // Lower case on purpose: names that differ only in case count as the same attribute, and the
    // message quotes the spelling of the repeat.
    twice.Attributes.push_back(ParseVariedAttribute("demoxal.dt50ref=normal(mean=30,sd=3)"));
    TSamplingPlan none = Plan(10, smSimpleRandom);
    none.Attributes.clear();
    // The first matrix has determinant 1 - 3 * 0.81 - 2 * 0.729 = -2.888; a single correlation of
    // 1 gives 0, which is not positive definite either. A pair counts as given twice even when its
    // names are swapped and its second value is 0. The last two rows refer to the plans above by
    // reference, so those must outlive the loop.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {with(100, {{"DEMOXAL.DT50Ref", "DEMOXAL.KomEql", 0.9},
                    {"DEMOXAL.DT50Ref", "METAB.FacUpt", 0.9},
                    {"DEMOXAL.KomEql", "METAB.FacUpt", -0.9}}),
         "The rank correlation matrix of DEMOXAL.DT50Ref,DEMOXAL.KomEql=0.9, "
         "DEMOXAL.DT50Ref,METAB.FacUpt=0.9, "
         "DEMOXAL.KomEql,METAB.FacUpt=-0.9 is not positive definite: these correlations cannot hold "
         "together; "
         "weaken some of them."},
        {with(100, {{"DEMOXAL.DT50Ref", "DEMOXAL.KomEql", 1}}),
         "The rank correlation matrix of DEMOXAL.DT50Ref,DEMOXAL.KomEql=1 is not positive definite: these "
         "correlations cannot hold together; weaken some of them."},
        {with(100, {{"DEMOXAL.DT50Ref", "DEMOXAL.ExpFre", 0.3}}),
         "The correlation DEMOXAL.DT50Ref,DEMOXAL.ExpFre=0.3 names DEMOXAL.ExpFre, which is not among the "
         "varied "
         "attributes."},
        {with(100, {{"DEMOXAL.DT50Ref", "DEMOXAL.KomEql", 0.3}, {"DEMOXAL.KomEql", "DEMOXAL.DT50Ref", 0}}),
         "The pair DEMOXAL.KomEql and DEMOXAL.DT50Ref is correlated twice."},
        {with(3, {{"DEMOXAL.DT50Ref", "DEMOXAL.KomEql", 0.3}}),
         "Rank correlations among 3 attributes need more than 3 members; 3 were asked."},
        {with(0, {}), "An ensemble needs at least 1 member; 0 were asked."},
        {[&] { SampleEnsemble(twice); }, "demoxal.dt50ref is varied twice; give it one distribution."},
        {[&] { SampleEnsemble(none); }, "An ensemble needs at least one varied attribute."},
    };
    for (const auto &[call, message] : cases) {
        SCOPED_TRACE(message);
        EXPECT_TRUE(ThrowsWithMessage<EEnsembleDefinitionError>(call, message));
    }
}
