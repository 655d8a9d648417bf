#pragma once
// Rank correlations between the sampled attributes by the method of Iman and Conover (1982): each
// attribute's values keep their set (so a Latin hypercube keeps one value per stratum) and are only
// reordered across the members, so that their ranks follow those of normal scores with the asked
// correlation.

#include "EnsembleDefinition.h"

#include <Eigen/Dense>

#include <vector>

class TUniformStream;

// The asked rank correlation matrix of the varied attributes: 1 on the diagonal, each pair's rho,
// 0 elsewhere. Raises EEnsembleDefinitionError for a correlation naming an attribute that is not
// varied, a pair given twice, or a matrix that is not positive definite (correlations that cannot
// hold together), naming the correlations.
Eigen::MatrixXd RankCorrelationMatrix(const std::vector<TVariedAttribute> &aAttributes,
                                      const std::vector<TRankCorrelation> &aCorrelations);

// Reorders the values of each column (aColumns[attribute][member]) towards the rank correlation
// aTarget. The normal scores are Phi^-1(i / (N + 1)), randomly permuted per column from aStream; their
// target Pearson correlation is 2 sin(pi rho / 6), the one whose rank correlation is rho for normal
// variables, so the achieved rank correlation is rho and not the slightly smaller Pearson value.
// Raises EEnsembleDefinitionError when there are too few members for the scores to be correlated
// (at least one more member than attributes is needed).
void ImposeRankCorrelation(std::vector<std::vector<double>> &aColumns, const Eigen::MatrixXd &aTarget,
                           TUniformStream &aStream);
