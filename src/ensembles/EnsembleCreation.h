#pragma once
// Makes an ensemble: a new project whose runs are the members, each a variation of the base run with
// the member's sampled values as its overrides, all in one transaction. Everything is checked before
// anything is written, and every fault is named in one EEnsembleDefinitionError: a base run that does
// not exist, a substance that is not in the base run's scheme (the parent or a metabolite), an
// attribute the substance library has no number of, a truncation bound outside the attribute's range,
// a correlation matrix that cannot hold, and sampled values outside the attribute's range.
//
//   TEnsembleRequest request{17, plan, "Demoxal at Cork"};
//   const TStoredEnsemble made = CreateEnsemble(dm, kemo, request);
//
// The same plan (seed included) gives the same members bit for bit.

#include "EnsembleStore.h"

class TdmVados;
class TKEMOInterface;

struct TEnsembleRequest {
    int BaseRunID = -1;
    TSamplingPlan Plan;
    QString Name; // the new project's description; empty: one naming the base run
};

// The checks of CreateEnsemble that need no sampling: raises EEnsembleDefinitionError with every
// fault of the base run, the substances, the attributes and the truncation bounds.
std::vector<TStoredAttribute> CheckedEnsembleAttributes(TdmVados &aDM, TKEMOInterface &aKEMO,
                                                        const TEnsembleRequest &aRequest);

TStoredEnsemble CreateEnsemble(TdmVados &aDM, TKEMOInterface &aKEMO, const TEnsembleRequest &aRequest);
