/*
 * Turns the estimates of a fit into one override per fitted attribute and copies the base run with
 * them under a new name.
 */
#include "FittedRun.h"

#include "RunCopy.h"
#include "RunValues.h"

int MakeFittedRun(TdmVados &aDM, const TTrialRuns &aTrials, const TFitResult &aResult)
{
    TRunOverrideSet fitted;
    // Estimates are matched by position, so they must follow the order of Parameters().
    for (int i = 0; i < aTrials.Parameters().size(); ++i)
        fitted.Add(TSubstanceOverride{aTrials.Parameters()[i].SubstanceGUID,
                                      aTrials.Parameters()[i].Attribute, aResult.Estimates[size_t(i)]});
    const QString name =
        QStringLiteral("fitted_") + TRunValues(aDM, aTrials.BaseRunID()).Text(QStringLiteral("NAME"));
    return CopyRunWithOverrides(aDM, aTrials.BaseRunID(), {-1, name}, fitted);
}
