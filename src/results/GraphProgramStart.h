#pragma once
// Handing a job or set file to the graph program: its colour settings in the run folder
// (EnsureXYColorSet), the program started in the run folder with an argument vector (never through a
// shell), either detached for the user or waited for to render a picture. aXYVadosDir is the graph
// program's folder, XYVadosDir() in the programs.

#include "SummaryGraphs.h"

// "xyvados" in aXYVadosDir.
QString GraphProgramPath(const QString &aXYVadosDir);

// Starts the graph program detached; false when it cannot be started. Whether it then succeeds is not
// checked.
bool StartGraphProgram(const QString &aXYVadosDir, const QStringList &aArguments, const QString &aRunDir);

// What the "Graph..." button of the predefined graphs does: writes the job file, makes sure the run
// folder has the colour settings and starts the graph program on the job. Returns the job file's path.
QString ShowSummaryGraph(TSummaryGraphJobs &aJobs, TSummaryGraph aGraph, const QString &aSubstanceCode,
                         const QString &aXYVadosDir);

// The graph program started in aRunDir with aArguments and "--png aPngPath", rendering without a window,
// waited for up to aTimeoutMs (the colour settings made sure of first). Returns an empty text on
// success, else what went wrong with the program's own messages.
QString RenderGraphFile(const QString &aXYVadosDir, const QStringList &aArguments, const QString &aRunDir,
                        const QString &aPngPath, int aTimeoutMs = 120000);

// The same job rendered to a PNG file without a window (the graph program's "--png"), waited for up to
// aTimeoutMs. Returns an empty text on success, else what went wrong with the program's own messages.
QString RenderSummaryGraph(TSummaryGraphJobs &aJobs, TSummaryGraph aGraph, const QString &aSubstanceCode,
                           const QString &aXYVadosDir, const QString &aPngPath, int aTimeoutMs = 120000);
