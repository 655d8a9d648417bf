// The main window's user-defined graphs and graph templates.

#include "MainWindow.h"

#include "DataModule.h"
#include "DetailedOutputGraphsForm.h"
#include "ExecutablePaths.h"
#include "GraphTemplatesForm.h"
#include "KEMOInterface.h"
#include "RunSelection.h"

// Opens the graph dialogs modally. The user-defined graphs work on the current run, so a pending
// run edit is posted first; the templates need only the data module.
void TfrmMain::ShowUserDefinedGraphs()
{
    PostRunsIfEditing(*FDM);
    TfrmDetailedOutputGraphs2(*FDM, TKEMOInterface::GetSingleton(), CurrentRunID(), XYVadosDir(), ViewerExePath(),
                              this)
        .exec();
}

void TfrmMain::ShowGraphTemplates()
{
    TfrmGraphTemplates(*FDM, this).exec();
}
