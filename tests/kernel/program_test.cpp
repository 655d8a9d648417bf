// The vadosmodel program run as the scenario manager runs it: a child process
// in a real run folder, judged only by the files it leaves there.
#include "detailed_output.h"
#include "error_listing.h"
#include "output_file.h"
#include "sample_run.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <type_traits>

using namespace vados;
using namespace vados::test;
namespace fs = std::filesystem;

namespace
{

QString kernelPath()
{
    const char *stage = std::getenv("TRAXO_STAGE_DIR");
    return QString::fromStdString((fs::path(stage ? stage : ".") / "bin" / "vadosmodel").string());
}

struct Finished {
    int exitCode = -1;
};

Finished runKernel(const fs::path &input)
{
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(input.parent_path().string()));
    p.start(kernelPath(), {QString::fromStdString(input.string())});
    EXPECT_TRUE(p.waitForStarted(10000)) << kernelPath().toStdString();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode()};
}

// The run's error file as one text; an error listing is never 12 lines long.
std::string errorListing(const fs::path &dir)
{
    const auto lines = readLines(dir / "123.ERR");
    EXPECT_NE(lines.size(), 12u);
    std::string all;
    for (const auto &l : lines)
        all += l + "\n";
    return all;
}

std::vector<std::string> splitWords(const std::string &s)
{
    std::istringstream in(s);
    std::vector<std::string> w;
    std::string x;
    while (in >> x)
        w.push_back(x);
    return w;
}

} // namespace

TEST(KernelProgram, CleanRunLeavesOutputsAndNoErrorFile)
{
    TempDir dir;
    const auto input = writeSampleRun(dir.path(), sampleInputLines());
    writeSampleRun(dir.path(), sampleInputLines()); // same files; then a stale error file of an earlier run
    {
        std::ofstream(dir.path() / "123.err") << "old\r\n";
    }
    ASSERT_EQ(runKernel(input).exitCode, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "123.err"));
    EXPECT_FALSE(fs::exists(dir.path() / "123.ERR"));

    // R.out: the first line that is not a comment lists the output depths from its third word on.
    const auto out = readLines(dir.path() / "123.out");
    auto header =
        std::find_if(out.begin(), out.end(), [](const std::string &l) { return !l.empty() && l[0] != '*'; });
    ASSERT_NE(header, out.end());
    const auto hw = splitWords(*header);
    ASSERT_EQ(hw.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(hw.begin() + 2, hw.end()),
              (std::vector<std::string>{"0.1", "0.5", "1"}));

    // What the graph commands select: "3 THETA" rows with time in $1 and one value per depth from $4;
    // "3 GRWLEV" rows with their value in $4; "Profile_Sub1 2 30-Jun-1994" rows with the depth in $4.
    int theta = 0, grwlev = 0, profile = 0;
    double lastPrecipitation = -1;
    double lastTime = 0;
    for (auto it = header + 1; it != out.end(); ++it) {
        const auto w = splitWords(*it);
        ASSERT_GE(w.size(), 4u) << *it;
        const double t = leadingNumber(w[0]);
        if (w[2] == "THETA") {
            ++theta;
            ASSERT_EQ(w.size(), 6u) << *it;
            EXPECT_GT(t, lastTime);
            lastTime = t;
            for (int k = 3; k < 6; ++k) {
                const double v = leadingNumber(w[k]);
                EXPECT_TRUE(v > 0.04 && v < 0.44) << *it;
            }
        } else if (w[2] == "GRWLEV") {
            ++grwlev;
            EXPECT_EQ(w.size(), 4u);
            EXPECT_LT(leadingNumber(w[3]), 0);
        } else if (w[2] == "FLVLIQPRC") {
            lastPrecipitation = leadingNumber(w[3]);
        } else if (w[2] == "Profile_Sub1") {
            ++profile;
            ASSERT_EQ(w.size(), 12u) << *it;
            EXPECT_EQ(w[1], "30-Jun-1994");
            EXPECT_GT(leadingNumber(w[3]), 0);
        }
    }
    EXPECT_EQ(theta, 730); // every day of two years: DelTimPrn 1
    EXPECT_EQ(grwlev, 730);
    EXPECT_EQ(profile, 75); // one record per compartment (15 + 35 + 25)
    // Cumulative precipitation (PrintCumulatives Yes): 6 mm on 122 days of each of the two years.
    EXPECT_NEAR(lastPrecipitation, 2 * 122 * 0.006, 1e-9);

    // R.sum ends with the report blocks, the project summary last for a groundwater run.
    const auto sum = readLines(dir.path() / "123.sum");
    ASSERT_FALSE(sum.empty());
    EXPECT_EQ(sum.back(), "* End of VADOS REPORT: Project_Summary");
    for (const char *block : {"Header", "Leaching", "Soil", "Project_Summary"}) {
        EXPECT_NE(std::find(sum.begin(), sum.end(), std::string("* VADOS REPORT: ") + block), sum.end())
            << block;
    }
    EXPECT_NE(std::find(sum.begin(), sum.end(), "* Run_ID 123"), sum.end());
    const int years = static_cast<int>(std::count_if(sum.begin(), sum.end(), [](const std::string &l) {
        return l.find(" WaterBalance_Profile ") != std::string::npos;
    }));
    EXPECT_EQ(years, 2);
    // Column 15, the balance error, is negligible in every yearly record (m).
    for (const auto &l : sum) {
        const auto w = splitWords(l);
        if (w.size() == 15 && (w[2] == "WaterBalance_Target" || w[2] == "WaterBalance_Profile")) {
            EXPECT_LT(std::fabs(leadingNumber(w[14])), 1e-5) << l;
        }
    }

    // R.LOG: the water balance error, small.
    const auto log = readLines(dir.path() / "123.LOG");
    auto rel = std::find_if(log.begin(), log.end(), [](const std::string &l) {
        return l.find("Balance error relative to total inflow:") != std::string::npos;
    });
    ASSERT_NE(rel, log.end());
    const double percent = leadingNumber(rel->substr(rel->find(':') + 1));
    EXPECT_LT(percent, 0.01);
}

TEST(KernelProgram, FailedRunsListProblemsNeverInTwelveLines)
{
    struct Case {
        const char *name;
        std::function<void(std::vector<std::string> &, const fs::path &)> spoil;
        std::string expect;
    } cases[] = {
        {"missing weather file", [](auto &, const fs::path &d) { fs::remove(d / "Stat1.met"); }, "Stat1.met"},
        {"row short of a column",
         [](auto &l, const fs::path &) {
             replaceLine(l, "1      0.43        0.078", "1      0.43        0.078  0.036");
         },
         "VanGenuchtenPar"},
        {"solver that cannot converge",
         [](auto &l, const fs::path &) {
             replaceLine(l, "MaxItQol", keyLine("2", "MaxItQol"));
             replaceLine(l, "ThetaTol", keyLine("1E-9", "ThetaTol (m3.m-3)"));
             replaceLine(l, "DelTimQolMin", keyLine("0.01", "DelTimQolMin (d)"));
         },
         "did not converge on 01-Jan-1994"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto lines = sampleInputLines();
        std::vector<std::string> spoilt = lines;
        fs::path input = writeSampleRun(dir.path(), lines);
        c.spoil(spoilt, dir.path());
        if (spoilt != lines)
            input = writeSampleRun(dir.path(), spoilt);
        if (std::string(c.name) == "missing weather file")
            fs::remove(dir.path() / "Stat1.met");
        EXPECT_EQ(runKernel(input).exitCode, 1);
        const std::string all = errorListing(dir.path());
        EXPECT_NE(all.find(c.expect), std::string::npos) << all;
        EXPECT_TRUE(fs::exists(dir.path() / "123.LOG"));
    }
}

// A weather no station has, an irrigation or a groundwater level no field has, is not calculated as if it
// were real: the run ends in an error listing naming the file and line, as the imports refuse them.
TEST(KernelProgram, ImplausibleValuesInTheSideFilesAreProblemsNotARun)
{
    struct Case {
        const char *file;
        int line; // 0-based line of the file to replace
        const char *replacement;
        const char *problem;
    } cases[] = {
        {"Stat1.met", 9, "'Stat1'        4  1 1994  10000.0    2.0    8.0   1.20    3.0  1e308    1.0",
         "Stat1.met, line 10: rain 1e+308 mm/d (RAIN) is outside the plausible 0 to 2000 mm/d"},
        {"Irr1.irr", 2, "05-Jul-1995     1e308",
         "Irr1.irr, line 3: irrigation amount 1e+308 mm (AMOUNT) is outside the plausible 0 to 1000 mm"},
        {"123.bot", 2, "01-Jul-1994 -1e308",
         "123.bot, line 3: groundwater level -1e+308 cm (GRWLEV) is outside the plausible -100000 to 1000 "
         "cm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const fs::path input = writeSampleRun(dir.path(), sampleInputLines());
        auto lines = readLines(dir.path() / c.file);
        ASSERT_GT(lines.size(), size_t(c.line));
        lines[c.line] = c.replacement;
        std::ofstream out(dir.path() / c.file, std::ios::binary | std::ios::trunc);
        for (const auto &l : lines)
            out << l << "\r\n";
        out.close();
        EXPECT_EQ(runKernel(input).exitCode, 1);
        const std::string all = errorListing(dir.path());
        EXPECT_NE(all.find(c.problem), std::string::npos) << all;
        EXPECT_FALSE(fs::exists(dir.path() / "123.sum"));
    }
}

// The writers own their FILE*: a copy would close it twice.
static_assert(!std::is_copy_constructible_v<OutputFile> && !std::is_copy_assignable_v<OutputFile>);
static_assert(!std::is_copy_constructible_v<DetailedOutput> && !std::is_copy_assignable_v<DetailedOutput>);

TEST(KernelProgram, AFullDiskEndsTheRunWithAnErrorNamingTheFile)
{
    // /dev/full takes the file's name and refuses every byte written to it with "No space left on device".
    for (const char *ext : {".out", ".sum", ".LOG"}) {
        SCOPED_TRACE(ext);
        TempDir dir;
        const auto input = writeSampleRun(dir.path(), sampleInputLines());
        fs::create_symlink("/dev/full", dir.path() / (std::string("123") + ext));
        EXPECT_EQ(runKernel(input).exitCode, 1);
        const std::string all = errorListing(dir.path());
        EXPECT_NE(all.find(std::string("123") + ext + ": the file cannot be written in " +
                           dir.path().string() + " (No space left on device)"),
                  std::string::npos)
            << all;
    }
}

TEST(KernelProgram, ErrorListingIsPaddedAwayFromTwelveLines)
{
    for (size_t n = 0; n <= 20; ++n) {
        const auto lines = errorListingLines("7", std::vector<std::string>(n, "x.qvd, line 1: problem"));
        EXPECT_NE(lines.size(), 12u) << n << " problems";
        EXPECT_GE(lines.size(), n + 2);
    }
    EXPECT_EQ(brokenOffLines("7", "somewhere").size(), 12u);
}

TEST(KernelProgram, TerminateStopsAtASafePointWithTwelveLines)
{
    TempDir dir;
    SampleOptions o;
    o.timEnd = "31-Dec-2019";
    o.weatherYears = 26;
    const auto input = writeSampleRun(dir.path(), sampleInputLines(o), o);
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    p.start(kernelPath(), {QString::fromStdString(input.string())});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Wait until the simulation is under way (the detailed output grows), then ask it to stop.
    for (int i = 0;
         i < 400 && (!fs::exists(dir.path() / "123.out") || fs::file_size(dir.path() / "123.out") < 20000);
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p.terminate(); // SIGTERM
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(readLines(dir.path() / "123.ERR").size(), 12u);
    EXPECT_FALSE(fs::exists(dir.path() / "123.sum")); // an unfinished run leaves no summary to report from
}

TEST(KernelProgram, WithoutArgumentItExplainsItsUse)
{
    QProcess p;
    p.start(kernelPath(), {});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 64);
    EXPECT_NE(p.readAllStandardError().indexOf("usage: vadosmodel"), -1);
}

TEST(KernelProgram, AFolderGivenAsInputIsNamedAsOneAndLeftAlone)
{
    TempDir dir;
    const fs::path folder = dir.path() / "123.qvd";
    fs::create_directory(folder);
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    p.start(kernelPath(), {QString::fromStdString(folder.string())});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 64);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(
        error.contains(QString::fromStdString("\"" + folder.string() + "\" is a folder, not an input file")))
        << error.toStdString();
    EXPECT_FALSE(error.contains("missing key"));
    EXPECT_FALSE(fs::exists(dir.path() / "123.ERR"));
}

TEST(KernelProgram, DetailedOutputIsRemovedWhenNotWanted)
{
    TempDir dir;
    auto lines = sampleInputLines();
    replaceLine(lines, "OptDelOutFiles", keyLine("Yes", "OptDelOutFiles"));
    ASSERT_EQ(runKernel(writeSampleRun(dir.path(), lines)).exitCode, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "123.out"));
    EXPECT_TRUE(fs::exists(dir.path() / "123.sum"));
}
