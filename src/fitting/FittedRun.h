#pragma once
// "Make a run with the fitted values": a copy of the base run, named "fitted_" and the base's name,
// carrying the fitted values as overrides on top of the base's own, in the base's project.

#include "FitOptimiser.h"

class TdmVados;

// Returns the new RunID.
int MakeFittedRun(TdmVados &aDM, const TTrialRuns &aTrials, const TFitResult &aResult);
