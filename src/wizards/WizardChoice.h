#pragma once
// The decisions of the main window's "Wizard" button that need no window:
// which wizard the choice dialog's answer starts, and what becomes current
// once a wizard has made its runs.
//
//   TWizardChoice wizard = WizardToStart(choiceAccepted, choiceDialog.WizardChoice());
//   ... show the wizard; on OK:
//   ShowRunAfterWizard(dm, runIDToShow); // NoRunToShow: the first run

class TdmVados;

// The values of the wizard choice; the main window compares with these.
enum TWizardChoice : int {
    wcNone = -1,
    wcGroundwater = 0,
    wcSoilExposure = 1,
};

// The wizard to start: none unless the choice dialog ended with OK; a choice
// other than 0, 1 or -1 is an internal error.
TWizardChoice WizardToStart(bool aChoiceAccepted, int aChoice);

// The groundwater wizard names no run: the first run of the project is shown.
inline constexpr int NoRunToShow = -99;

// Makes the run aRunIDToShow current (the first run for NoRunToShow) in the
// current project and stores that project in ProjectLast.
void ShowRunAfterWizard(TdmVados &aDM, int aRunIDToShow);
