#pragma once
// The main window's "Wizard" button between its own steps: the wizard choice,
// then the chosen wizard, modal. The main window posts a pending run edit and
// detaches its grid before, and re-attaches it after; when this returns a
// run id it refreshes itself and calls ShowRunAfterWizard(aDM, id) (WizardChoice.h).

#include <QWidget>

#include <functional>
#include <optional>

class TdmVados;
class TKEMOInterface;

// Starts the soil exposure wizard on the project aProjectID; returns the id
// of the run it made when it ended with OK.
using TSoilExposureWizardStart = std::function<std::optional<int>(QWidget *aParent, int aProjectID)>;

// The run to show (NoRunToShow: the first) when a wizard ended with OK, nothing otherwise.
// Without aSoilExposure the soil exposure choice says that wizard is not available.
std::optional<int> StartRunsWizard(QWidget *aParent, TdmVados &aDM, TKEMOInterface &aKEMO,
                                   const TSoilExposureWizardStart &aSoilExposure = {});
