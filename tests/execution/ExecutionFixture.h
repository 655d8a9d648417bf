#pragma once
// The input-file fixture with a substance, so every run of it can be written
// completely, and kernel runs of its runs on the stand-in kernel: each model
// gets its real input file and run folder, and the stand-in's behaviour beside
// them; all its runs share one log.

#include "FakeKernelRun.h"
#include "InputFileFixture.h"
#include "VADOSModel.h"

#include <memory>

class ExecutionTest : public InputFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Groundwater runs aFirstRunID .. aFirstRunID + aCount - 1 like run 501 (which exists already).
    void AddRuns(int aFirstRunID, int aCount);
    // A model of run aRunID with its input file written, on the stand-in kernel.
    std::unique_ptr<TVADOSModel> FakeModel(int aRunID, const TFakeKernelBehaviour &aBehaviour,
                                           bool aAllowInterupt = false, int aWindowType = 2);
    // The run's input file name as the stand-in logs it.
    static QString InputName(int aRunID) { return QStringLiteral("%1.qvd").arg(aRunID); }

    QString FLog;
};
