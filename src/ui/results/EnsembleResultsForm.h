#pragma once
// "Ensemble results": the statistics of an ensemble's calculated members for each result (the parent
// and each metabolite) with the cumulative-distribution and sensitivity charts of the chosen result,
// the threshold the fraction above is counted against, and the exports: the members as CSV and the
// report page with its charts as HTML. What it shows is ReadEnsembleTable's and the statistics'.

#include "EnsembleResults.h"

#include <QDialog>

#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class TdmVados;

class TfrmEnsembleResults : public QDialog
{
    Q_OBJECT
public:
    TfrmEnsembleResults(TdmVados &aDM, int aEnsembleID, QWidget *aParent);

    QLabel *lblCaption;
    QComboBox *cbxResult;
    QLineEdit *edtThreshold;
    QTextBrowser *txtStatistics;
    QChartView *chtCumulative, *chtSensitivity;
    QPushButton *btnExportCSV, *btnExportHTML;

private:
    void ShowResult();
    double Threshold() const;
    void ExportCSV();
    void ExportHTML();

    TStoredEnsemble FEnsemble;
    TEnsembleTable FTable;
};

// The results window of project aProjectID's ensemble; false (nothing shown) when it is none.
bool ShowEnsembleResults(TdmVados &aDM, int aProjectID, QWidget *aParent);
