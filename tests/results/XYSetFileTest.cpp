// The set file of a user-defined graph, byte for byte: time series with and without depth, compound
// variables, vertical profiles, graph templates and the errors that stop the writing.

#include "XYSetFile.h"

#include "ExpectError.h"
#include "TempDir.h"

#include <QFile>

#include <functional>

namespace
{

// The last three flags mark a variable that has values per depth, a compound variable that is
// written per substance, and a vertical profile. The sixth value is the factor in the data lines:
// "1" gives 1*$4 here, and the "1000" of Flux gives 1000*$4.
const TXYSetVariable Theta{
    "Theta", "Volumetric water content", "Volumetric water content", "m3.m-3", "m3.m-3", "1", "Yes", "No",
    "No"};
// A flag other than "No" counts as depth.
const TXYSetVariable Temperature{"Tem", "Soil temperature", "Soil temperature", "C", "C", "1", "", "No",
                                 "No"};
// The normal and cumulative texts and units differ, so a case can tell which pair the legend took:
// kg.ha-1.d-1 normally, kg.ha-1 when PrintCumulatives is set.
const TXYSetVariable Flux{
    "FLUX", "Substance flux", "Cumulative substance flux", "kg.ha-1.d-1", "kg.ha-1", "1000", "No", "Yes",
    "No"};
const TXYSetVariable ThetaProfile{"Theta_VPRF",
                                  "Vertical profile of the volumetric water content",
                                  "Cumulative text not used",
                                  "m3.m-3",
                                  "m3",
                                  "1",
                                  "No",
                                  "No",
                                  "Yes"};
// The lower-case "yes" shows that the profile flag is matched whatever its case. The factor and
// the column of this variable meet in the data line as 0.001*$11.
const TXYSetVariable ConLiqProfile{"ConLiq_VPRF",
                                   "Vertical profile of the concentration in the liquid phase",
                                   "Cumulative text not used",
                                   "mg.L-1",
                                   "mg",
                                   "0.001",
                                   "No",
                                   "Yes",
                                   "yes"};

// The common starting point of the cases. It holds no variables, so a case has to add its own
// before anything can be drawn, and it leaves the template, the output file name and the
// cumulative switch at their defaults.
TXYSetSelection BaseSelection()
{
    TXYSetSelection s;
    s.RunID = 7;
    s.RunName = "Maize at Cork";
    s.ParentCode = "PAR";
    s.DateAxisLabel = "Time (days from start)";
    s.ProfileDepth = 2.6;
    // A depth's data column follows from its place in this list, not from how many depths are
    // checked: "0.05" is $4 and "0.10" is $5, also when "0.10" is the only one checked. The texts
    // reach the legend unchanged, so "0.10" keeps its trailing zero.
    s.Depths = {{"0.05", true}, {"0.10", true}, {"0.30", false}};
    s.Substances = {{"PAR", true}, {"ABC", false}};
    s.Dates = {{"01-Jan-1990", false}, {"31-Dec-1990", true}};
    return s;
}

// Each axis takes a use flag followed by four values, and an empty value is written as "!". With
// both flags on, the values here give "x_axis 0 7300 ! !" and "y1_axis 1 0 0.2 !"; with a flag
// off, that axis line is left out.
TXYGraphTemplate Template(const QString &aXUse, const QString &aYUse, const QString &aFreeText)
{
    return {aXUse, "0", "7300", "", "", aYUse, "1", "0", "0.2", "", aFreeText};
}

// The lines as the file holds them: each ended by CR LF.
QByteArray FileBytes(const QStringList &aLines)
{
    // Only the end of a list element gets CR LF. A line feed inside an element, as in a two-line
    // free text, stays a bare LF, and an empty element becomes an empty line, so the expected
    // lists must keep both apart.
    QByteArray bytes;
    for (const QString &line : aLines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

const QStringList Head{"escape=^", "open_graph", "no_legendbox", "legend_columns 1"};
// The trailing space belongs to the file. A graph without a compound variable or a profile has no
// substance code to append, and its title line ends in that space.
const QString T1Parent =
    "title_1 Run 7: \"Maize at Cork\", substance code of parent: PAR, substance code for graph: ";
const QString TimeAxisText = "x_text Time (days from start)";
const QString ProfileLegend = "legend 'Vertical profile of the volumetric water content (m3.m-3)'"
                              " 'Vertical profile of the concentration in the liquid phase (mg.L-1)'";

// One row of the table: Setup edits a fresh base selection, and Expected holds the resulting lines
// without their line ends. Name shows up in the failure message.
struct TCase {
    const char *Name;
    std::function<void(TXYSetSelection &)> Setup;
    QStringList Expected;
};

} // namespace

TEST(XYSetFileTest, WritesEachGraphAsTheRulesSay)
{
    const std::vector<TCase> cases = {
        {"depth variable with the first two depths checked",
         [](TXYSetSelection &s) { s.Variables = {Theta}; },
         Head + QStringList{"data 7.out 1 1*$4 3 Theta", "data 7.out 1 1*$5 3 Theta", T1Parent,
                            "title_2 Depth variable(s): Volumetric water content (m3.m-3)", TimeAxisText,
                            "legend '0.05 m' '0.10 m'"}},
        {"the output file as the kernel spelled its name",
         [](TXYSetSelection &s) {
             s.Variables = {Theta};
             // Without this setting the data lines name the file 7.out, after the RunID. The given
             // spelling must come through with its capitals, which matters where file names are
             // case-sensitive.
             s.OutFileName = "7.OUT";
         },
         Head + QStringList{"data 7.OUT 1 1*$4 3 Theta", "data 7.OUT 1 1*$5 3 Theta", T1Parent,
                            "title_2 Depth variable(s): Volumetric water content (m3.m-3)", TimeAxisText,
                            "legend '0.05 m' '0.10 m'"}},
        {"depth type ALL: no depth checked, named in the second title only",
         [](TXYSetSelection &s) {
             s.Variables = {Theta};
             for (TXYCheckItem &d : s.Depths)
                 d.Checked = false;
             // The parent code "NO" stands for no parent: the title keeps its wording but leaves
             // the code empty, hence the space before the comma in the expected line.
             s.ParentCode = "NO";
         },
         Head +
             QStringList{"title_1 Run 7: \"Maize at Cork\", substance code of parent: , substance code for "
                         "graph: ",
                         "title_2 Depth variable(s): Volumetric water content (m3.m-3)", TimeAxisText,
                         "legend"}},
        {"compound FLUX for substance ABC, cumulative texts",
         [](TXYSetSelection &s) {
             s.Variables = {Flux};
             s.Substances = {{"PAR", false}, {"ABC", true}};
             s.PrintCumulatives = true;
         },
         Head + QStringList{"data 7.out -2191+$1 1000*$4 3 FLUX_ABC 1 +2191", T1Parent + "ABC", TimeAxisText,
                            "legend 'Cumulative substance flux (kg.ha-1)'"}},
        {"a depth variable and a compound one: second depth only, normal texts",
         [](TXYSetSelection &s) {
             s.Variables = {Flux, Theta, Temperature};
             // With the first depth off, each depth variable gets a single data line on $5. Data
             // lines and legend entries follow the order of Variables, so the flux comes first in
             // both, while the second title lists just the two depth variables.
             s.Depths[0].Checked = false;
         },
         Head +
             QStringList{"data 7.out -2191+$1 1000*$4 3 FLUX_PAR 1 +2191", "data 7.out 1 1*$5 3 Theta",
                         "data 7.out 1 1*$5 3 Tem", T1Parent + "PAR",
                         "title_2 Depth variable(s): Volumetric water content (m3.m-3), Soil temperature (C)",
                         TimeAxisText, "legend 'Substance flux (kg.ha-1.d-1)' '0.10 m' '0.10 m'"}},
        {"two-variable profile on one date",
         [](TXYSetSelection &s) {
             // Profiles put the value on the x axis and the depth, column 4 times -1.0, on the y
             // axis. Each variable yields one data line for the checked date, and the computed y
             // axis starts at ProfileDepth with two decimals: 2.6 becomes 2.60.
             s.Variables = {ThetaProfile, ConLiqProfile};
         },
         Head + QStringList{"data 7.out 1*$5 -1.0*$4 3 Profile_PAR 2 31-Dec-1990",
                            "data 7.out 0.001*$11 -1.0*$4 3 Profile_PAR 2 31-Dec-1990", T1Parent + "PAR",
                            "title_2 'Profile at 31-Dec-1990'", "y1_axis 2.60 0 ! ! ! !", "y1_text Depth (m)",
                            ProfileLegend}},
        {"template with YUSE Yes: its y axis first, no computed one",
         [](TXYSetSelection &s) {
             s.Variables = {ThetaProfile, ConLiqProfile};
             // "YES" in capitals counts as Yes. The template's y1_axis then stands before the data
             // lines, and the computed one that would follow the titles is dropped, so the file
             // holds a single y1_axis line.
             s.Template = Template("No", "YES", "chart lines\n");
         },
         Head + QStringList{"y1_axis 1 0 0.2 !", "data 7.out 1*$5 -1.0*$4 3 Profile_PAR 2 31-Dec-1990",
                            "data 7.out 0.001*$11 -1.0*$4 3 Profile_PAR 2 31-Dec-1990", T1Parent + "PAR",
                            "title_2 'Profile at 31-Dec-1990'", "y1_text Depth (m)", ProfileLegend,
                            "chart lines"}},
        {"template with YUSE No on a profile: computed y axis",
         [](TXYSetSelection &s) {
             s.Variables = {ThetaProfile};
             // The free text is written without its last character, whatever that is: "chart
             // lines\n" ends up as "chart lines", and the single "x" here leaves an empty last
             // line.
             s.Template = Template("no", "no", "x");
         },
         Head + QStringList{"data 7.out 1*$5 -1.0*$4 3 Profile_PAR 2 31-Dec-1990", T1Parent + "PAR",
                            "title_2 'Profile at 31-Dec-1990'", "y1_axis 2.60 0 ! ! ! !", "y1_text Depth (m)",
                            "legend 'Vertical profile of the volumetric water content (m3.m-3)'", ""}},
        {"template with both axes off: the plain file plus its free text",
         [](TXYSetSelection &s) {
             s.Variables = {Theta};
             s.Template = Template("No", "No", "# own commands\nchart lines\n");
         },
         Head + QStringList{"data 7.out 1 1*$4 3 Theta", "data 7.out 1 1*$5 3 Theta", T1Parent,
                            "title_2 Depth variable(s): Volumetric water content (m3.m-3)", TimeAxisText,
                            "legend '0.05 m' '0.10 m'", "# own commands\nchart lines"}},
        {"template time axis: empty divisions written as !",
         [](TXYSetSelection &s) {
             s.Variables = {Flux};
             s.Template = Template("Yes", "Yes", "\n");
         },
         Head + QStringList{"x_axis 0 7300 ! !", "y1_axis 1 0 0.2 !",
                            "data 7.out -2191+$1 1000*$4 3 FLUX_PAR 1 +2191", T1Parent + "PAR", TimeAxisText,
                            "legend 'Substance flux (kg.ha-1.d-1)'", ""}},
        {"empty free text: the last line is empty",
         [](TXYSetSelection &s) {
             s.Variables = {Flux};
             s.Template = Template("No", "No", "");
         },
         Head + QStringList{"data 7.out -2191+$1 1000*$4 3 FLUX_PAR 1 +2191", T1Parent + "PAR", TimeAxisText,
                            "legend 'Substance flux (kg.ha-1.d-1)'", ""}},
    };
    TTempDir dir;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TXYSetSelection selection = BaseSelection();
        c.Setup(selection);
        // All cases write the same file name in one folder, so each call must fully replace the
        // file of the case before it.
        const QString path = CreateXYSetFile(selection, dir.Path());
        EXPECT_EQ(path, dir.FilePath("UserDefinedGraph.set"));
        EXPECT_EQ(ReadFileBytes(path).toStdString(), FileBytes(c.Expected).toStdString());
    }
}

TEST(XYSetFileTest, AnEmptyFreeTextEndsTheFileWithAnEmptyLine)
{
    TXYSetSelection selection = BaseSelection();
    selection.Variables = {Flux};
    selection.Template = Template("No", "No", "");
    TTempDir dir;
    // The expected bytes are spelled out here instead of built by FileBytes, so this check still
    // holds if that helper changes: one CR LF ends the legend, the second is the empty line.
    EXPECT_TRUE(ReadFileBytes(CreateXYSetFile(selection, dir.Path())).endsWith("(kg.ha-1.d-1)'\r\n\r\n"));
}

TEST(XYSetFileTest, ProfileColumnsFollowTheRecordLayout)
{
    // Mixed capitals show that the names are matched whatever their case. The columns run from 5
    // to 12, after column 4, which holds the depth in the profile data lines.
    const std::vector<std::pair<const char *, int>> columns = {
        {"THETA_VPRF", 5},     {"PreHea_VPRF", 6},     {"tem_vprf", 7},     {"ConSys_VPRF", 8},
        {"ConSysEql_VPRF", 9}, {"ConSysNeq_VPRF", 10}, {"ConLiq_VPRF", 11}, {"ConGas_VPRF", 12}};
    for (const auto &[name, column] : columns)
        EXPECT_EQ(VertProfColumn(name), column) << name;
    // The suffix is part of the name: "ConLiq" alone is refused, although "ConLiq_VPRF" is column
    // 11.
    EXPECT_TRUE(ThrowsWithMessage([] { VertProfColumn("ConLiq"); },
                                  "TfrmDetailedOutputGraphs2.CreateXYSetFile : internal error"));
}

TEST(XYSetFileTest, RefusesWhatCannotBeDrawn)
{
    const QString internal = "TfrmDetailedOutputGraphs2.CreateXYSetFile : internal error";
    const std::vector<std::pair<std::function<void(TXYSetSelection &)>, QString>> cases = {
        {[](TXYSetSelection &s) {
             TXYSetVariable unknown = ThetaProfile;
             // The copy keeps its profile flag, so it is still treated as a profile, but no column
             // belongs to this name.
             unknown.VariableName = "Eps_VPRF";
             s.Variables = {unknown};
         },
         internal},
        {[](TXYSetSelection &s) {
             // A profile and a time series need different axes and cannot share a graph. The next
             // case swaps the two, so the refusal must not depend on which variable comes first.
             s.Variables = {ThetaProfile, Theta};
         },
         internal},
        {[](TXYSetSelection &s) {
             s.Variables = {Theta, ThetaProfile};
         },
         internal},
        {[](TXYSetSelection &s) {
             s.Variables = {Flux};
             s.Substances = {{"PAR", true}, {"ABC", true}};
         },
         "Internal error: more than one substance selected"},
        {[](TXYSetSelection &s) {
             s.Variables = {ThetaProfile};
             s.Dates.clear();
         },
         "No dates for vertical profiles were found, please provide one or more dates and run again."},
        {[](TXYSetSelection &s) {
             s.Variables = {ThetaProfile};
             // This is the one checked date of the base selection. Dates that exist without a
             // checked one give a different message from an empty date list, which asks the user
             // to provide dates.
             s.Dates[1].Checked = false;
         },
         "Internal error"},
    };
    TTempDir dir;
    for (size_t i = 0; i < cases.size(); ++i) {
        TXYSetSelection selection = BaseSelection();
        cases[i].first(selection);
        EXPECT_TRUE(ThrowsWithMessage([&] { CreateXYSetFile(selection, dir.Path()); }, cases[i].second)) << i;
    }
    // Two checked substances do not matter when no variable needs a substance.
    TXYSetSelection plain = BaseSelection();
    plain.Variables = {Theta};
    plain.Substances = {{"PAR", true}, {"ABC", true}};
    EXPECT_NO_THROW(XYSetFileLines(plain));
}

TEST(XYSetFileTest, ReplacesAnOlderFile)
{
    TTempDir dir;
    // The old file is much longer than the new one, so a write that did not truncate would leave a
    // tail of x. The search below looks for eleven in a row, because single x characters occur in
    // normal lines such as x_text.
    dir.WriteFile("UserDefinedGraph.set", QByteArray(5000, 'x'));
    TXYSetSelection selection = BaseSelection();
    selection.Variables = {Flux};
    const QByteArray written = ReadFileBytes(CreateXYSetFile(selection, dir.Path()));
    EXPECT_TRUE(written.startsWith("escape=^\r\nopen_graph\r\n"));
    EXPECT_FALSE(written.contains(QByteArray(11, 'x')));
}
