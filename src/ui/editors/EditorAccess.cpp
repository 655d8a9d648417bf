/*
 * Looks up datasets and controls by name for an editor's own access rules.
 */
#include "EditorAccess.h"

#include "DataModule.h"
#include "Exceptions.h"

#include <QLabel>

TTableDataset &TEditorAccess::Dataset(const QString &aTable) const
{
    return FDM.Table(aTable);
}

bool TEditorAccess::Editing() const
{
    return FMaster.IsEditing();
}

QWidget *TEditorAccess::Control(const QString &aObjectName) const
{
    auto *control = FEditor.findChild<QWidget *>(aObjectName);
    if (!control)
        RaiseInternalError(QStringLiteral("{4C1E8B27-9A3D-4F60-B2E5-0D7A6C3F9E81}"));
    return control;
}

QLabel *TEditorAccess::Label(const QString &aColumn) const
{
    // A missing name already raises in Control; the check below catches a control of that name
    // which is not a QLabel.
    auto *label = qobject_cast<QLabel *>(Control(QStringLiteral("lbl") + aColumn));
    if (!label)
        RaiseInternalError(QStringLiteral("{4C1E8B27-9A3D-4F60-B2E5-0D7A6C3F9E81}"));
    return label;
}
