/*
 * Fills in one editor description and returns it by value: a table of schemes keyed by
 * TILLAGESCHEMECODE with two detail tables, one for tillages on calendar dates and one for
 * tillages counted in days from a crop event. The master part comes first, then the two details
 * are completed as locals and put into the description. The copy rule and the test for the scheme
 * without tillages are handed over as values, to be applied by whoever uses the description.
 */
#include "ScenarioEditors.h"

#include "ScenarioCopyRules.h"
#include "TableDataset.h"

TScenarioEditorDescription TillageSchemesEditor()
{
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmTillageSchemes"), QStringLiteral("Tillage Schemes"),
                     QStringLiteral("TILLAGESCHEMES"), QStringLiteral(" Browse Tillage Schemes "),
                     {"TILLAGESCHEMECODE", "DESCRIPTION"}, {"Code", "Description"},
                     QStringLiteral(" Edit Tillage Scheme "));
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("TILLAGESCHEMECODE")),
        AsciiField(QStringLiteral("Description:"), QStringLiteral("DESCRIPTION")),
    };
    // Column names and captions are parallel lists: MDATE goes with "Date" and DEPTH with "Depth
    // (m)". Change both lists together.
    TEditorDetail absolute =
        DetailTable(QStringLiteral("TILLAGESABSOLUTE"), QStringLiteral(" Browse Tillages Absolute "),
                    {"MDATE", "DEPTH"}, {"Date", "Depth (m)"}, QStringLiteral(" Edit Absolute Tillages "),
                    {TextField(QStringLiteral("Date (dd/mm/yyyy):"), QStringLiteral("MDATE")),
                     TextField(QStringLiteral("Depth (m):"), QStringLiteral("DEPTH"))});
    absolute.CopyDayColumn = QStringLiteral("MDATE");
    absolute.Page = QStringLiteral("Edit Absolute Tillages");
    TEditorDetail relative =
        DetailTable(QStringLiteral("TILLAGESRELATIVE"), QStringLiteral(" Browse Tillages Relative "),
                    {"CROPEVENTCODE", "DATERELATIVE", "DEPTH"}, {"Crop event", "Relative date", "Depth (m)"},
                    QStringLiteral(" Edit Relative Tillages "),
                    {LookupField(QStringLiteral("Crop event:"), QStringLiteral("CROPEVENTCODE"),
                                 QStringLiteral("CROPEVENTS"), QStringLiteral("NAME")),
                     TextField(QStringLiteral("Relative date (days):"), QStringLiteral("DATERELATIVE")),
                     TextField(QStringLiteral("Depth (m):"), QStringLiteral("DEPTH"))});
    // The day is a number of days here, not a date as in MDATE, so each detail names its own
    // column.
    relative.CopyDayColumn = QStringLiteral("DATERELATIVE");
    relative.Page = QStringLiteral("Edit Relative Tillages");
    // The list takes copies, so a setting made on either local after this line would be lost.
    editor.Details = {absolute, relative};
    // On scrolling to a scheme the absolute page shows, unless only relative tillages exist.
    editor.PageFollowsRows = true;
    // Said, as for irrigation schemes, instead of leaving the details' side blank.
    editor.NoDetailsNote = QStringLiteral("This tillage scheme can have \nno tillages");
    editor.DetailsAfterSaveNote =
        QStringLiteral("Tillages will only be shown after you have saved your changes");
    editor.Copy = TillageSchemeCopyRule();
    // The scheme "NO" is the one without tillages.
    editor.IsNoneRecord = [](const TTableDataset &aScheme) {
        // The lambda captures nothing and looks only at the dataset passed in, so it stays valid
        // after this function has returned.
        return IsNoCode(aScheme, QStringLiteral("TILLAGESCHEMECODE"));
    };
    editor.HelpContext = 430;
    return editor;
}
