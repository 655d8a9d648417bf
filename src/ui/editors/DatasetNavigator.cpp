/*
 * Builds a row of buttons that drive one dataset and turns refusals into error boxes. A click goes
 * through Run, which executes the stored action under RunEditorAction, then refreshes the button
 * states and emits actionDone, also when the action was refused. Object names tie the parts
 * together: UpdateButtons finds its buttons by the names the constructor gave them.
 */
#include "DatasetNavigator.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "UserInteraction.h"

#include <QHBoxLayout>
#include <QPushButton>

void RunEditorAction(const std::function<void()> &aAction)
{
    try {
        // Lives inside the try block, so it is destroyed before a handler runs and is gone when
        // the error box appears.
        TBusyCursor busy;
        aAction();
    } catch (const EAbort &) {
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
    }
}

TDatasetNavigator::TDatasetNavigator(TdmVados &aDM, TTableDataset &aDataset, const QString &aName,
                                     QWidget *aParent)
    : QWidget(aParent), FDM(aDM), FDataset(aDataset), FName(aName)
{
    setObjectName(aName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char *Text;
        std::function<void()> Action;
    } actions[] = {
        {"First", [this]() { FDataset.First(); }},
        {"Last", [this]() { FDataset.Last(); }},
        {"Insert",
         [this]() {
             FDataset.Insert();
             if (FAfterInsert)
                 FAfterInsert->setFocus();
         }},
        {"Delete",
         [this]() {
             if (!FDeleteAsks) {
                 FDM.WithTablesUnprotected([this]() { FDataset.Delete(); });
                 return;
             }
             FDM.ProtectTables();
             FDataset.Delete();
         }},
        {"Post", [this]() { FDM.WithTablesUnprotected([this]() { FDataset.Post(); }); }},
        {"Cancel",
         [this]() {
             FDataset.Cancel();
             if (FAfterCancel)
                 FAfterCancel->setFocus();
         }},
    };
    for (const auto &action : actions) {
        auto *button = new QPushButton(QLatin1String(action.Text), this);
        button->setObjectName(aName + QLatin1String(action.Text));
        // Qt makes push buttons in a dialog auto-default; with this off, Return in an edit field
        // does not press First or Delete.
        button->setAutoDefault(false);
        // The action is copied into the connection because the actions array ends with the
        // constructor.
        connect(button, &QPushButton::clicked, this, [this, run = action.Action]() { Run(run); });
        layout->addWidget(button);
    }
    layout->addStretch();
}

void TDatasetNavigator::SetFocusTargets(QWidget *aAfterInsert, QWidget *aAfterCancel)
{
    FAfterInsert = aAfterInsert;
    FAfterCancel = aAfterCancel;
}

void TDatasetNavigator::Run(const std::function<void()> &aAction)
{
    RunEditorAction(aAction);
    UpdateButtons();
    Q_EMIT actionDone();
}

void TDatasetNavigator::UpdateButtons()
{
    for (const char *name : {"Post", "Cancel"})
        if (auto *button = findChild<QPushButton *>(FName + QLatin1String(name)))
            button->setEnabled(FDataset.IsEditing());
}
