/*
 * Describes an editor for one table as data and hands it to OpenScenarioEditor() to run.
 * SoilBuildingBlocksEditor() starts from MasterEditor() with the grid's columns and captions, then
 * sets the fields, the copy rule, the chart panel and a hook that adjusts single controls. The
 * hook takes its column list from the fields, so it must be set after them.
 */
#include "SoilBuildingBlocks.h"

#include "EditorAccess.h"
#include "RetentionCurveChart.h"
#include "ScenarioCopyRules.h"
#include "ScenarioEditor.h"

#include <QLabel>
#include <QPushButton>

namespace
{

// Collects the columns in field order; the hook below uses them as keys to find the labels.
QStringList FieldColumns(const TScenarioEditorDescription &aEditor)
{
    QStringList columns;
    for (const TEditorField &field : aEditor.Fields)
        columns.append(field.Column);
    return columns;
}

} // namespace

TScenarioEditorDescription SoilBuildingBlocksEditor()
{
    // The two lists pair by position: FRASAND, second in the first, is headed "Sand", second in
    // the other. A column added to one needs its caption at the same place in the other.
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmSoilBuildingBlocks"), QStringLiteral("Soil Building Blocks"),
                     QStringLiteral("SOILBUILDINGBLOCKS"), QStringLiteral(" Browse Soil Building Blocks "),
                     {"SOILBUILDINGBLOCKCODE", "FRASAND", "FRASILT", "FRACLAY", "CNTOM", "PH", "RHO"},
                     {"Soil Building Block Code", "Sand", "Silt", "Clay", "Org. Mat.", "pH", "Rho"},
                     QStringLiteral(" Edit Soil Building Block "));
    const QString basic = QStringLiteral(" Basic parameters ");
    const QString vanGenuchten = QStringLiteral(" Van Genuchten parameters ");
    // The code field stands outside both groups. "- Silt:" and "- Clay:" continue the heading that
    // opens the label of Sand, so these three must stay together in this order. Alpha is per cm,
    // like the chart's head axis, while K sat is in metres per day.
    editor.Fields = {
        AsciiField(QStringLiteral("Soil Building Block Code: "), QStringLiteral("SOILBUILDINGBLOCKCODE")),
        InGroup(basic, TextField(QStringLiteral("Fraction (kg kg-1 mineral parts):\n- Sand:"),
                                 QStringLiteral("FRASAND"))),
        InGroup(basic, TextField(QStringLiteral("- Silt:"), QStringLiteral("FRASILT"))),
        InGroup(basic, TextField(QStringLiteral("- Clay:"), QStringLiteral("FRACLAY"))),
        InGroup(basic, TextField(QStringLiteral("Mass fraction of organic\nmatter (kg kg-1):"),
                                 QStringLiteral("CNTOM"))),
        InGroup(basic, TextField(QStringLiteral("pH-H2O (-):"), QStringLiteral("PH"))),
        InGroup(basic, TextField(QStringLiteral("Dry bulk density (kg m-3):"), QStringLiteral("RHO"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("Theta Sat (m3 m-3):"), QStringLiteral("THETASAT"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("Theta Res (m3 m-3):"), QStringLiteral("THETARES"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("Alpha dry (cm-1):"), QStringLiteral("ALPHA"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("Alpha wet (cm-1):"), QStringLiteral("ALPHAWET"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("n (-):"), QStringLiteral("N"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("K Sat (m d-1):"), QStringLiteral("KSAT"))),
        InGroup(vanGenuchten, TextField(QStringLiteral("Lambda (-):"), QStringLiteral("L"))),
    };
    editor.Copy = SoilBuildingBlockCopyRule();
    editor.HelpContext = 330;
    // The chart gets the dataset passed to this editor panel and keeps a reference to it, so the
    // dataset must outlive the chart. The parent widget owns the chart.
    editor.ExtraPanel = [](TdmVados &, TTableDataset &aBlocks, QWidget *aParent) {
        return new TRetentionCurveChart(aBlocks, aParent);
    };
    // This editor's one button closes it. Its labels break where their text says: wrapped beside the
    // chart, they would be cut off.
    editor.AdjustAccess = [columns = FieldColumns(editor)](TEditorAccess &aAccess) {
        // The caption changes only if the control is a push button; the cast gives null for
        // another type.
        if (auto *close = qobject_cast<QPushButton *>(aAccess.Control(QStringLiteral("btnOK"))))
            close->setText(QStringLiteral("&Close"));
        // The list was copied into the hook, which therefore does not depend on the local
        // description that ends with this function.
        for (const QString &column : columns)
            aAccess.Label(column)->setWordWrap(false);
    };
    return editor;
}

void ShowSoilBuildingBlocks(TdmVados &aDM, QWidget *aParent)
{
    // Each opening builds a fresh description, so changes made to one do not carry over to the
    // next.
    OpenScenarioEditor(aDM, SoilBuildingBlocksEditor(), aParent);
}
