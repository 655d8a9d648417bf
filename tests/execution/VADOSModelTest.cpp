// One kernel run: the input file in the run folder, the kernel started on it,
// and the outcome judged from the kernel's error file.

#include "VADOSModel.h"

#include "ExecutablePaths.h"
#include "ExecutionFixture.h"
#include "RunFolders.h"

#include <QFileInfo>

using VADOSModelTest = ExecutionTest;

// Making a model writes nothing and leaves the input path empty; CreateInputFile fills it. Writing
// the input does not change the state, which stays at not run.
TEST_F(VADOSModelTest, InputFileGoesIntoTheRunFolderBesideTheDatabase)
{
    TVADOSModel model(*FDM, 501, 0, false);
    EXPECT_EQ(model.RunID(), 501);
    EXPECT_EQ(model.ModelRunState(), mrsNotRun);
    EXPECT_TRUE(model.InputPath().isEmpty());
    EXPECT_EQ(model.KernelPath(), KernelExePath());
    model.CreateInputFile();
    // The run folder comes from the database's path without its extension: for "/data/my.db" and
    // run 501 the input file is "/data/my/501/501.qvd".
    const QString stem = FPath.left(FPath.lastIndexOf('.'));
    EXPECT_EQ(model.IODir(), stem + "/501/");
    EXPECT_EQ(model.InputPath(), stem + "/501/501.qvd");
    EXPECT_GT(QFileInfo(model.InputPath()).size(), 1000);
    EXPECT_EQ(model.ModelRunState(), mrsNotRun);
}

TEST_F(VADOSModelTest, KernelRunsOnTheInputFileInTheRunFolder)
{
    auto model = FakeModel(501, {}, false, 1);
    model->Run();
    EXPECT_EQ(model->ModelRunState(), mrsFinished);
    const QList<TKernelLogEntry> starts = Starts(ReadKernelLog(FLog));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].InputName, "501.qvd");
    // The logged folder has no slash at its end while IODir does, so one is added for the
    // comparison.
    EXPECT_EQ(starts[0].WorkDir + "/", model->IODir());
    EXPECT_EQ(starts[0].WindowType, "1");
    // The command is kept as one line with both paths quoted, so that paths with blanks stay
    // whole, and with a Windows line end.
    EXPECT_EQ(ReadFileBytes(model->IODir() + "run.bat"),
              ("\"" + FakeKernelPath() + "\" \"" + model->InputPath() + "\"\r\n").toLatin1());
}

// The case of the extension makes no difference. "12" must match as a whole: "1" and "11" share
// its first digit but count as a listed error.
TEST_F(VADOSModelTest, ErrorFileGivesTheState)
{
    const struct {
        const char *ErrLines;
        const char *Extension;
        int State;
    } cases[] = {
        {"", "ERR", mrsFinished},      {"empty", "ERR", mrsBrokenOff}, {"12", "ERR", mrsBrokenOff},
        {"12", "err", mrsBrokenOff},   {"13", "ERR", mrsErrorListing}, {"13", "Err", mrsErrorListing},
        {"1", "ERR", mrsErrorListing}, {"11", "ERR", mrsErrorListing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ErrLines) + "." + c.Extension);
        for (const bool allowInterupt : {false, true}) {
            // The same run is used for each case, so an error file left by the previous one would
            // otherwise be judged again.
            ClearRunDir(FPath, 501);
            auto model = FakeModel(501, WithErrorFile(c.ErrLines, 0, c.Extension), allowInterupt);
            if (allowInterupt && c.State != mrsFinished)
                EXPECT_TRUE(ThrowsWithMessage<EAbort>([&] { model->Run(); }, "Operation aborted"));
            else
                EXPECT_NO_THROW(model->Run());
            // Checked after the abort as well: the state must be set before the exception is
            // raised.
            EXPECT_EQ(model->ModelRunState(), c.State);
        }
    }
}

// The command is written to run.bat before the kernel is started, so it is there even when the
// start fails.
TEST_F(VADOSModelTest, MissingKernelGivesStateTwoAndLeavesRunBat)
{
    const QString missing = FIO.FilePath("nowhere/vadosmodel");
    for (const bool allowInterupt : {false, true}) {
        TVADOSModel model(*FDM, 501, 2, allowInterupt);
        model.CreateInputFile();
        model.SetKernelExePath(missing);
        if (allowInterupt)
            EXPECT_TRUE(ThrowsWithMessage<EAbort>([&] { model.Run(); }, "Operation aborted"));
        else
            model.Run();
        EXPECT_EQ(model.ModelRunState(), mrsNotCreated);
        EXPECT_EQ(ReadFileBytes(model.IODir() + "run.bat"),
                  ("\"" + missing + "\" \"" + model.InputPath() + "\"\r\n").toLatin1());
    }
}

// Run refuses to go on without an input file, and the refusal leaves the state as it was.
TEST_F(VADOSModelTest, RunBeforeTheInputFileIsAProgrammingError)
{
    TVADOSModel model(*FDM, 501, 0, false);
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { model.Run(); },
                                                    "TVADOSModel.Run : CreateInputFile was not called"));
    EXPECT_EQ(model.ModelRunState(), mrsNotRun);
}

// A kernel that ends well leaves no error file, so an empty path and a path to nothing both count
// as success.
TEST(JudgeErrorFileTest, AbsentFileMeansFinished)
{
    EXPECT_EQ(JudgeErrorFile(QString()), mrsFinished);
    EXPECT_EQ(JudgeErrorFile("/no/such/1.ERR"), mrsFinished);
}
