#pragma once
// A change of a run made outside the run editor (the detailed output options): written through the
// runs dataset, so that the row the windows show, and post again later, is the one in the database,
// and posted as a change of the run, so its results become unavailable.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TdmVados;

// Run aRunID, which must be in the open runs dataset (it becomes its current row), gets aValues and
// is posted without a question with DISABLERESULTS "Yes"; with no values the post only marks the
// results unavailable. A refused post (its message shown) leaves the row as it was and goes on.
void PostRunChange(TdmVados &aDM, int aRunID, const QList<QPair<QString, QVariant>> &aValues = {});
