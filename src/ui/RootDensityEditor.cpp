/*
 * Describes the root density editor: two columns to browse and edit, with access that depends on
 * the lock of the master row.
 */
#include "ScenarioEditors.h"

#include "LockedMasterRows.h"

TScenarioEditorDescription RootDensityEditor()
{
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmRootDensity"), QStringLiteral("Root Density"), QStringLiteral("CROPROOTDENSITIES"),
        QStringLiteral(" Browse Root Density "), {"RELATIVEDEPTH", "ROOTDENSITY"},
        {"Relative Depth (-)", "Relative Density (-)"}, QStringLiteral(" Edit Root Density "));
    editor.Fields = {
        TextField(QStringLiteral("Relative depth (-):"), QStringLiteral("RELATIVEDEPTH")),
        TextField(QStringLiteral("Relative density (-):"), QStringLiteral("ROOTDENSITY")),
    };
    // These must match the object names the editor gives its controls: "dbedt" plus the column,
    // and "btnComments".
    editor.AdjustAccess =
        ReadOnlyUnderLockedMaster({"dbedtRELATIVEDEPTH", "dbedtROOTDENSITY", "btnComments"});
    editor.HelpContext = 386;
    return editor;
}
