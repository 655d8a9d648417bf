#pragma once
// The members of an ensemble side by side: each member's sampled values and its results. It gives the
// CSV of the members (one row each) and the statistics of every result for the report page.

#include "EnsembleStatistics.h"
#include "MemberResults.h"

#include <QList>
#include <QStringList>

#include <vector>

struct TEnsembleMember {
    int RunID = 0;
    std::vector<double> Sampled;        // in the order of the table's attribute names
    std::vector<TMemberResult> Results; // none for a member not (yet) calculated
};

class TEnsembleTable
{
public:
    explicit TEnsembleTable(QStringList aAttributeNames);

    // Raises EAssertionFailed when the member's sampled values do not match the attribute names.
    void AddMember(TEnsembleMember aMember);

    const QStringList &AttributeNames() const { return FAttributeNames; }
    const std::vector<TEnsembleMember> &Members() const { return FMembers; }
    // The results' names in the order they first appear among the members.
    QStringList ResultNames() const;

    // Row 0 "RUN_ID", the attribute names, the result names; then one row per member, numbers in their
    // shortest exact form, an empty cell for a result the member lacks. For GridAsCSVLines.
    QList<QStringList> Cells() const;

    // The statistics of each result (ResultNames' order) over the members that have it.
    std::vector<TResultStatistics> Statistics(double aThreshold = DefaultExceedanceThreshold) const;

private:
    QStringList FAttributeNames;
    std::vector<TEnsembleMember> FMembers;
};
