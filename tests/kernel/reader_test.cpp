// The reader against the file layout the scenario manager writes, and against
// the faults users meet: every problem must name the file, the line and what
// to do, and all problems of a file come out of one reading.
#include "number_format.h"
#include "reference_et.h"
#include "sample_run.h"
#include "scenario_reader.h"
#include "side_files.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace vados;
using namespace vados::test;

namespace
{

// Returns the 1-based number of the first line holding the needle, because problem messages count
// lines from 1. Callers that need an iterator subtract 1 again, so their needle must occur in the
// lines; -1 means it was not found.
int lineOf(const std::vector<std::string> &lines, const std::string &needle)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(needle) != std::string::npos)
            return static_cast<int>(i) + 1;
    return -1;
}

// Keeps the problem list beside the result, so a test can inspect a failed reading and print its
// problems when an expectation breaks.
struct ReadOutcome {
    bool ok = false;
    RunInput input;
    Diagnostics diag;
};

// Writes the lines and their side files into the caller's folder, then reads them back from disk.
// The caller owns the TempDir, so the folder outlives this call. When the lines were made with
// special SampleOptions, the same options must be passed here, or the side files will not belong
// to that input.
ReadOutcome readSample(const TempDir &dir, const std::vector<std::string> &lines, const SampleOptions &o = {})
{
    ReadOutcome r;
    const auto path = writeSampleRun(dir.path(), lines, o);
    r.ok = readRunInput(path.string(), r.input, r.diag);
    return r;
}

// Joins the problems into one text, so that a single find can search them all and a failed
// expectation can print the whole listing.
std::string allProblems(const Diagnostics &d)
{
    std::string s;
    for (const auto &l : d.lines())
        s += l + "\n";
    return s;
}

} // namespace

// Checks one value for each kind of conversion instead of every key. The reading is asserted
// before anything else, since the later lines index into horizons, crops and weather steps that a
// failed reading need not have filled.
TEST(Reader, ReadsTheWrittenLayoutAndConvertsUnits)
{
    TempDir dir;
    const auto r = readSample(dir, sampleInputLines());
    ASSERT_TRUE(r.ok) << allProblems(r.diag);
    const Scenario &s = r.input.scenario;
    EXPECT_EQ(s.runName, "123");
    EXPECT_EQ(modelDateText(s.timStart), "01-Jan-1994");
    ASSERT_EQ(s.horizons.size(), 3u);
    EXPECT_DOUBLE_EQ(s.horizons[0].thickness, 30); // m -> cm
    EXPECT_EQ(s.horizons[1].compartments, 35);
    // The factor is 100, so 0.2496 m/d in the file becomes 24.96 cm/d. The comparison allows for
    // the rounding of that multiplication.
    EXPECT_DOUBLE_EQ(s.horizons[0].kSat, 24.96); // m/d -> cm/d
    EXPECT_DOUBLE_EQ(s.horizons[2].rho, 1600);
    EXPECT_DOUBLE_EQ(s.zPndMax, 0.1);
    EXPECT_DOUBLE_EQ(s.gwlTol, 1);
    EXPECT_EQ(s.lbo, LowerBoundaryKind::GroundwaterLevel);
    ASSERT_EQ(s.crops.size(), 1u);
    EXPECT_TRUE(s.crops[0].yearless);
    EXPECT_EQ(s.crops[0].stages.size(), 3u);
    EXPECT_DOUBLE_EQ(s.crops[0].zTensiometer, 30);
    EXPECT_DOUBLE_EQ(s.crops[0].irgThreshold, 2); // mm -> cm
    EXPECT_EQ(s.outputDepths, (std::vector<double>{10, 50, 100}));
    EXPECT_EQ(s.profileDates.size(), 1u);
    // Checks the print selection from both sides: a variable that is switched on must be listed
    // and one that is switched off must be absent, so a reader that simply listed every known
    // variable would fail.
    EXPECT_NE(std::find(s.printVariables.begin(), s.printVariables.end(), "THETA"), s.printVariables.end());
    EXPECT_EQ(std::find(s.printVariables.begin(), s.printVariables.end(), "CONLIQ"), s.printVariables.end());
    // 1994 and 1995 are both ordinary years, so daily records give 2 x 365 = 730 steps. Steps
    // count from 0, which makes steps[3] the record of 4 January, a day with 6 mm of rain, and
    // steps[4] the dry day after it.
    EXPECT_EQ(r.input.weather.steps.size(), 730u);
    EXPECT_DOUBLE_EQ(r.input.weather.steps[3].rain, 0.6); // mm -> cm
    EXPECT_DOUBLE_EQ(r.input.weather.steps[4].rain, 0);
    EXPECT_EQ(r.input.irrigations.size(), 2u);
    EXPECT_EQ(r.input.lowerBoundary.size(), 3u);
}

// The key is recognised by its place at the end of the line, before an optional unit in brackets,
// and not by its look. That is why a value may contain blanks, may be empty, or may itself look
// like a key, as LAI does in front of OptCov.
TEST(Reader, SplitsKeyLines)
{
    struct Case {
        std::string line, value, key, unit;
    } cases[] = {
        {keyLine("0.0001", "ThetaTol (m3.m-3)"), "0.0001", "ThetaTol", "m3.m-3"},
        {keyLine("1", "DelTimPrn  (d)"), "1", "DelTimPrn", "d"},
        {keyLine("0.001", "ZPndMax         (m)"), "0.001", "ZPndMax", "m"},
        {keyLine("Yes", "OptScreen"), "Yes", "OptScreen", ""},
        {keyLine("a code with blanks", "MeteoStation"), "a code with blanks", "MeteoStation", ""},
        {" DepositionScheme", "", "DepositionScheme", ""},
        {"LAI    OptCov", "LAI", "OptCov", ""},
        {"Prof1_Soil SoilTypeID", "Prof1_Soil", "SoilTypeID", ""},
    };
    for (const auto &c : cases) {
        const KeyLine k = splitKeyLine(c.line);
        EXPECT_EQ(k.value, c.value) << c.line;
        EXPECT_EQ(k.key, c.key) << c.line;
        EXPECT_EQ(k.unit, c.unit) << c.line;
    }
}

// Both values are 20 characters long and are followed by the key without a blank, so splitting at
// white space would give a single word. The first value also has an E in its exponent, and the
// second key starts with a small letter, so the first letter or the first capital is no guide to
// where the key begins.
TEST(Reader, SeparatesAValueThatRunsIntoItsKey)
{
    Diagnostics diag;
    const auto doc = parseInputDocument("1.234567890123456E-5TemRefTra_ABC (C)\r\n"
                                        "12345678901234567890pHCorrection (-)\r\n",
                                        "x.qvd", diag);
    ASSERT_TRUE(diag.empty()) << allProblems(diag);
    ASSERT_EQ(doc.keys.size(), 2u);
    EXPECT_EQ(doc.keys[0].key, "TemRefTra_ABC");
    EXPECT_EQ(doc.keys[0].value, "1.234567890123456E-5");
    EXPECT_EQ(doc.keys[1].key, "pHCorrection");
    EXPECT_EQ(doc.keys[1].value, "12345678901234567890");
}

// Each bad input must give a listing line naming the file and the line of the fault.
TEST(Reader, BadInputsNameFileAndLine)
{
    // One row is one fault: the needle picks the line to spoil in an otherwise good input, and the
    // same needle gives the line number that the message must carry.
    struct Case {
        const char *name;
        std::string needle;      // line to change (first containing this text)
        std::string replacement; // new text of that line
        std::string file;        // file the problem must name
        std::string expect;      // text the message must contain
    } cases[] = {
        {"row short of a column", "1      0.43        0.078",
         "1      0.43        0.078       0.036       0.036       1.56    0.2496", "123.qvd",
         "has 7 columns where 8 are needed"},
        {"text where a number belongs", "ThetaTol", keyLine("abc", "ThetaTol (m3.m-3)"), "123.qvd",
         "\"abc\" is not a number"},
        {"decimal comma", "FacPrc", keyLine("1,0", "FacPrc (-)"), "123.qvd", "\"1,0\" is not a number"},
        {"misspelt key", "OptScreen", keyLine("Yes", "OptScreem"), "123.qvd", "unknown key OptScreem"},
        {"bad date", "TimStart", keyLine("31-Feb-1994", "TimStart"), "123.qvd", "is not a date"},
        {"period ends before it starts", "TimEnd", keyLine("01-Jan-1993", "TimEnd"), "123.qvd",
         "TimEnd lies before TimStart"},
        {"exposure layer upside down", "ZEADTop", keyLine("0.3", "ZEADTop (m)"), "123.qvd",
         "ZEADTop lies below ZEADBot"},
        {"horizon number out of range", "3      0.7        0.2",
         "4      0.7        0.2        0.1        0.005         7", "123.qvd", "horizon number \"4\""},
        {"repeated key", "OptPaddy", keyLine("Yes", "OptScreen"), "123.qvd", "is given again"},
        {"crop key for an unknown crop", "FraCovStm_Maize1", keyLine("0.0", "FraCovStm_Maize9 (-)"),
         "123.qvd", "crop Maize9"},
        {"compound key for an unlisted compound", "MolMas_Sub1", "300.                MolMas_Sub2 (g.mol-1)",
         "123.qvd", "compound Sub2"},
        {"unknown lower boundary", "OptLbo", keyLine("Sideways", "OptLbo"), "123.qvd",
         "OptLbo \"Sideways\" is unknown"},
        {"unknown diffusion relation", "OptCofDifRel", keyLine("Fick", "OptCofDifRel"), "123.qvd",
         "OptCofDifRel \"Fick\" is unknown; use MillingtonQuirk, Currie or Troeh"},
        {"negative diffusion exponent", "ExpDifGasMilDen", keyLine("-0.67", "ExpDifGasMilDen (-)"), "123.qvd",
         "ExpDifGasMilDen = -0.67 is out of range"},
        {"no solubility for a volatile compound", "SlbWatRef_Sub1",
         "0.                  SlbWatRef_Sub1 (mg.L-1)", "123.qvd", "needs the solubility in water"},
        {"negative vapour pressure", "PreVapRef_Sub1", "-1.                 PreVapRef_Sub1 (Pa)", "123.qvd",
         "PreVapRef_Sub1 = -1. is out of range"},
        {"number format wider than a field can be", "RealFormat", keyLine("G200.4", "RealFormat"), "123.qvd",
         "RealFormat \"G200.4\" is not a format like G12.4, E12.4 or F10.3 (G, E or F, a width from 1 to 64"},
        {"number format of another kind", "RealFormat", keyLine("X12.4", "RealFormat"), "123.qvd",
         "RealFormat \"X12.4\" is not a format"},
        {"number format with too many digits", "RealFormat", keyLine("E30.18", "RealFormat"), "123.qvd",
         "RealFormat \"E30.18\" is not a format"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto lines = sampleInputLines();
        // Must be taken before the replacement, because the new text often no longer contains the
        // needle. Replacing a line does not move the others, so the number still holds afterwards.
        const int line = lineOf(lines, c.needle);
        replaceLine(lines, c.needle, c.replacement);
        const auto r = readSample(dir, lines);
        EXPECT_FALSE(r.ok);
        const std::string expectedStart = c.file + ", line " + std::to_string(line) + ": ";
        const auto all = r.diag.lines();
        // The wanted message may stand anywhere in the listing, and other messages may stand
        // beside it. Here only its presence counts; CollectsEveryProblemOfTheFileInOneReading
        // checks the exact number.
        EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                [&](const std::string &l) {
                                    // Searching backwards from position 0 can match only at the
                                    // very start, which makes this a prefix test. The start and
                                    // the expected text must be in the same message, so two
                                    // half-matching messages do not add up to a pass.
                                    return l.rfind(expectedStart, 0) == 0 &&
                                           l.find(c.expect) != std::string::npos;
                                }))
            << "wanted " << expectedStart << "..." << c.expect << "\ngot:\n"
            << allProblems(r.diag);
    }
}

// OptCofDifRel is matched ignoring case and takes the parameters of its relation; the gas-phase keys of
// the compound section arrive in kernel units (m2/d to cm2/d, m to cm).
TEST(Reader, DiffusionRelationsAndGasPhaseKeys)
{
    // The four keys stand in the order liquid a, liquid b, gas a, gas b, the order in which the
    // values below are handed out and then checked.
    struct Case {
        const char *option, *keys[4];
        DiffusionModel model;
    };
    const Case cases[] = {
        {"MillingtonQuirk",
         {"ExpDifLiqMilNom", "ExpDifLiqMilDen", "ExpDifGasMilNom", "ExpDifGasMilDen"},
         DiffusionModel::MillingtonQuirk},
        {"TROEH", {"CofDifLiqTro", "ExpDifLiqTro", "CofDifGasTro", "ExpDifGasTro"}, DiffusionModel::Troeh},
        {"Currie", {"CofDifLiqCur", "ExpDifLiqCur", "CofDifGasCur", "ExpDifGasCur"}, DiffusionModel::Currie},
    };
    // All four values differ, so a parameter stored in the wrong place, or a liquid one exchanged
    // for a gas one, shows up in the checks.
    const char *values[4] = {"0.1", "1.5", "0.2", "2.5"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        TempDir dir;
        auto lines = sampleInputLines();
        replaceLine(lines, "OptCofDifRel", keyLine(c.option, "OptCofDifRel"));
        // The sample is written for MillingtonQuirk. Its four parameter lines are overwritten one
        // by one with the keys of the relation under test, so no parameter of the old relation
        // stays behind for the other two.
        const char *sampleKeys[4] = {"ExpDifLiqMilNom", "ExpDifLiqMilDen", "ExpDifGasMilNom",
                                     "ExpDifGasMilDen"};
        for (int k = 0; k < 4; ++k)
            replaceLine(lines, sampleKeys[k], keyLine(values[k], std::string(c.keys[k]) + " (-)"));
        const auto r = readSample(dir, lines);
        ASSERT_TRUE(r.ok) << allProblems(r.diag);
        const DiffusionRelations &d = r.input.scenario.diffusion;
        EXPECT_EQ(d.liquid.model, c.model);
        EXPECT_EQ(d.gas.model, c.model);
        // These numbers have no unit and are not converted, so the value read must equal the
        // literal exactly.
        EXPECT_EQ(d.liquid.a, 0.1);
        EXPECT_EQ(d.liquid.b, 1.5);
        EXPECT_EQ(d.gas.a, 0.2);
        EXPECT_EQ(d.gas.b, 2.5);
    }
    // A relation whose parameters were not written is named as missing, not taken as zero.
    TempDir dir;
    auto lines = sampleInputLines();
    // Only the option changes here. The file still holds the four MillingtonQuirk parameters, and
    // these must not be accepted in place of the Troeh ones.
    replaceLine(lines, "OptCofDifRel", keyLine("Troeh", "OptCofDifRel"));
    const auto r = readSample(dir, lines);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(allProblems(r.diag).find("missing key CofDifLiqTro"), std::string::npos) << allProblems(r.diag);

    TempDir dir2;
    const auto sample = readSample(dir2, sampleInputLines());
    ASSERT_TRUE(sample.ok) << allProblems(sample.diag);
    const Scenario &s = sample.input.scenario;
    const CompoundInput &c = s.compoundData[0];
    // Going from m2/d to cm2/d takes a factor of 100 x 100, so 4300 stands for 0.43 m2/d in the
    // file. The length on the next line takes the factor 100 only once: 1000 cm is 10 m.
    EXPECT_DOUBLE_EQ(c.cofDifAirRef, 4300);
    EXPECT_DOUBLE_EQ(s.thiAirBouLay, 1000);
    EXPECT_EQ(c.volatility.preVapRef, 0.001);
    EXPECT_EQ(c.volatility.slbWatRef, 100);
    EXPECT_EQ(c.volatility.molEntVap, 95);
    EXPECT_EQ(c.volatility.molEntSlb, 27);
    EXPECT_EQ(c.temRefSor, 20);
    EXPECT_EQ(c.temRefDif, 20);
}

// Removes a key, a table and a side file together and expects all three in one listing, so an
// early gap must not keep the reader from looking for the later ones.
TEST(Reader, ReportsMissingKeysTablesAndSideFiles)
{
    TempDir dir;
    auto lines = sampleInputLines();
    lines.erase(lines.begin() + lineOf(lines, "TimEnd") - 1);
    // Looked up only after TimEnd has been erased, since that erasure can shift the table by one
    // line. The number is 1-based: vg - 1 is the index of the table line, and the erased range
    // covers seven lines from there.
    const int vg = lineOf(lines, "table  horizon VanGenuchtenPar");
    lines.erase(lines.begin() + vg - 1, lines.begin() + vg + 6); // the whole table
    const auto path = writeSampleRun(dir.path(), lines);
    // The weather file has to go after the run is written and before it is read. readSample does
    // both in one call, so this test takes the steps itself.
    std::filesystem::remove(dir.path() / "Stat1.met");
    RunInput in;
    Diagnostics diag;
    EXPECT_FALSE(readRunInput(path.string(), in, diag));
    const std::string all = allProblems(diag);
    EXPECT_NE(all.find("missing key TimEnd"), std::string::npos) << all;
    EXPECT_NE(all.find("missing table VanGenuchtenPar"), std::string::npos) << all;
    // A missing side file is reported at the input line that leads to it, here the MeteoStation
    // key. The line is looked up in the shortened list, because that is what was written to disk.
    EXPECT_NE(all.find("123.qvd, line " + std::to_string(lineOf(lines, "MeteoStation")) + ": file Stat1.met"),
              std::string::npos)
        << all;
}

TEST(Reader, UnclosedTableAndStrayEndTable)
{
    Diagnostics diag;
    parseInputDocument("end_table\r\ntable SoilProfile\r\n0.3 10\r\n", "x.qvd", diag);
    ASSERT_EQ(diag.size(), 2u);
    EXPECT_EQ(diag.lines()[0], "x.qvd, line 1: end_table without a table line before it; remove the line");
    EXPECT_NE(diag.lines()[1].find("x.qvd, line 2: table SoilProfile is not closed"), std::string::npos);
}

TEST(Reader, WeatherThatDoesNotCoverThePeriodOrIsOutOfOrder)
{
    {
        TempDir dir;
        SampleOptions o;
        o.timEnd = "31-Dec-1996";
        auto lines = sampleInputLines(o);
        const auto r = readSample(dir, lines, o);
        const std::string all = allProblems(r.diag);
        EXPECT_NE(all.find("Stat1.met, line 736: weather ends on 31-Dec-1995, before TimEnd 31-Dec-1996"),
                  std::string::npos)
            << all;
    }
    {
        // Two records swapped: the later date comes first.
        std::string met = sampleMeteo("Stat1", 1994, 2);
        std::vector<std::string> ml;
        size_t b = 0;
        // Cuts the text at each CR LF and steps over both characters. This relies on every line,
        // the last one included, ending in CR LF.
        while (b < met.size()) {
            const size_t e = met.find("\r\n", b);
            ml.push_back(met.substr(b, e - b));
            b = e + 2;
        }
        std::swap(ml[10], ml[11]);
        std::string text;
        for (auto &l : ml)
            text += l + "\r\n";
        Diagnostics diag;
        // Parses the text straight from memory, without a run folder. The false selects the daily
        // record layout.
        readMeteoFile(text, "Stat1.met", false, diag);
        ASSERT_FALSE(diag.empty());
        EXPECT_NE(diag.lines()[0].find("Stat1.met, line 12: record is not later than the record before it"),
                  std::string::npos)
            << allProblems(diag);
    }
}

// Values no weather or irrigation has stop the run with their line, whatever wrote the file:
// the same ranges the imports hold the database to.
TEST(Reader, ImplausibleWeatherAndIrrigationValuesAreProblems)
{
    const std::string day1 =
        "'Hamb'         1  3 1994  10000.0    2.0    8.0   1.20    3.0    6.0    1.0\r\n";
    const std::string hour1 =
        "'Hamb'    1      1         3  1994      200    4.5    3.5    0.75   1.25   0.5  0.1\r\n";
    // The value 1e308 is a valid finite number, so only the range check can stop it, whereas nan
    // must already be refused as a number. The hour cases also refuse a mixture of the two
    // numberings: hours 0 and 24 are each allowed, but not in the same file.
    struct Case {
        const char *kind; // "daily", "hourly" or "irrigation"
        std::string text;
        std::string problem;
        size_t kept = 1; // the good records before the bad one
    } cases[] = {
        {"daily", day1 + "'Hamb'         2  3 1994  10000.0    2.0    8.0   1.20    3.0  1e308    1.0",
         "X, line 2: rain 1e+308 mm/d (RAIN) is outside the plausible 0 to 2000 mm/d; correct the weather "
         "record"},
        {"daily", day1 + "'Hamb'         2  3 1994  10000.0    2.0  500.0   1.20    3.0    6.0    1.0",
         "X, line 2: temperature 500 C (TMMX) is outside the plausible -90 to 70 C; correct the weather "
         "record"},
        {"daily", day1 + "'Hamb'         2  3 1994  10000.0    2.0    8.0  -1.20    3.0    6.0    1.0",
         "X, line 2: vapour pressure -1.2 kPa (VP) is outside the plausible 0 to 10 kPa"},
        {"daily", day1 + "'Hamb'         2  3 1994 90000.0    2.0    8.0   1.20    3.0    6.0    1.0",
         "X, line 2: radiation 90000 kJ/m2/d (RDD) is outside the plausible 0 to 50000 kJ/m2/d"},
        {"daily", day1 + "'Hamb'         2  3 1994  10000.0    2.0    8.0   1.20    3.0    6.0   -1.0",
         "X, line 2: reference evapotranspiration -1 mm/d (ETREF) is outside the plausible 0 to 50 mm/d"},
        {"daily", day1 + "'Hamb'         2  3 1994  10000.0    2.0    8.0   1.20    nan    6.0    1.0",
         "X, line 2: \"nan\" is not a number"},
        {"hourly",
         hour1 + "'Hamb'   99      1         3  1994      200    4.5    3.5    0.75   1.25   0.5  0.1",
         "X, line 2: the hour must be a whole number from 0 to 24; correct the hour"},
        {"hourly",
         hour1 + "'Hamb'   -5      1         3  1994      200    4.5    3.5    0.75   1.25   0.5  0.1",
         "X, line 2: the hour must be a whole number from 0 to 24; correct the hour"},
        {"hourly",
         hour1 + "'Hamb'    2      1         3  1994      200    4.5    3.5    0.75   1.25 1e308  0.1",
         "X, line 2: rain 1e+308 mm/h (RAININT) is outside the plausible 0 to 500 mm/h"},
        {"hourly",
         hour1 + "'Hamb'    2      1         3  1994      200    4.5    3.5    0.75    150   0.5  0.1",
         "X, line 2: wind speed 150 m/s (RATWND) is outside the plausible 0 to 100 m/s"},
        {"hourly",
         "'Hamb'    0      1         3  1994      200    4.5    3.5    0.75   1.25   0.5  0.1\r\n"
         "'Hamb'   24      1         3  1994      200    4.5    3.5    0.75   1.25   0.5  0.1",
         "X, line 2: hour 24 after hour 0 on line 1; number the hours of the file 0 to 23 or 1 to 24"},
        {"irrigation", "table IrrTab (mm)\r\n05-May-1994     25\r\n06-May-1994     1e308\r\nend_table\r\n",
         "X, line 3: irrigation amount 1e+308 mm (AMOUNT) is outside the plausible 0 to 1000 mm; correct the "
         "value"},
        {"irrigation", "table IrrTab (mm)\r\n05-May-1994     -4\r\nend_table\r\n",
         "X, line 2: irrigation amount -4 mm (AMOUNT) is outside the plausible 0 to 1000 mm", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Diagnostics diag;
        const std::string kind = c.kind;
        if (kind == "irrigation")
            EXPECT_EQ(readDatedTable(c.text, "X", "IrrTab", diag, PlausibleRanges::Irrigations).size(),
                      c.kept);
        else
            EXPECT_EQ(readMeteoFile(c.text, "X", kind == "hourly", diag).steps.size(), c.kept);
        // Exactly one problem is allowed: a refused record must not cause a second message about a
        // gap or the order of dates.
        ASSERT_EQ(diag.size(), 1u) << allProblems(diag);
        // Position 0 makes this a prefix test, so a case may leave out the advice at the end of
        // the message.
        EXPECT_EQ(diag.lines()[0].find(c.problem), 0u) << allProblems(diag);
    }
}

// A minus sign starts a new number even without a blank, so 1234.5-12.3456 gives 1234.5 and
// -12.3456, but the minus in 1.5E-05 belongs to the exponent. Inside the quotes, a doubled
// apostrophe stands for a single one.
TEST(Reader, MeteoLinesWithTouchingFieldsAndQuotedStations)
{
    struct Case {
        std::string line, station;
        std::vector<double> numbers;
    } cases[] = {
        {"'Hamb'         1  3 1994   1234.5     -2   5.5", "Hamb", {1, 3, 1994, 1234.5, -2, 5.5}},
        {"'Hamb'         1  3 1994   1234.5-12.3456 5.5", "Hamb", {1, 3, 1994, 1234.5, -12.3456, 5.5}},
        {"'O''Hare'      1  3 1994  1.5E-05    1", "O'Hare", {1, 3, 1994, 1.5e-5, 1}},
    };
    for (const auto &c : cases) {
        std::string station, error;
        std::vector<double> v;
        ASSERT_TRUE(splitMeteoLine(c.line, station, v, error)) << c.line << ": " << error;
        EXPECT_EQ(station, c.station);
        EXPECT_EQ(v, c.numbers) << c.line;
    }
    std::string station, error;
    std::vector<double> v;
    // The station must be in quotes, and a number with a letter inside is refused as a whole; 19x4
    // may not be read as 19.
    EXPECT_FALSE(splitMeteoLine("Hamb 1 3 1994", station, v, error));
    EXPECT_FALSE(splitMeteoLine("'Hamb' 1 3 19x4", station, v, error));
}

// Spoils three separate lines: a value, a key and a table row with 7 of its 8 columns. The count
// of exactly 3 also means that the misspelt OptScreem may not bring a second message about a
// missing OptScreen.
TEST(Reader, CollectsEveryProblemOfTheFileInOneReading)
{
    TempDir dir;
    auto lines = sampleInputLines();
    replaceLine(lines, "ThetaTol", keyLine("abc", "ThetaTol (m3.m-3)"));
    replaceLine(lines, "OptScreen", keyLine("Yes", "OptScreem"));
    replaceLine(lines, "2      0.41", "2      0.41        0.065       0.075       0.075       1.89    1.061");
    const auto r = readSample(dir, lines);
    EXPECT_EQ(r.diag.size(), 3u) << allProblems(r.diag);
}

TEST(Reader, ComputesReferenceEvapotranspirationWhenTheStationAsks)
{
    TempDir dir;
    auto lines = sampleInputLines();
    replaceLine(lines, "OptEvp", keyLine("Penman", "OptEvp"));
    {
        // The first reading has no station latitude, which the calculation needs, and must say so.
        // The second reading uses the same folder and writes the completed input over this one.
        const auto r = readSample(dir, lines);
        EXPECT_NE(allProblems(r.diag).find("missing key LatMet"), std::string::npos) << allProblems(r.diag);
    }
    auto at = std::find_if(lines.begin(), lines.end(),
                           [](auto &l) { return l.find("OptEvp") != std::string::npos; });
    // The station keys go directly below OptEvp, which keeps them in the same part of the input.
    // The insertion may move the vector's storage, so the iterator must not be used after it.
    lines.insert(at + 1, {keyLine("52.1", "LatMet (degrees)"), keyLine("2.0", "AltMet (m)")});
    const auto r = readSample(dir, lines);
    ASSERT_TRUE(r.ok) << allProblems(r.diag);
    // 15 July 1994 (day 196) of the sample weather: Tmin and Tmax 4 C either side of
    // 10 + 8 sin(2 pi (195 - 105) / 365), 10000 kJ m-2, 1.2 kPa, 3 m/s; the file's own 3.4 mm is replaced.
    const auto &july = r.input.weather.steps[195];
    // The sine is almost 1 on this day, so t is about 18.0 C and the record holds about 14 and 22
    // C. The day index 195 goes into the sine, while penmanMonteith takes the day of the year,
    // 196.
    const double t = 10 + 8 * std::sin(2 * M_PI * (195 - 105) / 365.0);
    // The formula gives mm and the weather steps hold cm, hence the division by 10.
    const double expected = penmanMonteith({t - 4, t + 4, 10000, 1.2, 3.0}, 52.1, 2.0, 196) / 10;
    EXPECT_NEAR(july.etRef, expected, 0.001); // the file holds temperatures to 0.1 C
    // Guards the check above: the file's 3.4 mm would be 0.34 cm, so a result that close to it
    // could not show whether the calculation had replaced the file's value.
    EXPECT_GT(std::fabs(july.etRef - 0.34), 0.01);
}

TEST(RealFormat, WidthsAreBoundedAndEveryNumberIsWrittenWhole)
{
    const auto g = RealFormat::parse("g12.4");
    // The format letter is accepted in lower case too. The parser returns an optional, which must
    // be tested before it is used.
    ASSERT_TRUE(g);
    EXPECT_EQ((*g)(1.5), "         1.5");
    // Negative zero is written without its sign, so a rounded-off result does not appear as -0 in
    // the output.
    EXPECT_EQ((*g)(-0.0), "           0");
    // Each text breaks one rule: a width above 64, a width of zero, too many digits, an unknown
    // letter, or a missing part. The limits themselves are valid, as the width of 64 below shows.
    for (const char *refused : {"G65.4", "G0.4", "E12.18", "Q12.4", "G.4", "G12.", "G12", "12.4", ""})
        EXPECT_FALSE(RealFormat::parse(refused)) << refused;
    const auto widest = RealFormat::parse("F64.3");
    ASSERT_TRUE(widest);
    // 59 blanks and the 5 characters of 2.500 fill the field of 64 exactly.
    std::string padded(59, ' ');
    padded.append("2.500");
    EXPECT_EQ((*widest)(2.5), padded);
    // A number longer than its field keeps every digit, however long the text.
    const std::string huge = (*widest)(1e300);
    // 1e300 has 301 digits before the point and .000 after it; with one more character that makes
    // 306, far beyond the field of 64. The number may overrun its field but must not be cut or
    // replaced by filler.
    EXPECT_EQ(huge.size(), 1u + 301u + 4u);
    EXPECT_EQ(huge.substr(huge.size() - 4), ".000");
}

// ctest runs the kernel tests under a decimal-comma locale; this test shows the process really is in one.
TEST(KernelLocale, NumbersAreWrittenWithAPointUnderADecimalCommaLocale)
{
    const char *wanted = std::getenv("TRAXO_DECIMAL_COMMA_LOCALE");
    // Without the variable, or without a locale that really uses a comma, the checks below would
    // prove nothing, so the test is skipped instead of passing.
    if (!wanted)
        GTEST_SKIP() << "started outside ctest, which sets the decimal-comma locale";
    if (std::string(localeconv()->decimal_point) != ",")
        GTEST_SKIP() << "localedef could not make " << wanted
                     << " on this machine; the tests ran with a decimal point";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    // This is the control: it proves that the comma is active in this process, so the two checks
    // after it show that the kernel's own formatting does not depend on the locale.
    EXPECT_STREQ(buf, "1,5"); // what the C library now writes, and the kernel must not
    EXPECT_EQ(formatNumber(1.5), "1.5");
    EXPECT_EQ((*RealFormat::parse("F8.2"))(-2.25), "   -2.25");
}
