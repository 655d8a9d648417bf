/*
 * Turns the choice dialog's answer into a wizard, and afterwards picks the run to show before
 * storing the project.
 */
#include "WizardChoice.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "LastProject.h"

TWizardChoice WizardToStart(bool aChoiceAccepted, int aChoice)
{
    if (aChoice != wcNone && aChoice != wcGroundwater && aChoice != wcSoilExposure)
        RaiseInternalError(QStringLiteral("2B2FAC87-4DB0-4E96-8892-71CBF930921C"));
    return aChoiceAccepted ? TWizardChoice(aChoice) : wcNone;
}

void ShowRunAfterWizard(TdmVados &aDM, int aRunIDToShow)
{
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    aDM.OpenOrRefresh(runs);
    // An id that Locate cannot find falls back to the first run too.
    if (aRunIDToShow == NoRunToShow || !runs.Locate(QStringLiteral("RUNID"), aRunIDToShow))
        runs.First();

    RememberCurrentProject(aDM);
}
