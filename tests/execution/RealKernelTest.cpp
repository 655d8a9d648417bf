// The real kernel program through TVADOSModel on short runs of a template copy:
// a standard scenario that runs cleanly on a worker thread of the scheduler, and a run whose input the kernel
// lists as faulty.

#include "VADOSModel.h"
#include "VADOSModelList.h"

#include "ExecutionFixture.h"
#include "StandardScenarioFixture.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString StagedKernel()
{
    return qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/vadosmodel";
}

} // namespace

class RealKernelTest : public StandardScenarioTest
{
};

TEST_F(RealKernelTest, StandardScenarioRunsCleanly)
{
    const QString standard = "FROM TRAXOCROPSXLOCATIONS WHERE CROPCODE = 'Maize' AND LOCATIONCODE = 'Cork'";
    const int runID =
        NewRun({{"NAME", "Maize at Cork"},
                {"LOCATIONCODE", "Cork"},
                {"CULTIVATIONSEQUENCECODE", Scalar("SELECT CULTIVATIONSEQUENCECODE " + standard)},
                {"IRRIGATIONSCHEMECODE", Scalar("SELECT IRRIGATIONSCHEMECODE " + standard)},
                {"APPLICATIONSCHEMECODE", "SOIL_EMG-1"},
                {"DEPOSITIONSCHEMECODE", "No"},
                {"OPTEXPOSURETYPECODE", "Groundwater"},
                {"OPTDELTIMEVT", "1"},
                {"SUBSTANCEASS", "Parent"},
                {"SUBSTANCEGUID", GUID("SAMPLIFEN")},
                {"OPTSYSCODE", "Cropped"},
                {"TIMSTART", QDate(1901, 1, 1)},
                {"TIMEND", QDate(1902, 12, 31)},
                {"OPTDELTIMPRNCODE", "Year"}});
    TVADOSModel model(*FDM, runID, 2, true);
    model.CreateInputFile();
    model.SetKernelExePath(StagedKernel());
    // On a worker thread of the scheduler, as a Calculate runs it.
    TVADOSModelList list(false);
    list.SetCoresToUseCount(1);
    list.Add(&model);
    list.Run();
    EXPECT_EQ(model.ModelRunState(), mrsFinished);
    for (const char *extension : {".sum", ".out", ".LOG"})
        EXPECT_GT(QFileInfo(model.IODir() + QString::number(runID) + extension).size(), 0)
            << extension;
}

using RealKernelErrorTest = ExecutionTest;

TEST_F(RealKernelErrorTest, FaultyInputGivesTheKernelsErrorListing)
{
    // The fixture's run lacks values the kernel needs; the kernel lists them.
    TVADOSModel model(*FDM, 501, 2, false);
    model.CreateInputFile();
    model.SetKernelExePath(StagedKernel());
    model.Run();
    EXPECT_EQ(model.ModelRunState(), mrsErrorListing);
    const QByteArray listing = ReadFileBytes(model.IODir() + "501.ERR");
    EXPECT_TRUE(listing.startsWith("VADOS error listing of run 501")) << listing.toStdString();
}
