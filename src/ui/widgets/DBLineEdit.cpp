/*
 * Hands the edit and its column to the binder, which ShowValue later asks to show its values
 * again.
 */
#include "DBLineEdit.h"

#include "DBFieldBinder.h"

TDBLineEdit::TDBLineEdit(TTableDataset &aDataset, const QString &aColumn, QWidget *aParent)
    : QLineEdit(aParent), FBinder(new TDBFieldBinder(aDataset, this))
{
    FBinder->BindEdit(this, aColumn);
}

void TDBLineEdit::ShowValue()
{
    FBinder->ShowValues();
}
