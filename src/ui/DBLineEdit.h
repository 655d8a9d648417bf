#pragma once
// A line edit bound to one column of a table dataset's current row: it shows
// the value and follows the current row; typing puts the dataset in edit
// state and writes the value (a number column only takes text that reads as
// a number with "."). Posting is left to whoever owns the row.

#include <QLineEdit>

class TTableDataset;

class TDBLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    TDBLineEdit(TTableDataset &aDataset, const QString &aColumn, QWidget *aParent = nullptr);

    // Shows the current row's value again.
    void ShowValue();

private:
    void WriteValue(const QString &aText);

    TTableDataset &FDataset;
    QString FColumn;
    bool FNumeric;
    bool FWriting = false;
};
