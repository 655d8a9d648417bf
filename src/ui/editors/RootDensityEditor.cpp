/*
 * Describes the editor of root density as pairs of relative depth and relative density: one table
 * without details, commands or an access rule of its own, so the common rules apply.
 */
#include "ScenarioEditors.h"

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
    editor.HelpContext = 386;
    return editor;
}
