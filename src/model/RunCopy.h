#pragma once
// Copying the current run of the Runs table: a new run with a new RunID
// holding every scenario setting and the selection flag of the source,
// named "copy_" followed by the source name, without results and never
// restricted; the rows of its detail tables (equilibrium and
// non-equilibrium contents, print depths, print variables) copied under the
// new id with the copy-progress counters, and its overrides. The new run is
// current afterwards.
//
//   const int newID = CopyCurrentRun(dm);
//   const int member = CopyRunWithOverrides(dm, 17, {projectID, "Member 3"}, overrides);

#include "RunOverrides.h"

#include <QString>

class TdmVados;

// Where a copy goes and what it is called.
struct TRunCopyTarget {
    int ProjectID = -1; // -1: the source's project; otherwise the project the runs dataset shows
    QString Name;       // empty: "copy_" followed by the source's name
};

// Posts a pending run edit first (the data module may ask; a cancelled
// question aborts silently). Returns the new RunID.
int CopyCurrentRun(TdmVados &aDM);

// Copies run aSourceRunID, of any project, into the runs dataset; -1 when there is no such run.
int CopyRun(TdmVados &aDM, int aSourceRunID, const TRunCopyTarget &aTarget = {});

// A variation of run aBaseRunID: its copy with aOverrides on top of the base's own, made in one
// transaction (joining the caller's, so many variations can be one). Raises when there is no such run.
int CopyRunWithOverrides(TdmVados &aDM, int aBaseRunID, const TRunCopyTarget &aTarget,
                         const TRunOverrideSet &aOverrides);
