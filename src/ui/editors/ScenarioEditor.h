#pragma once
// The scenario data editor built from a description: a browse grid and a
// navigator over the master table, an edit group of bound fields with
// "Comments...", "Copy" of the master with its detail rows, and per detail
// table a grid, a navigator and an edit group that follow the master (on
// pages when the description says so). The details hide while the master is
// edited or inserted (detail rows need a saved master). Locked (predefined)
// records show their fields read-only. Closing posts every pending edit; a
// refused post keeps the editor open.
//
//   OpenScenarioEditor(dm, IrrigationSchemesEditor(), this);

#include "ScenarioEditorDescription.h"

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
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
    struct TCommandButton {
        QPushButton *Button = nullptr;
        TTableDataset *Dataset = nullptr;
        std::function<bool(const TTableDataset &)> Enabled;
    };
    struct TDetailPanel {
        TTableDataset *Dataset = nullptr;
        QWidget *Panel = nullptr;
        QGroupBox *Edit = nullptr;
        TDatasetNavigator *Navigator = nullptr;
        QPushButton *Copy = nullptr;
        QList<QWidget *> Fields;
    };

    QGroupBox *BuildBrowse();
    QGroupBox *BuildEdit(TTableDataset &aDataset, const QString &aTitle, const QList<TEditorField> &aFields,
                         const QString &aCommentsName, QList<QWidget *> &aControls);
    QWidget *BuildField(const TEditorField &aField, TTableDataset &aDataset, TDBFieldBinder *aBinder,
                        QWidget *aParent, QList<QWidget *> &aControls);
    void AddCommands(const QList<TEditorCommand> &aCommands, TTableDataset &aDataset, QWidget *aParent,
                     class QBoxLayout *aLayout);
    QWidget *BuildDetail(const TEditorDetail &aDetail);
    QTabWidget *BuildPages();
    void Copy();
    // Shows or hides the details and sets the access of every control.
    void UpdateAccess();
    // 300 ms after a change of state: details refreshed after the master's change, input cursor placed.
    void AfterStateChange();
    void ShowPageWithRows();

    TdmVados &FDM;
    const TScenarioEditorDescription FDescription;
    TTableDataset &FMaster;
    TDatasetGrid *FGrid = nullptr;
    TDatasetNavigator *FNavigator = nullptr;
    QGroupBox *FMasterEdit = nullptr;
    QPushButton *FCopy = nullptr;
    QList<TCommandButton> FCommands;
    QList<QWidget *> FMasterFields;
    QWidget *FInsertFocus = nullptr;
    QLabel *FDetailsNote = nullptr;
    QTabWidget *FPages = nullptr;
    std::vector<TDetailPanel> FDetails;
    QTimer *FStateTimer = nullptr;
    bool FMasterStateChanged = false;
    QList<QMetaObject::Connection> FConnections;
};

// The control of a field bound to the current row of aDataset: an edit ("dbedt" + column, ASCII only
// for codes and names), a lookup box ("dbcbx" + column; its table opened or refreshed), a check box
// ("dbchk" + column) or the field's own control.
QWidget *BoundControl(TdmVados &aDM, TTableDataset &aDataset, TDBFieldBinder &aBinder,
                      const TEditorField &aField, QWidget *aParent);

// Shows an editor modally.
void OpenScenarioEditor(TdmVados &aDM, TScenarioEditorDescription aDescription, QWidget *aParent);

// Makes the entry of aTable whose aKeyColumn holds aValue current, so the window opened next shows
// it; raises an internal error when there is none.
void LocateEntry(TdmVados &aDM, const QString &aTable, const QString &aKeyColumn, const QVariant &aValue);

// A "..." that opens aShow on the entry the field refers to: the row of aToTable whose aKeyColumn holds
// the value of aKeyColumn in aFromTable's current row becomes current (when that value is set), after
// the pending edits of aPostFirst are posted.
TEditorOpener OpenerOnEntry(const QString &aFromTable, const QString &aToTable, const QString &aKeyColumn,
                            TEditorOpener aShow, const QStringList &aPostFirst = {});
