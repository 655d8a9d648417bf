/*
 * Describes the editor for crops: one master table without details, holding the crop's code and
 * name, its radiation, water uptake and resistance parameters and its temperature sums. It has a
 * copy command and a button to the root density editor. The crop calendar opens this same
 * description from its "..." button, after moving the crops table to the entry's crop, so a change
 * here shows up in both places.
 */
#include "ScenarioEditors.h"

#include "ScenarioCopyRules.h"
#include "ScenarioEditor.h"

TScenarioEditorDescription CropsEditor()
{
    // LOCKED is listed in the grid but has no edit field, so the user can see which crops are
    // locked without being able to change that here.
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmCrops"), QStringLiteral("Crops"), QStringLiteral("CROPS"),
                     QStringLiteral(" Browse Crops "), {"CROPCODE", "NAME", "LOCKED"},
                     {"Crop Code", "Name", "Locked"}, QStringLiteral(" Edit Crop "));
    // Shared by the three temperature sum fields, which belong together by this title; the fields
    // before them are given no group.
    const QString temperatureSum = QStringLiteral(" Temperature sum ");
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("CROPCODE")),
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        TextField(QStringLiteral("Extinction coefficient for diffuse radiation (-):"),
                  QStringLiteral("COFEXTRAD")),
        TextField(QStringLiteral("Extinction coefficient for direct radiation (-):"),
                  QStringLiteral("COFEXTDIR")),
        TextField(QStringLiteral("Constant for water interception (cm):"), QStringLiteral("COFINTCRP")),
        TextField(QStringLiteral("Anaerobiosis point, HLim1 (cm):"), QStringLiteral("HLIM1")),
        TextField(QStringLiteral("Wet reduction point, HLim2 (cm):"), QStringLiteral("HLIM2")),
        TextField(QStringLiteral("Higher dry reduction point, HLim3U (cm):"), QStringLiteral("HLIM3U")),
        TextField(QStringLiteral("Lower dry reduction point, HLim3L (cm):"), QStringLiteral("HLIM3L")),
        TextField(QStringLiteral("Wilting point, HLim4 (cm):"), QStringLiteral("HLIM4")),
        TextField(QStringLiteral("Minimum canopy resistance (s m-1):"), QStringLiteral("RSTEVPCRP")),
        TextField(QStringLiteral("Depth of virtual tensiometer (m):"), QStringLiteral("ZTENSIOMETER")),
        TextField(QStringLiteral("Fraction of soil covered by stems (-):"), QStringLiteral("FRACOVSTM")),
        InGroup(temperatureSum, TextField(QStringLiteral("Start value (C):"), QStringLiteral("TEMSUMSTA"))),
        InGroup(temperatureSum,
                TextField(QStringLiteral("Emergence to anthesis (C):"), QStringLiteral("TEMSUMEMGANT"))),
        InGroup(temperatureSum,
                TextField(QStringLiteral("Anthesis to maturity (C):"), QStringLiteral("TEMSUMANTMAT"))),
    };
    // Setting a rule is what gives the editor its "Copy" button; left empty, there would be none.
    editor.Copy = CropCopyRule();
    // Neither the crop nor its code is handed over: the root density editor gets just the data
    // module, so it works from the rows that are current in there.
    editor.Commands = {Command(QStringLiteral("Root density..."), QStringLiteral("btnRootDensity"),
                               [](TdmVados &aDM, TTableDataset &, QWidget *aParent) {
                                   OpenScenarioEditor(aDM, RootDensityEditor(), aParent);
                               })};
    editor.HelpContext = 384;
    return editor;
}
