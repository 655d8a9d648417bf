#pragma once
// Closing a window posts the pending edits of its tables, in the order given
// (details before their master); a table not being edited gets the data
// module's protection back. A refused post shows its message (unless the data
// module showed it already) and the window stays open.
//
//   void TfrmX::done(int aResult)
//   {
//       if (PostBeforeClosing(FDM, {&FDetail, &FMaster}))
//           QDialog::done(aResult);
//   }

#include <QList>

class TdmVados;
class TTableDataset;

// False when a post was refused and the window must stay open.
bool PostBeforeClosing(TdmVados &aDM, const QList<TTableDataset *> &aDatasets);
