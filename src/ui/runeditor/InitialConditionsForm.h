#pragma once
// The initial substance contents of the current run's soil, by depth, in the
// equilibrium and the non-equilibrium domain: per domain a grid, a navigator
// and the two fields of the current row. Closing posts both domains' edits.

#include <QDialog>

class TdmVados;
class TTableDataset;

class TfrmInitial : public QDialog
{
    Q_OBJECT
public:
    // The RUNS dataset must be on the run (its domains are its children).
    explicit TfrmInitial(TdmVados &aDM, QWidget *aParent = nullptr);

    void done(int aResult) override;

private:
    QWidget *BuildDomain(const QString &aTitle, TTableDataset &aDomain);

    TdmVados &FDM;
    TTableDataset &FEquilibrium;
    TTableDataset &FNonEquilibrium;
};
