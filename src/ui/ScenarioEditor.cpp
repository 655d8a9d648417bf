/*
 * Builds an editor dialog from a description: a grid, navigator and edit group for the master
 * table on the left, and a panel for each detail table on the right. Widgets are built once, in
 * the constructor; after that the signals of the datasets call UpdateAccess, which works out from
 * the current master row what is shown and what may be edited. Button actions run through
 * RunEditorAction. Closing goes through done, which posts pending edits and can refuse to close.
 */
#include "ScenarioEditor.h"

#include "AsciiOnlyEdit.h"
#include "CommentsForm.h"
#include "ControlsAccess.h"
#include "DBFieldBinder.h"
#include "DataModule.h"
#include "DialogButtons.h"
#include "DatasetGrid.h"
#include "DatasetNavigator.h"
#include "DetailRowCopy.h"
#include "Exceptions.h"
#include "MainWindowState.h"
#include "UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString Locked = QStringLiteral("LOCKED");

bool IsLocked(const TTableDataset &aDataset)
{
    // A table without the column counts as not locked. The test for the field comes first, so the
    // value is not asked for in that case.
    return aDataset.HasField(Locked) &&
           aDataset.AsString(Locked).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}

QPushButton *Button(const QString &aText, const QString &aName, QWidget *aParent)
{
    auto *button = new QPushButton(aText, aParent);
    button->setObjectName(aName);
    // Keeps Enter in a field from pressing one of these buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Gives the common start of a description; the caller fills in the rest. Members left empty have a
// meaning to the editor: without a Copy rule there is no Copy button, without HasDetails every
// ordinary record has details, and without IsNoneRecord no record is treated as the "none" record.
TScenarioEditorDescription MasterEditor(const QString &aObjectName, const QString &aCaption,
                                        const QString &aTable, const QString &aBrowseTitle,
                                        const QStringList &aGridFields, const QStringList &aGridCaptions,
                                        const QString &aEditTitle)
{
    return {.ObjectName = aObjectName,
            .Caption = aCaption,
            .MasterTable = aTable,
            .BrowseTitle = aBrowseTitle,
            .GridFields = aGridFields,
            .GridCaptions = aGridCaptions,
            .EditTitle = aEditTitle,
            .Fields = {},
            .Details = {},
            .DetailsAfterSaveNote = {},
            .Copy = {},
            .HasDetails = {},
            .NoDetailsNote = {},
            .IsNoneRecord = {},
            .Commands = {}};
}

bool IsNoCode(const TTableDataset &aMaster, const QString &aCodeColumn)
{
    // The whole code is compared: "no" matches, "NO1" does not.
    return aMaster.AsString(aCodeColumn).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0;
}

TfrmScenarioEditor::TfrmScenarioEditor(TdmVados &aDM, TScenarioEditorDescription aDescription,
                                       QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FDescription(std::move(aDescription)),
      FMaster(aDM.Table(FDescription.MasterTable))
{
    setObjectName(FDescription.ObjectName);
    setWindowTitle(QStringLiteral("%1 - %2").arg(ApplicationTitle, FDescription.Caption));
    resize(900, 560);
    // The tables are opened or read again before grids and fields are built on them.
    FDM.OpenOrRefresh(FMaster);
    for (const TEditorDetail &detail : FDescription.Details)
        FDM.OpenOrRefresh(FDM.Table(detail.Table));

    auto *left = new QVBoxLayout;
    left->addWidget(BuildBrowse(), 1);
    left->addWidget(BuildEdit(FMaster, FDescription.EditTitle, FDescription.Fields,
                              QStringLiteral("btnComments"), FMasterFields));
    for (const TEditorCommand &command : FDescription.Commands) {
        QPushButton *button = Button(command.Text, command.ObjectName, this);
        // The action is copied into the handler. The master dataset is passed along, so a command
        // can read the current row.
        connect(button, &QPushButton::clicked, this,
                [this, run = command.Run]() { RunEditorAction([&]() { run(FDM, FMaster); }); });
        left->addWidget(button, 0, Qt::AlignLeft);
        FCommands.append(button);
    }
    // value(0) gives null when there are no fields, where an index would be out of range. The
    // controls exist only after BuildEdit, and the grid and navigator only after BuildBrowse.
    FFirstField = FMasterFields.value(0);
    FNavigator->SetFocusTargets(FFirstField, FGrid);

    auto *right = new QVBoxLayout;
    FDetailsNote = new QLabel(this);
    FDetailsNote->setObjectName(QStringLiteral("lblDetailsNote"));
    FDetailsNote->setAlignment(Qt::AlignCenter);
    FDetailsNote->setWordWrap(true);
    // The note and the detail panels share this column; UpdateAccess shows either the note or the
    // panels.
    right->addWidget(FDetailsNote, 1);
    for (const TEditorDetail &detail : FDescription.Details)
        right->addWidget(BuildDetail(detail), 1);

    auto *panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    if (!FDescription.Details.isEmpty())
        panes->addLayout(right, 1);

    QDialogButtonBox *buttons = OKHelpButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(buttons);

    // Collected after the panels are built, since BuildDetail is what fills FDetails.
    QList<TTableDataset *> datasets{&FMaster};
    for (const TDetailPanel &panel : FDetails)
        datasets.append(panel.Dataset);
    // A move to another row, a change of edit state and a reset of any of the tables can each
    // change the access of all panels, so every signal leads to the same full update.
    for (TTableDataset *dataset : datasets)
        FConnections << connect(dataset, &TTableDataset::currentChanged, this, [this]() { UpdateAccess(); })
                     << connect(dataset, &TTableDataset::stateChanged, this, [this]() { UpdateAccess(); })
                     << connect(dataset, &TTableDataset::resetDone, this, [this]() { UpdateAccess(); });
    // Sets the first state; it needs all widgets made above.
    UpdateAccess();
}

TfrmScenarioEditor::~TfrmScenarioEditor()
{
    // The datasets belong to the data module and outlive the dialog. Qt would cut these
    // connections itself, but only after the members are gone, and a signal sent while the child
    // widgets are being destroyed would then run UpdateAccess on a half-destroyed editor.
    for (const QMetaObject::Connection &connection : FConnections)
        disconnect(connection);
}

QGroupBox *TfrmScenarioEditor::BuildBrowse()
{
    auto *browse = new QGroupBox(FDescription.BrowseTitle, this);
    FGrid = new TDatasetGrid(FMaster, FDescription.GridFields, FDescription.GridCaptions, {}, browse);
    FGrid->setObjectName(QStringLiteral("grdMaster"));
    FGrid->setMinimumHeight(180);
    FNavigator = new TDatasetNavigator(FDM, FMaster, QStringLiteral("navMaster"), browse);
    auto *row = new QHBoxLayout;
    row->addWidget(FNavigator, 1);
    // FCopy is made only for descriptions with a copy rule, so other code must test it for null.
    if (FDescription.Copy) {
        FCopy = Button(QStringLiteral("Copy"), QStringLiteral("btnCopy"), browse);
        connect(FCopy, &QPushButton::clicked, this, [this]() { RunEditorAction([this]() { Copy(); }); });
        row->addWidget(FCopy);
    }
    auto *layout = new QVBoxLayout(browse);
    layout->addWidget(FGrid);
    layout->addLayout(row);
    return browse;
}

// Used for the master and for each detail. Makes one control per field, named by a prefix and the
// column, binds it to the dataset and appends it to aControls in form order. UpdateAccess later
// works through that list, and its first entry gets the input focus.
QGroupBox *TfrmScenarioEditor::BuildEdit(TTableDataset &aDataset, const QString &aTitle,
                                         const QList<TEditorField> &aFields, const QString &aCommentsName,
                                         QList<QWidget *> &aControls)
{
    auto *group = new QGroupBox(aTitle, this);
    // A child of the group, so the bindings live as long as the controls they serve.
    auto *binder = new TDBFieldBinder(aDataset, group);
    auto *form = new QFormLayout(group);
    for (const TEditorField &field : aFields) {
        QWidget *control = nullptr;
        switch (field.Kind) {
        case TEditorField::fkText:
        case TEditorField::fkAsciiText: {
            auto *edit = new QLineEdit(group);
            edit->setObjectName(QStringLiteral("dbedt") + field.Column);
            binder->BindEdit(edit, field.Column);
            if (field.Kind == TEditorField::fkAsciiText)
                KeepAsciiOnly(edit);
            control = edit;
            break;
        }
        case TEditorField::fkLookup: {
            auto *box = new QComboBox(group);
            box->setObjectName(QStringLiteral("dbcbx") + field.Column);
            TTableDataset &lookup = FDM.Table(field.LookupTable);
            // Done before the binding, so the box is bound to a lookup table that is open and up
            // to date.
            FDM.OpenOrRefresh(lookup);
            binder->BindLookup(box, field.Column, lookup, field.LookupShown);
            control = box;
            break;
        }
        case TEditorField::fkCheck: {
            auto *box = new QCheckBox(group);
            box->setObjectName(QStringLiteral("dbchk") + field.Column);
            binder->BindCheck(box, field.Column);
            control = box;
            break;
        }
        }
        form->addRow(field.Label, control);
        aControls.append(control);
    }
    // Tables without a COMMENTS column get no button.
    if (aDataset.HasField(QStringLiteral("COMMENTS"))) {
        QPushButton *comments = Button(QStringLiteral("Comments..."), aCommentsName, group);
        connect(comments, &QPushButton::clicked, this, [this, &aDataset]() {
            TfrmComments window(aDataset, QStringLiteral("COMMENTS"), this);
            window.exec();
        });
        form->addRow(QString(), comments);
        // Listed with the fields, so the button is disabled whenever they are read-only.
        aControls.append(comments);
    }
    return group;
}

// Builds the browse and edit groups of one detail table and records them in FDetails for
// UpdateAccess and done.
QWidget *TfrmScenarioEditor::BuildDetail(const TEditorDetail &aDetail)
{
    TDetailPanel panel;
    panel.Dataset = &FDM.Table(aDetail.Table);
    panel.Panel = new QWidget(this);
    panel.Panel->setObjectName(QStringLiteral("pnl") + aDetail.Table);
    auto *browse = new QGroupBox(aDetail.BrowseTitle, panel.Panel);
    auto *grid = new TDatasetGrid(*panel.Dataset, aDetail.GridFields, aDetail.GridCaptions, {}, browse);
    grid->setObjectName(QStringLiteral("grd") + aDetail.Table);
    panel.Navigator =
        new TDatasetNavigator(FDM, *panel.Dataset, QStringLiteral("nav") + aDetail.Table, browse);
    auto *row = new QHBoxLayout;
    row->addWidget(panel.Navigator, 1);
    // Copying a detail row needs a day column to move on; without one there is no button and
    // panel.Copy is not set.
    if (!aDetail.CopyDayColumn.isEmpty()) {
        panel.Copy = Button(QStringLiteral("Copy"), QStringLiteral("btnCopy") + aDetail.Table, browse);
        // Captures the dataset pointer and the column, not the local panel, which is gone when the
        // button is clicked.
        connect(panel.Copy, &QPushButton::clicked, this,
                [this, dataset = panel.Dataset, column = aDetail.CopyDayColumn]() {
                    RunEditorAction([&]() { CopyDetailRowOneDayLater(FDM, *dataset, column); });
                });
        row->addWidget(panel.Copy);
    }
    auto *browseLayout = new QVBoxLayout(browse);
    browseLayout->addWidget(grid);
    browseLayout->addLayout(row);
    QGroupBox *edit = BuildEdit(*panel.Dataset, aDetail.EditTitle, aDetail.Fields,
                                QStringLiteral("btnComments") + aDetail.Table, panel.Fields);
    panel.Navigator->SetFocusTargets(panel.Fields.value(0), grid);
    auto *layout = new QVBoxLayout(panel.Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browse, 1);
    layout->addWidget(edit);
    // Stored as a copy, so this must come after the navigator, the button and the fields have been
    // filled in.
    FDetails.push_back(panel);
    return panel.Panel;
}

void TfrmScenarioEditor::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Puts the keyboard on the grid at each showing, so the user starts by browsing rather than in
    // a field.
    FGrid->setFocus();
}

void TfrmScenarioEditor::Copy()
{
    // The rule is there whenever this runs, because the button that calls it is only made with
    // one.
    CopyMasterRecord(FDM, *FDescription.Copy);
}

// Works everything out anew from the datasets and keeps no state of its own, so it can be called
// at any time once the widgets exist. A locked master still shows its details, but read-only; a
// "none" record hides them.
void TfrmScenarioEditor::UpdateAccess()
{
    const bool editing = FMaster.IsEditing();
    const bool empty = FMaster.IsEmpty();
    // The description's test is run only when there is a row to test.
    const bool none = !empty && FDescription.IsNoneRecord && FDescription.IsNoneRecord(FMaster);
    const bool fixed = IsLocked(FMaster) || none;
    // Example: a locked row that is not being edited gives fixed and hasDetails both true, so the
    // panels are visible with read-only fields. While the master is edited hasDetails may stay
    // true, but the panels are hidden until the post.
    const bool hasDetails = !empty && !none && (!FDescription.HasDetails || FDescription.HasDetails(FMaster));
    const bool detailsShown = !editing && hasDetails;

    for (QWidget *field : FMasterFields)
        SetControlAccess(field, fixed ? TControlAccess::caReadOnly : TControlAccess::caEditable);
    FNavigator->UpdateButtons();
    // Tests none rather than fixed: a locked record may be copied, the "none" record may not.
    if (FCopy)
        FCopy->setEnabled(!editing && !empty && !none);
    for (QPushButton *command : FCommands)
        command->setEnabled(!editing && !empty);

    // Two reasons for missing details, two texts: the master is still to be saved, or this record
    // has none.
    FDetailsNote->setText(editing ? FDescription.DetailsAfterSaveNote : FDescription.NoDetailsNote);
    // The label is a child of the dialog even when there are no details and it is in no shown
    // layout, so it must be hidden then.
    FDetailsNote->setVisible(!FDescription.Details.isEmpty() && !detailsShown);
    for (const TDetailPanel &panel : FDetails) {
        panel.Panel->setVisible(detailsShown);
        panel.Navigator->setEnabled(!fixed);
        panel.Navigator->UpdateButtons();
        // A row being inserted into an empty table counts, or its fields could not be filled in.
        const bool rows = !panel.Dataset->IsEmpty() || panel.Dataset->IsEditing();
        if (panel.Copy)
            panel.Copy->setEnabled(!fixed && !panel.Dataset->IsEmpty() && !panel.Dataset->IsEditing());
        // With an empty table and no insert under way there is no row to write to, so the fields
        // are read-only.
        for (QWidget *field : panel.Fields)
            SetControlAccess(field, !fixed && rows ? TControlAccess::caEditable : TControlAccess::caReadOnly);
    }
}

// Accept, reject and the close box all end up here, so no way of closing skips the posts.
// Returning without the call to QDialog::done is what keeps the dialog open.
void TfrmScenarioEditor::done(int aResult)
{
    // Closing posts the pending edits, details first; a refused post keeps the editor open.
    QList<TTableDataset *> datasets;
    // Details come before the master in the list, and the loop stops at the first refusal; tables
    // posted before it stay posted.
    for (const TDetailPanel &panel : FDetails)
        datasets.append(panel.Dataset);
    datasets.append(&FMaster);
    for (TTableDataset *dataset : datasets) {
        try {
            FDM.PostOrProtect(*dataset);
        } catch (const EAbort &) {
            // Still editing means the user cancelled. If the edit was dropped, the loop goes on
            // with the next table.
            if (dataset->IsEditing())
                return;
        } catch (const ETraxoError &error) {
            UserInteraction().Error(error.message());
            return;
        }
    }
    QDialog::done(aResult);
}
