#pragma once
// Leaving a page of a dialog posts the page's pending edits first (with the
// tables' protection lifted); a refused post shows its message and the page
// stays in front.

#include <QList>

#include <functional>

class QTabWidget;
class TdmVados;
class TTableDataset;

void PostBeforeLeavingPage(TdmVados &aDM, QTabWidget *aPages,
                           std::function<QList<TTableDataset *>(int aPage)> aDatasetsOfPage);
