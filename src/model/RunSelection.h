#pragma once
// Marking runs for execution, as the run browser's double click and its
// select-all and deselect-all commands do. A selected run's
// SELECTEDFOREXECUTION is "Yes", a deselected one's " "; DISABLERESULTS "No"
// makes the post keep the run's results.

class TdmVados;

// Posts a pending edit of the Runs table (the data module asks first);
// otherwise sets the confirmation guard.
void PostRunsIfEditing(TdmVados &aDM);

// The current run: "Yes" when it was not selected, " " when it was.
void ToggleRunSelection(TdmVados &aDM);
// The current run selected (aSelected) or deselected.
void SetRunSelection(TdmVados &aDM, bool aSelected);
// Every run of the current project; the first run is current afterwards.
void SetAllRunsSelection(TdmVados &aDM, bool aSelected);
