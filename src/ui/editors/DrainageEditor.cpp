/*
 * Describes the editor of drainage levels: a single table with no details or commands, its grid
 * and its edit fields covering the same columns.
 */
#include "ScenarioEditors.h"

TScenarioEditorDescription DrainageEditor()
{
    // Field names and captions pair up by position: RSTINF, the third, gets "Infil. Res.".
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmDrainage"), QStringLiteral("Drainage"), QStringLiteral("DRAINAGES"),
                     QStringLiteral(" Browse Drainage Levels "),
                     {"DRAINAGELEVEL", "RSTDRA", "RSTINF", "DISTDRA", "ZDRA", "OPTDRAINAGETYPECODE"},
                     {"Level", "Drain Res.", "Infil. Res.", "Distance", "Bottom", "Type Code"},
                     QStringLiteral(" Edit Drainage Level "));
    editor.Fields = {
        TextField(QStringLiteral("Level (-):"), QStringLiteral("DRAINAGELEVEL")),
        TextField(QStringLiteral("Drainage resistance (d):"), QStringLiteral("RSTDRA")),
        TextField(QStringLiteral("Infiltration resistance (d):"), QStringLiteral("RSTINF")),
        TextField(QStringLiteral("Distance between drains (m):"), QStringLiteral("DISTDRA")),
        TextField(QStringLiteral("Bottom of drain system (m):"), QStringLiteral("ZDRA")),
        LookupField(QStringLiteral("Drainage type:"), QStringLiteral("OPTDRAINAGETYPECODE"),
                    QStringLiteral("OPTDRAINAGETYPES"), QStringLiteral("NAME")),
    };
    // The levels are those of the location current in the location editor.
    editor.EditOnlyWithRows = true;
    // Shown when the editor opens on an empty table; at that moment the edit group is hidden as
    // well, until an insert puts the table into editing.
    editor.EmptyInformation =
        QStringLiteral("No drainages yet for location. Create drainages with + button.");
    editor.HelpContext = 370;
    return editor;
}
