/*
 * Describes the editor of substance-dependent factors for a soil horizon, whose title is built
 * from the profile code and horizon number passed in. The substance is a custom field: it makes
 * its own combo box and binder instead of using the common field kinds. The access rule at the end
 * runs after the common rules and depends on the object names given to the controls, so a renamed
 * column or prefix must be changed in both places.
 */
#include "ScenarioEditors.h"

#include "ControlsAccess.h"
#include "DBFieldBinder.h"
#include "EditorAccess.h"
#include "KEMOSubstances.h"
#include "SoilAndDrainageEditorRules.h"
#include "TableDataset.h"

#include <QComboBox>

namespace
{

const QString SubstanceColumn = QStringLiteral("SUBSTANCEGUID");

// The library's substances, incomplete ones marked; the row's GUID is stored.
TEditorField SubstancePicker(TKEMOInterface *aKEMO)
{
    TEditorField field = Field(TEditorField::fkCustom, QStringLiteral("Substance:"), SubstanceColumn);
    field.Create = [aKEMO](TdmVados &, TTableDataset &aDataset, QWidget *aParent) -> QWidget * {
        auto *box = new QComboBox(aParent);
        box->setObjectName(QStringLiteral("dbcbx") + SubstanceColumn);
        QList<QPair<QString, QVariant>> choices;
        // Without the library the box is still created, but with no substances to choose.
        if (aKEMO)
            for (const TKEMOSubstanceEntry &entry : KEMOSubstancePickerEntries(*aKEMO))
                choices.append({entry.Text, entry.GUID});
        auto *binder = new TDBFieldBinder(aDataset, box);
        binder->BindChoices(box, SubstanceColumn, choices);
        return box;
    };
    return field;
}

} // namespace

TScenarioEditorDescription DepthDependentSubstPropertiesEditor(TKEMOInterface *aKEMO,
                                                               const QString &aSoilProfileCode,
                                                               const QVariant &aHorizonNo)
{
    // The grid shows SUBSTANCECODE, whereas the edit field below works on SUBSTANCEGUID.
    TScenarioEditorDescription editor = MasterEditor(
        QStringLiteral("frmDepthDependentSubstProperties"),
        QStringLiteral("Depth Dependent Substance Properties"),
        QStringLiteral("DEPTHDEPENDENTSUBSTPROPERTIES"),
        DepthDependentBrowseTitle(aSoilProfileCode, aHorizonNo), {"SUBSTANCECODE", "FACZTRA", "FACZSOR"},
        {"Code", "FacZTra", "FacZSor"}, QStringLiteral(" Edit Depth dependent Substance Properties "));
    editor.Fields = {
        SubstancePicker(aKEMO),
        TextField(QStringLiteral("Factor for transformation, FacZTra (-):"), QStringLiteral("FACZTRA")),
        TextField(QStringLiteral("Factor for sorption, FacZSor (-):"), QStringLiteral("FACZSOR")),
    };
    // Without rows there is nothing to edit until one is inserted (otherwise the common rules hold).
    editor.AdjustAccess = [](TEditorAccess &aAccess) {
        const TTableDataset &rows = aAccess.Master();
        if (RowFieldsEditable(!rows.IsEmpty(), rows.State() == TDatasetState::dsInsert))
            return;
        // The common rules do not check the master for rows before making its fields editable, so
        // an empty table needs this.
        for (const char *control : {"dbcbxSUBSTANCEGUID", "dbedtFACZTRA", "dbedtFACZSOR"})
            SetControlAccess(aAccess.Control(QLatin1String(control)), TControlAccess::caReadOnly);
    };
    editor.HelpContext = 326;
    return editor;
}
