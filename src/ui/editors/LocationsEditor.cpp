/*
 * Describes the editor of locations and links it to the windows for what a location refers to:
 * soil profile, weather station, lower boundary and drainage levels. Such a window opens from a
 * "..." button or a command, and in both cases the scenario editor posts the location first. For
 * the soil profile and the weather station the opener then positions the target table on the code
 * stored in the location before showing the window.
 */
#include "ScenarioEditors.h"

#include "Boundaries.h"
#include "DataModule.h"
#include "MeteoStations.h"
#include "ScenarioCopyRules.h"
#include "ScenarioEditor.h"
#include "SoilAndDrainageEditorRules.h"

namespace
{

const QString Locations = QStringLiteral("LOCATIONS");

// The "..." windows open on the location's own entry (the location is posted by then).
TEditorOpener ShowOwn(const QString &aTable, const QString &aKeyColumn, TEditorOpener aShow)
{
    // The key column must carry the same name in LOCATIONS and in the target table, since one name
    // serves for both reading and locating. A location with an empty code opens the window without
    // moving the target.
    return OpenerOnEntry(Locations, aTable, aKeyColumn, std::move(aShow));
}

void ShowSoilProfiles(TdmVados &aDM, QWidget *aParent)
{
    OpenScenarioEditor(aDM, SoilProfilesEditor(), aParent);
}

TEditorCommand DrainageLevelsCommand()
{
    TEditorCommand command =
        Command(QStringLiteral("Drainage levels ..."), QStringLiteral("btnDrainageLevels"),
                [](TdmVados &aDM, TTableDataset &, QWidget *aParent) {
                    // The description is built at the click, and the window is modal, so control
                    // returns here after it closes.
                    OpenScenarioEditor(aDM, DrainageEditor(), aParent);
                });
    // Also while the location is edited: the command posts it first.
    command.Enabled = [](const TTableDataset &aLocation) {
        // Replaces the default rule, which would disable the button during editing; the value is
        // that of the "Calculate lateral drainage" check box.
        return DrainageLevelsEnabled(aLocation.Value(QStringLiteral("OPTDRA")));
    };
    return command;
}

} // namespace

TScenarioEditorDescription LocationsEditor()
{
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmLocations"), QStringLiteral("Locations"), QStringLiteral("LOCATIONS"),
        QStringLiteral(" Browse Locations "), {"LOCATIONCODE", "NAME", "COUNTRY", "MODIFICATIONDATE"},
        {"Code", "Name", "Country", "Last modified"}, QStringLiteral(" Edit Location "));
    // A lookup given an opener gets a "..." button beside its box.
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("LOCATIONCODE")),
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        AsciiField(QStringLiteral("Country:"), QStringLiteral("COUNTRY")),
        TextField(QStringLiteral("Longitude:"), QStringLiteral("LONGITUDE")),
        TextField(QStringLiteral("Latitude:"), QStringLiteral("LATITUDE")),
        TextField(QStringLiteral("Altitude (m):"), QStringLiteral("ALTITUDE")),
        LookupField(
            QStringLiteral("Soil profile:"), QStringLiteral("SOILPROFILECODE"),
            QStringLiteral("SOILPROFILES"), QStringLiteral("NAME"),
            ShowOwn(QStringLiteral("SOILPROFILES"), QStringLiteral("SOILPROFILECODE"), ShowSoilProfiles)),
        LookupField(
            QStringLiteral("Weather station:"), QStringLiteral("METEOSTATIONCODE"),
            QStringLiteral("METEOSTATIONS"), QStringLiteral("NAME"),
            ShowOwn(QStringLiteral("METEOSTATIONS"), QStringLiteral("METEOSTATIONCODE"), ShowMeteoStations)),
        LookupField(QStringLiteral("Lower boundary:"), QStringLiteral("LBONAMECODE"),
                    QStringLiteral("LBONAMES"), QStringLiteral("DESCRIPTION"),
                    // The boundary tables follow the location: nothing to locate.
                    ShowOwn(QString(), QStringLiteral("LBONAMECODE"), ShowBoundaries)),
        TextField(QStringLiteral("Max ponding depth (m):"), QStringLiteral("ZPNDMAX")),
        TextField(QStringLiteral("Initial soil temperature\nat bottom of profile (C):"),
                  QStringLiteral("TEMLBOSTA")),
        TextField(QStringLiteral("Air boundary layer\nThickness (m):"), QStringLiteral("THIAIRBOULAY")),
        CheckField(QStringLiteral("Calculate lateral drainage"), QStringLiteral("OPTDRA")),
    };
    editor.Copy = LocationCopyRule();
    editor.Commands = {DrainageLevelsCommand()};
    editor.HelpContext = 310;
    return editor;
}
