#pragma once
// The initial groundwater level of the current run, edited in the Runs
// table's current row; "OK" (and closing) posts it with the data module's
// checks and question, and a refused post keeps the dialog open.

#include <QDialog>

class TdmVados;

class TfrmInitialGroundWater : public QDialog
{
    Q_OBJECT
public:
    // The RUNS dataset must be on the run.
    explicit TfrmInitialGroundWater(TdmVados &aDM, QWidget *aParent = nullptr);

    void done(int aResult) override;

private:
    TdmVados &FDM;
};
