/*
 * Posts pending dataset edits when the user turns to another tab page and when a window closes. A
 * page change is handled after it has happened, so the last accepted page index is kept as a
 * property of the tab widget, and a refused post turns back to it.
 */
#include "PagePosting.h"

#include "DataModule.h"
#include "DatasetNavigator.h"
#include "Exceptions.h"
#include "TableDataset.h"
#include "UserInteraction.h"

#include <QSignalBlocker>
#include <QTabWidget>

void PostBeforeLeavingPage(TdmVados &aDM, QTabWidget *aPages,
                           std::function<QList<TTableDataset *>(int aPage)> aDatasetsOfPage)
{
    // QTabWidget tells only after the change: the page being left is remembered here.
    static const char *const ShownPage = "shownPage";
    // The page in front at this call is the first one remembered, so the opening page should be
    // chosen before it.
    aPages->setProperty(ShownPage, aPages->currentIndex());
    QObject::connect(aPages, &QTabWidget::currentChanged, aPages,
                     [&aDM, aPages, datasetsOfPage = std::move(aDatasetsOfPage)](int aPage) {
                         const int left = aPages->property(ShownPage).toInt();
                         bool posted = true;
                         for (TTableDataset *dataset : datasetsOfPage(left)) {
                             RunEditorAction([&]() {
                                 // The flag turns true again only if the post returns, so an
                                 // exception handled inside RunEditorAction() counts as a refusal.
                                 posted = false;
                                 aDM.PostUnprotected(*dataset);
                                 posted = true;
                             });
                             if (!posted)
                                 break;
                         }
                         // Turning back would emit currentChanged again and post the refused page
                         // a second time.
                         const QSignalBlocker blocker(aPages);
                         if (posted)
                             aPages->setProperty(ShownPage, aPage);
                         else
                             aPages->setCurrentIndex(left);
                     });
}

bool PostPendingEdits(TdmVados &aDM, const QList<TTableDataset *> &aDatasets)
{
    for (TTableDataset *dataset : aDatasets) {
        try {
            aDM.PostOrProtect(*dataset);
        } catch (const EAbort &) {
            // An abort that leaves the dataset out of edit mode is no refusal, and the loop goes
            // on with the next dataset.
            if (dataset->IsEditing())
                return false;
        } catch (const ETraxoError &error) {
            UserInteraction().Error(error.message());
            return false;
        }
    }
    return true;
}
