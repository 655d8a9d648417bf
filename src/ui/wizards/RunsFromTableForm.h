#pragma once
// "Runs from a table...": a table of variations chosen as a file, its faults
// listed by line when it has any (nothing is written then), otherwise its runs
// made into a new or an existing project in one transaction. The checking and
// making are TVariationBatch's; the dialog only wires them. Accepted when runs
// were made; the project that received them is then the current one.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TdmVados;
class TKEMOInterface;
class TWizardProjectPage;

class TfrmRunsFromTable : public QDialog
{
    Q_OBJECT
public:
    TfrmRunsFromTable(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent);

    // The number of runs made (0 until Generate succeeded).
    int GeneratedCount() const { return FGenerated; }

    QLineEdit *edtTableFile;
    QPushButton *btnBrowse;
    TWizardProjectPage *pgProject;
    QListWidget *lstFaults;
    QLabel *lblStatus;
    QPushButton *btnGenerate;

private:
    void Browse();
    void Generate();

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FGenerated = 0;
};

// Opens the dialog modally; true when runs were made.
bool ShowRunsFromTable(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent);
