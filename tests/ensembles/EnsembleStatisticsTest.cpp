// The statistics over an ensemble's members: percentiles by definition 7, average ranks and Spearman's
// correlation with ties, the Clopper-Pearson interval of the fraction above a threshold against
// published values, and members read from real summary files into the CSV table and the statistics.

#include "EnsembleStatistics.h"
#include "EnsembleTable.h"
#include "ExpectError.h"
#include "MemberResults.h"
#include "ProjectSummary.h"
#include "RankStatistics.h"
#include "TempDir.h"

#include <cmath>

TEST(EnsembleStatisticsTest, PercentilesInterpolateBetweenRankedValuesAtRankOnePlusNMinusOneTimesP)
{
    // By hand: rank h = 1 + (n - 1) p / 100, then linear between the values at floor(h) and floor(h) + 1.
    const std::vector<double> four = {40, 10, 30, 20};
    const std::tuple<std::vector<double>, double, double> cases[] = {
        {four, 50, 25},  {four, 90, 37}, {four, 0, 10},      {four, 100, 40},
        {four, 5, 11.5}, {{7}, 95, 7},   {{1, 2}, 99, 1.99}, {{3, 1, 2, 2}, 50, 2},
    };
    for (const auto &[values, p, expected] : cases)
        EXPECT_DOUBLE_EQ(SamplePercentile(values, p), expected) << "p = " << p;
    EXPECT_TRUE(std::isnan(SamplePercentile({}, 50)));
}

TEST(EnsembleStatisticsTest, RanksAverageTheirTiesAndSpearmanCorrelatesThem)
{
    EXPECT_EQ(AverageRanks({3, 1, 4, 1, 5}), (std::vector<double>{3, 1.5, 4, 1.5, 5}));
    EXPECT_EQ(AverageRanks({2, 2, 2}), (std::vector<double>{2, 2, 2}));

    const std::vector<double> x = {1, 2, 3, 4, 5};
    EXPECT_DOUBLE_EQ(*SpearmanRankCorrelation(x, {1, 8, 27, 64, 125}), 1); // monotone, not linear
    EXPECT_DOUBLE_EQ(*SpearmanRankCorrelation(x, {9, 7, 5, 3, 1}), -1);
    // Ranks of y with a tie: 1, 2.5, 2.5, 4, 5; the sum of the products of their deviations 9.5, their
    // squares 10 and 9.5.
    EXPECT_DOUBLE_EQ(*SpearmanRankCorrelation(x, {1, 3, 3, 4, 9}), 9.5 / std::sqrt(10 * 9.5));
    EXPECT_FALSE(SpearmanRankCorrelation(x, {2, 2, 2, 2, 2}));
    EXPECT_FALSE(SpearmanRankCorrelation({1}, {2}));
}

TEST(EnsembleStatisticsTest, FractionAboveTheThresholdCarriesItsClopperPearsonInterval)
{
    // Exact binomial 95 % intervals as published for these counts.
    struct Case {
        std::vector<double> Values;
        std::size_t Above;
        double Lower, Upper;
    };
    std::vector<double> threeOfTwenty(20, 0.05);
    threeOfTwenty[2] = threeOfTwenty[7] = threeOfTwenty[19] = 0.2;
    std::vector<double> fiveOfTen = {0.1, 0.1, 0.1, 0.1, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5}; // 0.1 is not above
    const Case cases[] = {
        {threeOfTwenty, 3, 0.03207094, 0.37892683},
        {fiveOfTen, 5, 0.18708603, 0.81291397},
        {std::vector<double>(10, 0.01), 0, 0, 0.30849710},
        {std::vector<double>(10, 1.0), 10, 0.69150290, 1},
    };
    for (const Case &c : cases) {
        const TExceedance e = Exceedance(c.Values, 0.1);
        EXPECT_EQ(e.Above, c.Above);
        EXPECT_EQ(e.Members, c.Values.size());
        EXPECT_DOUBLE_EQ(e.Fraction, double(c.Above) / double(c.Values.size()));
        EXPECT_NEAR(e.Lower, c.Lower, 1e-8);
        EXPECT_NEAR(e.Upper, c.Upper, 1e-8);
    }
}

class EnsembleMembersTest : public ::testing::Test
{
protected:
    // A summary file as the kernel ends it: the report blocks, "Project_Summary" with one result per
    // compound.
    QString SumFile(int aRunID, const QStringList &aResults)
    {
        QStringList lines = {"* VADOS summary output of run " + QString::number(aRunID),
                             "* VADOS REPORT: Header",
                             "* VADOS model kernel, run 7",
                             "* End of VADOS REPORT: Header",
                             "* VADOS REPORT: Project_Summary",
                             "* Report_Type Groundwater",
                             "* Result_Text 80th percentile of the annual flux-averaged concentration at the "
                             "target depth (ug/L)",
                             "* Run_ID " + QString::number(aRunID)};
        for (const QString &result : aResults)
            lines << "* RESULT_" + result;
        lines << "* End of VADOS REPORT: Project_Summary";
        return FDir.WriteFile(QStringLiteral("%1/%1.sum").arg(aRunID),
                              (lines.join("\r\n") + "\r\n").toLatin1());
    }
    TTempDir FDir;
};

TEST_F(EnsembleMembersTest, MembersFromTheirSummaryFilesGiveTheCSVAndEachResultsStatistics)
{
    // DT50 orders the parent's result; Kom runs against it except in one member.
    const double dt50[] = {10, 20, 30, 40, 50};
    const double kom[] = {90, 70, 80, 60, 50};
    const QStringList results[] = {{"DEMOXAL 0.01", "MET1 0.2"},
                                   {"DEMOXAL 0.05", "MET1 0.3"},
                                   {"DEMOXAL 0.2"},
                                   {"DEMOXAL 0.4", "MET1 0.5"},
                                   {"DEMOXAL 1.25", "MET1 0.05"}};
    TEnsembleTable table({"DEMOXAL.DT50Ref", "DEMOXAL.KomEql"});
    for (int member = 0; member < 5; ++member)
        table.AddMember({101 + member,
                         {dt50[member], kom[member]},
                         ReadMemberResults(SumFile(101 + member, results[member]))});
    table.AddMember({106, {60, 40}, {}}); // not calculated yet

    EXPECT_EQ(table.ResultNames(), (QStringList{"DEMOXAL", "MET1"}));
    EXPECT_EQ(GridAsCSVLines(table.Cells()),
              (QStringList{"RUN_ID,DEMOXAL.DT50Ref,DEMOXAL.KomEql,DEMOXAL,MET1", "101,10,90,0.01,0.2",
                           "102,20,70,0.05,0.3", "103,30,80,0.2,", "104,40,60,0.4,0.5", "105,50,50,1.25,0.05",
                           "106,60,40,,"}));

    const std::vector<TResultStatistics> statistics = table.Statistics();
    ASSERT_EQ(statistics.size(), 2u);
    const TResultStatistics &parent = statistics[0];
    EXPECT_EQ(parent.Result, "DEMOXAL");
    EXPECT_EQ(parent.Members, 5u);
    // Ranked 0.01 0.05 0.2 0.4 1.25: the 90th percentile at rank 4.6 is 0.4 + 0.6 * 0.85.
    ASSERT_EQ(parent.Percentiles.size(), EnsemblePercentiles.size());
    EXPECT_DOUBLE_EQ(parent.Percentiles[1], 0.2);
    EXPECT_DOUBLE_EQ(parent.Percentiles[2], 0.4 + 0.6 * 0.85);
    EXPECT_EQ(parent.Exceedance.Above, 3u); // 0.2, 0.4, 1.25 above 0.1
    EXPECT_EQ(parent.Sensitivity[0].Attribute, "DEMOXAL.DT50Ref");
    EXPECT_DOUBLE_EQ(*parent.Sensitivity[0].Rho, 1);
    EXPECT_DOUBLE_EQ(*parent.Sensitivity[1].Rho, -0.9); // Kom ranks 5 3 4 2 1 against 1..5
    EXPECT_EQ(parent.Cumulative.front(), (std::pair<double, double>{0.01, 0.2}));
    EXPECT_EQ(parent.Cumulative.back(), (std::pair<double, double>{1.25, 1.0}));

    const TResultStatistics &metabolite = statistics[1];
    EXPECT_EQ(metabolite.Members, 4u); // member 103 has no metabolite result
    EXPECT_EQ(metabolite.Exceedance.Above, 3u);
    EXPECT_DOUBLE_EQ(metabolite.Percentiles[1], 0.25);
    // With another threshold only the count above changes.
    EXPECT_EQ(table.Statistics(0.25)[1].Exceedance.Above, 2u);
}

TEST_F(EnsembleMembersTest, ResultsThatCannotBeReadAreRefusedWithTheFile)
{
    const QString bad = SumFile(7, {"DEMOXAL n/a"});
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { ReadMemberResults(bad); },
        QStringLiteral("The result DEMOXAL \"n/a\" in file %1 is not a number; calculate the run again.")
            .arg(bad)));
    const QString cut =
        FDir.WriteFile("8.sum", "* VADOS REPORT: Project_Summary\r\n* RESULT_DEMOXAL 0.1\r\n");
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { ReadMemberResults(cut); },
        QStringLiteral("TfrmProjectSummary.GetRunValues : Unexpected end of file in file %1").arg(cut)));
}
