// Probabilistic ensembles with traxovados-cli end to end: members made from the base run, calculated
// by the real kernel and reported; the report checked against the members' own summary files; the
// same seed gives the same members, another seed others; faulty definitions write nothing.

#include "WizardCliFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{

// googletest builds this fixture anew for each test, so every test starts from a database with the
// one base run and can count on fixed IDs: the first ensemble created is 1, and its members go
// into project 3.
class EnsembleCliTest : public WizardCliFixture
{
protected:
    void SetUp() override
    {
        WizardCliFixture::SetUp();
        // Run 1 in project 2: Demoxal (with its metabolite DEMOXAL-M1) on maize at Cork.
        const TCliResult made =
            Cli(OnDatabase({"wizard", "groundwater", "--crops", "Maize", "--locations", "Cork", "--substance",
                            "DEMOXAL", "--application-scheme", "SOIL_EMG-1", "--repeat-interval", "1"}));
        // ASSERT only returns from SetUp, but googletest then skips the test body, so no test goes
        // on without its base run.
        ASSERT_EQ(made.Code, 0) << made.Err.toStdString();
    }
    TCliResult Create(const QStringList &aOptions)
    {
        // The base run is fixed at 1 here, so a test of another base run has to put its command
        // together itself.
        return Cli(OnDatabase(QStringList{"ensemble", "create", "--base-run", "1"} + aOptions));
    }
    // Every table an ensemble writes to, counted.
    QStringList Counts()
    {
        QStringList counts;
        // The order of the tables is fixed, so two results are equal only if each table has as
        // many rows as before. A row changed in place would not show.
        for (const char *table : {"PROJECTS", "RUNS", "RUNSUBSTANCEOVERRIDES", "ENSEMBLES",
                                  "ENSEMBLEATTRIBUTES", "ENSEMBLECORRELATIONS", "ENSEMBLEMEMBERS"})
            counts << Column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        return counts;
    }
    // The sampled values of an ensemble's members, member by member, as the database holds them.
    QStringList MemberValues(int aEnsembleID)
    {
        // Sorting by member and attribute lets two ensembles be compared entry by entry. The run
        // IDs are left out because they differ between ensembles even when the sampled values
        // agree.
        return Column(
            QStringLiteral("SELECT O.ATTRIBUTENAME || '=' || O.OVERRIDEVALUE FROM ENSEMBLEMEMBERS M "
                           "JOIN RUNSUBSTANCEOVERRIDES O ON O.RUNID = M.RUNID WHERE M.ENSEMBLEID = %1 "
                           "ORDER BY M.MEMBERNO, O.ATTRIBUTENAME")
                .arg(aEnsembleID));
    }
};

// The result of aCompound in a summary file's Project_Summary block, read here from the kernel's text.
double SummaryResult(const QString &aSumPath, const QString &aCompound)
{
    // EXPECT is used because googletest's ASSERT macros need a function returning void. If the
    // file or the line is missing, the failure is recorded and the result is 0, as an empty
    // capture converts to 0.
    QFile file(aSumPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aSumPath.toStdString();
    const QString text = QString::fromLatin1(file.readAll());
    // The multiline option lets ^ and $ match at each line, and \s* takes up a carriage return
    // before the line end. The blank after the name keeps DEMOXAL from matching the line of
    // DEMOXAL-M1.
    const QRegularExpression line(
        QStringLiteral("^\\* RESULT_%1 (\\S+)\\s*$").arg(QRegularExpression::escape(aCompound)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    EXPECT_TRUE(match.hasMatch()) << aCompound.toStdString() << " in " << aSumPath.toStdString();
    return match.captured(1).toDouble();
}

// Percentile by linear interpolation between the ranked values (rank 1 + (n - 1) p / 100).
double Percentile(std::vector<double> aValues, double aP)
{
    // The values are passed by copy, so sorting them leaves the caller's member order as it was.
    // There must be at least one value.
    std::sort(aValues.begin(), aValues.end());
    // This rank counts from 0. For 20 values and P95 it is 19 * 95 / 100 = 18.05, so the result
    // lies 5 % of the way from the value at index 18 to the one at index 19. The min below keeps
    // P100 on the last value.
    const double rank = (aValues.size() - 1) * aP / 100;
    const std::size_t below = std::size_t(std::floor(rank));
    const std::size_t above = std::min(below + 1, aValues.size() - 1);
    return aValues[below] + (rank - below) * (aValues[above] - aValues[below]);
}

// The tab-separated line of the report's stdout that starts with aFirst (and aSecond).
QStringList ReportLine(const TCliResult &aReport, const QString &aFirst, const QString &aSecond = QString())
{
    // The first match wins. Without aSecond the caller relies on the percentile line standing
    // before other lines that begin with the same compound, such as the one with DEMOXAL.DT50Ref
    // in its second cell.
    for (const QString &line : aReport.OutLines()) {
        const QStringList cells = line.split('\t');
        if (cells.value(0) == aFirst && (aSecond.isEmpty() || cells.value(1) == aSecond))
            return cells;
    }
    // The failure does not stop the test, so callers read the empty list with value(), which gives
    // an empty text for a missing cell, or check the size first.
    ADD_FAILURE() << "no line " << aFirst.toStdString() << " " << aSecond.toStdString() << " in\n"
                  << aReport.Out.toStdString();
    return {};
}

} // namespace

// The steps build on each other: the ensemble is created, a report is refused while no member has
// results, the members are calculated, and only then are the report, its table and its pictures
// compared with the summary files.
TEST_F(EnsembleCliTest, TheReportOfCalculatedMembersAgreesWithTheirSummaryFilesAndLongerDT50LeachesMore)
{
    const TCliResult created =
        Create({"--members", "20", "--seed", "7", "--latin-hypercube", "--vary",
                "DEMOXAL.DT50Ref=lognormal(median=60,gsd=2,upper=500)", "--name", "Demoxal DT50"});
    ASSERT_EQ(created.Code, 0) << created.Err.toStdString();
    EXPECT_EQ(created.OutLines(), QStringList{"Created ensemble 1 with 20 runs in project 3"});
    EXPECT_EQ(Column("SELECT PROJECTID FROM PROJECTLAST"), QStringList{"3"});
    const QStringList listed = Cli(OnDatabase({"ensemble", "list"})).OutLines();
    // Entry 1 is the first ensemble, below the heading. The cells give ensemble 1, project 3, base
    // run 1 and 20 members, then the sampling method, the seed and the name.
    EXPECT_EQ(listed.value(1), "1\t3\t1\t20\tLatinHypercube\t7\tDemoxal DT50");

    // This has to come before the calculation. The exit code is 1, unlike the 2 of a faulty
    // definition, and the message must name the command that supplies the results.
    const TCliResult early = Cli(OnDatabase({"ensemble", "report", "1"}));
    EXPECT_EQ(early.Code, 1);
    EXPECT_TRUE(early.Err.contains("calculate --project 3")) << early.Err.toStdString();

    const TCliResult calculated = Cli(OnDatabase({"calculate", "--project", "3", "--cores", "2"}));
    ASSERT_EQ(calculated.Code, 0) << calculated.Err.toStdString();
    EXPECT_TRUE(calculated.OutLines().contains("20 passed, 0 failed")) << calculated.Out.toStdString();

    const QString csv = FDir.FilePath("members.csv"), html = FDir.FilePath("report.htm");
    const TCliResult report = Cli(OnDatabase({"ensemble", "report", "1", "--csv", csv, "--html", html}));
    ASSERT_EQ(report.Code, 0) << report.Err.toStdString();

    const QStringList runIDs =
        Column("SELECT RUNID FROM ENSEMBLEMEMBERS WHERE ENSEMBLEID = 1 ORDER BY MEMBERNO");
    ASSERT_EQ(runIDs.size(), 20);
    // The runs' folders lie beside the database in a folder with its base name, and each run has a
    // folder and files named by its ID, so run 2 of x.fdb has x/2/2.sum.
    const QString runsDir =
        QFileInfo(FDatabase).absolutePath() + '/' + QFileInfo(FDatabase).completeBaseName();
    for (const QString compound : {"DEMOXAL", "DEMOXAL-M1"}) {
        SCOPED_TRACE(compound.toStdString());
        std::vector<double> values;
        // Both %2 are filled in a single call of arg, so a percent sign and digit within the path
        // are not taken for a place marker.
        for (const QString &runID : runIDs)
            values.push_back(SummaryResult(QStringLiteral("%1/%2/%2.sum").arg(runsDir, runID), compound));
        const QStringList line = ReportLine(report, compound);
        ASSERT_EQ(line.size(), 12);
        EXPECT_EQ(line.value(1), "20");
        const double percentiles[] = {5, 50, 90, 95, 99};
        // Cells 2 to 6 hold the five percentiles in this order. The tolerance is relative above 1
        // and 1e-12 below it, so the report must print nearly full precision and interpolate
        // between ranks just as Percentile does.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(line.value(2 + i).toDouble(), Percentile(values, percentiles[i]),
                        1e-12 * std::max(1.0, Percentile(values, percentiles[i])))
                << "P" << percentiles[i];
        // The comparison is strict: a member at exactly 0.1 does not count as above it.
        const long above =
            std::count_if(values.begin(), values.end(), [](double aValue) { return aValue > 0.1; });
        EXPECT_EQ(line.value(8).toLong(), above);
    }
    // A slower degradation leaves more of the parent to leach.
    EXPECT_GT(ReportLine(report, "DEMOXAL", "DEMOXAL.DT50Ref").value(2).toDouble(), 0.8);

    QFile members(csv);
    ASSERT_TRUE(members.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the last line end, which leaves one heading and
    // 20 members, hence 21 rows.
    const QStringList rows = QString::fromLatin1(members.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 21);
    EXPECT_EQ(rows.front(), "RUN_ID,DEMOXAL.DT50Ref,DEMOXAL,DEMOXAL-M1");
    // The comma closes the ID, so a first run 2 cannot be confused with run 20 or 21.
    EXPECT_TRUE(rows.at(1).startsWith(runIDs.front() + ',')) << rows.at(1).toStdString();
    // The pictures lie beside the page and take its base name as their prefix. Each must load as
    // an image and be mentioned in the page.
    for (const char *picture : {"report_DEMOXAL_cdf.png", "report_DEMOXAL_sensitivity.png",
                                "report_DEMOXAL-M1_cdf.png", "report_DEMOXAL-M1_sensitivity.png"}) {
        const QImage image(FDir.FilePath(picture));
        EXPECT_FALSE(image.isNull()) << picture;
        QFile page(html);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains(picture)) << picture;
    }
}

TEST_F(EnsembleCliTest, TheSameSeedGivesTheSameMembersAndAnotherSeedOthers)
{
    const QStringList definition{"--members",   "30",
                                 "--vary",      "DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)",
                                 "--vary",      "DEMOXAL-M1.KomEql=triangular(min=20,mode=50,max=120)",
                                 "--correlate", "DEMOXAL.DT50Ref,DEMOXAL-M1.KomEql=-0.4"};
    // The ensembles get the IDs 1, 2 and 3 in this order, so 1 and 2 share seed 42 and 3 has seed
    // 43. Each has 30 members with two varied attributes, which makes 60 values.
    for (const char *seed : {"42", "42", "43"})
        ASSERT_EQ(Create(definition + QStringList{"--seed", seed}).Code, 0) << seed;
    const QStringList first = MemberValues(1);
    EXPECT_EQ(first.size(), 60);
    EXPECT_EQ(MemberValues(2), first);
    EXPECT_NE(MemberValues(3), first);
    // Every member has a value of its own.
    EXPECT_EQ(
        Column("SELECT COUNT(DISTINCT OVERRIDEVALUE) FROM RUNSUBSTANCEOVERRIDES O JOIN ENSEMBLEMEMBERS M "
               "ON M.RUNID = O.RUNID WHERE M.ENSEMBLEID = 1 AND O.ATTRIBUTENAME = 'DT50Ref'"),
        QStringList{"30"});
}

TEST_F(EnsembleCliTest, AFaultyDefinitionIsAUsageErrorNamingTheFaultAndWritesNothing)
{
    struct TCase {
        QStringList Options;
        QString Expected;
    };
    const QString dt50 = "DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)";
    // The fifth case has no truncation: 0 lies only 0.3 standard deviations below the mean, so
    // about 38 % of the draws are negative. In the sixth, each correlation is valid alone, but the
    // determinant is 1 + 2 * 0.9 * 0.9 * (-0.9) - 3 * 0.81 = -2.888, so no such matrix exists. The
    // last correlates an attribute that is not varied.
    const QList<TCase> cases = {
        {{"--vary", "DEMOXAL.DT50Ref=lognormal(median=30,gsd=1)"}, "gsd=1 must be above 1"},
        {{"--vary", "NOSUCH.DT50Ref=uniform(min=1,max=2)"},
         "\"NOSUCH\" is no substance of run 1's scheme (DEMOXAL, DEMOXAL-M1)"},
        {{"--vary", "DEMOXAL.Colour=uniform(min=1,max=2)"}, "\"Colour\" is no number attribute"},
        {{"--vary", "DEMOXAL.DT50Ref=normal(mean=30,sd=10,lower=-5)"},
         "the truncation lower=-5 is outside the attribute's range"},
        {{"--vary", "DEMOXAL.DT50Ref=normal(mean=3,sd=10)"},
         "have values outside an attribute's range; truncate"},
        {{"--vary", dt50, "--vary", "DEMOXAL.KomEql=lognormal(median=60,gsd=1.5)", "--vary",
          "DEMOXAL-M1.DT50Ref=lognormal(median=60,gsd=1.5)", "--correlate",
          "DEMOXAL.DT50Ref,DEMOXAL.KomEql=0.9", "--correlate", "DEMOXAL.DT50Ref,DEMOXAL-M1.DT50Ref=0.9",
          "--correlate", "DEMOXAL.KomEql,DEMOXAL-M1.DT50Ref=-0.9"},
         "is not positive definite"},
        {{"--vary", dt50, "--correlate", "DEMOXAL.DT50Ref,DEMOXAL.KomEql=0.5"}, "DEMOXAL.KomEql"},
    };
    // The counts are taken once and compared after the last refusal, so a row left by any of the
    // cases shows up in the end.
    const QStringList before = Counts();
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Expected.toStdString());
        const TCliResult refused = Create(QStringList{"--members", "50", "--seed", "1"} + item.Options);
        EXPECT_EQ(refused.Code, 2);
        EXPECT_TRUE(refused.Err.contains(item.Expected)) << refused.Err.toStdString();
        EXPECT_TRUE(refused.Err.contains("Nothing was written.")) << refused.Err.toStdString();
    }
    // The distribution is a valid one, so the missing base run is the only fault that can cause
    // the refusal.
    const TCliResult noRun = Cli(OnDatabase(
        {"ensemble", "create", "--base-run", "99", "--members", "5", "--seed", "1", "--vary", dt50}));
    EXPECT_EQ(noRun.Code, 2);
    EXPECT_TRUE(noRun.Err.contains("There is no run 99")) << noRun.Err.toStdString();
    EXPECT_EQ(Counts(), before);
}
