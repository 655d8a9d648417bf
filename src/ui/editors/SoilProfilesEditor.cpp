/*
 * Builds the description of the soil profile window: profiles as master, with their horizons and
 * the depth-effect factors as details. Nothing is shown or posted while the description is built;
 * the work sits in callbacks that TfrmScenarioEditor runs later. The factors appear here only as a
 * grid, and a command opens a second editor for the current horizon. The access callback hides the
 * parts of the factor panel that are not needed and decides when that command may run.
 */
#include "ScenarioEditors.h"

#include "DataModule.h"
#include "EditorAccess.h"
#include "KEMOInterface.h"
#include "ScenarioCopyRules.h"
#include "ScenarioEditor.h"
#include "SoilAndDrainageEditorRules.h"
#include "SoilBuildingBlocks.h"
#include "Tortuosity.h"

#include <QWidget>

namespace
{

// Used both as a table name and as the tail of control names, such as "grd" + Horizons in
// AdjustAccess, so the two uses must stay in step.
const QString Horizons = QStringLiteral("SOILPROFILESXSOILBUILDINGBLOCKS");
const QString DepthEffect = QStringLiteral("DEPTHDEPENDENTSUBSTPROPERTIES");

// The grid shows five of the eight fields; the organic matter factor and the two default factors
// appear only in the edit group. Grid columns and captions pair up by position, so both lists must
// change together.
TEditorDetail HorizonsDetail()
{
    return DetailTable(
        Horizons, QStringLiteral(" Browse Soil Horizons "),
        {"HORIZONSEQNO", "SOILBUILDINGBLOCKCODE", "THICKNESS", "COMPARTMENTCNT", "LENDISLIQ"},
        {"Horizon no.", "Building block", "Thickness (m)", "Compartments", "Disp. length (m)"},
        QStringLiteral(" Edit Soil Horizon "),
        {TextField(QStringLiteral("Horizon no. (1 = top):"), QStringLiteral("HORIZONSEQNO")),
         LookupField(QStringLiteral("Soil building block:"), QStringLiteral("SOILBUILDINGBLOCKCODE"),
                     QStringLiteral("SOILBUILDINGBLOCKS"), QStringLiteral("SOILBUILDINGBLOCKCODE"),
                     OpenerOnEntry(Horizons, QStringLiteral("SOILBUILDINGBLOCKS"),
                                   QStringLiteral("SOILBUILDINGBLOCKCODE"), ShowSoilBuildingBlocks,
                                   {QStringLiteral("SOILPROFILES"), DepthEffect})),
         TextField(QStringLiteral("Thickness (m):"), QStringLiteral("THICKNESS")),
         TextField(QStringLiteral("Number of compartments:"), QStringLiteral("COMPARTMENTCNT")),
         TextField(QStringLiteral("Dispersion length (m):"), QStringLiteral("LENDISLIQ")),
         TextField(QStringLiteral("Scale factor organic matter (-):"), QStringLiteral("SCAFACOM")),
         TextField(QStringLiteral("Default FacZTra (-):"), QStringLiteral("FACZTRA")),
         TextField(QStringLiteral("Default FacZSor (-):"), QStringLiteral("FACZSOR"))});
}

// The substance-specific factors of the current horizon, shown here and edited in their own window.
TEditorDetail DepthEffectDetail()
{
    // Without an edit title and fields this detail offers nothing to edit, and AdjustAccess hides
    // its empty edit group.
    TEditorDetail detail =
        DetailTable(DepthEffect, QStringLiteral(" Non default factors for Depth Effect "),
                    {"SUBSTANCECODE", "FACZTRA", "FACZSOR"}, {"Code", "FacZTra", "FacZSor"}, QString(), {});
    // No Enabled rule is given, as one could only narrow the common rule, which needs rows in the
    // command's own dataset. A horizon without factors has none, yet must be able to get its
    // first, so AdjustAccess sets this button itself.
    detail.Commands = {Command(
        QStringLiteral("Edit..."), QStringLiteral("btnEditDepthEffect"),
        [](TdmVados &aDM, TTableDataset &, QWidget *aParent) {
            // A horizon being inserted is saved first: its factors need it.
            TTableDataset &horizons = aDM.Table(Horizons);
            // Must come before the two key values are read below, so that the window opens on the
            // horizon as saved.
            aDM.PostUnprotected(horizons);
            // The singleton is requested only once it exists; otherwise null is passed, which the
            // substance editor accepts.
            TKEMOInterface *kemo = TKEMOInterface::Created() ? &TKEMOInterface::GetSingleton() : nullptr;
            // Profile code and horizon number together identify the horizon, since numbering
            // starts at 1 in each profile.
            OpenScenarioEditor(aDM,
                               DepthDependentSubstPropertiesEditor(
                                   kemo, horizons.AsString(QStringLiteral("SOILPROFILECODE")),
                                   horizons.Value(QStringLiteral("HORIZONSEQNO"))),
                               aParent);
        })};
    return detail;
}

} // namespace

TScenarioEditorDescription SoilProfilesEditor()
{
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmSoilProfiles"), QStringLiteral("Soil Profiles"), QStringLiteral("SOILPROFILES"),
        QStringLiteral(" Browse Soil Profiles "), {"SOILPROFILECODE", "NAME", "LOCKED"},
        {"Code", "Name", "Locked"}, QStringLiteral(" Edit Soil Profile "));
    // The code stays first: no InsertFocusColumn is set, so the first field takes the input cursor
    // on insert.
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("SOILPROFILECODE")),
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        TextField(QStringLiteral("Crop factor for bare soil (-):"), QStringLiteral("FACEVPSOL")),
        TextField(QStringLiteral("Soil evaporation reduction parameter (cm1/2):"),
                  QStringLiteral("COFREDEVP")),
        // The three diffusion tables follow the profile: nothing to locate.
        LookupField(QStringLiteral("Relative diffusion coefficient:"), QStringLiteral("TORTNAMECODE"),
                    QStringLiteral("TORTNAMES"), QStringLiteral("DESCRIPTION"),
                    OpenerOnEntry(QStringLiteral("SOILPROFILES"), QString(), QStringLiteral("TORTNAMECODE"),
                                  ShowTortuosity, {Horizons, DepthEffect})),
        LookupField(QStringLiteral("Bulk density:"), QStringLiteral("OPTRHO"), QStringLiteral("OPTRHOS"),
                    QStringLiteral("DESCRIPTION")),
    };
    editor.Details = {HorizonsDetail(), DepthEffectDetail()};
    editor.DetailsAfterSaveNote = QStringLiteral("Soil horizons and Non default factors for Depth Effect "
                                                 "will only be shown after you have saved your changes");
    editor.Copy = SoilProfileCopyRule();
    // Runs after the common access rules, so what is set here wins. It runs again on every scroll
    // and field change, so each step must bear repeating. The control names must exist in the
    // built window, because the results are used directly.
    editor.AdjustAccess = [](TEditorAccess &aAccess) {
        // The factors are browsed here; their navigator and fields are those of their own window.
        aAccess.Control(QStringLiteral("nav") + DepthEffect)->setVisible(false);
        aAccess.Control(QStringLiteral("grpEdit") + DepthEffect)->setVisible(false);
        // A profile has a handful of horizons: room for several above the long edit group.
        aAccess.Control(QStringLiteral("grd") + Horizons)->setMinimumHeight(150);
        const TTableDataset &horizons = aAccess.Dataset(Horizons);
        // With no horizons and none being edited the second argument is false. While the first
        // horizon is being typed in, IsEditing makes it true even if the table still counts as
        // empty; the command then posts that row before opening.
        aAccess.Control(QStringLiteral("btnEditDepthEffect"))
            ->setEnabled(
                DepthEffectEditEnabled(aAccess.Editing(), !horizons.IsEmpty() || horizons.IsEditing()));
    };
    editor.HelpContext = 320;
    return editor;
}
