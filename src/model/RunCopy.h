#pragma once
// Copying the current run of the Runs table: a new run with a new RunID
// holding every scenario setting and the selection flag of the source,
// named "copy_" followed by the source name, without results and never
// restricted; the rows of its detail tables (equilibrium and
// non-equilibrium contents, print depths, print variables) copied under the
// new id with the copy-progress counters. The new run is current afterwards.
//
//   const int newID = CopyCurrentRun(dm);

class TdmVados;

// Posts a pending run edit first (the data module may ask; a cancelled
// question aborts silently). Returns the new RunID.
int CopyCurrentRun(TdmVados &aDM);
