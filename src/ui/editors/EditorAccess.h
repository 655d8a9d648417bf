#pragma once
// What an editor's own access rules see: its datasets and its controls by
// name. Handed to TScenarioEditorDescription::AdjustAccess after the common
// rules have set every control.

#include <QString>

class QLabel;
class QWidget;
class TdmVados;
class TTableDataset;

class TEditorAccess
{
public:
    TEditorAccess(TdmVados &aDM, TTableDataset &aMaster, QWidget &aEditor)
        : FDM(aDM), FMaster(aMaster), FEditor(aEditor)
    {
    }

    TTableDataset &Master() const { return FMaster; }
    TTableDataset &Dataset(const QString &aTable) const;
    // The master is being edited or inserted.
    bool Editing() const;
    // A control by its object name; raises an internal error for an unknown name.
    QWidget *Control(const QString &aObjectName) const;
    // The label of a field, named "lbl" + its column.
    QLabel *Label(const QString &aColumn) const;

private:
    TdmVados &FDM;
    TTableDataset &FMaster;
    QWidget &FEditor;
};
