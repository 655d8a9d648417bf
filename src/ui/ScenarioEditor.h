#pragma once
// The scenario data editor built from a description: a browse grid and a
// navigator over the master table, an edit group of bound fields with
// "Comments...", "Copy" of the master with its detail rows, and per detail
// table a grid, a navigator and an edit group that follow the master. The
// details hide while the master is edited or inserted (detail rows need a
// saved master). Locked (predefined) records show their fields read-only.
// Closing posts every pending edit; a refused post keeps the editor open.
//
//   TfrmScenarioEditor editor(dm, IrrigationSchemesEditor(), this);
//   editor.exec();

#include "ScenarioEditorDescription.h"

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class TDBFieldBinder;
class TDatasetGrid;
class TDatasetNavigator;
class TdmVados;

class TfrmScenarioEditor : public QDialog
{
    Q_OBJECT
public:
    TfrmScenarioEditor(TdmVados &aDM, TScenarioEditorDescription aDescription, QWidget *aParent = nullptr);
    ~TfrmScenarioEditor() override;

    TTableDataset &Master() const { return FMaster; }

    void done(int aResult) override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    struct TDetailPanel {
        TTableDataset *Dataset = nullptr;
        QWidget *Panel = nullptr;
        TDatasetNavigator *Navigator = nullptr;
        QPushButton *Copy = nullptr;
        QList<QWidget *> Fields;
    };

    QGroupBox *BuildBrowse();
    QGroupBox *BuildEdit(TTableDataset &aDataset, const QString &aTitle, const QList<TEditorField> &aFields,
                         const QString &aCommentsName, QList<QWidget *> &aControls);
    QWidget *BuildDetail(const TEditorDetail &aDetail);
    void Copy();
    // Shows or hides the details and sets the access of every control.
    void UpdateAccess();

    TdmVados &FDM;
    const TScenarioEditorDescription FDescription;
    TTableDataset &FMaster;
    TDatasetGrid *FGrid = nullptr;
    TDatasetNavigator *FNavigator = nullptr;
    QPushButton *FCopy = nullptr;
    QList<QPushButton *> FCommands;
    QList<QWidget *> FMasterFields;
    QWidget *FFirstField = nullptr;
    QLabel *FDetailsNote = nullptr;
    std::vector<TDetailPanel> FDetails;
    QList<QMetaObject::Connection> FConnections;
};
