/*
 * Gathers the members and turns them into two views: text cells with one row per member, and one
 * set of statistics per result. Both views take their result columns from ResultNames and find
 * values by compound name, because members may hold different results or none.
 */
#include "EnsembleTable.h"

#include "Distribution.h"
#include "Exceptions.h"

#include <optional>

namespace
{

std::optional<double> ResultOf(const TEnsembleMember &aMember, const QString &aName)
{
    for (const TMemberResult &result : aMember.Results)
        if (result.Compound == aName)
            return result.Value;
    return std::nullopt;
}

} // namespace

TEnsembleTable::TEnsembleTable(QStringList aAttributeNames) : FAttributeNames(std::move(aAttributeNames)) {}

void TEnsembleTable::AddMember(TEnsembleMember aMember)
{
    // Statistics indexes Sampled by attribute position without a further check, so a row of
    // another length must not get in.
    TRAXO_ASSERT(static_cast<qsizetype>(aMember.Sampled.size()) == FAttributeNames.size(),
                 QStringLiteral("TEnsembleTable.AddMember : %1 sampled values for %2 attributes")
                     .arg(aMember.Sampled.size())
                     .arg(FAttributeNames.size()));
    FMembers.push_back(std::move(aMember));
}

QStringList TEnsembleTable::ResultNames() const
{
    QStringList names;
    for (const TEnsembleMember &member : FMembers)
        for (const TMemberResult &result : member.Results)
            if (!names.contains(result.Compound))
                names << result.Compound;
    return names;
}

QList<QStringList> TEnsembleTable::Cells() const
{
    const QStringList results = ResultNames();
    QList<QStringList> cells{QStringList{QStringLiteral("RUN_ID")} + FAttributeNames + results};
    for (const TEnsembleMember &member : FMembers) {
        QStringList row{QString::number(member.RunID)};
        for (double value : member.Sampled)
            row << ShortestNumberText(value);
        // Goes by name, not position: with results A and B, a member that has only B gets an empty
        // cell and then its value, so B stays under its header.
        for (const QString &name : results) {
            const auto value = ResultOf(member, name);
            row << (value ? ShortestNumberText(*value) : QString());
        }
        cells << row;
    }
    return cells;
}

std::vector<TResultStatistics> TEnsembleTable::Statistics(double aThreshold) const
{
    std::vector<TResultStatistics> statistics;
    for (const QString &name : ResultNames()) {
        std::vector<double> result;
        std::vector<std::vector<double>> attributes(static_cast<std::size_t>(FAttributeNames.size()));
        for (const TEnsembleMember &member : FMembers) {
            const auto value = ResultOf(member, name);
            // Leaves the member out of the result and of all attribute columns alike, so that one
            // index means the same member in each of them.
            if (!value)
                continue;
            result.push_back(*value);
            for (std::size_t k = 0; k < attributes.size(); ++k)
                attributes[k].push_back(member.Sampled[k]);
        }
        statistics.push_back(ResultStatistics(name, result, FAttributeNames, attributes, aThreshold));
    }
    return statistics;
}
