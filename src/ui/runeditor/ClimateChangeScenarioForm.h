#pragma once
// The climate change settings of the current run: the temperature shift and
// the rainfall and evaporation scaling factors, edited in the Runs table's
// current row. The dialog neither posts nor cancels the row; the data module
// checks the ranges when the row is next posted. "Close" and Escape end it.

#include <QDialog>

class QPushButton;
class TDBLineEdit;
class TdmVados;

class TfrmClimageChangeScenario : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmClimageChangeScenario(TdmVados &aDM, QWidget *aParent = nullptr);

    // The run editor's "Climate change scenario..." button: the dialog on the current run, modal.
    // The Runs table must be open (an assertion otherwise).
    static void ShowForCurrentRun(TdmVados &aDM, QWidget *aParent);

    TDBLineEdit *dbedtDIFTEM;
    TDBLineEdit *dbedtFACPRC;
    TDBLineEdit *dbedtFACEVP;
    QPushButton *btnClose;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    TdmVados &FDM;
};
