#pragma once
// An ensemble as the database keeps it (tables ENSEMBLES, ENSEMBLEATTRIBUTES, ENSEMBLECORRELATIONS,
// ENSEMBLEMEMBERS): the project its members are the runs of, the base run, the sampling plan as it
// was asked (distributions as their texts) and the members' runs. The sampled values are the members'
// overrides.

#include "EnsembleDefinition.h"

#include <QList>
#include <QString>

#include <optional>

class TdmVados;

struct TStoredAttribute {
    QString SubstanceGUID;
    TVariedAttribute Varied; // Substance is the library code, Distribution parsed from its stored text
};

struct TStoredEnsemble {
    int EnsembleID = -1;
    int ProjectID = -1;
    QString ProjectName;
    int BaseRunID = -1;
    int MemberCount = 0;
    std::uint64_t Seed = 0;
    TSamplingMethod Method = smSimpleRandom;
    std::vector<TStoredAttribute> Attributes;
    std::vector<TRankCorrelation> Correlations;
    QList<int> MemberRunIDs; // in member order
};

// "SimpleRandom" / "LatinHypercube": the stored and listed names of the methods.
QString SamplingMethodName(TSamplingMethod aMethod);

// Writes the ensemble's rows (its EnsembleID must be new) inside the caller's transaction.
void StoreEnsemble(TdmVados &aDM, const TStoredEnsemble &aEnsemble);
// The ensemble; raises ETraxoError naming the id when there is none.
TStoredEnsemble ReadEnsemble(TdmVados &aDM, int aEnsembleID);
// The ensemble whose members are the runs of project aProjectID, if any.
std::optional<int> EnsembleOfProject(TdmVados &aDM, int aProjectID);
// Every ensemble, by id, without its members' run ids.
QList<TStoredEnsemble> ListEnsembles(TdmVados &aDM);
