#pragma once
// A line edit bound to one column of a table dataset's current row through
// the field binder, for windows that bind a single field.

#include <QLineEdit>

class TDBFieldBinder;
class TTableDataset;

class TDBLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    TDBLineEdit(TTableDataset &aDataset, const QString &aColumn, QWidget *aParent = nullptr);

    // Shows the current row's value again.
    void ShowValue();

private:
    TDBFieldBinder *FBinder;
};
