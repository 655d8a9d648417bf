/*
 * Asks which run wizard to start, runs it and turns its end into the run to show. The groundwater
 * wizard gives NoRunToShow after OK, while the soil exposure callback supplies its own result. A
 * cancelled choice or groundwater wizard gives an empty result.
 */
#include "RunsWizardButton.h"

#include "DataModule.h"
#include "RunsWizardChoiceForm.h"
#include "RunsWizardGroundWaterForm.h"
#include "UserInteraction.h"
#include "WizardChoice.h"

std::optional<int> StartRunsWizard(QWidget *aParent, TdmVados &aDM, TKEMOInterface &aKEMO,
                                   const TSoilExposureWizardStart &aSoilExposure)
{
    TWizardChoice choice = wcNone;
    {
        // The block destroys the choice dialog before a wizard opens; the choice is read while the
        // dialog still exists.
        TfrmRunsWizardChoice dialog(aParent);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        choice = WizardToStart(accepted, dialog.WizardChoice());
    }
    const int projectID = aDM.Table(QStringLiteral("PROJECTS")).AsInteger(QStringLiteral("PROJECTID"));
    switch (choice) {
    case wcNone:
        return std::nullopt;
    case wcGroundwater: {
        TfrmRunsWizardGroundWater wizard(aDM, aKEMO, aParent);
        if (wizard.exec() == QDialog::Accepted)
            return NoRunToShow;
        return std::nullopt;
    }
    case wcSoilExposure:
        // An empty std::function must not be called, as that would throw, so the user gets a
        // message instead.
        if (aSoilExposure)
            return aSoilExposure(aParent, projectID);
        UserInteraction().Information(
            QStringLiteral("The soil exposure wizard is not available in this version."));
        return std::nullopt;
    }
    return std::nullopt;
}
