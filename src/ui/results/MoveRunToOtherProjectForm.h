#pragma once
// "Move Run to Other Project": the run's id and name, the project list; closing with "&Move" or the
// window's close button moves the run when another project is selected, "Cancel" asks before it
// drops a changed choice. The caller refreshes its runs when Moved() is true.

#include <QDialog>

class QComboBox;
class QLineEdit;
class TdmVados;

class TfrmMoveRunToOtherProject : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMoveRunToOtherProject(TdmVados &aDM, QWidget *aParent = nullptr);

    // The run to move and its project (ProjectIDOld), set by the caller before showing.
    void SetRun(int aRunID, const QString &aRunName, int aProjectIDOld);
    int SelectedProjectID() const;
    void SelectProject(int aProjectID);
    bool Moved() const { return FMoved; }

    void reject() override; // "Cancel" and Escape

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    // Moves when another project is selected and closes; false when the move failed (the error was shown).
    bool CloseAndMove();

    TdmVados &FDM;
    int FRunID = 0;
    int ProjectIDOld = -1;
    QList<int> FIDList;
    int FtheCloseAction = 1; // 1: move on close, 2: cancel
    bool FMoved = false;
    QLineEdit *FRunIDEdit = nullptr;
    QLineEdit *FRunName = nullptr;
    QComboBox *FProjects = nullptr;
};

// What the main window's "Move Run to Other Project" does for its current run: the dialog, modal.
// True when the run moved; the caller then refreshes its runs table and returns to the run.
bool MoveRunToOtherProject(TdmVados &aDM, int aRunID, const QString &aRunName, int aProjectID,
                           QWidget *aParent = nullptr);
