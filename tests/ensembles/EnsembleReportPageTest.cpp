// The ensemble's report page: each result's statistics and sensitivity tables in the page's lines, the
// chart pictures beside the page by name, and the choice of a log axis for the concentrations.

#include "EnsembleReportPage.h"

#include <gtest/gtest.h>

namespace
{

TEnsembleTable Table()
{
    TEnsembleTable table({"DEMOXAL.DT50Ref", "DEMOXAL.KomEql"});
    const double results[] = {0.002, 0.03, 0.08, 0.15, 0.6};
    for (int member = 0; member < 5; ++member)
        table.AddMember({1 + member, {10.0 * (member + 1), 50}, {{"DEMOXAL", results[member]}}});
    return table;
}

} // namespace

TEST(EnsembleReportPageTest, ThePageShowsEachResultsStatisticsSensitivitiesAndCharts)
{
    const TEnsembleTable table = Table();
    const TGridwayReport page =
        EnsembleReportPage("Ensemble 3", table, table.Statistics(), "/tmp/out/e3.htm");
    const QString html = page.Lines().join(QString()); // a table row spans several lines
    for (const char *expected : {
             "<P class=\"FontTitle1\">Ensemble 3</P>",
             "Members:&nbsp;5;&nbsp;varied&nbsp;attributes:&nbsp;DEMOXAL.DT50Ref,&nbsp;DEMOXAL.KomEql<BR>",
             "<P class=\"FontTitle1\">Result DEMOXAL</P>",
             ">P90 (ug/L)</TD><TD WIDTH=160 CLASS=\"Table\"          Align=\"Right\" "
             "VAlign=\"Top\">0.42</TD>",
             ">Members above 0.1 ug/L</TD><TD WIDTH=160 CLASS=\"Table\"          Align=\"Right\" "
             "VAlign=\"Top\">2</TD>",
             ">95 % interval of the fraction</TD><TD WIDTH=160 CLASS=\"Table\"          Align=\"Right\" "
             "VAlign=\"Top\">0.053 to 0.853</TD>",
             ">DEMOXAL.DT50Ref</TD><TD WIDTH=160 CLASS=\"Table\"          Align=\"Right\" "
             "VAlign=\"Top\">1.000</TD>",
             ">DEMOXAL.KomEql</TD><TD WIDTH=160 CLASS=\"Table\"          Align=\"Right\" VAlign=\"Top\">none "
             "(no "
             "variation)</TD>",
             "<P><IMG SRC=\"e3_DEMOXAL_cdf.png\" ALT=\"Cumulative distribution of DEMOXAL\"></P>",
             "<P><IMG SRC=\"e3_DEMOXAL_sensitivity.png\" ALT=\"Sensitivity of DEMOXAL\"></P>",
         })
        EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << expected;

    const TResultChartFiles files = ResultChartFiles("/tmp/out/e3.htm", "DEMOXAL");
    EXPECT_EQ(files.Cumulative, "/tmp/out/e3_DEMOXAL_cdf.png");
    EXPECT_EQ(files.Sensitivity, "/tmp/out/e3_DEMOXAL_sensitivity.png");
    // Without a page path for the charts, no pictures.
    EXPECT_FALSE(EnsembleReportPage("E", table, table.Statistics()).Lines().join("\n").contains("<IMG"));
}

TEST(EnsembleReportPageTest, ConcentrationsSpanningADecadeAboveZeroGoOnALogAxis)
{
    const auto statistics = [](std::vector<double> aValues, double aThreshold) {
        return ResultStatistics("R", aValues, {}, {}, aThreshold);
    };
    EXPECT_TRUE(ConcentrationsOnLogScale(statistics({0.01, 0.5, 0.1}, 0.1)));
    EXPECT_FALSE(ConcentrationsOnLogScale(statistics({0.02, 0.1}, 0.1))); // less than a factor of 10
    EXPECT_FALSE(ConcentrationsOnLogScale(statistics({0, 0.5, 1}, 0.1))); // a member without leaching
    EXPECT_FALSE(ConcentrationsOnLogScale(statistics({0.01, 1}, 0)));     // the threshold at 0
    EXPECT_FALSE(ConcentrationsOnLogScale(statistics({}, 0.1)));
}
