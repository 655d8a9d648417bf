#pragma once
// Closing a dialog that edits the data module's tables posts their pending
// edits, in the order given, with the data module's question. A refused post
// (its message already shown, or shown here) keeps the dialog open; a table
// not being edited gets the protection back.
//
//   void TfrmX::done(int aResult) { if (PostBeforeClosing(FDM, {&FTable})) QDialog::done(aResult); }

#include <QList>

class TdmVados;
class TTableDataset;

bool PostBeforeClosing(TdmVados &aDM, const QList<TTableDataset *> &aDatasets);
