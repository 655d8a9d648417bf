#include "ClosePosting.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "UserInteraction.h"

bool PostBeforeClosing(TdmVados &aDM, const QList<TTableDataset *> &aDatasets)
{
    for (TTableDataset *dataset : aDatasets) {
        try {
            aDM.PostOrProtect(*dataset);
        } catch (const EAbort &) {
            // The user said "no" to saving: the edit is gone unless the table is still editing.
            if (dataset->IsEditing())
                return false;
        } catch (const ETraxoError &error) {
            UserInteraction().Error(error.message());
            return false;
        }
    }
    return true;
}
