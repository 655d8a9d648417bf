/*
 * Describes the editor for the development stages of one crop in a calendar, with LAI, crop
 * factor, rooting depth and height per stage. The stages are the master table here and have no
 * details. A read-only panel shows which calendar entry they belong to; it is bound to the entries
 * table and not to the stages, so it depends on the row that was current there when the editor was
 * opened.
 */
#include "ScenarioEditors.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "ViewFields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace
{

// Which crop of which calendar the stages belong to, read-only beside the edit group.
QWidget *CropInCalendar(TdmVados &aDM, TTableDataset &, QWidget *aParent)
{
    // Owned by the parent widget it is given, which deletes it together with the window.
    auto *group = new QGroupBox(QStringLiteral(" Crop in Calendar "), aParent);
    group->setObjectName(QStringLiteral("grpCropInCalendar"));
    group->setLayout(BoundFieldsForm(
        aDM, aDM.Table(QStringLiteral("CULTIVATIONSEQUENCEXCROPSA")),
        {TextField(QStringLiteral("Crop calendar:"), QStringLiteral("CULTIVATIONSEQUENCECODE")),
         TextField(QStringLiteral("Crop code:"), QStringLiteral("CROPCODE")),
         TextField(QStringLiteral("Seq. No.:"), QStringLiteral("CULTIVATIONSEQNO"))},
        group));
    // Has to come after the form is set on the group, because findChildren sees only edits that
    // already exist below it. It reaches line edits alone, which suits the three text fields; a
    // lookup added here would need its own call.
    for (QLineEdit *edit : group->findChildren<QLineEdit *>())
        SetControlAccess(edit, TControlAccess::caReadOnly);
    return group;
}

} // namespace

TScenarioEditorDescription CropStagesEditor()
{
    // The grid shows the same five columns, in the same order, as the edit fields below.
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmStages"), QStringLiteral("Crop Stages"),
                     QStringLiteral("CULTIVATIONSEQUENCEXCROPSB"), QStringLiteral(" Browse Crop Stages "),
                     {"DEVELOPMENTSTAGE", "LAI", "FACCRP", "ZROOT", "HEIGHTCRP"},
                     {"Development Stage", "LAI", "Crop factor", "Rooting depth", "Crop Height"},
                     QStringLiteral(" Edit Crop Stage "));
    // The development stage first: an insert puts the input cursor there.
    editor.Fields = {
        TextField(QStringLiteral("Development stage (-):"), QStringLiteral("DEVELOPMENTSTAGE")),
        TextField(QStringLiteral("LAI (m2 m-2):"), QStringLiteral("LAI")),
        TextField(QStringLiteral("Crop factor (-):"), QStringLiteral("FACCRP")),
        TextField(QStringLiteral("Rooting depth (m):"), QStringLiteral("ZROOT")),
        TextField(QStringLiteral("Crop height (m):"), QStringLiteral("HEIGHTCRP")),
    };
    // Passed as a function because the panel needs the data module and a parent widget, which are
    // not available while the description is put together.
    editor.ExtraPanel = CropInCalendar;
    editor.HelpContext = 388;
    return editor;
}
