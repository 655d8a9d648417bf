// Groundwater runs built from the shipped standard scenarios and substances as a user builds them,
// written by the real input-file writer and simulated by the real kernel program in run folders of
// their own; judged only by the files the program leaves there.

#include "DetailedOutputGraphs.h"
#include "GraphProgramStart.h"
#include "InputFile.h"
#include "KEMOInterface.h"
#include "RunFolders.h"
#include "StandardRunFiles.h"
#include "StandardScenarioFixture.h"
#include "TimeSeriesImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{

const QString TargetDepth = QStringLiteral("1"); // m, the standard target depth

struct TKernelRun {
    QString Folder;
    QString Name;
    QString Location, Calendar;
    double Seconds = 0;
    QString Path(const QString &aExtension) const { return QDir(Folder).filePath(Name + aExtension); }
};

// The p-th percentile by linear interpolation between the ranked values at rank 1 + (n - 1)p/100.
double Percentile(QList<double> aValues, double aP)
{
    if (aValues.isEmpty())
        return NAN;
    std::sort(aValues.begin(), aValues.end());
    const double rank = (aValues.size() - 1) * aP / 100;
    const int below = int(std::floor(rank));
    const int above = std::min(below + 1, int(aValues.size()) - 1);
    return aValues[below] + (rank - below) * (aValues[above] - aValues[below]);
}

// The number after aPrefix on the line of aLines that starts with it (after blanks).
double NumberAfter(const QStringList &aLines, const QString &aPrefix, int aOccurrence = 0)
{
    for (const QString &line : aLines)
        if (line.trimmed().startsWith(aPrefix) && aOccurrence-- == 0)
            return Words(line.trimmed().mid(aPrefix.size())).value(0).toDouble();
    ADD_FAILURE() << "no line \"" << aPrefix.toStdString() << "\"";
    return NAN;
}

} // namespace

class StandardRunTest : public StandardScenarioTest
{
protected:
    // Writes the run's files into a folder of its own and runs the staged kernel program there, as
    // the scenario manager does: the folder as working folder, the input file's path as argument.
    TKernelRun WriteAndRun(int aRunID)
    {
        TKernelRun run{
            FIO.FilePath(QStringLiteral("run%1").arg(aRunID)), QString::number(aRunID),
            Scalar(QStringLiteral("SELECT LOCATIONCODE FROM RUNS WHERE RUNID = %1").arg(aRunID)).toString(),
            Scalar(QStringLiteral("SELECT CULTIVATIONSEQUENCECODE FROM RUNS WHERE RUNID = %1").arg(aRunID))
                .toString()};
        EXPECT_TRUE(QDir().mkpath(run.Folder));
        TInputFile(*FDM, aRunID, run.Path(".qvd"), run.Folder).WriteInputFile();
        const QString kernel = qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/vadosmodel";
        QProcess process;
        process.setWorkingDirectory(run.Folder);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer clock;
        clock.start();
        process.start(kernel, {run.Path(".qvd")});
        EXPECT_TRUE(process.waitForStarted(10000)) << kernel.toStdString();
        EXPECT_TRUE(process.waitForFinished(15 * 60 * 1000));
        run.Seconds = clock.elapsed() / 1000.0;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        std::cout << "kernel run " << aRunID << ": " << run.Seconds << " s\n";
        RecordProperty(QStringLiteral("kernel_seconds_run%1").arg(aRunID).toStdString(),
                       QString::number(run.Seconds, 'f', 2).toStdString());
        return run;
    }

    // Checks one finished run's files against each other; returns its Leaching block.
    TLeachingReport CheckRun(const TKernelRun &aRun, const QStringList &aCompounds)
    {
        SCOPED_TRACE(aCompounds.join(' ').toStdString());
        EXPECT_FALSE(QFileInfo::exists(aRun.Path(".ERR")) || QFileInfo::exists(aRun.Path(".err")))
            << TextLines(aRun.Path(".ERR")).join("\n").toStdString();

        // R.sum ends with the report blocks, Project_Summary last.
        const QStringList sum = TextLines(aRun.Path(".sum"));
        QStringList names, trailing;
        const QMap<QString, QStringList> blocks = ReportBlocks(sum, &names, &trailing);
        EXPECT_EQ(trailing.join("\n").toStdString(), "");
        for (const char *name : {"Header", "Leaching", "Project_Summary"})
            EXPECT_TRUE(names.contains(name)) << name << " in " << names.join(' ').toStdString();
        EXPECT_EQ(names.value(names.size() - 1), "Project_Summary");

        // Project_Summary names the run.
        const QMap<QString, QString> summary = SummaryValues(blocks["Project_Summary"]);
        EXPECT_EQ(summary.value("Report_Type"), "Groundwater");
        EXPECT_EQ(summary.value("Run_ID"), aRun.Name);
        EXPECT_EQ(summary.value("Location"), aRun.Location);
        EXPECT_EQ(summary.value("Crop_Calendar"), aRun.Calendar);
        EXPECT_EQ(summary.value("Application_Scheme"), "SOIL_EMG-1");

        // Every year of the period has its percolation; every compound one evaluation period per year
        // after the six warm-up years.
        const TLeachingReport leaching = ParseLeaching(blocks["Leaching"]);
        QStringList sorted = aCompounds;
        sorted.sort();
        EXPECT_EQ(leaching.Compounds.keys(), sorted) << "compounds of the report";
        QList<int> simulated, evaluated;
        for (int year = 1901; year <= 1926; ++year)
            (year < 1907 ? simulated : evaluated) << year;
        EXPECT_EQ(leaching.Percolation.keys(), simulated + evaluated);
        for (const QString &code : aCompounds) {
            SCOPED_TRACE(code.toStdString());
            const TCompoundLeaching compound = leaching.Compounds.value(code);
            EXPECT_EQ(compound.Concentration.keys(), evaluated);
            // Per period: its water is the year's percolation, its concentration the mass over that
            // water where water passed, none where the mass went up on balance (1 kg/ha in 1 mm is 1e5 ug/L;
            // the water is printed to 0.1 mm).
            for (auto period = compound.Water.cbegin(); period != compound.Water.cend(); ++period) {
                EXPECT_NEAR(period.value(), leaching.Percolation.value(period.key()), 0.051) << period.key();
                if (period.value() < 10)
                    continue;
                const double concentration = compound.Concentration[period.key()];
                EXPECT_NEAR(concentration, 1e5 * std::max(compound.Mass[period.key()], 0.0) / period.value(),
                            (1e-5 + 0.05 / period.value()) * std::fabs(concentration))
                    << period.key();
            }
            // The percentile is the 80th of the periods' (printed to four significant digits, so within
            // half a unit of the fourth), and Project_Summary gives the same text.
            const double percentile = Percentile(compound.Concentration.values(), 80);
            EXPECT_NEAR(compound.Percentile, percentile, 5.01e-4 * percentile);
            EXPECT_TRUE(summary.contains("RESULT_" + code))
                << blocks["Project_Summary"].join("\n").toStdString();
            EXPECT_EQ(summary.value("RESULT_" + code).toDouble(), compound.Percentile);
        }

        // The annual water and every compound's mass (liquid and soil air) agree with the cumulative fluxes
        // R.out gives at the target depth at the end of each year, within the digits both files print.
        const QStringList out = TextLines(aRun.Path(".out"));
        const QMap<int, TPrintedValue> water =
            YearlyIncrements(YearEndValues(out, "FLVLIQ", TargetDepth.toDouble()));
        EXPECT_EQ(water.keys(), leaching.Percolation.keys());
        for (auto year = water.cbegin(); year != water.cend(); ++year)
            EXPECT_NEAR(leaching.Percolation.value(year.key()), 1000 * year.value().Value,
                        1000 * year.value().Resolution + 0.05)
                << year.key();
        for (const QString &code : aCompounds) {
            SCOPED_TRACE(code.toStdString());
            const QMap<int, double> mass = leaching.Compounds.value(code).Mass;
            const QMap<int, TPrintedValue> flux =
                YearlyIncrements(YearEndValues(out, "FLMSYS_" + code, TargetDepth.toDouble()));
            if (flux.isEmpty()) {
                ADD_FAILURE() << "R.out has no FLMSYS_" << code.toStdString() << " records";
                continue;
            }
            for (auto period = mass.cbegin(); period != mass.cend(); ++period) {
                EXPECT_TRUE(flux.contains(period.key())) << period.key();
                const TPrintedValue printed = flux.value(period.key());
                EXPECT_NEAR(period.value(), printed.Value,
                            printed.Resolution + 1e-5 * std::fabs(period.value()))
                    << period.key();
            }
        }

        // Balances (R.LOG gives per cent): water within 2e-3 of the inflow at the run's default
        // tolerance of the water solver (measured 6e-5 to 9.4e-4), every compound within 1e-6 of its mass.
        const QStringList log = TextLines(aRun.Path(".LOG"));
        EXPECT_LT(std::fabs(NumberAfter(log, "Balance error relative to total inflow:")), 0.2);
        for (int compound = 0; compound < aCompounds.size(); ++compound)
            EXPECT_LT(
                NumberAfter(log, "Balance error relative to the mass applied, formed and stored:", compound),
                1e-4);
        return leaching;
    }

    static double PercentileOf(const TLeachingReport &aReport, const QString &aCode)
    {
        return aReport.Compounds.value(aCode).Percentile;
    }
};

// The standard parents that leach against the most strongly sorbed one (Kom 9000 L/kg), whose chain of two
// metabolites the input lists in the library's order: a weak acid (pKa 4.2) that sorbs as its anion at
// field pH (Kom 12 L/kg against 180 for the neutral form) leaches, and so does its mobile, more persistent
// metabolite (Kom 55 L/kg, 70 d, formed at 0.8); a user-defined Kd of 4.5 L/kg with 60 d leaches a little.
TEST_F(StandardRunTest, MobilePersistentCompoundsLeachAndSorbedShortLivedOnesDoNot)
{
    const TKernelRun mobileRun = WriteAndRun(NewMaizeRun("Cork", "SAMPLIFEN"));
    const TKernelRun sorbedRun = WriteAndRun(NewMaizeRun("Cork", "TRIALURON"));
    const TKernelRun metaboliteRun = WriteAndRun(NewMaizeRun("Cork", "DEMOXAL"));
    const TLeachingReport mobile = CheckRun(mobileRun, {"SAMPLIFEN"});
    const TLeachingReport sorbed = CheckRun(sorbedRun, {"TRIALURON", "TRIALURON-M1", "TRIALURON-M2"});
    const TLeachingReport metabolite = CheckRun(metaboliteRun, {"DEMOXAL", "DEMOXAL-M1"});
    for (const auto &[report, code] : {std::pair{&mobile, "SAMPLIFEN"},
                                       {&sorbed, "TRIALURON"},
                                       {&sorbed, "TRIALURON-M1"},
                                       {&sorbed, "TRIALURON-M2"},
                                       {&metabolite, "DEMOXAL"},
                                       {&metabolite, "DEMOXAL-M1"}})
        std::cout << code << ": 80th percentile " << PercentileOf(*report, code) << " ug/L\n";

    EXPECT_GT(PercentileOf(mobile, "SAMPLIFEN"), 0.001);
    EXPECT_LT(PercentileOf(sorbed, "TRIALURON"), 0.001);
    EXPECT_GT(PercentileOf(metabolite, "DEMOXAL-M1"), 0.1);
    EXPECT_GT(PercentileOf(metabolite, "DEMOXAL"), 0.1);
}

// Every standard groundwater location with its maize calendar, from cool and wet to warm, dry and
// irrigated, runs to the end with closed balances and reports that agree with R.out: a prescribed
// bottom outflow at Graz once dried the profile without limit (hours of tiny steps, a 3.5 % water
// balance error).
TEST_F(StandardRunTest, EveryStandardLocationRunsCleanly)
{
    const QStringList locations = {"Cork",   "Uppsala", "DeBilt",     "Poznan", "Graz",
                                   "Rennes", "Szeged",  "Valladolid", "Badajoz"};
    EXPECT_EQ(Count("LOCATIONS WHERE LOCATIONTYPE = 'TRAXO'"), locations.size());
    for (const QString &location : locations) {
        SCOPED_TRACE(location.toStdString());
        const TLeachingReport report =
            CheckRun(WriteAndRun(NewMaizeRun(location, "DEMOXAL")), {"DEMOXAL", "DEMOXAL-M1"});
        std::cout << location.toStdString() << ": DEMOXAL-M1 80th percentile "
                  << PercentileOf(report, "DEMOXAL-M1") << " ug/L\n";
    }
}

namespace
{
// What a short run (1901-1910: six warm-up years, four evaluated) gave with the kernel as it was before
// its profile water balance was closed and its solvers made faster (built from the commit before those
// changes and run by this test with TRAXO_STAGE_DIR pointing at it; the test prints the same figures).
struct TEarlierRun {
    const char *Location;
    double Parent, Metabolite;     // 80th percentiles, ug/L
    QMap<int, double> Percolation; // mm at the target depth
    double ProfileErrorOfInflow;   // the profile's water balance error over the run, of P + I
    // Where the standard scenario irrigates automatically: the gifts the earlier kernel gave (an irrigation
    // file of scheme EARLIER_GIFTS in data/), which the run takes instead. An automatic gift falls on the day
    // the head at the tensiometer crosses its threshold, so a change of the heads far below the solver's
    // tolerance moves gifts to other days, and with them the answers (by 5 % for the earlier kernel against
    // itself at half its ThetaTol; bench/kernel/same_answers.sh).
    const char *Gifts = nullptr;
};
const TEarlierRun EarlierRuns[] = {
    {"Cork",
     2.234,
     13.69,
     {{1901, 413.8},
      {1902, 501.4},
      {1903, 663.1},
      {1904, 246.5},
      {1905, 690.4},
      {1906, 508.3},
      {1907, 583.0},
      {1908, 624.9},
      {1909, 556.5},
      {1910, 467.3}},
     1.71546e-4},
    {"Graz",
     2.024,
     10.01,
     {{1901, 84.4},
      {1902, 65.5},
      {1903, 56.7},
      {1904, 47.7},
      {1905, 226.4},
      {1906, 114.6},
      {1907, 163.7},
      {1908, 216.6},
      {1909, 130.5},
      {1910, 165.6}},
     1.88250e-4},
    {"Valladolid",
     0.4819,
     6.227,
     {{1901, -6.9},
      {1902, 25.1},
      {1903, 36.6},
      {1904, -7.9},
      {1905, -5.1},
      {1906, -8.7},
      {1907, -9.6},
      {1908, 14.2},
      {1909, 9.4},
      {1910, -7.8}},
     2.4632e-4,
     "valladolid_gifts_1901_1910.txt"},
};
} // namespace

// Short runs at three standard locations (cool and wet; a prescribed outflow with ponding; warm, dry and
// irrigated, with the earlier kernel's gifts) give the answers the kernel gave before it was made faster:
// percentiles within 1 % (or 1e-4 ug/L), each year's percolation within 0.5 %. Their profile water balance closes to 1e-5 of the water that came in, in every
// year (the kernel before stored 0.15 to 0.33 mm a year more than the fluxes brought, year after year),
// and is no larger than before; the target layer's balance, from its own storage and fluxes, closes too.
TEST_F(StandardRunTest, ShortRunsKeepTheirAnswersAndCloseTheirWaterBalances)
{
    for (const TEarlierRun &earlier : EarlierRuns) {
        SCOPED_TRACE(earlier.Location);
        const int runID = NewMaizeRun(earlier.Location, "DEMOXAL");
        Exec(QStringLiteral("UPDATE RUNS SET TIMEND = '1910-12-31' WHERE RUNID = %1").arg(runID));
        if (earlier.Gifts) {
            Exec("INSERT INTO IRRIGATIONSCHEMES (IRRIGATIONSCHEMECODE, DESCRIPTION, IRRIGATIONTYPECODE, LOCKED) "
                 "VALUES ('EARLIER_GIFTS', 'The earlier kernel''s automatic gifts', 'SPRINKLER', 'No')");
            const QString gifts = qEnvironmentVariable("TRAXO_SOURCE_DIR") + "/tests/standardrun/data/" + earlier.Gifts;
            ASSERT_GT(FDM->ImportTimeSeriesFile(tkIrrigation, gifts), 100);
            Exec(QStringLiteral("UPDATE RUNS SET IRRIGATIONSCHEMECODE = 'EARLIER_GIFTS' WHERE RUNID = %1").arg(runID));
        }
        const TKernelRun run = WriteAndRun(runID);
        const QStringList sum = TextLines(run.Path(".sum"));
        QStringList names, trailing;
        const TLeachingReport leaching = ParseLeaching(ReportBlocks(sum, &names, &trailing)["Leaching"]);
        const double parent = leaching.Compounds.value("DEMOXAL").Percentile,
                     metabolite = leaching.Compounds.value("DEMOXAL-M1").Percentile;

        const QMap<int, TWaterBalanceYear> profile = WaterBalanceYears(sum, "WaterBalance_Profile");
        const QMap<int, TWaterBalanceYear> target = WaterBalanceYears(sum, "WaterBalance_Target");
        ASSERT_EQ(profile.size(), 10);
        ASSERT_EQ(target.size(), 10);
        double inflow = 0, error = 0;
        for (auto year = profile.cbegin(); year != profile.cend(); ++year) {
            const double in = year->Precipitation + year->Irrigation;
            inflow += in;
            error += year->Error;
            EXPECT_LT(std::fabs(year->Error), 1e-5 * in) << "profile, " << year.key();
            EXPECT_LT(std::fabs(target[year.key()].Error), 1e-5 * in) << "target layer, " << year.key();
        }
        // The figures of the table above, to renew it from another kernel.
        std::cout << earlier.Location << ": " << parent << " " << metabolite << " ug/L, profile error "
                  << error / inflow << " of the inflow, percolation";
        for (auto year = leaching.Percolation.cbegin(); year != leaching.Percolation.cend(); ++year)
            std::cout << " {" << year.key() << ", " << year.value() << "}";
        std::cout << "\n";
        EXPECT_LE(std::fabs(error), 1e-5 * inflow);
        EXPECT_LE(std::fabs(error / inflow), std::fabs(earlier.ProfileErrorOfInflow));

        EXPECT_NEAR(parent, earlier.Parent, std::max(0.01 * earlier.Parent, 1e-4));
        EXPECT_NEAR(metabolite, earlier.Metabolite, std::max(0.01 * earlier.Metabolite, 1e-4));
        EXPECT_EQ(leaching.Percolation.keys(), earlier.Percolation.keys());
        // Percolation is a net of the flows down and up across the target depth; a year whose net is a few
        // millimetres is held to 0.5 % of 50 mm. Both figures are printed to 0.1 mm.
        for (auto year = earlier.Percolation.cbegin(); year != earlier.Percolation.cend(); ++year)
            EXPECT_NEAR(leaching.Percolation.value(year.key()), year.value(),
                        0.005 * std::max(std::fabs(year.value()), 50.0) + 0.1)
                << "percolation " << year.key();
    }
}

// The five predefined graphs of a calculated groundwater run, from the stored job templates and the run's
// own R.sum, drawn by the staged graph program: every balance has one bar per simulated year and term,
// the concentration one point per evaluation period and its percentile line. With TRAXO_GRAPH_PICTURES
// set to a folder, the pictures are kept there (docs/ shows them).
TEST_F(StandardRunTest, ThePredefinedGraphsOfARunShowEveryYearAndTerm)
{
    const int runID = NewMaizeRun("Cork", "DEMOXAL");
    const TKernelRun run = WriteAndRun(runID);
    const QString runDir = RunDir(FDM->getdbDirFileNameExt(), runID);
    ASSERT_TRUE(QFile::copy(run.Path(".sum"), runDir + run.Name + ".sum"));
    const QString xyvados = qEnvironmentVariable("TRAXO_STAGE_DIR") + "/XYVados";
    const QString pictures = qEnvironmentVariable("TRAXO_GRAPH_PICTURES");

    TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), runID);
    EXPECT_EQ(jobs.SubstanceCodes(), (QStringList{"DEMOXAL", "DEMOXAL-M1"}));
    struct TExpected {
        TSummaryGraph Graph;
        QList<int> Points; // per series
    };
    const QList<int> years(26, 26);
    for (const TExpected &expected : {TExpected{TSummaryGraph::sgTargetMassBalance, {26, 26, 20}},
                                      {TSummaryGraph::sgTargetWaterBalance, years.mid(0, 4)},
                                      {TSummaryGraph::sgTargetSummary, {20, 2}},
                                      {TSummaryGraph::sgSystemMassBalance, years.mid(0, 7)},
                                      {TSummaryGraph::sgSystemWaterBalance, years.mid(0, 8)}}) {
        const QString job = SummaryGraphJobName(expected.Graph, true);
        SCOPED_TRACE(job.toStdString());
        const QString png = FIO.FilePath(QFileInfo(job).completeBaseName() + ".png");
        EXPECT_EQ(RenderSummaryGraph(jobs, expected.Graph, "DEMOXAL-M1", xyvados, png), QString());
        EXPECT_EQ(QImage(png).size(), QSize(1000, 700));
        if (!pictures.isEmpty()) {
            QFile::remove(pictures + "/" + QFileInfo(png).fileName());
            QFile::copy(png, pictures + "/" + QFileInfo(png).fileName());
        }

        QProcess dump;
        dump.setWorkingDirectory(runDir);
        dump.start(GraphProgramPath(xyvados), SummaryGraphArguments(job) << "--dump");
        ASSERT_TRUE(dump.waitForFinished(60000));
        EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        QList<int> points;
        for (const QString &line : QString::fromUtf8(dump.readAllStandardOutput()).split('\n'))
            if (line.startsWith("series\t"))
                points << line.split('\t').value(3).toInt();
        EXPECT_EQ(points, expected.Points);
    }
    EXPECT_TRUE(QFileInfo::exists(runDir + "XYCOLOR.SET"));
}

// User-defined graphs of the detailed output of a standard run shortened to two years and printed
// daily: the water content and the metabolite's pore water concentration at two output depths as time
// series, and their vertical profiles on the last profile date, each written as the "User Defined
// Graphs" dialog writes its set file and drawn by the staged graph program; the export shell's table
// of the time series holds exactly the values of R.out. With TRAXO_GRAPH_PICTURES set to a folder, the
// two pictures are kept there (docs/ shows them).
TEST_F(StandardRunTest, UserDefinedGraphsDrawAndExportTheDetailedOutput)
{
    const int runID = NewMaizeRun("Cork", "DEMOXAL");
    Exec(QStringLiteral("UPDATE RUNS SET TIMEND = '1902-12-31', OPTDELTIMPRNCODE = 'Day', "
                        "OPTOUTPUTDEPTHTYPECODE = 'Other' WHERE RUNID = %1")
             .arg(runID));
    Exec(QStringLiteral("UPDATE RUNPRINTVARIABLES SET THETA = 'Yes', CONLIQ = 'Yes', THETA_VPRF = 'Yes', "
                        "CONLIQ_VPRF = 'Yes' WHERE RUNID = %1")
             .arg(runID));
    Exec(QStringLiteral("DELETE FROM RUNPRINTOUTPUTDEPTHS WHERE RUNID = %1").arg(runID));
    for (const char *depth : {"0.1", "0.5"})
        Exec(QStringLiteral("INSERT INTO RUNPRINTOUTPUTDEPTHS (RUNID, OUTPUTDEPTH) VALUES (%1, %2)")
                 .arg(runID)
                 .arg(depth));
    for (const char *date : {"1901-06-30", "1902-06-30"})
        Exec(QStringLiteral("INSERT INTO RUNPRINTVERTPROFDATES (RUNID, OUTPUTDATE) VALUES (%1, '%2')")
                 .arg(runID)
                 .arg(date));
    const TKernelRun run = WriteAndRun(runID);
    const QString runDir = RunDir(FDM->getdbDirFileNameExt(), runID);
    ASSERT_TRUE(QFile::copy(run.Path(".out"), runDir + run.Name + ".out"));
    const QStringList out = TextLines(run.Path(".out"));
    const QString stage = qEnvironmentVariable("TRAXO_STAGE_DIR");
    const QString xyvados = stage + "/XYVados";
    const QString pictures = qEnvironmentVariable("TRAXO_GRAPH_PICTURES");
    auto keep = [&pictures](const QString &aPng, const QString &aName) {
        if (!pictures.isEmpty()) {
            QFile::remove(pictures + "/" + aName);
            QFile::copy(aPng, pictures + "/" + aName);
        }
    };
    auto dump = [&](const QString &aSet) {
        QProcess process;
        process.setWorkingDirectory(runDir);
        process.start(GraphProgramPath(xyvados), XYGraphArguments(aSet) << "--dump");
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QList<int> points;
        for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
            if (line.startsWith("series\t"))
                points << line.split('\t').value(3).toInt();
        return points;
    };

    TDetailedOutputGraphs graphs(*FDM, TKEMOInterface::GetSingleton(), runID);
    graphs.Open();
    const std::optional<QStringList> depths = ReadOutputDepths(graphs.OutPath());
    ASSERT_TRUE(depths.has_value());
    ASSERT_EQ(depths->size(), 2) << depths->join(' ').toStdString();
    EXPECT_DOUBLE_EQ(depths->value(0).toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(depths->value(1).toDouble(), 0.5);
    EXPECT_TRUE(graphs.DepthsStartChecked());
    EXPECT_EQ(graphs.SubstanceCodes(), (QStringList{"DEMOXAL", "DEMOXAL-M1"}));
    EXPECT_EQ(graphs.ProfileDates(), (QStringList{"30-Jun-1901", "30-Jun-1902"}));
    const std::vector<TXYCheckItem> bothDepths = {{depths->value(0), true}, {depths->value(1), true}};
    const std::vector<TXYCheckItem> metabolite = {{"DEMOXAL", false}, {"DEMOXAL-M1", true}};

    // Time series: four series of one point a day.
    graphs.ClearAll();
    EXPECT_EQ(graphs.DoubleClick("Theta"), TGraphClick::gcSelected);
    EXPECT_EQ(graphs.DoubleClick("ConLiq"), TGraphClick::gcSelected);
    const QString series = graphs.CreateXYSetFile(graphs.Selection(bothDepths, metabolite, {}));
    const QByteArray seriesText = ReadFileBytes(series);
    EXPECT_TRUE(seriesText.contains("data " + run.Name.toLatin1() + ".out 1 1*$5 3 ConLiq_DEMOXAL-M1\r\n"))
        << seriesText.toStdString();
    const QString seriesPng = FIO.FilePath("graph_user_timeseries.png");
    EXPECT_EQ(RenderXYGraph(series, xyvados, seriesPng), QString());
    EXPECT_EQ(QImage(seriesPng).size(), QSize(1000, 700));
    keep(seriesPng, "graph_user_timeseries.png");
    EXPECT_EQ(dump(series), QList<int>(4, 730));

    // The export of the same series: per day the values R.out prints for both depths.
    const QString table = FIO.FilePath("export.txt");
    EXPECT_TRUE(ExportXYSeries(series, table, stage + "/bin/sdwin32"));
    const QStringList rows = TextLines(table);
    ASSERT_EQ(rows.size(), 731) << rows.mid(0, 3).join("\n").toStdString();
    QMap<int, QList<double>> expected;
    for (const QString &line : out) {
        const QStringList words = Words(line);
        if (line.startsWith('*') || words.size() != 5)
            continue;
        if (words[2].toUpper() == "THETA" || words[2].toUpper() == "CONLIQ_DEMOXAL-M1")
            expected[words[0].toInt()] << words[3].toDouble() << words[4].toDouble();
    }
    ASSERT_EQ(expected.size(), 730);
    int compared = 0;
    for (const QString &row : rows.mid(1)) {
        const QStringList cells = row.split('\t');
        ASSERT_EQ(cells.size(), 5) << row.toStdString();
        const QList<double> values = expected.value(cells[0].toInt());
        ASSERT_EQ(values.size(), 4) << row.toStdString();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cells[i + 1].toDouble(), values[i], 1e-9 * std::fabs(values[i])) << row.toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 730);
    EXPECT_TRUE(ReadFileBytes(runDir + "run.bat").contains("\"-xy\"\r\n"));

    // Vertical profiles on the last date: one point per compartment for each variable.
    graphs.ClearAllAndSelect("Theta_VPRF");
    EXPECT_EQ(graphs.DoubleClick("ConLiq_VPRF"), TGraphClick::gcSelected);
    const QString profile = graphs.CreateXYSetFile(
        graphs.Selection({}, metabolite, {{"30-Jun-1901", false}, {"30-Jun-1902", true}}));
    EXPECT_TRUE(ReadFileBytes(profile).contains("title_2 'Profile at 30-Jun-1902'\r\n"));
    const QString profilePng = FIO.FilePath("graph_user_profile.png");
    EXPECT_EQ(RenderXYGraph(profile, xyvados, profilePng), QString());
    EXPECT_EQ(QImage(profilePng).size(), QSize(1000, 700));
    keep(profilePng, "graph_user_profile.png");
    const int compartments = int(std::count_if(out.begin(), out.end(), [](const QString &aLine) {
        const QStringList words = Words(aLine);
        return words.value(1) == "30-Jun-1902" && words.value(2) == "Profile_DEMOXAL-M1";
    }));
    EXPECT_GT(compartments, 10);
    EXPECT_EQ(dump(profile), (QList<int>{compartments, compartments}));
}
