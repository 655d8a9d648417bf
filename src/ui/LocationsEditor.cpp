/*
 * Describes the locations editor and the two ways on from it: the soil profile of the location,
 * opened from its lookup field, and the drainage levels, opened by a command button. Both open
 * another scenario editor on the same data module with the given parent. The description also
 * carries a copy rule, which is what gives the editor its Copy button.
 */
#include "ScenarioEditors.h"

#include "DataModule.h"
#include "ScenarioEditor.h"
#include "SoilAndDrainageEditorRules.h"

namespace
{

// The soil-profile editor on the location's own profile (the location is posted by then).
void ShowSoilProfile(TdmVados &aDM, QWidget *aParent)
{
    // Read before the other editor opens, from the current row of LOCATIONS.
    const QVariant profile = aDM.Table(QStringLiteral("LOCATIONS")).Value(QStringLiteral("SOILPROFILECODE"));
    // A location without a profile, null or empty, skips the search, and the profiles editor opens
    // without being moved to a particular row.
    if (!profile.toString().isEmpty())
        LocateEntry(aDM, QStringLiteral("SOILPROFILES"), QStringLiteral("SOILPROFILECODE"), profile);
    OpenScenarioEditor(aDM, SoilProfilesEditor(), aParent);
}

TEditorCommand DrainageLevelsCommand()
{
    // The dataset handed to the command is not needed: the drainage editor is opened on the data
    // module itself.
    TEditorCommand command =
        Command(QStringLiteral("Drainage levels ..."), QStringLiteral("btnDrainageLevels"),
                [](TdmVados &aDM, TTableDataset &, QWidget *aParent) {
                    OpenScenarioEditor(aDM, DrainageEditor(), aParent);
                });
    // Also while the location is edited: the command posts it first.
    command.Enabled = [](const TTableDataset &aLocation) {
        // The answer depends on OPTDRA, the column that the "Calculate lateral drainage" check box
        // of this editor writes.
        return DrainageLevelsEnabled(aLocation.Value(QStringLiteral("OPTDRA")));
    };
    return command;
}

} // namespace

TScenarioEditorDescription LocationsEditor()
{
    // The two lists pair up by position, "LOCATIONCODE" with "Code" and so on, so a column added
    // to one needs its caption at the same place in the other.
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmLocations"), QStringLiteral("Locations"), QStringLiteral("LOCATIONS"),
        QStringLiteral(" Browse Locations "), {"LOCATIONCODE", "NAME", "COUNTRY", "MODIFICATIONDATE"},
        {"Code", "Name", "Country", "Last modified"}, QStringLiteral(" Edit Location "));
    // The order here is the order on the form, and the first field takes the input focus. A lookup
    // field stores the code and shows the named column of the other table; only the soil profile
    // also passes a function to open its record.
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("LOCATIONCODE")),
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        AsciiField(QStringLiteral("Country:"), QStringLiteral("COUNTRY")),
        TextField(QStringLiteral("Longitude:"), QStringLiteral("LONGITUDE")),
        TextField(QStringLiteral("Latitude:"), QStringLiteral("LATITUDE")),
        TextField(QStringLiteral("Altitude (m):"), QStringLiteral("ALTITUDE")),
        LookupField(QStringLiteral("Soil profile:"), QStringLiteral("SOILPROFILECODE"),
                    QStringLiteral("SOILPROFILES"), QStringLiteral("NAME"), ShowSoilProfile),
        LookupField(QStringLiteral("Weather station:"), QStringLiteral("METEOSTATIONCODE"),
                    QStringLiteral("METEOSTATIONS"), QStringLiteral("NAME")),
        LookupField(QStringLiteral("Lower boundary:"), QStringLiteral("LBONAMECODE"),
                    QStringLiteral("LBONAMES"), QStringLiteral("DESCRIPTION")),
        TextField(QStringLiteral("Max ponding depth (m):"), QStringLiteral("ZPNDMAX")),
        TextField(QStringLiteral("Initial soil temperature\nat bottom of profile (C):"),
                  QStringLiteral("TEMLBOSTA")),
        TextField(QStringLiteral("Air boundary layer\nThickness (m):"), QStringLiteral("THIAIRBOULAY")),
        CheckField(QStringLiteral("Calculate lateral drainage"), QStringLiteral("OPTDRA")),
    };
    // The copy is the user's own: not one of the wizard's choices and of no standard type.
    editor.Copy = TMasterCopyRule{
        editor.MasterTable,
        QStringLiteral("LOCATIONCODE"),
        QStringLiteral("NAME"),
        QStringLiteral("copy_"),
        {{QStringLiteral("WIZARDSELECTED"), 0}, {QStringLiteral("LOCATIONTYPE"), QVariant()}},
        {"DRAINAGES", "LOCATIONLBOGROUNDWATERS", "LOCATIONLBOGROUNDWATERTS", "LOCATIONLBOFLUXSINES",
         "LOCATIONLBOQHS", "LOCATIONLBODIRICHLETS", "LOCATIONLBODIRICHLETTS", "LOCATIONLBOHEADS"}};
    editor.Commands = {DrainageLevelsCommand()};
    editor.HelpContext = 310;
    return editor;
}
