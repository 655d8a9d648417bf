/*
 * Edits the PROJECTS table through a grid, a description line and a row of navigator buttons that
 * share one dataset. The navigator buttons and typing go through Navigate, which reports refusals
 * and refreshes the buttons; the dataset's signals come back through ShowCurrent, which copies the
 * current record into the description line. Typing puts the record into edit state, and Post,
 * Cancel or closing the dialog ends it. The table belongs to the data module, so the dialog
 * removes its connections when it goes.
 */
#include "ProjectsForm.h"
#include "PagePosting.h"

#include "AsciiOnlyEdit.h"
#include "CommentsForm.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "DialogButtons.h"
#include "Exceptions.h"
#include "MainWindowState.h"
#include "PagePosting.h"
#include "UserInteraction.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QPushButton *NavigatorButton(const QString &aText, const QString &aName, QWidget *aParent)
{
    auto *button = new QPushButton(aText, aParent);
    button->setObjectName(aName);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in the
    // description line could then press it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmProjects::TfrmProjects(TdmVados &aDM, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FProjects(aDM.Table(QStringLiteral("PROJECTS")))
{
    setObjectName(QStringLiteral("frmProjects"));
    setWindowTitle(QStringLiteral("%1 - Projects").arg(ApplicationTitle));
    resize(640, 420);
    FDM.OpenOrRefresh(FProjects);

    auto *browse = new QGroupBox(QStringLiteral(" Browse Projects "), this);
    FGrid = new TDatasetGrid(FProjects, {"PROJECTID", "DESCRIPTION", "MODIFICATIONDATE"},
                             {"ID", "Description", "Last modified"}, {48, 360, 0}, browse);
    FGrid->setObjectName(QStringLiteral("grdProjects"));
    FGrid->setToolTip(QStringLiteral("Double click to select project"));
    FGrid->SetCentred({"PROJECTID"});
    connect(FGrid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);

    auto *navigator = new QHBoxLayout;
    const struct {
        const char *Text;
        const char *Name;
        std::function<void()> Action;
    } actions[] = {
        {"First", "navFirst", [this]() { FProjects.First(); }},
        {"Last", "navLast", [this]() { FProjects.Last(); }},
        {"Insert", "navInsert",
         [this]() {
             FProjects.Insert();
             FDescription->setFocus();
         }},
        {"Delete", "navDelete", [this]() { FProjects.Delete(); }},
        {"Post", "navPost",
         [this]() {
             FDM.UnProtectTables();
             FProjects.Post();
             FDM.ProtectTables();
         }},
        {"Cancel", "navCancel",
         [this]() {
             FProjects.Cancel();
             FGrid->setFocus();
         }},
    };
    for (const auto &action : actions) {
        QPushButton *button = NavigatorButton(QLatin1String(action.Text), QLatin1String(action.Name), browse);
        // The action is copied into the slot, since the table of actions is gone once the
        // constructor returns.
        connect(button, &QPushButton::clicked, this, [this, run = action.Action]() { Navigate(run); });
        navigator->addWidget(button);
    }
    navigator->addStretch();
    auto *browseLayout = new QVBoxLayout(browse);
    browseLayout->addWidget(FGrid);
    browseLayout->addLayout(navigator);

    auto *edit = new QGroupBox(QStringLiteral(" Edit Project "), this);
    FDescription = new QLineEdit(edit);
    FDescription->setObjectName(QStringLiteral("dbedtDescription"));
    KeepAsciiOnly(FDescription);
    // textEdited reports typing only, not setText(), so the text written by ShowCurrent() does not
    // open an edit.
    connect(FDescription, &QLineEdit::textEdited, this, [this](const QString &aText) {
        Navigate([&]() {
            if (aText == FProjects.AsString(QStringLiteral("DESCRIPTION")))
                return;
            if (!FProjects.IsEditing())
                FProjects.Edit();
            FProjects.SetValue(QStringLiteral("DESCRIPTION"), aText);
        });
    });
    FComments = NavigatorButton(QStringLiteral("Comments..."), QStringLiteral("btnComments"), edit);
    connect(FComments, &QPushButton::clicked, this, [this]() {
        TfrmComments comments(FProjects, QStringLiteral("COMMENTS"), this);
        comments.exec();
    });
    auto *form = new QFormLayout(edit);
    form->addRow(QStringLiteral("Description:"), FDescription);
    form->addRow(QString(), FComments);

    QDialogButtonBox *buttons = OKHelpButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browse, 1);
    layout->addWidget(edit);
    layout->addWidget(buttons);

    // The dataset can change by other ways than the buttons, for instance through the grid; each
    // of the three signals brings the description line and the buttons up to date.
    FConnections << connect(&FProjects, &TTableDataset::currentChanged, this, [this]() { ShowCurrent(); })
                 << connect(&FProjects, &TTableDataset::stateChanged, this, [this]() { ShowCurrent(); })
                 << connect(&FProjects, &TTableDataset::resetDone, this, [this]() { ShowCurrent(); });
    ShowCurrent();
}

TfrmProjects::~TfrmProjects()
{
    for (const QMetaObject::Connection &connection : FConnections)
        disconnect(connection);
}

void TfrmProjects::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    FGrid->setFocus();
}

void TfrmProjects::Navigate(const std::function<void()> &aAction)
{
    // An EAbort ends the action silently, an ETraxoError shows its message; in both cases the
    // buttons are refreshed afterwards, as the action may have changed the edit state before it
    // stopped.
    try {
        TBusyCursor busy;
        aAction();
    } catch (const EAbort &) {
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
    }
    UpdateButtons();
}

void TfrmProjects::ShowCurrent()
{
    const QString text = FProjects.AsString(QStringLiteral("DESCRIPTION"));
    // setText() moves the cursor to the end, which would disturb typing in the middle of the line,
    // so an equal text is left alone.
    if (FDescription->text() != text)
        FDescription->setText(text);
    UpdateButtons();
}

void TfrmProjects::UpdateButtons()
{
    const bool editing = FProjects.IsEditing();
    // The buttons are found by the object names given in the constructor; a name that no longer
    // matches is passed over without a message.
    for (const char *name : {"navPost", "navCancel"})
        if (auto *button = findChild<QPushButton *>(QLatin1String(name)))
            button->setEnabled(editing);
}

// accept(), reject() and with it the window's close button all end in done(), so a pending edit is
// posted however the user closes the dialog.
void TfrmProjects::done(int aResult)
{
    // A refused post keeps the editor open.
    if (PostPendingEdits(FDM, {&FProjects}))
        QDialog::done(aResult);
}
