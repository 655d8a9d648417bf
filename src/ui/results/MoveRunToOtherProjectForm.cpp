/*
 * Lets the user pick a target project for one run and moves the run there when the dialog closes.
 * The caller gives the run through SetRun before showing, since the first show preselects that
 * run's project. Both the move button and the window's close button go through CloseAndMove, while
 * Cancel and Escape go through reject. The outcome is read from Moved(), not from the dialog
 * result.
 */
#include "MoveRunToOtherProjectForm.h"

#include "Exceptions.h"
#include "MainWindowState.h"
#include "RunMove.h"
#include "UserInteraction.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMoveRunToOtherProject::TfrmMoveRunToOtherProject(TdmVados &aDM, QWidget *aParent)
    : QDialog(aParent), FDM(aDM)
{
    setObjectName(QStringLiteral("frmMoveRunToOtherProject"));
    setWindowTitle(QStringLiteral("%1 - Move Run to Other Project").arg(ApplicationTitle));
    setModal(true);

    auto *run = new QGroupBox(QStringLiteral(" Information on Run to be moved "));
    auto *runLayout = new QFormLayout(run);
    FRunIDEdit = new QLineEdit;
    FRunIDEdit->setObjectName(QStringLiteral("edtRunID"));
    FRunIDEdit->setReadOnly(true);
    FRunName = new QLineEdit;
    FRunName->setObjectName(QStringLiteral("edtRunName"));
    FRunName->setReadOnly(true);
    runLayout->addRow(QStringLiteral("RunID:"), FRunIDEdit);
    runLayout->addRow(QStringLiteral("Run Name:"), FRunName);

    auto *target = new QGroupBox(QStringLiteral(" Select project where run should be moved to "));
    auto *targetLayout = new QFormLayout(target);
    FProjects = new QComboBox;
    FProjects->setObjectName(QStringLiteral("cbxProjects"));
    targetLayout->addRow(QStringLiteral("Project:"), FProjects);
    // Items and IDs are parallel lists: entry 2 of the combo box is the project FIDList[2].
    // Sorting or filtering the combo box alone would move the run to the wrong project.
    const TComboItems items = ProjectComboItems(FDM, FProjects->objectName());
    FProjects->addItems(items.Items);
    FIDList = items.IDs;

    auto *buttons = new QDialogButtonBox;
    QPushButton *move = buttons->addButton(QStringLiteral("&Move"), QDialogButtonBox::AcceptRole);
    move->setObjectName(QStringLiteral("btnMove"));
    move->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(move, &QPushButton::clicked, this, [this] { CloseAndMove(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmMoveRunToOtherProject::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(run);
    layout->addWidget(target);
    layout->addWidget(buttons);
}

void TfrmMoveRunToOtherProject::SetRun(int aRunID, const QString &aRunName, int aProjectIDOld)
{
    FRunID = aRunID;
    ProjectIDOld = aProjectIDOld;
    FRunIDEdit->setText(QString::number(aRunID));
    FRunName->setText(aRunName);
}

int TfrmMoveRunToOtherProject::SelectedProjectID() const
{
    // Without a selection currentIndex() is -1, which lies outside the list, so the fallback -1 is
    // returned.
    return FIDList.value(FProjects->currentIndex(), -1);
}

void TfrmMoveRunToOtherProject::SelectProject(int aProjectID)
{
    // For an ID not in the list indexOf gives -1, which clears the selection; SelectedProjectID()
    // then returns -1 too.
    FProjects->setCurrentIndex(int(FIDList.indexOf(aProjectID)));
}

void TfrmMoveRunToOtherProject::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not undo the user's choice. Any other show resets the choice, so a
    // SelectProject call made before showing is overwritten.
    if (!aEvent->spontaneous())
        SelectProject(ProjectIDOld);
}

void TfrmMoveRunToOtherProject::reject()
{
    // The question appears only when the choice differs from the run's own project. Answering no
    // returns before done(), so the dialog stays open with the choice intact.
    if (SelectedProjectID() != ProjectIDOld &&
        !UserInteraction().Confirm(
            QStringLiteral("Do you want to cancel moving the run to another project ?")))
        return;
    FtheCloseAction = 2;
    QDialog::done(Rejected);
}

// Replaces the QDialog handling, which would call reject() and so cancel. After a failed move the
// event is ignored, and the window stays open for another choice.
void TfrmMoveRunToOtherProject::closeEvent(QCloseEvent *aEvent)
{
    // The window's close button moves, as "&Move" does.
    if (CloseAndMove())
        aEvent->accept();
    else
        aEvent->ignore();
}

bool TfrmMoveRunToOtherProject::CloseAndMove()
{
    FtheCloseAction = 1;
    try {
        // With no project selected the ID is -1. The exception goes to the handler below, so this
        // case is shown and keeps the dialog open just like a failed move.
        if (SelectedProjectID() < 0)
            throw ETraxoError(QStringLiteral("Internal error"));
        FMoved = MoveRunToProject(FDM, FRunID, SelectedProjectID(), ProjectIDOld);
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
        return false;
    }
    // Reached whether or not FMoved is true, so Accepted only says that no error occurred.
    QDialog::done(Accepted);
    return true;
}

bool MoveRunToOtherProject(TdmVados &aDM, int aRunID, const QString &aRunName, int aProjectID,
                           QWidget *aParent)
{
    TfrmMoveRunToOtherProject form(aDM, aParent);
    form.SetRun(aRunID, aRunName, aProjectID);
    form.exec();
    return form.Moved();
}
