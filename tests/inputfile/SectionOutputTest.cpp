// The output section: reports by kind of assessment, vertical profiles,
// output depths by type, and every print variable of the run in column order
// with its dictionary spelling.

#include "SectionOutput.h"
#include "InputFileFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

// Each expected line is "Yes" padded to the 18-character value column, then "print_" and the name.
// The result keeps the order of the input, which matters because the tests compare ordered lines.
QStringList YesLines(const QStringList &aVariables)
{
    QStringList lines;
    for (const QString &variable : aVariables)
        lines << QStringLiteral("Yes               print_") + variable;
    return lines;
}

// Expected in exactly this order: the two EAD names, then the ConLiqTWA series from 1D to 100D,
// then the CntSysTWA series over the same steps.
const QStringList SoilExposurePrints =
    YesLines({"ConLiqEAD",    "CntSysEAD",    "ConLiqTWA1D",  "ConLiqTWA2D",  "ConLiqTWA3D",  "ConLiqTWA4D",
              "ConLiqTWA7D",  "ConLiqTWA14D", "ConLiqTWA21D", "ConLiqTWA28D", "ConLiqTWA56D", "ConLiqTWA100D",
              "CntSysTWA1D",  "CntSysTWA2D",  "CntSysTWA3D",  "CntSysTWA4D",  "CntSysTWA7D",  "CntSysTWA14D",
              "CntSysTWA21D", "CntSysTWA28D", "CntSysTWA56D", "CntSysTWA100D"});

// These lines are expected at the very end of the output, after the other print lines, when the
// crop system is plant-only. The third test uses the size of this list to find that tail, so a
// name added here moves the point where the comparison starts.
const QStringList PlantOnlyPrints = YesLines(
    {"AmaVolCrp", "AmaPenCrp", "AmaTraCrp", "AmaCrpFex", "AmaCrpRex", "AmaWasCrpFex", "AmaWasCrpRex",
     "AmaPenCrpFex", "AmaPenCrpRex", "AmaTraCrpFex", "AmaTraCrpRex", "AmaVolCrpFex", "AmaVolCrpRex"});

} // namespace

// Each test changes rows in the database, calls Output to have the section write its lines, and
// compares them by position. An extra or missing line near the top therefore shifts the checks
// that follow it.
class SectionOutputTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        InputFileTest::SetUp();
        // Without a WHERE clause this reaches every run present at this moment. A run added later,
        // such as 502 in the soil-exposure test, does not get these values, so that test repeats
        // the statement.
        Exec("UPDATE RUNS SET OPTDATEFORMATCODE='DaysFrom1900', DETAILEDOUTPUT='No', REALFORMAT='e12.4', "
             "OPTOUTPUTDEPTHTYPECODE='All', FREF=0.5, INTPOSTAPP=21");
        Insert("RUNPRINTVERTPROFDATES", {{"RUNID", 501}, {"OUTPUTDATE", QDate(1901, 7, 1)}});
        // The deeper value goes in first on purpose: the expected table lists 0.1 before 1.0, so
        // output in order of insertion would fail.
        Insert("RUNPRINTOUTPUTDEPTHS", {{"RUNID", 501}, {"OUTPUTDEPTH", 1}});
        Insert("RUNPRINTOUTPUTDEPTHS", {{"RUNID", 501}, {"OUTPUTDEPTH", 0.1}});
    }
    QStringList Output(int aRunID = 501)
    {
        // A new section object is made for each call, so a test can change the run and call Output
        // again.
        TSectionOutput section(*FDM, "8", "Output control");
        return Lines(section, aRunID);
    }
    // The columns of RUNPRINTVARIABLES after the run's key, in table order.
    QStringList PrintColumns()
    {
        QSqlQuery query(FDB.FDDatabase());
        // Only the field names are needed, and the record supplies them even though no row is
        // expected for run -1. Reading them from the table makes the test follow a newly added
        // column.
        EXPECT_TRUE(query.exec("SELECT * FROM RUNPRINTVARIABLES WHERE RUNID=-1"));
        QStringList columns;
        for (int i = 1; i < query.record().count(); ++i)
            columns << query.record().fieldName(i);
        return columns;
    }
};

TEST_F(SectionOutputTest, GroundwaterRunWithEveryPrintVariableInColumnOrder)
{
    Exec("UPDATE RUNS SET DETAILEDOUTPUT='Yes', OPTOUTPUTDEPTHTYPECODE='Other' WHERE RUNID=501");
    // Columns left out here have no value and are expected as 18 blanks before the key. The
    // lower-case "yes" must come out as stored, not normalised to "Yes".
    Insert("RUNPRINTVARIABLES",
           {{"RUNID", 501}, {"AMAAPPCRP", "Yes"}, {"STOCAP", "No"}, {"ZROOT", "Yes"}, {"THETA_VPRF", "yes"}});
    // A column the dictionary does not know is written with the bare "print_".
    Exec("DELETE FROM RUNPRINTVARIABLESDICTIONARY WHERE VARIABLENAME='ZRoot'");
    const QStringList lines = Output();
    const QStringList head = {"DaysFrom1900      DateFormat",
                              "No                OptDelOutFiles",
                              "Yes               PrintCumulatives",
                              "Yes               LeachingReport",
                              "80.0              TargetPercentile (%)",
                              "No                DrainageReport",
                              "No                AirReport",
                              "No                SoilReport",
                              "0.2               ThiLayPer (m)",
                              "table VerticalProfiles",
                              "01-Jul-1901       ",
                              "end_table",
                              "e12.4             RealFormat",
                              "table OutputDepths (m)",
                              "0.1       ",
                              "1.0       ",
                              "end_table"};
    EXPECT_EQ(Text(lines.mid(0, head.size())), Text(head));

    const QStringList columns = PrintColumns();
    // Guards against an empty column list, with which the comparison of keys below would prove
    // little. ASSERT ends the test here instead of going on with useless positions.
    ASSERT_GT(columns.size(), 80);
    // One line more than there are columns, because StoCap is followed by a second line that has
    // no column of its own.
    QStringList prints = lines.mid(head.size(), columns.size() + 1);
    QStringList keys;
    // Dropping the first 18 characters removes the value and leaves the key, so "Yes
    // print_AmaAppCrp" becomes "print_AmaAppCrp".
    for (const QString &line : prints)
        keys << line.mid(18);
    QStringList expectedKeys;
    // Rebuilds the expected keys from the table: ZROOT shrinks to the bare prefix because its
    // dictionary row was deleted, and STOCAP brings the additional FlvLiqGrwSur key.
    for (const QString &column : columns) {
        expectedKeys << "PRINT_" + (column == "ZROOT" ? QString() : column);
        if (column == "STOCAP")
            expectedKeys << "PRINT_FLVLIQGRWSUR";
    }
    EXPECT_EQ(Text(keys).size(), Text(expectedKeys).size());
    // Column names and dictionary spellings differ in case, so order and completeness are compared
    // in upper case. The exact spelling is checked only for the sample lines below.
    EXPECT_EQ(QString::fromStdString(Text(keys)).toUpper().toStdString(), Text(expectedKeys));
    for (const char *line : {"Yes               print_AmaAppCrp", "                  print_AmaAppSol",
                             "Yes               print_", "yes               print_Theta_VPRF"})
        EXPECT_TRUE(prints.contains(line)) << line;
    const qsizetype stoCap = prints.indexOf("No                print_StoCap");
    // indexOf gives -1 for a missing line, so the test must stop here before the next line is
    // indexed.
    ASSERT_GE(stoCap, 0);
    // The additional line takes over the value of StoCap, here "No".
    EXPECT_EQ(prints[stoCap + 1].toStdString(), "No                print_FlvLiqGrwSur");
    // Without a length, mid runs to the end, so this also proves that nothing follows these two
    // lines.
    EXPECT_EQ(Text(lines.mid(head.size() + columns.size() + 1)),
              Text({"Yes               print_ConLiqPer", "Yes               print_CntSysPer"}));
}

TEST_F(SectionOutputTest, SoilExposureRunWithItsReportsAndPrintLines)
{
    AddSoilExposureRun(502);
    Exec("UPDATE RUNS SET OPTDATEFORMATCODE='DaysFrom1900', DETAILEDOUTPUT='No', REALFORMAT='e12.4', "
         "OPTOUTPUTDEPTHTYPECODE='All', FREF=0.5, INTPOSTAPP=21 WHERE RUNID=502");
    // Compared with the groundwater run, the layer line reads ThiLayEAD, there is no percentile
    // line, and depth type "All" gives a single line instead of a table.
    QStringList expected = {"DaysFrom1900      DateFormat",
                            "Yes               OptDelOutFiles",
                            "Yes               PrintCumulatives",
                            "No                LeachingReport",
                            "No                DrainageReport",
                            "No                AirReport",
                            "Yes               SoilReport",
                            "0.2               ThiLayEAD (m)",
                            "table VerticalProfiles",
                            "end_table",
                            "e12.4             RealFormat",
                            "All OutputDepths",
                            "0.5               TERVAS_fRef (-)",
                            "21                IntPostApp (d)"};
    expected << SoilExposurePrints;
    EXPECT_EQ(Text(Output(502)), Text(expected));

    // The upper-case code must still be recognised; the plant lines are appended and everything
    // before them stays the same.
    Exec("UPDATE RUNS SET OPTSYSCODE='PLANTONLY' WHERE RUNID=502");
    EXPECT_EQ(Text(Output(502)), Text(expected + PlantOnlyPrints));
}

TEST_F(SectionOutputTest, ProfilesDepthsAndCropSystemCases)
{
    // Both profile flags are "No", so the profile table must stay empty although SetUp stored an
    // output date.
    Insert("RUNPRINTVARIABLES", {{"RUNID", 501}, {"THETA_VPRF", "No"}, {"TEM_VPRF", "No"}});
    struct TCase {
        const char *Name;
        const char *DepthType;
        const char *OptSys;
        QStringList From10; // the lines from the profile table up to the print variables
        bool PlantOnlyLines;
    };
    // The depth type is matched in any case: "other" and "OTHER" both open the depth table. The
    // spelling "PlantOnly" leaves that table empty, while "plantonly" keeps its two depths; both
    // spellings add the plant lines.
    const TCase cases[] = {
        {"all profile flags off",
         "All",
         "Cropped",
         {"table VerticalProfiles", "end_table", "e12.4             RealFormat", "All OutputDepths"},
         false},
        {"plant-only system: no depths",
         "other",
         "PlantOnly",
         {"table VerticalProfiles", "end_table", "e12.4             RealFormat", "table OutputDepths (m)",
          "end_table"},
         true},
        {"crop system in other case: depths and the plant lines",
         "OTHER",
         "plantonly",
         {"table VerticalProfiles", "end_table", "e12.4             RealFormat", "table OutputDepths (m)",
          "0.1       ", "1.0       ", "end_table"},
         true},
        {"no depths",
         "None",
         "Cropped",
         {"table VerticalProfiles", "end_table", "e12.4             RealFormat", "None OutputDepths"},
         false},
        {"unknown depth type",
         "Some",
         "Cropped",
         {"table VerticalProfiles", "end_table", "e12.4             RealFormat"},
         false},
    };
    for (const TCase &c : cases) {
        Exec(QStringLiteral("UPDATE RUNS SET OPTOUTPUTDEPTHTYPECODE='%1', OPTSYSCODE='%2' WHERE RUNID=501")
                 .arg(c.DepthType, c.OptSys));
        const QStringList lines = Output();
        // The first nine lines do not vary between the cases, so index 9 is the header of the
        // profile table.
        EXPECT_EQ(Text(lines.mid(9, c.From10.size())), Text(c.From10)) << c.Name;
        // The first print variable must follow directly, which shows that no further depth line
        // was written. For "Some" that is index 12, right after RealFormat. value(0) yields an
        // empty string if the output is too short.
        EXPECT_EQ(lines.mid(9 + c.From10.size(), 1).value(0).toStdString(),
                  "                  print_AmaAppCrp")
            << c.Name;
        // Compares the tail with the plant list and expects equality only where the case asks for
        // it, so unwanted plant lines fail as well.
        EXPECT_EQ(lines.mid(lines.size() - PlantOnlyPrints.size()) == PlantOnlyPrints, c.PlantOnlyLines)
            << c.Name;
        // The plant lines come in addition to the closing Per lines and do not replace them.
        EXPECT_EQ(lines.contains("Yes               print_CntSysPer"), true) << c.Name;
    }
}
