#pragma once
// "Ensemble...": a probabilistic ensemble of the current run defined and made. One row per varied
// attribute (a substance of the run's scheme, an attribute of the substance library, the kind of
// distribution and its fields, optionally truncated), a preview of the chosen row's density, the member
// count, seed, method and rank correlations. The checks and the making are CreateEnsemble's; a fault is
// shown in the dialog and nothing is written. Accepted when the ensemble was made; its project is the
// current one then.

#include <QDialog>
#include <QHash>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TdmVados;
class TKEMOInterface;
struct TVariedAttribute;

class TfrmEnsemble : public QDialog
{
    Q_OBJECT
public:
    TfrmEnsemble(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent);

    int EnsembleID() const { return FEnsembleID; }

    // Row k: substance, attribute, kind, the kind's fields ("median=30,gsd=1.6"), lower, upper.
    QTableWidget *grdAttributes;
    QPushButton *btnAddAttribute, *btnRemoveAttribute;
    QChartView *chtDensity;
    QSpinBox *spnMembers;
    QLineEdit *edtSeed, *edtName;
    QComboBox *cbxMethod;
    QPlainTextEdit *memCorrelations; // one "A.B,C.D=RHO" a line
    QLabel *lblStatus;
    QPushButton *btnCreate;

    // Adds a row; its kind's fields get their example values.
    void AddAttributeRow(const QString &aSubstance, const QString &aAttribute, const QString &aKind);
    // An attribute of the parent that the kernel reads and the grid does not vary yet, the most
    // uncertain first.
    QString NextUnvariedAttribute() const;

private:
    // The varied attribute of row aRow as typed; raises EEnsembleDefinitionError when it does not parse.
    TVariedAttribute RowAttribute(int aRow) const;
    void ShowDensity();
    void Create();

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FBaseRunID;
    QStringList FCompounds;
    QHash<QString, QStringList> FAttributesRead; // by compound code
    int FEnsembleID = -1;
};

// Opens the dialog modally for run aBaseRunID; true when an ensemble was made.
bool ShowEnsembleDialog(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent);
