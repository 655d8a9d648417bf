#include "ClosingPosts.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "UserInteraction.h"

bool PostBeforeClosing(TdmVados &aDM, const QList<TTableDataset *> &aDatasets)
{
    for (TTableDataset *dataset : aDatasets) {
        try {
            aDM.PostOrProtect(*dataset);
        } catch (const EAbort &) {
            // "No" to the question drops the edit and lets the dialog close; Cancel keeps it.
            if (dataset->IsEditing())
                return false;
        } catch (const ETraxoError &error) {
            UserInteraction().Error(error.message());
            return false;
        }
    }
    return true;
}
