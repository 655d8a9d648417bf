#pragma once
// The sampled values of an ensemble's members. One stream (TUniformStream, seeded with the plan's
// seed) is drawn in a fixed order: per attribute, in the plan's order, its N probabilities (a Latin
// hypercube first draws the permutation of the strata, then one point inside each); then, when
// correlations are asked, one permutation of the normal scores per attribute. The probabilities are
// reordered for the correlations and mapped through each attribute's (truncated) quantile function.

#include "EnsembleDefinition.h"

#include <QStringList>

#include <vector>

class TUniformStream;

struct TEnsembleSample {
    QStringList Names;                       // the attributes' names, "DEMOXAL.DT50Ref"
    std::vector<std::vector<double>> Values; // Values[attribute][member]

    std::size_t Members() const { return Values.empty() ? 0 : Values.front().size(); }
    // One member's values in the attributes' order.
    std::vector<double> Member(std::size_t aMember) const;
};

// Raises EEnsembleDefinitionError for a plan without members or attributes, an attribute varied
// twice, and the correlation faults of RankCorrelationMatrix and ImposeRankCorrelation.
TEnsembleSample SampleEnsemble(const TSamplingPlan &aPlan);

// The probabilities of one attribute's N members by the plan's method: simple random draws, or a
// Latin hypercube with exactly one probability inside each stratum [k/N, (k+1)/N), in random order.
std::vector<double> SampleProbabilities(TSamplingMethod aMethod, std::size_t aMembers,
                                        TUniformStream &aStream);
