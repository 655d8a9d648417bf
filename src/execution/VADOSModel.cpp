/*
 * Prepares one kernel run, starts the kernel and turns the error file it leaves into a run state.
 * CreateInputFile must come before Run, as it sets the paths that Run passes to the kernel. A
 * batch that starts the kernel by other means uses the same paths and then calls JudgeEndedKernel
 * or SetOutcome instead of Run.
 */
#include "VADOSModel.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "RunAndWait.h"
#include "RunFolders.h"

#include <QFileInfo>

namespace
{

// The length of the listing the kernel writes when a run is broken off.
constexpr qint64 KBrokenOffLineCount = 12;

} // namespace

int JudgeErrorFile(const QString &aErrFilePath)
{
    const QFileInfo file(aErrFilePath);
    if (aErrFilePath.isEmpty() || !file.exists())
        return mrsFinished;
    if (file.size() == 0 || FileRecordCount(aErrFilePath) == KBrokenOffLineCount)
        return mrsBrokenOff;
    return mrsErrorListing;
}

TVADOSModel::TVADOSModel(TdmVados &aDM, int aRunID, int aRunWindowType, bool aAllowInterupt)
    : FDM(aDM), FDBPath(aDM.getdbDirFileNameExt()), FRunID(aRunID), FRunWindowType(aRunWindowType),
      FKernelExePath(KernelExePath()), FAllowInterupt(aAllowInterupt)
{
}

void TVADOSModel::CreateInputFile()
{
    FIODir = FRunFolder.isEmpty() ? RunDir(FDBPath, FRunID) : FRunFolder;
    // The folder and the file name are joined without a separator, hence the slash that
    // SetRunFolder asks for.
    FInputPath =
        FRunFolder.isEmpty() ? InputFilePath(FDBPath, FRunID, false) : FRunFolder + InputFileName(FRunID);
    TInputFile(FDM, FRunID, FInputPath, FIODir).WriteInputFile();
}

void TVADOSModel::Run()
{
    TRAXO_ASSERT(!FInputPath.isEmpty(),
                 QStringLiteral("%1.Run : CreateInputFile was not called").arg(QLatin1String(ClassName)));
    if (!RunAndWait(FKernelExePath, FInputPath, FIODir, FRunWindowType))
        FModelRunState = mrsNotCreated;
    else
        JudgeEndedKernel();
    // The state is set before the throw, so it can still be read after the batch has stopped.
    if (FModelRunState != mrsFinished && FAllowInterupt)
        throw EAbort();
}

void TVADOSModel::JudgeEndedKernel()
{
    FModelRunState = JudgeErrorFile(FRunFolder.isEmpty()
                                        ? ErrFilePath(FDBPath, FRunID)
                                        : FolderFilePath(FRunFolder, QStringLiteral("%1.ERR").arg(FRunID)));
    // A note from an earlier SetOutcome would otherwise stand beside the new state.
    FOutcomeNote.clear();
}

void TVADOSModel::SetOutcome(int aModelRunState, const QString &aNote)
{
    FModelRunState = aModelRunState;
    FOutcomeNote = aNote;
}
