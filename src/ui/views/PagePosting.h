#pragma once
// When a dialog's edits are posted: leaving a page posts the page's pending
// edits first (with the tables' protection lifted), a refused post shows its
// message and the page stays in front; closing posts every pending edit.

#include <QList>

#include <functional>

class QTabWidget;
class TdmVados;
class TTableDataset;

void PostBeforeLeavingPage(TdmVados &aDM, QTabWidget *aPages,
                           std::function<QList<TTableDataset *>(int aPage)> aDatasetsOfPage);

// Posts the pending edit of each dataset in turn (or gives the protection back) as a window closes. A
// refusal is shown (a cancelled save question says nothing) and false returned while its dataset is
// still being edited: the window stays open.
bool PostPendingEdits(TdmVados &aDM, const QList<TTableDataset *> &aDatasets);
