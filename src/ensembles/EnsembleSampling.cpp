/*
 * Turns a sampling plan into values in three stages: probabilities for each attribute, their
 * reordering for the correlations, and the quantile functions. The correlation stage works on
 * probabilities, so it does not depend on the shape of the distributions. One stream feeds all the
 * draws, so changing their order or number changes the values that a given seed yields.
 */
#include "EnsembleSampling.h"

#include "EnsembleErrors.h"
#include "ImanConover.h"
#include "UniformStream.h"

#include <cmath>

std::vector<double> TEnsembleSample::Member(std::size_t aMember) const
{
    // Values is stored by attribute, so a member is collected across the columns. at() raises
    // std::out_of_range for a member number that is too high.
    std::vector<double> values;
    values.reserve(Values.size());
    for (const auto &column : Values)
        values.push_back(column.at(aMember));
    return values;
}

std::vector<double> SampleProbabilities(TSamplingMethod aMethod, std::size_t aMembers,
                                        TUniformStream &aStream)
{
    std::vector<double> probabilities(aMembers);
    if (aMethod == smSimpleRandom) {
        for (double &p : probabilities)
            p = aStream.Open01();
        return probabilities;
    }
    const double count = static_cast<double>(aMembers);
    // Each member gets a stratum of its own, 0 to N-1. The random order keeps the strata of one
    // attribute from running in step with those of the next.
    const std::vector<std::size_t> strata = aStream.Permutation(aMembers);
    for (std::size_t member = 0; member < aMembers; ++member) {
        const double stratum = static_cast<double>(strata[member]);
        // (k + u) / N can round up onto the stratum's upper end; the point stays inside its stratum.
        const double upper = (stratum + 1) / count;
        // With 4 members, stratum 2 and a draw of 0.5 this gives 2.5 / 4 = 0.625, inside [0.5,
        // 0.75). For the last stratum upper is 1, so the cap also keeps the probability below 1.
        probabilities[member] = std::min((stratum + aStream.Open01()) / count, std::nextafter(upper, 0.0));
    }
    return probabilities;
}

TEnsembleSample SampleEnsemble(const TSamplingPlan &aPlan)
{
    // This has to come before the conversion to size_t below, where a negative count would become
    // a huge one.
    if (aPlan.Members < 1)
        throw EEnsembleDefinitionError(
            QStringLiteral("An ensemble needs at least 1 member; %1 were asked.").arg(aPlan.Members));
    if (aPlan.Attributes.empty())
        throw EEnsembleDefinitionError(QStringLiteral("An ensemble needs at least one varied attribute."));
    TEnsembleSample sample;
    for (const TVariedAttribute &attribute : aPlan.Attributes) {
        if (sample.Names.contains(attribute.Name(), Qt::CaseInsensitive))
            throw EEnsembleDefinitionError(
                QStringLiteral("%1 is varied twice; give it one distribution.").arg(attribute.Name()));
        sample.Names << attribute.Name();
    }
    // Built before the stream is made, so a fault in the correlations is raised before anything is
    // drawn.
    const Eigen::MatrixXd correlation = RankCorrelationMatrix(aPlan.Attributes, aPlan.Correlations);

    TUniformStream stream(aPlan.Seed);
    const auto members = static_cast<std::size_t>(aPlan.Members);
    // Each attribute takes its draws after those of the one before it, so moving an attribute
    // within the plan changes the sampled values even with the same seed.
    for (std::size_t attribute = 0; attribute < aPlan.Attributes.size(); ++attribute)
        sample.Values.push_back(SampleProbabilities(aPlan.Method, members, stream));
    if (!aPlan.Correlations.empty())
        ImposeRankCorrelation(sample.Values, correlation, stream);
    // Up to here Values holds probabilities; they are now overwritten with the sampled values. A
    // quantile function never decreases, so the order of the members, and with it the rank
    // correlation, carries over.
    for (std::size_t attribute = 0; attribute < aPlan.Attributes.size(); ++attribute)
        for (double &value : sample.Values[attribute])
            value = aPlan.Attributes[attribute].Distribution.Quantile(value);
    return sample;
}
