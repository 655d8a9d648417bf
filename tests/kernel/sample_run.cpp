/*
 * Builds a small but complete model run on disk for the tests: an input file, two years of daily
 * weather by default, irrigation data and a groundwater table. The input file starts as a vector
 * of lines without line ends, which a test may change through replaceLine before writeSampleRun
 * puts it into a TempDir beside the side files. Nothing in the contents is random, only the
 * directory name is, so tests can compare against fixed numbers. Keys in the lines name the side
 * files, and the two have to stay in step.
 */
#include "sample_run.h"
#include "text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

namespace vados::test
{

// Pads the value with blanks to 18 characters, so "Yes" gets 15 of them and the key starts in
// column 19. A value of 18 or more characters is not cut but gets a single blank, so value and key
// never touch here. Lines where they do touch come from the lambda c in sampleInputLines.
std::string keyLine(const std::string &value, const std::string &key)
{
    std::string v = value;
    if (v.size() >= 18)
        v += ' ';
    else
        v.resize(18, ' ');
    return v + key;
}

// Returns the lines of an input file that reads without a problem; the reader tests count on that
// when they plant a single fault and look for its message. Of the options, timStart, timEnd, lbo
// and withProfiles act here. Tests find lines by the first match of a text, so a line added higher
// up that contains such a text would change what they hit.
std::vector<std::string> sampleInputLines(const SampleOptions &o)
{
    const std::string dash = "*" + std::string(79, '-');
    std::vector<std::string> l = {dash, "* INPUT FILE for VADOS",       dash, "",
                                  dash, "* Section 1: Control section", dash, ""};
    // Appends one key line with the value padded by keyLine; used for all sections but the
    // compound one.
    auto k = [&](const std::string &v, const std::string &key) { l.push_back(keyLine(v, key)); };
    k("TRAXOVADOS", "CallingProgram");
    k("5.5.5", "CallingProgramVersion");
    k("Groundwater", "ExposureType");
    k("Sub1", "AssessmentSubstance");
    k("6", "InitYears (y)");
    k("0", "NumRep (-)");
    k(o.timStart, "TimStart");
    k(o.timEnd, "TimEnd");
    k("0.0001", "ThetaTol (m3.m-3)");
    k("Other", "OptDelTimPrn");
    k("1", "DelTimPrn  (d)");
    k("OnLine", "OptHyd");
    k("1E-5", "DelTimQolMin (d)");
    k("0.2", "DelTimQolMax (d)");
    k("Yes", "PrintCumulatives");
    k("0.01", "GWLTol (m)");
    k("30", "MaxItQol");
    k("No", "OptHysteresis");
    k("0.2", "PreHeaWetDryMin (cm)");
    k("All", "OptSys");
    k("Yes", "OptScreen");
    k("No", "OptPaddy");
    k("No", "OptMacropore");
    k("None", "OptAux");
    l.push_back(" ");
    l.insert(l.end(), {dash, "* Section 2: Soil section", dash, ""});
    l.push_back("Prof1_Soil SoilTypeID");
    l.push_back("Loc1 Location");
    l.insert(l.end(), {"table SoilProfile", "ThiHor NumLay", "(m)", "0.3      15", "0.7      35",
                       "1        25", "end_table"});
    // The spacing inside these rows matters: tests pick a row by its first characters, blanks
    // included, as in "3      0.7        0.2".
    l.insert(l.end(),
             {"table  horizon SoilProperties", "Nr     FraSand    FraSilt    FraClay    CntOm         pH",
              "       (kg.kg-1)  (kg.kg-1)  (kg.kg-1)  (kg.kg-1)     (-)",
              "1      0.6        0.3        0.1        0.03          6.5",
              "2      0.6        0.3        0.1        0.01          6.8",
              "3      0.7        0.2        0.1        0.005         7", "end_table"});
    l.insert(l.end(),
             {"table  horizon VanGenuchtenPar",
              "Nr     ThetaSat    ThetaRes    AlphaDry    AlphaWet    n       KSat      l",
              "       (m3.m-3)    (m3.m-3)    (cm-1)      (cm-1)     (-)     (m.d-1)   (-)",
              "1      0.43        0.078       0.036       0.036       1.56    0.2496    0.5",
              "2      0.41        0.065       0.075       0.075       1.89    1.061     0.5",
              "3      0.38        0.05        0.03        0.03        2.0     0.5       0.5", "end_table"});
    k("Input", "OptRho");
    l.insert(l.end(), {"table horizon     Rho             (kg.m-3)", "1    1400.0", "2    1500.0",
                       "3    1600.0", "end_table", " "});
    k("0.001", "ZPndMax         (m)");
    l.push_back(" ");
    l.push_back("* Soil evaporation parameters");
    k("Boesten", "OptSolEvp");
    k("1", "FacEvpSol       (-)");
    k("0.79", "CofRedEvp       (cm1/2)");
    k("0.01", "PrcMinEvp       (m.d-1)");
    l.push_back(" ");
    // Written with a capital T, unlike the other tables, so a reading without problems also shows
    // that the word is accepted in either case.
    l.insert(l.end(), {"Table horizon LenDisLiq (m)", "1  0.05", "2  0.05", "3  0.05", "end_table"});
    k("MillingtonQuirk", "OptCofDifRel");
    k("2", "ExpDifLiqMilNom (-)");
    k("0.67", "ExpDifLiqMilDen (-)");
    k("2", "ExpDifGasMilNom (-)");
    k("0.67", "ExpDifGasMilDen (-)");
    k("Constant", "OptPnd");
    l.push_back(" ");
    l.insert(l.end(), {dash, "* Section 3: Weather and irrigation section", dash, ""});
    k("Stat1", "MeteoStation");
    k("Input", "OptEvp");
    k("10.0", "TemLboSta       (C)");
    k("Sprinkler", "OptIrr");
    k("Irr1", "IrrigationScheme");
    k("Irr1", "IrrigationData");
    k("1.0", "FacPrc (-)");
    k("1.0", "FacEvp (-)");
    k("0.0", "DifTem (C)");
    k("Laminar", "OptTraRes");
    k("Daily", "OptMetInp");
    k("No", "OptRainfallEvents");
    k("No", "OptSnow");
    l.push_back(" ");
    l.insert(l.end(), {dash, "* Section 4a: Lower boundary flux", dash, ""});
    k("-150", "ZGrwLevSta (cm)");
    l.push_back("");
    // The lower boundary file is named only for GrwLev. Its name is fixed at 123, while
    // writeSampleRun names the .bot file after the run, so the two agree only when the run is
    // called 123.
    k(o.lbo, "OptLbo");
    if (o.lbo == "GrwLev")
        k("123", "LowerBoundaryFile");
    l.insert(l.end(), {dash, "* Section 4b: Drainage/infiltration section", dash, ""});
    k("No", "OptDra");
    k("No", "OptSurDra");
    k("0", "NumDraLev");
    l.push_back("");
    l.insert(l.end(), {dash, "* Section 5: Compound section", dash, ""});
    l.push_back("Sub1 SubstanceName");
    l.insert(l.end(), {"table compounds", "Sub1", "end_table"});
    // The compound section uses a wider value field of 20 characters and, unlike keyLine, adds no
    // blank when the value fills it. That gives the touching lines below. A line is cut at 199
    // characters, far more than any used here. Only text passes through snprintf, so the locale
    // has no influence.
    auto c = [&](const std::string &v, const std::string &key) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%-20s%s", v.c_str(), key.c_str());
        l.push_back(buf);
    };
    c("EqlDom_Input", "OptDT50_Sub1");
    c("300.", "MolMas_Sub1 (g.mol-1)");
    // A table with no rows, closed at once; an empty table must be read without complaint. More of
    // them follow in the management section.
    l.insert(l.end(), {"table FraPrtDau (mol.mol-1)", "end_table"});
    c("OptimumConditions", "OptCntLiqTraRef_Sub1");
    c("1.23456789012345E-5", "DT50Ref_Sub1 (d)");    // 19 characters: padded with one blank
    c("1.234567890123456E-5", "TemRefTra_Sub1 (C)"); // 20 characters: runs straight into its key
    c("0.7", "ExpLiqTra_Sub1 (-)");
    c("65.4", "MolEntTra_Sub1 (kJ.mol-1)");
    l.insert(l.end(), {"table horizon FacZTra (-)", "hor Sub1", "1 1.", "2 0.5", "3 0.3", "end_table"});
    l.insert(l.end(), {"table horizon FacZSor (-)", "hor Sub1", "1 1.", "2 1.", "3 1.", "end_table"});
    c("0.", "MolEntSor_Sub1 (kJ.mol-1)");
    c("20.", "TemRefSor_Sub1 (C)");
    c("pH-independent", "OptCofFre_Sub1");
    c("10.", "KomEql_Sub1 (L.kg-1)");
    c("1000.", "KomEqlMax_Sub1 (L.kg-1)");
    c("1.", "ConLiqRef_Sub1 (mg.L-1)");
    c("0.9", "ExpFre_Sub1 (-)");
    // Vapour pressure and solubility: a slightly volatile compound (Henry coefficient about 3e-6).
    c("0.001", "PreVapRef_Sub1 (Pa)");
    c("20.", "TemRefVap_Sub1 (C)");
    c("100.", "SlbWatRef_Sub1 (mg.L-1)");
    c("20.", "TemRefSlb_Sub1 (C)");
    c("27.", "MolEntSlb_Sub1 (kJ.mol-1)");
    c("95.", "MolEntVap_Sub1 (kJ.mol-1)");
    c("0.", "CofDesRat_Sub1 (d-1)");
    c("0.", "FacSorNeqEql_Sub1 (-)");
    c("0.5", "FacUpt_Sub1 (-)");
    c("10.", "ThiAirBouLay (m)");
    c("Lumped", "OptDspCrp_Sub1");
    c("10.", "DT50DspCrp_Sub1 (d)");
    c("1.E-4", "FacWasCrp_Sub1 (m-1)");
    c("20.", "TemRefDif_Sub1 (C)");
    c("4.3E-5", "CofDifWatRef_Sub1 (m2.d-1)");
    c("0.43", "CofDifAirRef_Sub1 (m2.d-1)");
    l.insert(l.end(), {dash, "* Section 6: Management section", dash, ""});
    l.push_back("App1 ApplicationScheme");
    k("1.0", "ZTgt (m)");
    k("0.0", "ZEADTop (m)");
    k("0.2", "ZEADBot (m)");
    k("NoRepeat", "DelTimEvt (a)");
    // One row has a full calendar date, the other a date without one, so both forms are read. The
    // blanks at the row ends are part of the sample too.
    l.insert(l.end(), {"table Applications", "12-May-1994  AppSolSur 1.0      ",
                       "01-Emg+005 AppCrpLai 1.0      ", "end_table"});
    l.insert(l.end(), {"table TillageDates", "end_table", "table interpolate CntSysEql (mg.kg-1)",
                       "end_table", "table interpolate CntSysNeq (mg.kg-1)", "end_table", " DepositionScheme",
                       "table    FlmDep   (kg.ha-1.d-1)", "end_table"});
    l.insert(l.end(), {dash, "* Section 7: Crop section", dash, ""});
    l.push_back("Cal1 CropCalendar");
    k("Yes", "RepeatCrops");
    k("Fixed", "OptLenCrp");
    l.push_back("LAI    OptCov");
    l.push_back("");
    l.insert(l.end(), {"table  Crops", "15-Apr           01-Oct        Maize1", "end_table"});
    l.insert(l.end(), {"table  IrrigationPeriods", "01-May           31-Aug        Maize1", "end_table"});
    // Three rows, which the reader tests expect as three crop stages.
    l.insert(l.end(), {"table  CrpPar_Maize1", "0.0    0.05   1.0    0.05   0.05",
                       "1.0    4.0    1.15   0.8    2.0", "2.0    2.0    0.9    0.8    2.0", "end_table"});
    l.insert(l.end(), {"table  RootDensity_Maize1", "0.0    1.0", "1.0    0.2", "end_table"});
    // Crop keys carry the crop name as a suffix, and it must match the name in the Crops table: a
    // key for Maize9 is reported as a fault. Some units differ from the kernel's: ZTensiometer of
    // 0.3 m is read as 30 cm, and IrgThreshold of 20 mm as 2 cm.
    for (auto [v, key] :
         std::vector<std::pair<std::string, std::string>>{{"-10.0", "HLim1_Maize1 (cm)"},
                                                          {"-25.0", "HLim2_Maize1 (cm)"},
                                                          {"-400.0", "HLim3U_Maize1 (cm)"},
                                                          {"-500.0", "HLim3L_Maize1 (cm)"},
                                                          {"-8000.0", "HLim4_Maize1 (cm)"},
                                                          {"70.0", "RstEvpCrp_Maize1 (s.m-1)"},
                                                          {"0.6", "CofExtDif_Maize1 (-)"},
                                                          {"0.75", "CofExtDir_Maize1 (-)"},
                                                          {"0.25", "CofIntCrp_Maize1 (cm)"},
                                                          {"0.0", "TemSumSta_Maize1 (C)"},
                                                          {"1000.0", "TemSumEmgAnt_Maize1 (C)"},
                                                          {"800.0", "TemSumAntMat_Maize1 (C)"},
                                                          {"0.3", "ZTensiometer_Maize1 (m)"},
                                                          {"0.0", "FraCovStm_Maize1 (-)"},
                                                          {"-500.0", "PreHeaIrrSta_Maize1 (cm)"},
                                                          {"20.0", "IrgThreshold_Maize1 (mm)"}})
        k(v, key);
    l.insert(l.end(), {dash, "* Section 8: Output control", dash, ""});
    k("DaysFromSta", "DateFormat");
    k("No", "OptDelOutFiles");
    // The same key already stands in Section 1, with the same value. This repeat must pass without
    // a problem, although a second OptScreen is reported as given again.
    k("Yes", "PrintCumulatives");
    k("Yes", "LeachingReport");
    k("80.0", "TargetPercentile (%)");
    k("No", "DrainageReport");
    k("No", "AirReport");
    k("No", "SoilReport");
    k("0.2", "ThiLayPer (m)");
    l.push_back("table VerticalProfiles");
    // The date is a table row, not a key line; keyLine with an empty key merely pads it with 7
    // blanks. Without profiles the table stays in the file, but empty.
    if (o.withProfiles)
        l.push_back(keyLine("30-Jun-1994", ""));
    l.push_back("end_table");
    k("G12.4", "RealFormat");
    l.insert(l.end(), {"table OutputDepths (m)", "0.1       ", "0.5       ", "1.0       ", "end_table"});
    // A mix of Yes and No lets a test see that only the chosen names are taken over. The bare
    // print_ with no name after it must not disturb the reading.
    for (auto [v, key] : std::vector<std::pair<std::string, std::string>>{{"Yes", "print_THETA"},
                                                                          {"Yes", "print_PREHEA"},
                                                                          {"Yes", "print_TEM"},
                                                                          {"Yes", "print_FLVLIQ"},
                                                                          {"Yes", "print_GRWLEV"},
                                                                          {"Yes", "print_LAI"},
                                                                          {"Yes", "print_FLVLIQPRC"},
                                                                          {"Yes", "print_FLVLIQTRP"},
                                                                          {"Yes", "print_FLVLIQEVPSOL"},
                                                                          {"No", "print_CONLIQ"},
                                                                          {"Yes", "print_THETA_VPRF"},
                                                                          {"No", "print_"},
                                                                          {"Yes", "print_ConLiqPer"},
                                                                          {"Yes", "print_CntSysPer"}})
        k(v, key);
    l.insert(l.end(), {dash, "* End of TRAXOVADOS 5.5.5 input file", dash});
    return l;
}

// Writes 6 heading lines, then one record a day for whole calendar years, each line closed with CR
// LF. Tests rely on the 6: the record of day n, counted from 0, stands on line n + 7 in the first
// year.
std::string sampleMeteo(const std::string &station, int firstYear, int years)
{
    std::string s = std::string(74, '*') + "\r\n* Contents: Meteo data of '" + station +
                    "' weather station\r\n* test\r\n" + std::string(75, '*') + "\r\n";
    s += "*   Station   DD MM YYYY     RAD   Tmin   Tmax    HUM   WIND   RAIN   ETref\r\n";
    s += "*             nr nr   nr   kJ/m2      C      C    kPa    m/s     mm      mm\r\n";
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Counts days from 0 and starts again each year, so 1 January is always a wet day.
    int doy = 0;
    for (int y = firstYear; y < firstYear + years; ++y) {
        doy = 0;
        for (int m = 1; m <= 12; ++m) {
            // The leap-day condition adds 1 to February as a bool: 1996 gets 29 days, 1900 would
            // get 28.
            const int len = mdays[m - 1] + (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
            for (int d = 1; d <= len; ++d, ++doy) {
                // The sine is zero at day 105 and peaks about 91 days later, in mid July. The mean
                // temperature so runs between 2 and 18 C and the evapotranspiration between 0.2
                // and 3.4 mm, never below zero.
                const double phase = 2 * M_PI * (doy - 105) / 365.0;
                const double t = 10 + 8 * std::sin(phase);
                const double et = 1.8 + 1.6 * std::sin(phase);
                const double rain = (doy % 3 == 0) ? 6.0 : 0.0;
                char buf[200];
                // Goes through formatC because the tests may run under a decimal-comma locale, in
                // which snprintf would write 10000,0. Radiation, humidity and wind are the same
                // every day, and the Penman test repeats these constants.
                vados::formatC(buf, sizeof buf, "%-13s%3d%3d%5d%9.1f%7.1f%7.1f%7.2f%7.1f%7.1f%8.2f\r\n",
                               ("'" + station + "'").c_str(), d, m, y, 10000.0, t - 4, t + 4, 1.2, 3.0, rain,
                               et);
                s += buf;
            }
        }
    }
    return s;
}

// Writes the input file and its side files into dir, which must exist, and returns the path of the
// .qvd file to hand to the reader. The weather and irrigation file names are fixed and match the
// MeteoStation and IrrigationData values of the sample lines; the .qvd and .bot files take the run
// name. The .bot file is written whatever lower boundary the lines choose.
std::filesystem::path writeSampleRun(const std::filesystem::path &dir, const std::vector<std::string> &lines,
                                     const SampleOptions &o, const std::string &runName)
{
    // Binary mode keeps CR LF exactly as given; text mode on Windows would turn each into CR CR
    // LF. The stream closes when the lambda returns, so the file is complete before anyone reads
    // it.
    auto write = [](const std::filesystem::path &p, const std::string &text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    };
    std::string text;
    for (const auto &l : lines)
        text += l + "\r\n";
    const auto input = dir / (runName + ".qvd");
    write(input, text);
    // The weather years come from the options, not from the period in the lines, so a test can
    // make the weather too short for the run.
    write(dir / "Stat1.met", sampleMeteo("Stat1", o.firstWeatherYear, o.weatherYears));
    write(dir / "Irr1.irr", "table IrrTab (mm)\r\n05-May-1994     25\r\n05-Jul-1995     30\r\nend_table\r\n");
    write(dir / (runName + ".bot"), "table GrwLev (cm)\r\n01-Jan-1994 -150.0    \r\n01-Jul-1994 -130.0    "
                                    "\r\n31-Dec-1995 -160.0    \r\nend_table\r\n");
    return input;
}

// Replaces the whole first line that contains needle and leaves later matches alone; for
// PrintCumulatives, which occurs twice, that is the line in Section 1. The number of lines stays
// the same.
void replaceLine(std::vector<std::string> &lines, const std::string &needle, const std::string &replacement)
{
    for (auto &l : lines)
        if (l.find(needle) != std::string::npos) {
            l = replacement;
            return;
        }
    // Marks the test as failed but lets it go on with the lines unchanged, so a mistyped needle
    // cannot pass unnoticed.
    ADD_FAILURE() << "no line contains " << needle;
}

// Reads a text file with either LF or CR LF line ends, taking one CR off each line. Empty lines
// are kept, a line end at the very end adds no extra element, and a file that cannot be opened
// gives an empty vector.
std::vector<std::string> readLines(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

TempDir::TempDir()
{
    // A random name keeps tests that run at the same time, and several directories within one
    // test, from sharing files.
    std::mt19937_64 rng(std::random_device{}());
    m_path = std::filesystem::temp_directory_path() / ("vados_test_" + std::to_string(rng()));
    std::filesystem::create_directories(m_path);
}

// Removes the directory with all its contents. The error_code overload reports a failure through
// ec, which is ignored, instead of throwing; an exception leaving a destructor would end the test
// process.
TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// Reads the number at the start of a field after any leading blanks and ignores what follows: "
// 1.5 abc" gives 1.5. Text without a number there gives NaN, because from_chars leaves value
// untouched when it fails. It also reads a decimal point under any locale.
double leadingNumber(const std::string &text)
{
    // For empty or all-blank text find_first_not_of gives npos; the min turns that into the end of
    // the text, so from_chars gets an empty range.
    const char *begin = text.data() + std::min(text.find_first_not_of(' '), text.size());
    double value = std::nan("");
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

} // namespace vados::test
