/*
 * Makes an ensemble of a base run: a project holding one copy of the run per sample member, each
 * with its own override values. CheckedEnsembleAttributes first resolves the typed names to the
 * substances of the run's scheme and the library's attributes. CreateEnsemble then samples the
 * plan in that spelling and tests each member's values against the scope of the run. Only when no
 * member is refused does it write the project, the runs and the ensemble record, in one
 * transaction. Faults are gathered and raised together, so the user can correct them in one go.
 */
#include "EnsembleCreation.h"

#include "DataModule.h"
#include "EnsembleErrors.h"
#include "EnsembleSampling.h"
#include "KEMOAttributeCatalogue.h"
#include "RunCopy.h"
#include "RunOverrideScope.h"
#include "WizardTargetProject.h"

#include <QSqlQuery>

namespace
{

// Members whose sampled values are refused are named up to this many; the rest are counted.
constexpr int NamedRefusedMembers = 5;

// A null string tells the caller that there is no such run.
QString BaseRunName(TdmVados &aDM, int aRunID)
{
    auto run = aDM.SelectQuery(QStringLiteral("SELECT NAME FROM RUNS WHERE RUNID = %1").arg(aRunID));
    return run->Query().isValid() ? run->Query().value(0).toString() : QString();
}

// The faults of one truncation bound against the attribute's range.
void CheckBound(const TVariedAttribute &aVaried, const char *aKey, std::optional<double> aBound,
                QStringList &aFaults)
{
    // An open side has nothing to check.
    if (!aBound)
        return;
    // The returned text is empty when the value is within range; otherwise it is quoted in the
    // fault.
    const QString problem = KEMOAttributeRangeProblem(aVaried.Attribute, *aBound);
    if (!problem.isEmpty())
        aFaults << QStringLiteral("%1: the truncation %2=%3 is outside the attribute's range (%4); truncate "
                                  "within it.")
                       .arg(aVaried.Name(), QLatin1String(aKey), ShortestNumberText(*aBound), problem);
}

} // namespace

std::vector<TStoredAttribute> CheckedEnsembleAttributes(TdmVados &aDM, TKEMOInterface &aKEMO,
                                                        const TEnsembleRequest &aRequest)
{
    // This comes first because everything after it looks things up in the run.
    if (BaseRunName(aDM, aRequest.BaseRunID).isNull())
        throw EEnsembleDefinitionError(
            QStringLiteral("There is no run %1 to make an ensemble of.").arg(aRequest.BaseRunID));
    const TRunOverrideScope scope = TRunOverrideScope::OfRun(aDM, aKEMO, aRequest.BaseRunID);
    QStringList codes;
    for (const auto &compound : scope.Compounds())
        codes << compound.second;

    QStringList faults;
    std::vector<TStoredAttribute> attributes;
    for (const TVariedAttribute &asked : aRequest.Plan.Attributes) {
        // Starts from the names as typed; the empty GUID marks a substance not found yet.
        TStoredAttribute attribute{QString(), asked};
        for (const auto &[guid, code] : scope.Compounds())
            if (code.compare(asked.Substance, Qt::CaseInsensitive) == 0) {
                // The match ignores letter case, and the scheme's own spelling replaces the typed
                // one, so "demoxal" is kept as "DEMOXAL" if the scheme writes it so.
                attribute.SubstanceGUID = guid;
                attribute.Varied.Substance = code;
            }
        // No continue here: the attribute is examined as well, so an entry wrong in both parts
        // gets both messages. An entry without a GUID may reach the list, but the faults then
        // prevent its return.
        if (attribute.SubstanceGUID.isEmpty())
            faults << QStringLiteral("%1: \"%2\" is no substance of run %3's scheme (%4).")
                          .arg(asked.Name(), asked.Substance)
                          .arg(aRequest.BaseRunID)
                          .arg(codes.isEmpty() ? QStringLiteral("the run has no substance")
                                               : codes.join(QStringLiteral(", ")));
        attribute.Varied.Attribute = KEMOOverridableAttribute(asked.Attribute);
        if (attribute.Varied.Attribute.isEmpty()) {
            faults << QStringLiteral("%1: \"%2\" is no number attribute of the substance library (%3).")
                          .arg(asked.Name(), asked.Attribute,
                               KEMOOverridableAttributes().join(QStringLiteral(", ")));
            // The range check needs a known attribute, so the bounds of this entry are left out.
            continue;
        }
        CheckBound(attribute.Varied, "lower", asked.Distribution.Lower(), faults);
        CheckBound(attribute.Varied, "upper", asked.Distribution.Upper(), faults);
        attributes.push_back(attribute);
    }
    // The caller gets either a complete list, in the order of the request, or an error with one
    // fault per line.
    if (!faults.isEmpty())
        throw EEnsembleDefinitionError(faults.join(QLatin1Char('\n')));
    return attributes;
}

TStoredEnsemble CreateEnsemble(TdmVados &aDM, TKEMOInterface &aKEMO, const TEnsembleRequest &aRequest)
{
    TStoredEnsemble ensemble;
    ensemble.Attributes = CheckedEnsembleAttributes(aDM, aKEMO, aRequest);
    // A copy, since the request is constant and its names are replaced by the resolved ones.
    TSamplingPlan plan = aRequest.Plan;
    plan.Attributes.clear();
    for (const TStoredAttribute &attribute : ensemble.Attributes)
        plan.Attributes.push_back(attribute.Varied);
    // Correlations name the attributes as typed; the plan now spells them as the library does.
    for (TRankCorrelation &correlation : plan.Correlations)
        for (const TStoredAttribute &attribute : ensemble.Attributes)
            for (QString *name : {&correlation.First, &correlation.Second})
                if (name->compare(attribute.Varied.Name(), Qt::CaseInsensitive) == 0)
                    *name = attribute.Varied.Name();
    // Sampling and the checks on its values come before the transaction, so a refused ensemble
    // writes no project or run.
    const TEnsembleSample sample = SampleEnsemble(plan);

    const TRunOverrideScope scope = TRunOverrideScope::OfRun(aDM, aKEMO, aRequest.BaseRunID);
    // One override set per member, at the member's index in the sample; the copies below use the
    // same index.
    std::vector<TRunOverrideSet> memberOverrides(sample.Members());
    QStringList faults;
    int refused = 0;
    for (std::size_t member = 0; member < sample.Members(); ++member) {
        // The sample is indexed by attribute first and member second, in the order in which the
        // plan's attributes were filled above.
        for (std::size_t k = 0; k < ensemble.Attributes.size(); ++k)
            memberOverrides[member].Add(TSubstanceOverride{ensemble.Attributes[k].SubstanceGUID,
                                                           ensemble.Attributes[k].Varied.Attribute,
                                                           sample.Values[k][member]});
        const QStringList problems = scope.Problems(memberOverrides[member]);
        // The count goes up only for a member with problems, and it goes on after the naming
        // stops: with 12 refused members, five are named and the summary adds "... and 7 more
        // members".
        if (!problems.isEmpty() && ++refused <= NamedRefusedMembers)
            faults
                << QStringLiteral("Member %1: %2").arg(member + 1).arg(problems.join(QStringLiteral("; ")));
    }
    if (refused > 0) {
        if (refused > NamedRefusedMembers)
            faults << QStringLiteral("... and %1 more members").arg(refused - NamedRefusedMembers);
        faults << QStringLiteral("%1 of %2 members have values outside an attribute's range; truncate the "
                                 "distribution to the range with lower= and upper=.")
                      .arg(refused)
                      .arg(sample.Members());
        throw EEnsembleDefinitionError(faults.join(QLatin1Char('\n')));
    }

    ensemble.BaseRunID = aRequest.BaseRunID;
    ensemble.MemberCount = int(sample.Members());
    ensemble.Seed = plan.Seed;
    ensemble.Method = plan.Method;
    ensemble.Correlations = plan.Correlations;
    // The generated name is cut to 255 characters, as the base run's name in it may be long; a
    // name given in the request is used as it is.
    ensemble.ProjectName = aRequest.Name.isEmpty() ? QStringLiteral("Ensemble of run %1 (%2)")
                                                         .arg(aRequest.BaseRunID)
                                                         .arg(BaseRunName(aDM, aRequest.BaseRunID))
                                                         .left(255)
                                                   : aRequest.Name;
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    // The project, all member runs and the ensemble record belong together: a failure halfway must
    // not leave a project with only some of its members.
    aDM.InOneTransaction(
        [&] {
            ensemble.ProjectID =
                ChooseWizardTargetProject(aDM, {true, -1, ensemble.ProjectName}, "CreateEnsemble");
            ensemble.EnsembleID = WizardNewID(aDM, QStringLiteral("ENSEMBLES"), QStringLiteral("ENSEMBLEID"));
            aDM.OpenOrRefresh(runs);
            // The run IDs are appended in sample order, so the first ID belongs to "Member 1",
            // which has index 0 in the sample.
            for (std::size_t member = 0; member < sample.Members(); ++member)
                ensemble.MemberRunIDs
                    << CopyRunWithOverrides(aDM, aRequest.BaseRunID,
                                            {ensemble.ProjectID, QStringLiteral("Member %1").arg(member + 1)},
                                            memberOverrides[member]);
            // Stored last, because only now does the ensemble hold its project, its own ID and the
            // IDs of all member runs.
            StoreEnsemble(aDM, ensemble);
        },
        {&runs, &aDM.Table(QStringLiteral("PROJECTS"))});
    aDM.OpenUnfiltered(runs);
    return ensemble;
}
