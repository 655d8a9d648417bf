#pragma once
// What an ensemble is sampled from: the varied attributes with their distributions, the rank
// correlations between pairs of them, the member count, the seed and the method.

#include "Distribution.h"

#include <QString>

#include <cstdint>
#include <vector>

// One attribute of one substance of the run's scheme (the parent or a metabolite), varied by a
// distribution.
struct TVariedAttribute {
    QString Substance; // the substance's code, e.g. "DEMOXAL"
    QString Attribute; // the attribute's name in the substance library, e.g. "DT50Ref"
    TDistribution Distribution;

    // "DEMOXAL.DT50Ref": the name the command line, the CSV and the report use.
    QString Name() const { return Substance + QLatin1Char('.') + Attribute; }
};

// A rank (Spearman) correlation asked between two varied attributes, by their names.
struct TRankCorrelation {
    QString First, Second;
    double Rho = 0;
};

enum TSamplingMethod { smSimpleRandom, smLatinHypercube };

struct TSamplingPlan {
    int Members = 0;
    std::uint64_t Seed = 0;
    TSamplingMethod Method = smSimpleRandom;
    std::vector<TVariedAttribute> Attributes;
    std::vector<TRankCorrelation> Correlations;
};
