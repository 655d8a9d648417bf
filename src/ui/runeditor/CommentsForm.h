#pragma once
// The comment window: one memo on a column of the current record and a
// "&Close" button. A changed text is written into the record (which goes into
// edit); posting is left to the window that opened it.

#include <QDialog>

class QPlainTextEdit;
class TTableDataset;

class TfrmComments : public QDialog
{
    Q_OBJECT
public:
    TfrmComments(TTableDataset &aDataset, const QString &aColumn, QWidget *aParent = nullptr);

    QPlainTextEdit *Memo() const { return FMemo; }

    void done(int aResult) override;

private:
    TTableDataset &FDataset;
    QString FColumn;
    QPlainTextEdit *FMemo;
};
