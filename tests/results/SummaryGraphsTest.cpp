// The predefined summary graphs: the job file of each choice, the job text from the stored templates of a
// template copy with the placeholders filled in, the substances offered, and the colour settings beside
// the job.

#include "SummaryGraphs.h"
#include "GraphProgramStart.h"
#include "InputFileFixture.h"
#include "KEMOInterface.h"
#include "RunFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TEST(SummaryGraphsTest, EachChoiceWritesItsJobFile)
{
    struct TCase {
        TSummaryGraph Graph;
        const char *GroundWater, *Other;
    };
    // The second column is for groundwater runs, the third for other runs. They differ for the
    // target summary alone; the other four graphs ignore the flag.
    for (const TCase &c :
         {TCase{TSummaryGraph::sgTargetMassBalance, "traxo_massbal.job", "traxo_massbal.job"},
          {TSummaryGraph::sgTargetWaterBalance, "traxo_waterbal.job", "traxo_waterbal.job"},
          {TSummaryGraph::sgTargetSummary, "traxo_groundwater.job", "traxo_soilexposure.job"},
          {TSummaryGraph::sgSystemMassBalance, "system_massbal.job", "system_massbal.job"},
          {TSummaryGraph::sgSystemWaterBalance, "system_waterbal.job", "system_waterbal.job"}}) {
        EXPECT_EQ(SummaryGraphJobName(c.Graph, true), c.GroundWater);
        EXPECT_EQ(SummaryGraphJobName(c.Graph, false), c.Other);
    }
    EXPECT_EQ(SummaryGraphCaption(TSummaryGraph::sgTargetSummary), "Summary graph for target layer");
    // The exposure type is compared as a whole without regard to case. A leading blank or an extra
    // character makes it another type, and so does an empty code.
    for (const char *code : {"Groundwater", "GROUNDWATER", "groundwater"})
        EXPECT_TRUE(IsGroundWaterExposureType(QString::fromLatin1(code))) << code;
    for (const char *code : {"SoilExposure", "", "Groundwater2", " Groundwater"})
        EXPECT_FALSE(IsGroundWaterExposureType(QString::fromLatin1(code))) << code;
}

TEST(SummaryGraphsTest, NamesLongerThanFiftyCharactersAreShortened)
{
    const QString sixty = QString(60, 'n');
    // Sixty characters become the first 47 and three dots, 50 together. A name of exactly 50 is
    // still within the limit.
    EXPECT_EQ(ShortenedRunName(sixty), QString(47, 'n') + "...");
    EXPECT_EQ(ShortenedRunName(QString(50, 'n')), QString(50, 'n'));
    // Only the trimmed length counts; an unshortened name keeps its blanks.
    EXPECT_EQ(ShortenedRunName("  " + QString(50, 'n') + "  "), "  " + QString(50, 'n') + "  ");
    // The name is shortened before the substance is added, so the substance code is never cut off,
    // although the title becomes longer than 50 characters.
    EXPECT_EQ(SummaryJobText(QStringLiteral("title_1 <RunName>"), "7.sum", QStringLiteral("ABC"), sixty),
              "title_1 " + QString(47, 'n') + "..., substance: ABC");
}

TEST(SummaryGraphsTest, PlaceholdersAreReplacedInAnyCase)
{
    // The run name placeholder yields the name and the substance together, while the substance
    // placeholder yields the bare code. Text such as $1 and $5 belongs to the job commands and
    // must pass through unchanged.
    EXPECT_EQ(SummaryJobText(QStringLiteral("title_1 <runname><crlf>data <VADOSDATAFILE> $1 $5 3 "
                                            "SubstanceBalance_<vadossubstance><CrLf>"),
                             "42.sum", QStringLiteral("ABC-M1"), QStringLiteral("Maize")),
              "title_1 Maize, substance: ABC-M1\r\ndata 42.sum $1 $5 3 SubstanceBalance_ABC-M1\r\n");
    // A line break in a name cannot start a command of its own.
    EXPECT_EQ(SummaryJobText(QStringLiteral("title_1 <RunName>"), "1.sum", QStringLiteral("A"),
                             QStringLiteral("Maize\r\ndata x")),
              "title_1 Maize  data x, substance: A");
}

TEST(SummaryGraphsTest, MetabolitesAreSortedAndOfferedOnceAfterTheParent)
{
    // The parent leads although {P} would sort after {M1} and {M2}. The metabolites behind it are
    // sorted, and the second {M2} is dropped.
    EXPECT_EQ(SummarySubstanceGUIDs(QStringLiteral("{P}"), {"{M2}", "{M1}", "{M2}"}),
              (QStringList{"{P}", "{M1}", "{M2}"}));
    EXPECT_EQ(SummarySubstanceGUIDs(QStringLiteral("{P}"), {}), (QStringList{"{P}"}));
}

// Fixture for tests that write real job files. A test has to create the substance library and
// assign a substance to the run before it makes a TSummaryGraphJobs for that run.
class SummaryGraphJobsTest : public InputFileTest
{
protected:
    // Gives the folder in which WriteJob is expected to put the jobs, with a separator at its end,
    // so file names are appended directly.
    QString RunDirOf(int aRunID) { return RunDirPath(FDM->getdbDirFileNameExt(), aRunID); }
};

TEST_F(SummaryGraphJobsTest, WritesEachJobFromItsTemplateForTheChosenSubstance)
{
    CreateLibrary({"PAR"});
    UseSubstance(501, "PAR");
    // At 13 characters the name is below the limit of 50, so it appears whole in the titles
    // expected below.
    Exec("UPDATE RUNS SET NAME = 'Maize at Cork' WHERE RUNID = 501");
    TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), 501);
    EXPECT_TRUE(jobs.IsGroundWaterRun());
    EXPECT_EQ(jobs.SubstanceCodes(), QStringList{"PAR"});
    for (TSummaryGraph graph : {TSummaryGraph::sgTargetMassBalance, TSummaryGraph::sgTargetWaterBalance,
                                TSummaryGraph::sgTargetSummary, TSummaryGraph::sgSystemMassBalance,
                                TSummaryGraph::sgSystemWaterBalance}) {
        const QString name = SummaryGraphJobName(graph, true);
        SCOPED_TRACE(name.toStdString());
        // The expected text is built from the template stored in the database, so the test does
        // not repeat the templates and follows them when they change.
        const QString stored =
            Scalar("SELECT FILETEXT FROM TRAXOSETFILES WHERE TRAXOSETFILENAME = '" + name + "'").toString();
        // Without a placeholder in the stored text, which would also be the case for an absent
        // row, the comparison below would prove little.
        ASSERT_TRUE(stored.contains("<CRLF>"));
        const QString path = jobs.WriteJob(graph, QStringLiteral("PAR"));
        EXPECT_EQ(path, RunDirOf(501) + name);
        const QByteArray written = ReadFileBytes(path);
        // These replacements are case-sensitive and rely on the spelling in the stored templates.
        // A template with another spelling would fail here although SummaryJobText accepts it.
        QString expected = stored;
        expected.replace("<CRLF>", "\r\n")
            .replace("<VadosDataFile>", "501.sum")
            .replace("<VadosSubstance>", "PAR")
            .replace("<RunName>", "Maize at Cork, substance: PAR");
        // The written file has one more line end than the filled-in template.
        EXPECT_EQ(written.toStdString(), (expected + "\r\n").toStdString());
        EXPECT_TRUE(written.contains("title_1 Maize at Cork, substance: PAR\r\n"));
        // A remaining "<" would mean a placeholder that nothing has replaced.
        EXPECT_FALSE(written.contains('<'));
    }
}

TEST_F(SummaryGraphJobsTest, TheJobNamesTheSummaryFileAsTheKernelSpelledIt)
{
    CreateLibrary({"PAR"});
    UseSubstance(501, "PAR");
    // One object serves both rounds of the loop, so the name of the summary file has to be looked
    // up at each WriteJob and not kept from the constructor.
    TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), 501);
    QDir().mkpath(RunDirOf(501));
    for (const char *name : {"501.sum", "501.SUM"}) {
        // Both spellings are removed first, so that a single summary file is in the folder and the
        // choice is clear.
        QFile::remove(RunDirOf(501) + "501.sum");
        QFile::remove(RunDirOf(501) + "501.SUM");
        QFile summary(RunDirOf(501) + name);
        ASSERT_TRUE(summary.open(QIODevice::WriteOnly));
        summary.close();
        const QByteArray job = ReadFileBytes(jobs.WriteJob(TSummaryGraph::sgSystemWaterBalance, "PAR"));
        // The blanks on both sides make sure that the whole name is matched, not the end of a
        // longer path.
        EXPECT_TRUE(job.contains(QByteArray(" ") + name + " ")) << name << ": " << job.toStdString();
    }
}

TEST_F(SummaryGraphJobsTest, TheTargetLayerSummaryDependsOnTheExposureType)
{
    CreateLibrary({"PAR"});
    AddSoilExposureRun(502);
    Insert("RUNS", [] {
        QVariantMap run = GroundwaterRun(503);
        // Run 503 is a groundwater run whose exposure type is set to null. It must be treated like
        // a soil exposure run and not raise.
        run["OPTEXPOSURETYPECODE"] = QVariant(QMetaType::fromType<QString>());
        return run;
    }());
    for (int runID : {501, 502, 503}) {
        UseSubstance(runID, "PAR");
        TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), runID);
        const QString path = jobs.WriteJob(TSummaryGraph::sgTargetSummary, QStringLiteral("PAR"));
        EXPECT_EQ(QFileInfo(path).fileName(),
                  runID == 501 ? "traxo_groundwater.job" : "traxo_soilexposure.job")
            << runID;
        // The content is checked beside the name, because the right file name could still hold the
        // text of the other template.
        EXPECT_TRUE(ReadFileBytes(path).contains(runID == 501 ? "percentile " : "exposure ")) << runID;
    }
}

TEST_F(SummaryGraphJobsTest, TheParentComesFirstThenItsMetabolitesInGUIDOrder)
{
    // MB is given before MA, both as a substance and as a metabolite, so neither order of entry
    // can pass for a sorted one.
    CreateLibrary({"PAR", "MB", "MA"}, {}, {"PAR,MB", "PAR,MA"});
    UseSubstance(501, "PAR");
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    QStringList metabolites = {"MA", "MB"};
    // The order goes by GUID and not by code, so which of MA and MB comes first is worked out from
    // the library and not written down here.
    std::sort(metabolites.begin(), metabolites.end(), [&](const QString &a, const QString &b) {
        return kemo.GetGUIDBySubstanceCode(a) < kemo.GetGUIDBySubstanceCode(b);
    });
    TSummaryGraphJobs jobs(*FDM, kemo, 501);
    EXPECT_EQ(jobs.SubstanceCodes(), QStringList{"PAR"} + metabolites);
}

TEST_F(SummaryGraphJobsTest, AMissingTemplateGivesAnEmptyJobAndAnUnwritableOneRaises)
{
    CreateLibrary({"PAR"});
    UseSubstance(501, "PAR");
    Exec("DELETE FROM TRAXOSETFILES WHERE TRAXOSETFILENAME = 'system_waterbal.job'");
    TSummaryGraphJobs jobs(*FDM, TKEMOInterface::GetSingleton(), 501);
    // A missing template is no error: the text is empty, and the file holds just the line end that
    // WriteJob adds.
    EXPECT_EQ(ReadFileBytes(jobs.WriteJob(TSummaryGraph::sgSystemWaterBalance, QStringLiteral("PAR"))),
              "\r\n");

    // An older job is replaced; a folder in the job's place cannot be.
    const QString older = RunDirOf(501) + "traxo_waterbal.job";
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The old content is long, so that x characters would remain behind the new text if the file
    // were overwritten without being cut.
    file.write(QByteArray(5000, 'x'));
    file.close();
    jobs.WriteJob(TSummaryGraph::sgTargetWaterBalance, QStringLiteral("PAR"));
    EXPECT_FALSE(ReadFileBytes(older).contains("xxx"));
    // A folder with the name of the job cannot be opened for writing, and WriteJob reports that
    // with an exception and not with an empty path.
    ASSERT_TRUE(QDir().mkpath(RunDirOf(501) + "traxo_massbal.job"));
    EXPECT_THROW(jobs.WriteJob(TSummaryGraph::sgTargetMassBalance, QStringLiteral("PAR")), EInOutError);

    // An unknown run is refused by the constructor, before any job can be asked for.
    EXPECT_THROW(TSummaryGraphJobs(*FDM, TKEMOInterface::GetSingleton(), 999), ETraxoError);
}

TEST(GraphProgramStartTest, TheGraphProgramIsCalledWithTheJobFileName)
{
    // The job is passed as a bare file name, which is resolved in the working folder of the
    // started program. The jobs name their summary file without a folder in the same way.
    EXPECT_EQ(SummaryGraphArguments("traxo_massbal.job"),
              (QStringList{"-W", "p", "-j", "traxo_massbal.job"}));
    // The program name is appended directly, so the folder passed in has to end with a slash.
    EXPECT_EQ(GraphProgramPath("/opt/XYVados/"), "/opt/XYVados/xyvados");
}
