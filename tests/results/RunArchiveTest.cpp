// Archive and move of a run on a template copy: the files copied by their conditions, the archive
// folder asked for and emptied on a second archive, missing and refused files logged and reported, and
// the move that changes only the run's project.

#include "RunArchive.h"
#include "InputFileFixture.h"
#include "RunFolders.h"
#include "RunMove.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

// Gives run 501 a folder of small files, each containing its own name so that a copy can be
// recognised. Results are observed in two places: FLog takes the progress lines of the archive,
// FUI the questions and closing messages.
class RunArchiveTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        // Has to run first, because the data module and the temporary folder used below come from
        // the base fixture.
        InputFileTest::SetUp();
        FRunDir = RunDir(FDM->getdbDirFileNameExt(), 501);
        // The set is uneven on purpose. There is no 501.log, which is an optional file; 501.ERR is
        // on no archive list and must stay behind; and 501.bot is in lower case although the list
        // asks for .BOT.
        for (const char *name :
             {"501.qvd", "501.bot", "501.sum", "501.out", "TST.met", "TIRR.irr", "501.ERR"})
            WriteTextLines(FRunDir + name, {QString::fromLatin1(name) + " contents"});
        FTarget = FIO.MakeDir("archives");
    }

    TArchiveResult Archive()
    {
        // Emptied on each call, so that a test which archives twice sees the lines of the last
        // call alone.
        FLog.clear();
        return ArchiveRun(*FDM, 501, FTarget, [this](const QString &aLine) { FLog << aLine; });
    }
    // Builds the expected folder independently of the tested code. The parts are joined directly,
    // so FTarget has to end with a separator.
    QString ArchiveDir() const { return FTarget + QFileInfo(FPath).completeBaseName() + "_Run501"; }
    QStringList Archived() const { return QDir(ArchiveDir()).entryList(QDir::Files, QDir::Name); }

    QString FRunDir, FTarget;
    QStringList FLog;
};

TEST_F(RunArchiveTest, TheFileListFollowsTheLowerBoundaryAndTheIrrigationType)
{
    struct TCase {
        const char *Lbo, *IrrigationType;
        QStringList Files;
    };
    const QStringList plain = {"9.qvd", "9.sum", "9.out", "9.log", "ST.met"};
    // The .BOT file goes along for GrwLev and Dirichlet, spelled exactly so: the lower-case grwlev
    // in the last case does not count. The .irr file goes along for sprinkler and surface
    // irrigation, but not for No, Drip or an empty type.
    for (const TCase &c :
         {TCase{"GrwLev", "No", {"9.qvd", "9.BOT", "9.sum", "9.out", "9.log", "ST.met"}},
          {"Dirichlet", "sprinkler", {"9.qvd", "9.BOT", "9.sum", "9.out", "9.log", "ST.met", "IR.irr"}},
          {"Flux", "Surface", plain + QStringList{"IR.irr"}},
          {"FreeDrainage", "Drip", plain},
          {"grwlev", "", plain}}) {
        QStringList names;
        QList<bool> essential;
        for (const TArchiveFile &file : RunArchiveFiles(9, {c.Lbo, "ST", "IR", c.IrrigationType}))
            names << file.Name, essential << file.Essential;
        EXPECT_EQ(names, c.Files) << c.Lbo << " " << c.IrrigationType;
        // Only .out and .log are optional. A missing file of any other kind makes the archive
        // incomplete.
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(essential[i], !names[i].endsWith(".out") && !names[i].endsWith(".log"))
                << names[i].toStdString();
    }
    EXPECT_EQ(ArchiveDirPath("/a/b", "/data/Study.fdb", 12), "/a/b/Study_Run12");
}

TEST_F(RunArchiveTest, ArchivesTheRunFilesAndReportsFinished)
{
    const TArchiveResult result = Archive();
    EXPECT_TRUE(result.Done);
    EXPECT_FALSE(result.HasErrors());
    EXPECT_EQ(result.Dir, ArchiveDir());
    // GrwLev: the lower-boundary file under its own name; no irrigation of type "No"; the log absent.
    EXPECT_EQ(Archived(), (QStringList{"501.bot", "501.out", "501.qvd", "501.sum", "TST.met"}));
    EXPECT_EQ(ReadFileBytes(ArchiveDir() + "/501.sum"), "501.sum contents\r\n");
    // Log lines follow the order of the file list, not the alphabet. The absent optional log
    // leaves no line and no error.
    EXPECT_EQ(FLog, (QStringList{"Archiving to " + ArchiveDir(), "Copied 501.qvd", "Copied 501.bot",
                                 "Copied 501.sum", "Copied 501.out", "Copied TST.met", "FINISHED"}));
    // The closing messages are a separate step from the archiving, driven by the result alone.
    ShowArchiveEnd(result);
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Finished archiving."});
    EXPECT_EQ(FUI.Messages()[0].Kind, TMessageKind::mkInformation);
}

TEST_F(RunArchiveTest, ASecondArchiveAsksThenEmptiesTheOldFolderFirst)
{
    ASSERT_TRUE(Archive().Done);
    WriteTextLines(ArchiveDir() + "/old.txt", {"left from before"});
    QDir().mkpath(ArchiveDir() + "/keep");

    FUI.Clear();
    FUI.QueueAnswer(mbCancel);
    EXPECT_FALSE(Archive().Done);
    ASSERT_EQ(FUI.Messages().size(), 1);
    EXPECT_EQ(FUI.Messages()[0].Text,
              "The archive directory '" + ArchiveDir() + "' already exists.\r\rOverwrite existing files ?");
    EXPECT_EQ(FUI.Messages()[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(FUI.Messages()[0].Buttons, mbOK | mbCancel);
    // Cancelling happens before anything is touched: nothing is logged and the old files are still
    // there.
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_TRUE(QFile::exists(ArchiveDir() + "/old.txt"));

    FUI.Clear();
    FUI.QueueAnswer(mbOK);
    // Taken out of the run folder so that a 501.out found in the archive afterwards could only be
    // a leftover of the first one.
    QFile::remove(FRunDir + "501.out");
    EXPECT_TRUE(Archive().Done);
    // Five files of the first archive plus old.txt. The subfolder is neither counted nor removed.
    EXPECT_EQ(FLog.value(0), "Deleted 6 file(s)");
    EXPECT_EQ(Archived(), (QStringList{"501.bot", "501.qvd", "501.sum", "TST.met"}));
    EXPECT_TRUE(QDir(ArchiveDir() + "/keep").exists());
}

TEST_F(RunArchiveTest, AFluxBoundaryAndNoSprinklerArchiveWithoutBotAndIrr)
{
    Exec("UPDATE LOCATIONS SET LBONAMECODE = 'Flux' WHERE LOCATIONCODE = 'TLOC'");
    // With a Flux boundary the file is not asked for, so its absence is no error.
    QFile::remove(FRunDir + "501.bot");
    const TArchiveResult withoutBot = Archive();
    EXPECT_FALSE(withoutBot.HasErrors());
    EXPECT_FALSE(Archived().contains("501.bot"));
    EXPECT_FALSE(Archived().contains("TIRR.irr"));

    // Sprinkler irrigation takes the scheme's file along.
    Exec("UPDATE IRRIGATIONSCHEMES SET IRRIGATIONTYPECODE = 'SPRINKLER' WHERE IRRIGATIONSCHEMECODE = 'TIRR'");
    // The first archive of this test created the folder, so the second one asks before
    // overwriting.
    FUI.QueueAnswer(mbOK);
    EXPECT_FALSE(Archive().HasErrors());
    EXPECT_TRUE(Archived().contains("TIRR.irr"));
}

TEST_F(RunArchiveTest, AMissingEssentialFileIsLoggedAndReported)
{
    // Surface irrigation puts TIRR.irr on the list as an essential file; with type No its absence
    // would go unnoticed.
    Exec("UPDATE IRRIGATIONSCHEMES SET IRRIGATIONTYPECODE = 'Surface' WHERE IRRIGATIONSCHEMECODE = 'TIRR'");
    QFile::remove(FRunDir + "TIRR.irr");
    QFile::remove(FRunDir + "501.sum");
    const TArchiveResult result = Archive();
    // Missing files are reported in list order. The copying goes on after a missing file, and the
    // log still ends with FINISHED.
    EXPECT_EQ(result.Missing, (QStringList{"501.sum", "TIRR.irr"}));
    EXPECT_TRUE(FLog.contains("Could not copy 501.sum !!!"));
    EXPECT_TRUE(FLog.contains("Could not copy TIRR.irr !!!"));
    EXPECT_EQ(FLog.last(), "FINISHED");
    // Not the run's whole archive: the folder stays marked as such.
    EXPECT_EQ(Archived(),
              (QStringList{"501.bot", "501.out", "501.qvd", "ARCHIVE_INCOMPLETE.txt", "TST.met"}));
    ShowArchiveEnd(result);
    EXPECT_EQ(FUI.MessageTexts(), (QStringList{"Archive of this run is missing one or more essential files.",
                                               "Finished archiving with errors."}));
    EXPECT_EQ(FUI.Messages()[0].Kind, TMessageKind::mkError);
}

TEST_F(RunArchiveTest, ACopyTheSystemRefusesIsAnErrorNotFinished)
{
    // Permission bits do not stop root from reading, so the copy would succeed and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    // A file that exists but cannot be read stands for any refused copy (no access, disk full).
    QFile::setPermissions(FRunDir + "501.out", QFileDevice::Permissions());
    const TArchiveResult result = Archive();
    // Given back before the checks, so that the file is readable again whatever they find.
    QFile::setPermissions(FRunDir + "501.out", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A file that exists but cannot be copied goes to Failed, not Missing. This holds even for the
    // optional .out, whose mere absence would be no error.
    EXPECT_TRUE(result.Missing.isEmpty());
    EXPECT_EQ(result.Failed, QStringList{"501.out"});
    EXPECT_TRUE(FLog.contains("Could not copy 501.out: Permission denied !!!"))
        << FLog.join('\n').toStdString();
    EXPECT_EQ(FLog.last(), "FINISHED");
    ShowArchiveEnd(result);
    ASSERT_EQ(FUI.Messages().size(), 2);
    EXPECT_EQ(FUI.Messages()[0].Kind, TMessageKind::mkError);
    EXPECT_TRUE(FUI.Messages()[0].Text.contains("could not be copied"))
        << FUI.Messages()[0].Text.toStdString();
    EXPECT_EQ(FUI.Messages()[1].Text, "Finished archiving with errors.");
}

TEST_F(RunArchiveTest, AnArchiveFolderThatCannotBeMadeRaises)
{
    // A regular file takes the place of the parent folder, so no folder can be created beneath it.
    FTarget = FIO.WriteFile("not-a-folder", "x");
    EXPECT_THROW(Archive(), ETraxoError);
}

TEST_F(RunArchiveTest, MovingToTheRunsOwnProjectChangesNothing)
{
    const QString before = Scalar("SELECT CHANGEDETECTION FROM RUNS WHERE RUNID = 501").toString();
    // The arguments are the run, the target project and the project it is in now. With both
    // projects equal the call returns false and the change stamp stays as it was, so the row was
    // not posted.
    EXPECT_FALSE(MoveRunToProject(*FDM, 501, 50, 50));
    EXPECT_EQ(Scalar("SELECT PROJECTID FROM RUNS WHERE RUNID = 501").toInt(), 50);
    EXPECT_EQ(Scalar("SELECT CHANGEDETECTION FROM RUNS WHERE RUNID = 501").toString(), before);

    EXPECT_TRUE(MoveRunToProject(*FDM, 501, 1, 50));
    EXPECT_EQ(Scalar("SELECT PROJECTID FROM RUNS WHERE RUNID = 501").toInt(), 1);
    // The target is the current project, so that the moved run is among the runs shown.
    EXPECT_EQ(FDM->Table("PROJECTS").AsInteger("PROJECTID"), 1);
    // RUNS is read again for the new current project before the moved run is looked up in it.
    FDM->OpenOrRefresh(FDM->Table("RUNS"));
    EXPECT_TRUE(FDM->Table("RUNS").Locate("RUNID", 501));
    EXPECT_TRUE(QFile::exists(FRunDir + "501.sum")); // the files stay in the run folder
    // Project 999 does not exist, and moving there raises an error.
    EXPECT_TRUE(ThrowsWithMessage([&] { MoveRunToProject(*FDM, 501, 999, 1); }, "Internal error"));
}

TEST_F(RunArchiveTest, TheProjectListShowsDescriptionAndID)
{
    const TComboItems items = ProjectComboItems(*FDM, "cbxProjects");
    const int at = items.IDs.indexOf(50);
    // Asserted because indexOf gives -1 when the project is absent, and at is used as an index
    // next. Items and IDs run in parallel.
    ASSERT_GE(at, 0);
    EXPECT_EQ(items.Items[at], "Input files (ID=50)");
    EXPECT_EQ(items.Items.size(), Count("PROJECTS"));

    // ITEM1 is the text and ITEM2 the id of an entry. The condition matches no project, so the
    // list stays empty and the user is told which combo box has no items.
    const TComboItems none = FillComboItems(*FDM,
                                            "SELECT DESCRIPTION AS ITEM1, PROJECTID AS ITEM2 FROM PROJECTS "
                                            "WHERE PROJECTID < 0",
                                            "cbxProjects");
    EXPECT_TRUE(none.Items.isEmpty());
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"No items found for combo box cbxProjects"});
}
