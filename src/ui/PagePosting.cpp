/*
 * Posts the edits of a tab page when the user leaves it, and goes back to that page if a post
 * fails.
 */
#include "PagePosting.h"

#include "DataModule.h"
#include "DatasetNavigator.h"
#include "TableDataset.h"

#include <QSignalBlocker>
#include <QTabWidget>

void PostBeforeLeavingPage(TdmVados &aDM, QTabWidget *aPages,
                           std::function<QList<TTableDataset *>(int aPage)> aDatasetsOfPage)
{
    // QTabWidget tells only after the change: the page being left is remembered here.
    static const char *const ShownPage = "shownPage";
    // Call this once the pages exist: on an empty tab widget it stores -1, and the first page
    // added would then count as leaving page -1.
    aPages->setProperty(ShownPage, aPages->currentIndex());
    QObject::connect(aPages, &QTabWidget::currentChanged, aPages,
                     [&aDM, aPages, datasetsOfPage = std::move(aDatasetsOfPage)](int aPage) {
                         const int left = aPages->property(ShownPage).toInt();
                         bool posted = true;
                         for (TTableDataset *dataset : datasetsOfPage(left)) {
                             RunEditorAction([&]() {
                                 // Set to false first, so it stays false when the post throws and
                                 // the next line is not reached.
                                 posted = false;
                                 aDM.PostUnprotected(*dataset);
                                 posted = true;
                             });
                             if (!posted)
                                 break;
                         }
                         // Without the blocker, going back would signal another page change and
                         // post again.
                         const QSignalBlocker blocker(aPages);
                         if (posted)
                             aPages->setProperty(ShownPage, aPage);
                         else
                             aPages->setCurrentIndex(left);
                     });
}
