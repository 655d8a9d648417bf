#pragma once
// The navigator of an editor's table: first, last, insert, delete, post,
// cancel. Deleting asks nothing (the data module decides) unless the navigator
// is told to ask; a post lifts the data module's table protection and restores
// it whatever the outcome. A refusal of the data module becomes an error box
// and the table keeps its state.

#include <QWidget>

#include <functional>

class TdmVados;
class TTableDataset;

class TDatasetNavigator : public QWidget
{
    Q_OBJECT
public:
    // Buttons are named aName + "First", "Last", "Insert", "Delete", "Post", "Cancel".
    TDatasetNavigator(TdmVados &aDM, TTableDataset &aDataset, const QString &aName, QWidget *aParent);

    // Where the input cursor goes after an insert and after a cancel.
    void SetFocusTargets(QWidget *aAfterInsert, QWidget *aAfterCancel);
    // Post and cancel follow the dataset's state.
    void UpdateButtons();
    // Delete with the protection kept, so the data module asks "Delete record ?" first.
    void SetDeleteAsks(bool aAsks) { FDeleteAsks = aAsks; }

Q_SIGNALS:
    void actionDone();

private:
    void Run(const std::function<void()> &aAction);

    TdmVados &FDM;
    TTableDataset &FDataset;
    QString FName;
    QWidget *FAfterInsert = nullptr;
    QWidget *FAfterCancel = nullptr;
    bool FDeleteAsks = false;
};

// Runs an editor action; a refusal of the data module becomes an error box, a silent abort nothing.
void RunEditorAction(const std::function<void()> &aAction);
