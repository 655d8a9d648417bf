#include "ExecutionFixture.h"

#include "VersionInfo.h"

void ExecutionTest::SetUp()
{
    InputFileTest::SetUp();
    TVersionInfo::CreateSingleton();
    CreateLibrary({"P"});
    UseSubstance(501, "P");
    // The compound section needs the location's boundary layer; one year keeps the files small.
    Exec("UPDATE LOCATIONS SET THIAIRBOULAY=0.01 WHERE LOCATIONCODE='TLOC'");
    Exec("UPDATE RUNS SET TIMEND='1901-12-31' WHERE RUNID=501");
    FLog = FIO.FilePath("kernel.log");
}

void ExecutionTest::TearDown()
{
    TVersionInfo::DestroySingleton();
    InputFileTest::TearDown();
}

void ExecutionTest::AddRuns(int aFirstRunID, int aCount)
{
    for (int runID = aFirstRunID; runID < aFirstRunID + aCount; ++runID) {
        QVariantMap run = GroundwaterRun(runID);
        // The same end date that SetUp gives run 501, so added runs stay as short.
        run["TIMEND"] = QDate(1901, 12, 31);
        Insert("RUNS", run);
        UseSubstance(runID, "P");
    }
}

std::unique_ptr<TVADOSModel> ExecutionTest::FakeModel(int aRunID, const TFakeKernelBehaviour &aBehaviour,
                                                      bool aAllowInterupt, int aWindowType)
{
    auto model = std::make_unique<TVADOSModel>(*FDM, aRunID, aWindowType, aAllowInterupt);
    model->CreateInputFile();
    model->SetKernelExePath(FakeKernelPath());
    // Comes after CreateInputFile because the behaviour file goes into the model's folder, which
    // WriteFakeKernelBehaviour does not create.
    WriteFakeKernelBehaviour(model->IODir(), aBehaviour, FLog);
    return model;
}
