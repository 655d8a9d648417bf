/*
 * Describes the editor of crop stages as data: grid columns, input fields and a panel showing
 * which calendar entry the stages belong to. The description starts from MasterEditor, which takes
 * the names, titles and grid lists, and the rest is filled in afterwards.
 */
#include "ScenarioEditors.h"

#include "ControlsAccess.h"
#include "DBLineEdit.h"
#include "DataModule.h"

#include <QFormLayout>
#include <QGroupBox>

namespace
{

// Which crop of which calendar the stages belong to, read-only beside the edit group.
QWidget *CropInCalendar(TdmVados &aDM, TTableDataset &, QWidget *aParent)
{
    // The panel shows the current row of this table, not of the stages table that the editor
    // edits.
    TTableDataset &entry = aDM.Table(QStringLiteral("CULTIVATIONSEQUENCEXCROPSA"));
    auto *group = new QGroupBox(QStringLiteral(" Crop in Calendar "), aParent);
    group->setObjectName(QStringLiteral("grpCropInCalendar"));
    auto *form = new QFormLayout(group);
    const struct {
        const char *Label;
        const char *Column;
    } fields[] = {{"Crop calendar:", "CULTIVATIONSEQUENCECODE"},
                  {"Crop code:", "CROPCODE"},
                  {"Seq. No.:", "CULTIVATIONSEQNO"}};
    for (const auto &field : fields) {
        // The edit follows the entry's current row by itself, so nothing has to refill the panel.
        auto *edit = new TDBLineEdit(entry, QLatin1String(field.Column), group);
        // The added "Entry" gives names such as dbedtEntryCROPCODE, which cannot clash with the
        // "dbedt" plus column names of the edit group.
        edit->setObjectName(QStringLiteral("dbedtEntry") + QLatin1String(field.Column));
        // TDBLineEdit writes to its dataset on typing; read-only keeps the calendar entry from
        // being changed here.
        SetControlAccess(edit, TControlAccess::caReadOnly);
        form->addRow(QLatin1String(field.Label), edit);
    }
    return group;
}

} // namespace

TScenarioEditorDescription CropStagesEditor()
{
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
    // Passed as a function, because the widgets need a parent that does not exist while the
    // description is made.
    editor.ExtraPanel = CropInCalendar;
    editor.HelpContext = 388;
    return editor;
}
