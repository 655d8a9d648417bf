/*
 * Checks the asked rank correlations and then rearranges the sampled columns to follow them.
 * RankCorrelationMatrix turns the named pairs into a symmetric matrix and rejects one that cannot
 * be factorised; ImposeRankCorrelation relies on that, as it factorises its target without testing
 * the outcome. The stream is drawn from once per column, in column order, so the order of the
 * attributes affects the result for a given seed.
 */
#include "ImanConover.h"

#include "Distribution.h"
#include "EnsembleErrors.h"
#include "UniformStream.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/distributions/normal.hpp>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace
{

bool PositiveDefinite(const Eigen::MatrixXd &aMatrix)
{
    // The Cholesky factorisation fails at a pivot that is not positive. It reads only the lower
    // triangle, so the matrix must be symmetric.
    return Eigen::LLT<Eigen::MatrixXd>(aMatrix).info() == Eigen::Success;
}

// The Pearson correlation of normal variables whose rank correlation is aRho.
Eigen::MatrixXd NormalScoreCorrelation(const Eigen::MatrixXd &aRankCorrelation)
{
    const double pi = boost::math::constants::pi<double>();
    // Leaves 0 at 0 and the diagonal at 1, since 2 sin(pi / 6) = 1; a rho of 0.5 becomes about
    // 0.518.
    return aRankCorrelation.unaryExpr([pi](double rho) { return 2 * std::sin(pi * rho / 6); });
}

int IndexOf(const std::vector<TVariedAttribute> &aAttributes, const QString &aName, const QString &aPair)
{
    for (std::size_t i = 0; i < aAttributes.size(); ++i)
        if (aAttributes[i].Name().compare(aName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw EEnsembleDefinitionError(
        QStringLiteral("The correlation %1 names %2, which is not among the varied attributes.")
            .arg(aPair, aName));
}

QString PairText(const TRankCorrelation &aCorrelation)
{
    return QStringLiteral("%1,%2=%3")
        .arg(aCorrelation.First, aCorrelation.Second, ShortestNumberText(aCorrelation.Rho));
}

} // namespace

Eigen::MatrixXd RankCorrelationMatrix(const std::vector<TVariedAttribute> &aAttributes,
                                      const std::vector<TRankCorrelation> &aCorrelations)
{
    const auto size = static_cast<Eigen::Index>(aAttributes.size());
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Identity(size, size);
    QStringList pairs;
    std::set<std::pair<int, int>> given;
    for (const TRankCorrelation &correlation : aCorrelations) {
        const QString pair = PairText(correlation);
        const int first = IndexOf(aAttributes, correlation.First, pair);
        const int second = IndexOf(aAttributes, correlation.Second, pair);
        if (first == second)
            throw EEnsembleDefinitionError(
                QStringLiteral("The correlation %1 correlates an attribute with itself.").arg(pair));
        // Ordering the two indexes makes "A,B" and "B,A" the same key, so a pair repeated in
        // reverse is also caught.
        if (!given.insert(std::minmax(first, second)).second)
            throw EEnsembleDefinitionError(QStringLiteral("The pair %1 and %2 is correlated twice.")
                                               .arg(correlation.First, correlation.Second));
        matrix(first, second) = matrix(second, first) = correlation.Rho;
        pairs << pair;
    }
    // Both are tested because the conversion strengthens the correlations: three attributes at
    // -0.49 each pass as ranks (1 - 2 * 0.49 = 0.02), but become about -0.5075 as normal scores,
    // where 1 - 2 * 0.5075 is negative.
    if (!PositiveDefinite(matrix) || !PositiveDefinite(NormalScoreCorrelation(matrix)))
        throw EEnsembleDefinitionError(
            QStringLiteral("The rank correlation matrix of %1 is not positive definite: these correlations "
                           "cannot hold together; weaken some of them.")
                .arg(pairs.join(QStringLiteral(", "))));
    return matrix;
}

void ImposeRankCorrelation(std::vector<std::vector<double>> &aColumns, const Eigen::MatrixXd &aTarget,
                           TUniformStream &aStream)
{
    const auto attributes = static_cast<Eigen::Index>(aColumns.size());
    // A single column has nothing to follow, and front() below needs at least one.
    if (attributes < 2)
        return;
    const auto members = static_cast<Eigen::Index>(aColumns.front().size());
    const boost::math::normal_distribution<double> standardNormal;
    Eigen::VectorXd scores(members);
    // Dividing by members + 1 keeps the probabilities off 0 and 1, whose quantiles are infinite; 4
    // members give 0.2, 0.4, 0.6 and 0.8.
    for (Eigen::Index i = 0; i < members; ++i)
        scores(i) = boost::math::quantile(standardNormal,
                                          static_cast<double>(i + 1) / static_cast<double>(members + 1));

    Eigen::MatrixXd permuted(members, attributes);
    for (Eigen::Index j = 0; j < attributes; ++j) {
        const std::vector<std::size_t> order = aStream.Permutation(static_cast<std::size_t>(members));
        for (Eigen::Index i = 0; i < members; ++i)
            permuted(i, j) = scores(static_cast<Eigen::Index>(order[static_cast<std::size_t>(i)]));
    }

    // The scores' own correlation T = Q Q' and the target C = P P'; R (P Q^-1)' has correlation C.
    const Eigen::MatrixXd centred = permuted.rowwise() - permuted.colwise().mean();
    // Not divided by the number of members: the scaling to a unit diagonal cancels any common
    // factor.
    const Eigen::MatrixXd covariance = centred.transpose() * centred;
    const Eigen::VectorXd scale = covariance.diagonal().cwiseSqrt().cwiseInverse();
    const Eigen::MatrixXd achieved = scale.asDiagonal() * covariance * scale.asDiagonal();
    const Eigen::LLT<Eigen::MatrixXd> own(achieved);
    // Centred columns have rank members - 1 at most, so the matrix is singular when members <=
    // attributes. The count is tested too, as rounding may let the factorisation succeed.
    if (own.info() != Eigen::Success || members <= attributes)
        throw EEnsembleDefinitionError(
            QStringLiteral("Rank correlations among %1 attributes need more than %1 members; %2 were asked.")
                .arg(attributes)
                .arg(members));
    const Eigen::MatrixXd target = Eigen::LLT<Eigen::MatrixXd>(NormalScoreCorrelation(aTarget)).matrixL();
    const Eigen::MatrixXd transform =
        own.matrixL().transpose().solve(target.transpose()); // (P Q^-1)' = Q'^-1 P'
    // The uncentred scores will do: their means only shift a whole column, and just the order
    // within each column is used below.
    const Eigen::MatrixXd correlated = permuted * transform;

    for (Eigen::Index j = 0; j < attributes; ++j) {
        std::vector<double> &column = aColumns[static_cast<std::size_t>(j)];
        std::vector<double> sorted = column;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::size_t> order(static_cast<std::size_t>(members));
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return correlated(static_cast<Eigen::Index>(a), j) < correlated(static_cast<Eigen::Index>(b), j);
        });
        // The member with the lowest score gets the smallest value: scores 0.4, -1.2, 0.9 give the
        // order 1, 0, 2, so the values 10, 20, 30 are placed as 20, 10, 30.
        for (std::size_t rank = 0; rank < order.size(); ++rank)
            column[order[rank]] = sorted[rank];
    }
}
