#pragma once
// "Fit to measurements...": fits substance attributes of the current run to a measurement file, with
// the choices of traxovados-cli fit. The checks, trial runs, optimiser and report are the fitting
// layer's (TFitJob, RunFit); the window shows the faults, the progress (kernel runs of the limit, the
// iteration and the best objective so far), Stop (the fit ends at the next iteration with the best
// point kept), the result table, and makes a run with the fitted values on request.

#include "FitOptimiser.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TdmVados;
class TFitJob;
class TKEMOInterface;

class TfrmFitToMeasurements : public QDialog
{
    Q_OBJECT
public:
    TfrmFitToMeasurements(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent);
    ~TfrmFitToMeasurements() override;

    // The kernel the trials start; the program's own unless set (tests).
    void SetKernelExePath(const QString &aPath) { FKernelExePath = aPath; }
    // The run made by "Make a run with the fitted values"; -1 before.
    int MadeRunID() const { return FMadeRunID; }

    QLineEdit *edtMeasurements;
    QPushButton *btnBrowse;
    QPlainTextEdit *memVary;
    QComboBox *cmbMethod;
    QSpinBox *spnCores;
    QSpinBox *spnMaxRuns;
    QListWidget *lstFaults;
    QProgressBar *prgRuns;
    QLabel *lblProgress;
    QPlainTextEdit *memResult;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QPushButton *btnMakeRun;

private:
    void Browse();
    void Start();
    void MakeRun();

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FBaseRunID;
    QString FKernelExePath;
    bool FStopRequested = false;
    std::unique_ptr<TFitJob> FJob;
    std::unique_ptr<TFitResult> FResult;
    int FMadeRunID = -1;
};

// Opens the window modally for run aBaseRunID; true when it made a run.
bool ShowFitToMeasurements(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent);
