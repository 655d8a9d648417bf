/*
 * Makes a function that sets an editor's controls by the lock of its master row.
 */
#include "LockedMasterRows.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "EditorAccess.h"

std::function<void(TEditorAccess &)> ReadOnlyUnderLockedMaster(const QStringList &aControls)
{
    // The names are copied in, so the caller's list may be a temporary. Named controls are only
    // restricted here, while the navigator is set both ways.
    return [aControls](TEditorAccess &aAccess) {
        const bool locked = MasterRowLocked(aAccess.Master());
        if (locked)
            for (const QString &name : aControls)
                SetControlAccess(aAccess.Control(name), TControlAccess::caReadOnly);
        SetControlAccess(aAccess.Control(QStringLiteral("navMaster")),
                         locked ? TControlAccess::caReadOnly : TControlAccess::caEditable);
    };
}
