/*
 * Describes the editor of deposition schemes: a master table of codes and descriptions with the
 * dated depositions as its one detail table. The function fills in a description and does no work
 * on the data; the scenario editor evaluates the callback and the flags each time it updates
 * access. A scheme counts as one without depositions by its code alone.
 */
#include "ScenarioEditors.h"

#include "TableDataset.h"

TScenarioEditorDescription DepositionSchemesEditor()
{
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmDepositions"), QStringLiteral("Deposition Schemes"),
                     QStringLiteral("DEPOSITIONSCHEMES"), QStringLiteral(" Browse Deposition Schemes "),
                     {"DEPOSITIONSCHEMECODE", "DESCRIPTION"}, {"Code", "Description"},
                     QStringLiteral(" Edit Deposition Scheme "));
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("DEPOSITIONSCHEMECODE")),
        AsciiField(QStringLiteral("Description:"), QStringLiteral("DESCRIPTION")),
    };
    editor.Details = {
        DetailTable(QStringLiteral("DEPOSITIONS"), QStringLiteral(" Browse Depositions "),
                    {"MDATE", "FLMDEP"}, {"Date", "Deposition Flux"}, QStringLiteral(" Edit Deposition "),
                    {TextField(QStringLiteral("Date (dd/mm/yyyy):"), QStringLiteral("MDATE")),
                     TextField(QStringLiteral("Deposition flux (kg ha-1 d-1):"), QStringLiteral("FLMDEP"))})};
    // Said, as for irrigation schemes, instead of leaving the details' side blank.
    editor.NoDetailsNote = QStringLiteral("This deposition scheme can have \nno depositions");
    editor.DetailsAfterSaveNote =
        QStringLiteral("Depositions will only be shown after you have saved your changes");
    // The scheme "NO" is the one without depositions.
    editor.IsNoneRecord = [](const TTableDataset &aScheme) {
        // The comparison ignores case and takes the whole value, so "no" counts as well as "NO",
        // while "NO2" does not.
        return IsNoCode(aScheme, QStringLiteral("DEPOSITIONSCHEMECODE"));
    };
    // Takes the edit group off the screen on that record; its fields are made read-only anyway.
    editor.NoneHidesEdit = true;
    editor.HelpContext = 460;
    return editor;
}
