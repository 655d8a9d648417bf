#pragma once
// What Calculate needs of whatever runs a batch of kernel runs: the local
// scheduler (TVADOSModelList) or a cluster's (TSlurmModelList). Models are
// added with their input files written; after Run every model holds its state.

#include "BatchProgress.h"
#include "Exceptions.h"

class TVADOSModel;

class TModelBatch
{
public:
    virtual ~TModelBatch() = default;

    // Returns the job's index (from 0).
    virtual int Add(TVADOSModel *aObjectToRun) = 0;
    virtual int Count() const = 0;
    virtual TVADOSModel *GetObjectToRun(int aIndex) const = 0;
    // Whether the model has ended, so its state holds and may be read on the calling thread, also
    // from within the progress calls of Run.
    virtual bool Ended(int aIndex) const = 0;
    // Runs the batch, reporting the counts through aProgress on the calling
    // thread. May raise ETraxoError when a failing run stopped the batch; the
    // models' states say what happened to each.
    virtual void Run(const TBatchProgressCallback &aProgress = {}) = 0;
};

// The batch could not be handed to whatever runs it (a cluster refused it):
// no run started, and the message says what the user can change.
class EBatchNotStarted : public ETraxoError
{
public:
    using ETraxoError::ETraxoError;
};
